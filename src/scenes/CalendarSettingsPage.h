#pragma once

namespace purrnal {

class Node;

/// Builds the calendar and settings page under `canvas`: a calendar tab (the summary, the month grid
/// with its arrows and the tapped day's log, driven by CalendarControl on "calendarCanvas") and a
/// settings tab (colour, volume, name, bounce, About, driven by SetUpdateControl on the page); returns
/// the page.
Node& buildCalendarSettingsPage(Node& canvas, float width, float height);

} // namespace purrnal
