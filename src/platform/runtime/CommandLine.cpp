/*
 * Turns the argument list into a CommandLine in one left-to-right pass and builds the --help text.
 * An option takes its values by moving the loop's index forward, converts them where needed and
 * stores them in the result; the engine's names are tried first, then the program's own. The first
 * argument that does not fit ends the pass with a reason and no partial result. The ProgramOption
 * list feeds both parser and help, while the engine's options are spelled out in each, so a change
 * to one belongs in both.
 */
#include "platform/runtime/CommandLine.h"

#include "platform/runtime/Quoted.h"

#include <charconv>

namespace purrnal {

namespace {

// Reads the whole text as one number or gives nothing. from_chars skips no leading space and takes
// no plus sign, so " 12" and "+12" fail, as do the empty text and a number too large for T; "12px"
// stops at the p, short of the end, and fails too.
template <class T> std::optional<T> parseNumber(const std::string& text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The pointer leads into the caller's vector, so it lasts only as long as that does.
const ProgramOption* findOption(const std::vector<ProgramOption>& options, const std::string& name) {
    for (const ProgramOption& option : options) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

// Pads the option so that its help lines up with the hand-spaced lines of commandLineHelp:
// "--scene NAME" has 12 characters and gets 10 spaces. From 22 characters on it gets two spaces,
// which also keeps the unsigned subtraction from wrapping around.
std::string helpLine(const std::string& option, const std::string& help) {
    constexpr size_t Column = 22;
    std::string line = "  " + option;
    line += option.size() < Column ? std::string(Column - option.size(), ' ') : std::string("  ");
    return line + help + "\n";
}

} // namespace

std::optional<Vec2> parseScreenSize(const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    // "1080x1920" splits at index 4 into 1080 and 1920. Only the first x splits, so "10x20x30"
    // leaves "20x30" for the height, which is no number.
    auto w = parseNumber<int>(text.substr(0, x));
    auto h = parseNumber<int>(text.substr(x + 1));
    if (!w || !h || *w < 16 || *h < 16 || *w > 16384 || *h > 16384)
        return std::nullopt;
    return Vec2{static_cast<float>(*w), static_cast<float>(*h)};
}

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error,
                                            const std::vector<ProgramOption>& programOptions) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps the loop's index onto the next argument, so the loop then passes over it. The
        // argument is taken whatever it looks like, which lets "-" stand as the file of --dump;
        // arg still refers to the option, so the message names it.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        // Numeric options call value() instead: an empty text already fails their parse, with a
        // message saying what is wanted.
        auto text = [&]() -> const std::string* {
            const std::string* v = value();
            if (v && v->empty()) {
                error = "option " + arg + " needs a non-empty value";
                return nullptr;
            }
            return v;
        };
        // A flag does not end the pass: arguments after --help are still checked, and a bad one
        // fails the whole call.
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--store" || arg == "--scene" || arg == "--now" || arg == "--script" ||
                   arg == "--dump" || arg == "--dump-store" || arg == "--screenshot" ||
                   arg == "--picture-cache") {
            const std::string* v = text();
            if (!v)
                return std::nullopt;
            // The last arm catches whatever the others do not name, so an option added to the
            // condition above needs its own arm here or its value lands in pictureCache.
            std::optional<std::string>& target = arg == "--store"        ? line.storePath
                                                 : arg == "--scene"      ? line.scene
                                                 : arg == "--now"        ? line.now
                                                 : arg == "--script"     ? line.script
                                                 : arg == "--dump"       ? line.dump
                                                 : arg == "--dump-store" ? line.dumpStore
                                                 : arg == "--screenshot" ? line.screenshot
                                                                         : line.pictureCache;
            target = *v;
        } else if (arg == "--size") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            auto size = parseScreenSize(*v);
            if (!size) {
                error = "--size wants WIDTHxHEIGHT in pixels (16 to 16384 each), like 1080x1920; got " +
                        quoted(*v);
                return std::nullopt;
            }
            line.size = *size;
        } else if (arg == "--frames") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            auto n = parseNumber<int>(*v);
            if (!n || *n < 0) {
                error = "--frames wants a whole number of frames, 0 or more; got " + quoted(*v);
                return std::nullopt;
            }
            line.frames = *n;
        } else if (arg == "--dpi") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            auto n = parseNumber<float>(*v);
            // Written as a negated range because from_chars reads "nan", which fails every
            // comparison and would slip through a test for below 0 or above 10000.
            if (!n || !(*n >= 0 && *n <= 10000)) {
                error = "--dpi wants the screen's dots per inch, 0 to 10000; got \"" + *v + "\"";
                return std::nullopt;
            }
            line.dpi = *n;
        } else if (arg == "--seed") {
            const std::string* v = value();
            if (!v)
                return std::nullopt;
            // from_chars takes a minus sign only for signed types, so "-1" is refused rather than
            // wrapping to a huge seed.
            auto n = parseNumber<unsigned long long>(*v);
            if (!n) {
                error = "--seed wants a whole number; got " + quoted(*v);
                return std::nullopt;
            }
            line.seed = *n;
        } else if (const ProgramOption* option = findOption(programOptions, arg)) {
            // An option that takes no value is stored with its own empty value text, so has()
            // still finds it and no argument is consumed.
            const std::string* v = option->value.empty() ? &option->value : text();
            if (!v)
                return std::nullopt;
            line.programOptions[arg] = *v;
            std::vector<std::string>& all = line.programValues[arg];
            // Assigning the list afresh makes a repeated option replace its earlier values instead
            // of adding to them.
            all = {*v};
            // The first value is already stored, so counting starts at 1: with valueCount 2, the
            // arguments 2024 and out.csv put "2024" in programOptions and both in programValues.
            for (int more = 1; !option->value.empty() && more < option->valueCount; ++more) {
                const std::string* next = text();
                if (!next)
                    return std::nullopt;
                all.push_back(*next);
            }
        } else {
            error = "unknown option " + quoted(arg) + " (see purrnal --help)";
            return std::nullopt;
        }
    }
    return line;
}

std::string commandLineHelp(const std::vector<ProgramOption>& programOptions,
                            const std::vector<std::string>& scenes) {
    std::string sceneList;
    for (const std::string& scene : scenes)
        sceneList += (sceneList.empty() ? "" : ", ") + scene;
    std::string help = R"(purrnal — a mood diary where every feeling becomes a cat

usage: purrnal [options]

  --store PATH          the store file (default: the XDG data folder); ":memory:" for a throw-away one
)";
    // Built apart from the raw text around it because the scene names are known only at run time.
    help += helpLine("--scene NAME",
                     sceneList.empty() ? "open another scene" : "open another scene: " + sceneList);
    help += R"(  --size WxH            the logical screen in pixels (default 1080x1920)
  --now "DATETIME"      pretend the local time starts there, e.g. "2024-09-17 10:00:00"; it then runs on
  --headless            no window: render offscreen, simulate time (60 frames a second)
  --script FILE         run the steps of FILE (headless), one a line
  --frames N            run N frames (after the script, if any)
  --dump FILE           write the scene tree as JSON at the end ("-" for standard output)
  --dump-store FILE     write every key of the store as JSON at the end ("-" for standard output)
  --screenshot FILE     write a PNG of the last frame
  --seed N              seed the random source (headless runs default to 1)
  --dpi N               the headless screen's dots per inch (default 420, a phone's); 0 = unknown
  --picture-cache DIR   keep the drawn pictures in DIR for the next start (a window's default is the
                        XDG cache folder; a headless run keeps none unless given one)
)";
    for (const ProgramOption& option : programOptions)
        help += helpLine(option.value.empty() ? option.name : option.name + " " + option.value, option.help);
    help += R"(  --help, --version

script steps:
  tap NAME | tap? NAME | type NAME TEXT | submit NAME | slide NAME VALUE
  drag X1 Y1 X2 Y2 SECONDS | press X Y [FINGER] | move X Y [FINGER] [SECONDS]
  release [FINGER] | tilt X Y   (FINGER 0 to 99, 0 when left out)
  wait SECONDS | frames N | now DATETIME | pause | resume | restart
  shot FILE | dump FILE
  NAME is a node name, a path ("Panel/#0/Text") or "@action" (the operation a button calls).
  tap? taps only when the control is shown. TEXT is typed as written after the space that follows NAME;
  \n, \t, \s and \\ stand for a line break, a tab, a space and a backslash.
  Coordinates are screen pixels, origin at the top left, y down. Lines starting with # are comments.
  Limits: frames 0 to 1000000, wait 0 to 86400 seconds, a drag 0 to 60 seconds, tilt -10 to 10; a line
  beyond them, or one that does not read, stops the run before its first step (status 2).
)";
    return help;
}

} // namespace purrnal
