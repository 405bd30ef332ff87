#include "platform/runtime/Script.h"

#include <charconv>
#include <cmath>
#include <map>

namespace purrnal {

namespace {

using Kind = ScriptStep::Kind;

struct Grammar {
    Kind kind;
    // How the words after the verb read: a control name, then `numbers` numbers, then the rest of the
    // line as text when `text` is set.
    bool name;
    int numbers;
    bool text;
};

// How many more numbers a step may take after its own: the finger of press, move and release, and the
// seconds of a move.
int optionalNumbers(Kind kind) {
    return kind == Kind::Move ? 2 : kind == Kind::Press || kind == Kind::Release ? 1 : 0;
}

const std::map<std::string_view, Grammar>& grammar() {
    static const std::map<std::string_view, Grammar> table = {
        {"tap", {Kind::Tap, true, 0, false}},          {"type", {Kind::Type, true, 0, true}},
        {"submit", {Kind::Submit, true, 0, false}},    {"slide", {Kind::Slide, true, 1, false}},
        {"drag", {Kind::Drag, false, 5, false}},       {"press", {Kind::Press, false, 2, false}},
        {"release", {Kind::Release, false, 0, false}}, {"tilt", {Kind::Tilt, false, 2, false}},
        {"wait", {Kind::Wait, false, 1, false}},       {"frames", {Kind::Frames, false, 1, false}},
        {"now", {Kind::Now, false, 0, true}},          {"pause", {Kind::Pause, false, 0, false}},
        {"resume", {Kind::Resume, false, 0, false}},   {"restart", {Kind::Restart, false, 0, false}},
        {"shot", {Kind::Shot, false, 0, true}},        {"dump", {Kind::Dump, false, 0, true}},
        {"move", {Kind::Move, false, 2, false}},
    };
    return table;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string_view nextWord(std::string_view& rest) {
    rest = trim(rest);
    size_t end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

std::string unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::optional<std::vector<ScriptStep>> parseScript(std::string_view source, std::string& error) {
    std::vector<ScriptStep> steps;
    int lineNumber = 0;
    while (!source.empty()) {
        size_t newline = source.find('\n');
        std::string_view line = source.substr(0, newline);
        source = newline == std::string_view::npos ? std::string_view{} : source.substr(newline + 1);
        ++lineNumber;
        std::string_view rest = trim(line);
        if (rest.empty() || rest.front() == '#')
            continue;
        auto fail = [&](const std::string& why) {
            error =
                "line " + std::to_string(lineNumber) + ": " + why + " (\"" + std::string(trim(line)) + "\")";
            return std::nullopt;
        };
        std::string_view verb = nextWord(rest);
        auto it = grammar().find(verb);
        if (it == grammar().end())
            return fail("unknown step \"" + std::string(verb) + "\"");
        const Grammar& g = it->second;
        ScriptStep step{g.kind, lineNumber, {}, {}, {}};
        if (g.name) {
            step.name = std::string(nextWord(rest));
            if (step.name.empty())
                return fail(std::string(verb) + " needs the name of a control");
        }
        for (int i = 0; i < g.numbers + optionalNumbers(g.kind); ++i) {
            std::string_view word = nextWord(rest);
            if (word.empty() && i >= g.numbers)
                break;
            float value = 0;
            auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
            if (word.empty() || ec != std::errc{} || end != word.data() + word.size() ||
                !std::isfinite(value))
                return fail(std::string(verb) + " needs " + std::to_string(g.numbers) + " number(s)" +
                            (optionalNumbers(g.kind)
                                 ? " and up to " + std::to_string(optionalNumbers(g.kind)) + " more"
                                 : ""));
            step.numbers.push_back(value);
        }
        if (g.text) {
            step.text = unescape(trim(rest));
            if (step.text.empty() && g.kind != Kind::Type)
                return fail(std::string(verb) + " needs a value");
            rest = {};
        }
        if (!trim(rest).empty())
            return fail("unexpected \"" + std::string(trim(rest)) + "\" after the step");
        if ((g.kind == Kind::Wait || g.kind == Kind::Drag) && step.numbers.back() < 0)
            return fail("a time cannot be negative");
        if (g.kind == Kind::Move && step.numbers.size() == 4 && step.numbers[3] < 0)
            return fail("a time cannot be negative");
        // The finger follows the point (press, move) or stands alone (release).
        size_t fingerAt = g.kind == Kind::Release ? 0 : 2;
        if ((g.kind == Kind::Press || g.kind == Kind::Move || g.kind == Kind::Release) &&
            step.numbers.size() > fingerAt) {
            float finger = step.numbers[fingerAt];
            if (finger < 0 || finger > kMaxScriptFinger || finger != std::floor(finger))
                return fail("a finger is a whole number from 0 to " + std::to_string(kMaxScriptFinger));
        }
        if (g.kind == Kind::Frames && (step.numbers[0] < 0 || step.numbers[0] != std::floor(step.numbers[0])))
            return fail("frames needs a whole number, 0 or more");
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace purrnal
