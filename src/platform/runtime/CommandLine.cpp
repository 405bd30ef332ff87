#include "platform/runtime/CommandLine.h"

#include <charconv>

namespace purrnal {

namespace {

template <class T> std::optional<T> parseNumber(const std::string& text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<Vec2> parseScreenSize(const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    auto w = parseNumber<int>(text.substr(0, x));
    auto h = parseNumber<int>(text.substr(x + 1));
    if (!w || !h || *w < 16 || *h < 16 || *w > 16384 || *h > 16384)
        return std::nullopt;
    return Vec2{static_cast<float>(*w), static_cast<float>(*h)};
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--check-store") {
            line.checkStore = true;
        } else if (arg == "--store" || arg == "--scene" || arg == "--now" || arg == "--script" ||
                   arg == "--dump" || arg == "--dump-store" || arg == "--screenshot" ||
                   arg == "--art-sheet") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            if (v->empty()) {
                error = "option " + arg + " needs a non-empty value";
                return std::nullopt;
            }
            std::optional<std::string>& target = arg == "--store"        ? line.storePath
                                                 : arg == "--scene"      ? line.scene
                                                 : arg == "--now"        ? line.now
                                                 : arg == "--script"     ? line.script
                                                 : arg == "--dump"       ? line.dump
                                                 : arg == "--dump-store" ? line.dumpStore
                                                 : arg == "--screenshot" ? line.screenshot
                                                                         : line.artSheet;
            target = *v;
        } else if (arg == "--size") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            auto size = parseScreenSize(*v);
            if (!size) {
                error = "--size wants WIDTHxHEIGHT in pixels (16 to 16384 each), like 1080x1920; got \"" +
                        *v + "\"";
                return std::nullopt;
            }
            line.size = *size;
        } else if (arg == "--frames") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            auto n = parseNumber<int>(*v);
            if (!n || *n < 0) {
                error = "--frames wants a whole number of frames, 0 or more; got \"" + *v + "\"";
                return std::nullopt;
            }
            line.frames = *n;
        } else if (arg == "--dpi") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            auto n = parseNumber<float>(*v);
            if (!n || !(*n >= 0 && *n <= 10000)) {
                error = "--dpi wants the screen's dots per inch, 0 to 10000; got \"" + *v + "\"";
                return std::nullopt;
            }
            line.dpi = *n;
        } else if (arg == "--year-picture") {
            const std::string* year = value();
            if (!year)
                return std::nullopt;
            auto n = parseNumber<int>(*year);
            if (!n || *n < 1 || *n > 9999) {
                error = "--year-picture wants a year from 1 to 9999, then FILE.png; got \"" + *year + "\"";
                return std::nullopt;
            }
            const std::string* file = value();
            if (!file)
                return std::nullopt;
            if (file->empty()) {
                error = "option --year-picture needs a non-empty file name";
                return std::nullopt;
            }
            line.yearPictureYear = *n;
            line.yearPicture = *file;
        } else if (arg == "--seed") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            auto n = parseNumber<unsigned long long>(*v);
            if (!n) {
                error = "--seed wants a whole number; got \"" + *v + "\"";
                return std::nullopt;
            }
            line.seed = *n;
        } else {
            error = "unknown option \"" + arg + "\" (see purrnal --help)";
            return std::nullopt;
        }
    }
    return line;
}

std::string commandLineHelp() {
    return R"(purrnal — a mood diary where every feeling becomes a cat

usage: purrnal [options]

  --store PATH          the store file (default: the XDG data folder); ":memory:" for a throw-away one
  --scene NAME          open another scene (the demo menu is "Main")
  --size WxH            the logical screen in pixels (default 1080x1920)
  --now "DATETIME"      pretend the local time starts there, e.g. "2024-09-17 10:00:00"; it then runs on
  --headless            no window: render offscreen, simulate time (60 frames a second)
  --script FILE         run the steps of FILE (headless), one a line
  --frames N            run N frames (after the script, if any)
  --dump FILE           write the scene tree as JSON at the end ("-" for standard output)
  --dump-store FILE     write every key of the store as JSON at the end ("-" for standard output)
  --screenshot FILE     write a PNG of the last frame
  --seed N              seed the random source (headless runs default to 1)
  --dpi N               the headless screen's dots per inch (default 420, a phone's); 0 = unknown
  --check-store         report every breach of the journal's invariants (exit 0 when none)
  --art-sheet FILE      draw every picture of the catalogue with its name and index
  --year-picture YEAR FILE.png   draw that year's moods, a square a day, as a new PNG (never replaced)
  --help, --version

script steps:
  tap NAME | type NAME TEXT | submit NAME | slide NAME VALUE
  drag X1 Y1 X2 Y2 SECONDS | press X Y [FINGER] | move X Y [FINGER] [SECONDS]
  release [FINGER] | tilt X Y   (FINGER 0 to 99, 0 when left out)
  wait SECONDS | frames N | now DATETIME | pause | resume | restart
  shot FILE | dump FILE
  NAME is a node name, a path ("Panel/#0/Text") or "@action" (the operation a button calls).
  Coordinates are screen pixels, origin at the top left, y down. Lines starting with # are comments.
)";
}

} // namespace purrnal
