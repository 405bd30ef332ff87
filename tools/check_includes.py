#!/usr/bin/env python3
"""Fails when an include line under src/ points the wrong way between layers.

    tools/check_includes.py [SRC_DIR]

The rules, from the bottom up:
  - platform/ is the engine: it never includes the diary, the toolkit, scenes/ or app/;
  - inside platform/ a folder includes only folders of a lower rank (or its own):
    scene < store, dates, time, device < art, audio, ui, physics < render < runtime;
  - the toolkit (softbody/, input/, and demo/ with its menu helpers) never includes the diary, scenes/ or app/;
  - the diary's controllers never include scenes/ (the builders that lay out their nodes) or app/;
  - only main.cpp includes app/.
Every wrong arrow is printed as "FILE:LINE: FROM includes TO (why)"; the exit status is 1 when there is one.
"""

import pathlib
import re
import sys

PLATFORM_RANK = {
    "scene": 0,
    "store": 1, "dates": 1, "time": 1, "device": 1,
    "art": 2, "audio": 2, "ui": 2, "physics": 2,
    "render": 3,
    "runtime": 4,
}
TOOLKIT = {"softbody", "input", "demo"}
# Folders that may include the scene builders: the program and the builders themselves.
SCENE_USERS = {"app", "scenes"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def area(path):
    """The layer of a path relative to src/: ("platform", sub), ("main", None) or (top folder, None)."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) == 1:
        return ("main", None)
    if parts[0] == "platform":
        return ("platform", parts[1] if len(parts) > 2 else None)
    return (parts[0], None)


def wrong_way(source, target):
    """Why including `target` from `source` (both relative to src/) is wrong, or None when it is fine."""
    (top, sub), (to_top, to_sub) = area(source), area(target)
    if top == "platform":
        if to_top != "platform":
            return "the engine never includes the program built on it"
        if sub not in PLATFORM_RANK or to_sub not in PLATFORM_RANK:
            unknown = sub if sub not in PLATFORM_RANK else to_sub
            return f"platform/{unknown} has no rank yet: give it one in tools/check_includes.py"
        if sub != to_sub and PLATFORM_RANK[to_sub] >= PLATFORM_RANK[sub]:
            return "a lower engine layer never includes a higher or sibling one"
        return None
    if to_top == "platform" or to_top == top:
        return None
    if to_top == "app" and top != "main":
        return "only main.cpp includes the program"
    if top in TOOLKIT and to_top not in TOOLKIT:
        return "the toolkit never includes the diary or its scenes"
    if to_top == "scenes" and top not in SCENE_USERS:
        return "controllers never include the scene builders; the builders include them"
    return None


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src")
    problems = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        source = file.relative_to(src).as_posix()
        for number, text in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(text)
            if not match or not (src / match.group(1)).exists():
                continue  # a system or library header
            why = wrong_way(source, match.group(1))
            if why:
                problems.append(f"src/{source}:{number}: {source} includes {match.group(1)} ({why})")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) point the wrong way")
        return 1
    print("every include points the right way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
