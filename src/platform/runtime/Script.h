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
    /// The typed text (with \n read as a line break), the date-time of `now`, or the file of shot / dump.
    std::string text;
    /// The numbers as written; the optional ones (the finger, a move's seconds) only when given.
    std::vector<float> numbers;
};

/// The highest finger id a script may name.
inline constexpr int kMaxScriptFinger = 99;

/// Reads a script, one step a line; blank lines and lines starting with # are skipped. On a malformed
/// line returns nullopt and sets `error` to "line N: …".
std::optional<std::vector<ScriptStep>> parseScript(std::string_view source, std::string& error);

} // namespace purrnal
