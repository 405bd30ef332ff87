#pragma once

#include "platform/scene/Vector.h"

#include <optional>
#include <string>
#include <vector>

namespace purrnal {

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
    std::optional<std::string> artSheet;
    /// --year-picture YEAR FILE: the year drawn and the picture file written.
    std::optional<int> yearPictureYear;
    std::optional<std::string> yearPicture;
    std::optional<unsigned long long> seed;
    bool checkStore = false;
    bool help = false;
    bool version = false;
};

/// Reads the arguments (without the program name). On a bad option or value returns nullopt and sets
/// `error` to a one-line reason.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);
/// Parses "WIDTHxHEIGHT" with both sides whole numbers from 16 to 16384.
std::optional<Vec2> parseScreenSize(const std::string& text);
/// The text of --help.
std::string commandLineHelp();

} // namespace purrnal
