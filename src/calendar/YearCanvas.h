#pragma once

#include "calendar/YearMoods.h"
#include "calendar/YearTile.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/PerInstance.h"

#include <optional>
#include <string>
#include <vector>

namespace purrnal {

/// The year of moods on the calendar page, in place of what the page shows otherwise: a square a day, twelve
/// rows of a month each, coloured by the day's share of positive cats, with today's ring, the festival marks,
/// the tapped day's detail, the trend of the last 30 days and the picture to keep. Reads the journal when it
/// opens and after every new cat while open. Its scene fields are filled by the scene builder.
class YearCanvas : public Cloneable<YearCanvas, Behaviour> {
public:
    // --- Scene fields -----------------------------------------------------------------------------------
    /// The day squares, 31 a month, January first: entry (month − 1) × 31 + day − 1. Each has a Gauge (its
    /// share), an Image and a child "Festival" (the mark); the days a month lacks are hidden.
    std::vector<NodeRef> yearDays;
    NodeRef yearTitle;
    NodeRef yearDayText;
    /// The ring on today's square and the one on the tapped square; they sit behind the squares.
    NodeRef yearToday;
    NodeRef yearPicked;
    /// The 30 bars of the trend (children "trendBar0" … "trendBar29", oldest first) and its sentence.
    NodeRef trendChart;
    NodeRef trendText;
    /// Says where the picture was saved, or why not.
    NodeRef savedText;
    /// The height of a full trend bar (share 1), in canvas units.
    float trendHeight = 80;
    /// The side of a day square with cats, in canvas units; a day without cats is drawn smaller.
    float squareSize = 10;

    // --- State ------------------------------------------------------------------------------------------
    int shownYear = 1970;

    // --- Operations -------------------------------------------------------------------------------------
    /// Reads the journal and shows this year.
    void openYearView();
    void closeYearView();
    void previousYear();
    void nextYear();
    /// Shows `year` (kept to the years the dates support), clearing the tapped day.
    void showYear(int year);
    /// Shows the detail of day `day` of `month` of the year shown.
    void showYearDay(int month, int day);
    /// Writes the year shown as a new picture in the user's pictures folder and says where.
    void saveYearPicture();

    void update() override;

private:
    void listenToJournal();
    void readJournal();
    void drawYear();
    void drawSquare(Node& square, std::optional<float> share, bool festival,
                    const std::optional<YearTile>& tiles);
    void drawTrend();
    void placeRing(const NodeRef& ring, int month, int day);
    DateTime today() const;

    MoodDays m_moods;
    // The festival of each day of the year shown, (month − 1) × 31 + day − 1.
    std::vector<std::string> m_festivals;
    int m_festivalYear = 0;
    DateTime m_drawnToday;
    int m_reportedUnreadable = 0;
    // Set once this view hears of new cats; a copy of the view starts unsubscribed and subscribes itself.
    PerInstance<bool> m_listening;
    // The tapped day; month 0 when none is.
    int m_pickedMonth = 0;
    int m_pickedDay = 0;
    // What the page showed beside the view when it opened, shown again when it closes.
    std::vector<NodeRef> m_hidden;
};

} // namespace purrnal
