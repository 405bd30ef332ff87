/*
 * Turns script text into a list of steps, driven by a table that says for each verb which words
 * may follow it. Each line is cut off, split into a verb, an optional control name, numbers and
 * perhaps a text, and checked against its table entry. Nothing is carried out here. The first bad
 * line ends the reading, and the steps read before it are dropped.
 */
#include "platform/runtime/Script.h"

#include "platform/runtime/Quoted.h"

#include <charconv>
#include <cmath>
#include <map>

namespace purrnal {

namespace {

using Kind = ScriptStep::Kind;

// What a number of a step may be; beyond it the step could not be honoured (a frame count that overflows,
// a wait of years), so the line is refused instead.
struct NumberRule {
    // Both ends are allowed: a wait of exactly 86400 passes.
    float min;
    float max;
    bool whole = false;
    // What the number is, for the message; the step's own name when empty.
    const char* what = nullptr;
};

constexpr NumberRule Coordinate{-100000, 100000};
constexpr NumberRule Value{-100000, 100000};
constexpr NumberRule Tilt{-10, 10};
constexpr NumberRule WaitSeconds{0, 86400};
constexpr NumberRule DragSeconds{0, 60};
constexpr NumberRule FrameCount{0, 1000000, true};
constexpr NumberRule Finger{0, kMaxScriptFinger, true, "a finger"};

// A new verb needs only a table entry here, unless its text has to be kept verbatim as for Type.
struct Grammar {
    Kind kind;
    // How the words after the verb read: a control name, then the numbers, then the rest of the line as
    // text when `text` is set.
    bool name;
    std::vector<NumberRule> numbers;
    bool text;
    // Numbers that may follow the required ones: the finger of press, move and release, a move's seconds.
    std::vector<NumberRule> optional = {};
};

// Built on the first call and then shared. The keys are views of string literals, so they stay
// valid. Numbers are told apart by position alone: a move takes two to four, and its seconds can
// be given only after a finger, as in "move 10 20 0 1.5".
const std::map<std::string_view, Grammar>& grammar() {
    static const std::map<std::string_view, Grammar> table = {
        {"tap", {Kind::Tap, true, {}, false}},
        {"tap?", {Kind::TapIfShown, true, {}, false}},
        {"type", {Kind::Type, true, {}, true}},
        {"submit", {Kind::Submit, true, {}, false}},
        {"slide", {Kind::Slide, true, {Value}, false}},
        {"drag", {Kind::Drag, false, {Coordinate, Coordinate, Coordinate, Coordinate, DragSeconds}, false}},
        {"press", {Kind::Press, false, {Coordinate, Coordinate}, false, {Finger}}},
        {"move", {Kind::Move, false, {Coordinate, Coordinate}, false, {Finger, DragSeconds}}},
        {"release", {Kind::Release, false, {}, false, {Finger}}},
        {"tilt", {Kind::Tilt, false, {Tilt, Tilt}, false}},
        {"wait", {Kind::Wait, false, {WaitSeconds}, false}},
        {"frames", {Kind::Frames, false, {FrameCount}, false}},
        {"now", {Kind::Now, false, {}, true}},
        {"pause", {Kind::Pause, false, {}, false}},
        {"resume", {Kind::Resume, false, {}, false}},
        {"restart", {Kind::Restart, false, {}, false}},
        {"shot", {Kind::Shot, false, {}, true}},
        {"dump", {Kind::Dump, false, {}, true}},
    };
    return table;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A carriage return is dropped only at the end; at the front it would stay.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Leaves the blank that follows the word at the start of the remainder: "box  hi" gives "box" and
// leaves "  hi". The verbatim text of a type step depends on this. With no word left the result is
// empty.
std::string_view nextWord(std::string_view& rest) {
    while (!rest.empty() && isBlank(rest.front()))
        rest.remove_prefix(1);
    size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

// The typed text with its escapes read; nullopt, with the reason, for an escape it does not know.
std::optional<std::string> unescape(std::string_view text, std::string& why) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash at the very end gives a zero character, which matches no case and is refused
        // like an unknown escape. Stepping the index here keeps the second of two backslashes from
        // starting an escape of its own.
        char next = i + 1 < text.size() ? text[++i] : '\0';
        switch (next) {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 's':
            out += ' ';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            why = "a backslash starts \\n, \\t, \\s or \\\\ (write \\\\ for a backslash)";
            return std::nullopt;
        }
    }
    return out;
}

// The bounds lose their fraction when printed, so a rule should have whole ones. Examples are
// "wait takes numbers from 0 to 86400" and "a finger is a whole number from 0 to 99".
std::string describe(std::string_view verb, const NumberRule& rule) {
    auto number = [](float v) { return std::to_string(static_cast<long long>(v)); };
    std::string range = " from " + number(rule.min) + " to " + number(rule.max);
    if (rule.what)
        return std::string(rule.what) + " is a whole number" + range;
    return std::string(verb) + " takes " + (rule.whole ? "a whole number" : "numbers") + range;
}

} // namespace

// An empty source, or one with nothing but comments, gives an empty list and not nullopt.
std::optional<std::vector<ScriptStep>> parseScript(std::string_view source, std::string& error) {
    std::vector<ScriptStep> steps;
    int lineNumber = 0;
    while (!source.empty()) {
        size_t newline = source.find('\n');
        std::string_view line = source.substr(0, newline);
        source = newline == std::string_view::npos ? std::string_view{} : source.substr(newline + 1);
        // Counted before blank and comment lines are skipped, so messages match the line an editor
        // shows.
        ++lineNumber;
        if (line.ends_with('\r'))
            line.remove_suffix(1); // a line ending, not part of a typed text
        std::string_view rest = trim(line);
        if (rest.empty() || rest.front() == '#')
            continue;
        // Back to the untrimmed line: the trimmed view served only the test above, and a typed
        // text must keep its trailing blanks.
        rest = line;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why + " (" + quoted(trim(line)) + ")";
            return std::nullopt;
        };
        std::string_view verb = nextWord(rest);
        auto it = grammar().find(verb);
        if (it == grammar().end())
            return fail("unknown step " + quoted(verb));
        const Grammar& g = it->second;
        ScriptStep step{g.kind, lineNumber, {}, {}, {}};
        if (g.name) {
            step.name = std::string(nextWord(rest));
            if (step.name.empty())
                return fail(std::string(verb) + " needs the name of a control");
        }
        const size_t required = g.numbers.size();
        // For "move 10 20 3" two numbers are required, so the third is checked as a finger; the
        // fourth word is empty and ends the loop. A missing required number does not break out but
        // fails below.
        for (size_t i = 0; i < required + g.optional.size(); ++i) {
            std::string_view word = nextWord(rest);
            if (word.empty() && i >= required)
                break;
            const NumberRule& rule = i < required ? g.numbers[i] : g.optional[i - required];
            float value = 0;
            // The whole word has to be read, so "12px" is refused. The finite test is needed
            // because from_chars also accepts "inf" and "nan".
            auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
            if (word.empty() || ec != std::errc{} || end != word.data() + word.size() ||
                !std::isfinite(value))
                return fail(
                    std::string(verb) + " needs " + std::to_string(required) + " number(s)" +
                    (g.optional.empty() ? "" : " and up to " + std::to_string(g.optional.size()) + " more"));
            if (value < rule.min || value > rule.max || (rule.whole && value != std::floor(value)))
                return fail(describe(verb, rule));
            step.numbers.push_back(value);
        }
        if (g.kind == Kind::Type) {
            // Verbatim after the one space (or tab) that follows the name.
            std::string why;
            // The remainder still starts with the blank after the name and exactly one is removed:
            // "type box  hi" types " hi". With nothing after the name the text is empty, which is
            // allowed here but not for the other steps that take a text.
            std::optional<std::string> text = unescape(rest.empty() ? rest : rest.substr(1), why);
            if (!text)
                return fail(why);
            step.text = std::move(*text);
            rest = {};
        } else if (g.text) {
            // Trimmed, unlike a typed text, but blanks inside it stay, so a file name may contain
            // them.
            step.text = std::string(trim(rest));
            if (step.text.empty())
                return fail(std::string(verb) + " needs a value");
            rest = {};
        }
        // Catches words beyond the grammar, such as the "b" in "tap a b". Steps with a text have
        // emptied the remainder by now.
        if (!trim(rest).empty())
            return fail("unexpected " + quoted(trim(rest)) + " after the step");
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace purrnal
