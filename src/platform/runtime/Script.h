#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace purrnal {

/// One step of a script, as a line of it says.
struct ScriptStep {
    enum class Kind {
        Tap,
        TapIfShown,
        Type,
        Submit,
        Slide,
        Drag,
        Press,
        Move,
        Release,
        Tilt,
        Wait,
        Frames,
        Now,
        Pause,
        Resume,
        Restart,
        Shot,
        Dump
    };
    Kind kind;
    /// 1-based line of the script, for messages.
    int line = 0;
    /// The control (tap, type, submit, slide).
    std::string name;
    /// The typed text (verbatim, its escapes read), the date-time of `now`, or the file of shot / dump.
    std::string text;
    /// The numbers as written; the optional ones (the finger, a move's seconds) only when given.
    std::vector<float> numbers;
};

/// The highest finger id a script may name.
inline constexpr int kMaxScriptFinger = 99;

/// Reads a script, one step a line; blank lines and lines starting with # are skipped. `type NAME TEXT`
/// keeps TEXT exactly as it stands after the one space that follows NAME, trailing spaces included, with
/// `\n`, `\t`, `\s` and `\\` read as a line break, a tab, a space and a backslash. Numbers must lie in what
/// a step can honour: frames 0 to 1000000 (whole), wait 0 to 86400 seconds, a drag's time 0 to 60
/// seconds, a tilt −10 to 10 on each axis, coordinates and slider values −100000 to 100000. On a malformed
/// line returns nullopt and sets `error` to "line N: …".
std::optional<std::vector<ScriptStep>> parseScript(std::string_view source, std::string& error);

} // namespace purrnal
