#pragma once

#include <string>

namespace purrnal {

class FestivalCalendar;
class MoodDays;

/// The year of moods as a picture to keep: the title, twelve rows of day squares with the festival
/// marks, and the legend, drawn with the drawing kit.
namespace YearPicture {

/// Writes `year` as a new PNG at `path`. Never replaces a file: when `path` exists, or cannot be
/// written, returns false with a one-line reason in `error` and leaves the file system as it was.
bool write(const MoodDays& days, const FestivalCalendar& festivals, int year, const std::string& path,
           std::string& error);

/// The user's pictures folder: $XDG_PICTURES_DIR, else $HOME/Pictures; "" when neither is set.
std::string picturesFolder();

/// Writes `year` into `folder` (made when missing) as "purrnal-YEAR.png", or "purrnal-YEAR-2.png" and so
/// on when an earlier picture has the name; returns the path written, or "" with the reason in `error`.
std::string saveInFolder(const MoodDays& days, const FestivalCalendar& festivals, int year,
                         const std::string& folder, std::string& error);

} // namespace YearPicture

} // namespace purrnal
