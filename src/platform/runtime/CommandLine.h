#pragma once

#include "platform/scene/Vector.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace purrnal {

/// An option a program adds to the engine's own: `--name` alone, or `--name VALUE` when it takes a value.
struct ProgramOption {
    std::string name;   ///< with its dashes, e.g. "--check-store"
    std::string value;  ///< the value's name in --help ("FILE"); "" for an option that takes none
    std::string help;   ///< one line for --help
    int valueCount = 1; ///< how many values follow an option that takes any ("YEAR FILE" takes 2)
};

/// Everything the command line can ask for. Texts are kept as given; the Runtime reads the date.
struct CommandLine {
    std::optional<std::string> storePath;
    std::optional<std::string> scene;
    Vec2 size{1080, 1920};
    /// The headless screen's dots per inch; a window reports its display's.
    std::optional<float> dpi;
    std::optional<std::string> now;
    bool headless = false;
    std::optional<std::string> script;
    std::optional<int> frames;
    std::optional<std::string> dump;
    std::optional<std::string> dumpStore;
    std::optional<std::string> screenshot;
    std::optional<unsigned long long> seed;
    /// Where drawn pictures are kept between runs; unset: the XDG cache folder for a window, none headless.
    std::optional<std::string> pictureCache;
    bool help = false;
    bool version = false;
    /// The program's own options that were given, with their values ("" for one that takes none).
    std::map<std::string, std::string, std::less<>> programOptions;
    /// Every value of each program option given, in order, for the options that take more than one.
    std::map<std::string, std::vector<std::string>, std::less<>> programValues;

    /// True when the program's option `name` was given.
    bool has(std::string_view name) const { return programOptions.contains(name); }
    /// The value given to the program's option `name`; nullptr when it was not given.
    const std::string* value(std::string_view name) const {
        auto it = programOptions.find(name);
        return it == programOptions.end() ? nullptr : &it->second;
    }
    /// All the values given to the program's option `name`; nullptr when it was not given.
    const std::vector<std::string>* values(std::string_view name) const {
        auto it = programValues.find(name);
        return it == programValues.end() ? nullptr : &it->second;
    }
};

/// Reads the arguments (without the program name), knowing the engine's options and `programOptions`. On a
/// bad option or value returns nullopt and sets `error` to a one-line reason.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error,
                                            const std::vector<ProgramOption>& programOptions = {});
/// Parses "WIDTHxHEIGHT" with both sides whole numbers from 16 to 16384.
std::optional<Vec2> parseScreenSize(const std::string& text);
/// The text of --help: the engine's options, then `programOptions`; `scenes` are the names --scene takes.
std::string commandLineHelp(const std::vector<ProgramOption>& programOptions = {},
                            const std::vector<std::string>& scenes = {});

} // namespace purrnal
