#include "calendar/YearCanvas.h"

#include "calendar/FestivalCalendar.h"
#include "calendar/LunarDayText.h"
#include "calendar/MonthGrid.h"
#include "calendar/YearPicture.h"
#include "mainscreen/MainControl.h"
#include "platform/dates/LocalClock.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cstdio>

namespace purrnal {

namespace {

void setText(const NodeRef& ref, std::string text) {
    if (Node* node = ref.get())
        if (auto* label = node->get<Text>())
            label->setText(std::move(text));
}

size_t slot(int month, int day) {
    return static_cast<size_t>((month - 1) * 31 + day - 1);
}

// A festival mark's side and its gap below the square, in canvas units, for a square with cats.
constexpr float kMarkSize = 3;
constexpr float kMarkGap = 3.5f;
// An empty day is drawn smaller, so a heavy, a mixed and an empty day never look alike.
constexpr float kEmptyScale = 0.62f;
constexpr float kSquareCorner = 0.26f;

// Pango sets a line of the diary's fonts 1.45 times their size apart.
constexpr float kLineHeight = 1.45f;

// The lines of `log` when they fit in `room` lines; otherwise its first room − 1 lines and one saying how
// many cats the rest hold.
std::string fitLog(std::string_view log, int room) {
    const auto lines = static_cast<int>(std::count(log.begin(), log.end(), '\n')) +
                       (log.ends_with('\n') || log.empty() ? 0 : 1);
    if (lines <= room)
        return std::string(log);
    if (room <= 0)
        return "";
    size_t at = 0;
    for (int kept = 0; kept < room - 1; ++kept)
        at = log.find('\n', at) + 1;
    return std::string(log.substr(0, at)) + "……还有" + std::to_string(lines - (room - 1)) + "只猫猫";
}

} // namespace

DateTime YearCanvas::today() const {
    return service<LocalClock>().now().date();
}

void YearCanvas::listenToJournal() {
    if (m_listening)
        return;
    if (MainControl* main = MainControl::of(scene())) {
        NodeRef self = &node();
        main->journalEvents().onSaved(self, [self](const SavedCat&) {
            if (Node* n = self.get())
                if (auto* c = n->get<YearCanvas>(); c && n->activeInHierarchy())
                    c->readJournal();
        });
        m_listening.emplace(true);
    }
}

void YearCanvas::update() {
    // Left open past midnight, today's ring and the trend move on to the new day.
    if (today() != m_drawnToday)
        drawYear();
}

void YearCanvas::openYearView() {
    // The view lies on its page's own tinted background; what else the page shows steps aside meanwhile,
    // so it is neither seen through the view nor drawn under it.
    if (!node().activeSelf()) {
        m_hidden.clear();
        if (Node* page = node().parent()) {
            for (size_t i = 0; i < page->childCount(); ++i) {
                Node& sibling = page->childAt(i);
                if (&sibling != &node() && sibling.activeSelf()) {
                    sibling.setActive(false);
                    m_hidden.push_back(&sibling);
                }
            }
        }
    }
    node().setActive(true);
    // From the opening on, not from the view's first frame: a cat saved in the same frame shows too.
    listenToJournal();
    setText(savedText, "");
    shownYear = today().year();
    readJournal();
}

void YearCanvas::closeYearView() {
    node().setActive(false);
    for (const NodeRef& ref : m_hidden)
        if (Node* n = ref.get())
            n->setActive(true);
    m_hidden.clear();
}

void YearCanvas::readJournal() {
    m_moods = MoodDays::read(service<KeyValueStore>());
    // Logged once for each new count, not on every opening.
    if (m_moods.unreadable() != m_reportedUnreadable) {
        m_reportedUnreadable = m_moods.unreadable();
        if (m_reportedUnreadable > 0)
            std::fprintf(stderr, "purrnal: the year view leaves out %d record(s) whose time cannot be read\n",
                         m_reportedUnreadable);
    }
    showYear(shownYear);
}

void YearCanvas::previousYear() {
    showYear(shownYear - 1);
}

void YearCanvas::nextYear() {
    showYear(shownYear + 1);
}

void YearCanvas::showYear(int year) {
    shownYear = std::clamp(year, MonthGrid::kFirstYear, MonthGrid::kLastYear);
    setText(yearTitle, std::to_string(shownYear) + "年");
    setText(yearDayText, "");
    if (Node* picked = yearPicked.get())
        picked->setActive(false);
    m_pickedMonth = 0;
    drawYear();
}

void YearCanvas::drawYear() {
    m_drawnToday = today();
    if (m_festivalYear != shownYear || m_festivals.empty()) {
        const FestivalCalendar festivals(service<LocaleTexts>());
        m_festivals.assign(12 * 31, std::string());
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= daysInMonth(shownYear, m); ++d)
                m_festivals[slot(m, d)] = festivals.festivalOf(DateTime(shownYear, m, d));
        m_festivalYear = shownYear;
    }
    // Asked anew each time: the pixels a canvas unit spans follow the screen.
    const std::optional<YearTile> tiles = YearTile::forCanvas(node());
    for (int m = 1; m <= 12; ++m) {
        const int length = daysInMonth(shownYear, m);
        for (int d = 1; d <= 31; ++d) {
            const size_t i = slot(m, d);
            Node* square = i < yearDays.size() ? yearDays[i].get() : nullptr;
            if (!square)
                continue;
            square->setActive(d <= length);
            if (d > length)
                continue;
            drawSquare(*square, m_moods.day(DateTime(shownYear, m, d)).share(), !m_festivals[i].empty(),
                       tiles);
        }
    }
    if (m_drawnToday.year() == shownYear)
        placeRing(yearToday, m_drawnToday.month(), m_drawnToday.day());
    else if (Node* ring = yearToday.get())
        ring->setActive(false);
    drawTrend();
}

void YearCanvas::drawSquare(Node& square, std::optional<float> share, bool festival,
                            const std::optional<YearTile>& tiles) {
    if (auto* gauge = square.get<Gauge>())
        gauge->value = share;
    const float scale = share ? 1.f : kEmptyScale;
    const float side = squareSize * scale;
    const Color colour = share ? moodColour(*share) : kNoMoodColour;
    if (tiles)
        tiles->shape(square, side, kSquareCorner, colour);
    else
        YearTile::roundedBox(square, side, kSquareCorner, colour);
    Node* mark = square.child("Festival");
    if (!mark)
        return;
    mark->setActive(festival);
    if (!festival)
        return;
    const auto* markImage = mark->get<Image>();
    const Color markColour = markImage ? markImage->color : Color{};
    if (tiles)
        tiles->shape(*mark, kMarkSize * scale, 0.5f, markColour);
    else
        YearTile::roundedBox(*mark, kMarkSize * scale, 0.5f, markColour);
    mark->setLocalPosition({0, -side / 2 - kMarkGap * scale, 0});
}

void YearCanvas::placeRing(const NodeRef& ring, int month, int day) {
    Node* r = ring.get();
    const size_t i = slot(month, day);
    Node* square = i < yearDays.size() ? yearDays[i].get() : nullptr;
    if (!r || !square)
        return;
    r->setLocalPosition(square->localPosition());
    r->setActive(true);
}

void YearCanvas::drawTrend() {
    const MoodTrend trend = moodTrend(m_moods, m_drawnToday);
    setText(trendText, trend.sentence);
    Node* chart = trendChart.get();
    if (!chart)
        return;
    for (int i = 0; i < MoodTrend::kDays; ++i) {
        Node* bar = chart->child("trendBar" + std::to_string(i));
        if (!bar)
            continue;
        const auto& share = trend.shares[static_cast<size_t>(i)];
        bar->setActive(share.has_value());
        if (!share)
            continue;
        // A day of only heavy moods still shows a stub, so it reads as a day, not a gap.
        const float height = std::max(4.f, *share * trendHeight);
        if (auto* rect = bar->get<UiRect>())
            rect->setSize({rect->size().x, height});
        Vec3 at = bar->localPosition();
        at.y = -trendHeight / 2 + height / 2;
        bar->setLocalPosition(at);
        if (auto* image = bar->get<Image>())
            image->color = moodColour(*share);
        if (auto* gauge = bar->get<Gauge>())
            gauge->value = share;
    }
}

void YearCanvas::showYearDay(int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(shownYear, month))
        return;
    placeRing(yearPicked, month, day);
    m_pickedMonth = month;
    m_pickedDay = day;
    const DateTime date(shownYear, month, day);
    const std::string key = MonthGrid::dayKey(shownYear, month, day);
    const KeyValueStore& store = service<KeyValueStore>();
    std::string text = std::to_string(shownYear) + "年" + std::to_string(month) + "月" + std::to_string(day) +
                       "日 你一共记录了" + std::to_string(std::max(0, store.getInt(key + "number"))) +
                       "只猫猫\n";
    std::string lunar = lunarDayText(date);
    const std::string& festival = m_festivals[slot(month, day)];
    if (!festival.empty())
        lunar += lunar.empty() ? festival : " · " + festival;
    if (!lunar.empty())
        text += lunar + "\n";
    // The log gets the lines the date lines leave in the detail's box.
    int room = 6;
    if (Node* label = yearDayText.get()) {
        auto* box = label->get<UiRect>();
        auto* style = label->get<Text>();
        if (box && style) {
            const auto used = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
            const Node* saved = savedText.get();
            const auto* note = saved ? saved->get<Text>() : nullptr;
            const int noteLines = note && !note->text().empty() ? 2 : 0;
            // At least the line that says how many cats the day holds.
            room = std::max(1, static_cast<int>(box->size().y / (style->fontSize() * kLineHeight)) - used -
                                   noteLines);
        }
    }
    text += fitLog(store.getString(key + "namess"), room);
    setText(yearDayText, std::move(text));
}

void YearCanvas::saveYearPicture() {
    const FestivalCalendar festivals(service<LocaleTexts>());
    std::string error;
    const std::string path =
        YearPicture::saveInFolder(m_moods, festivals, shownYear, YearPicture::picturesFolder(), error);
    setText(savedText, path.empty() ? "没能保存：" + error : "已保存到 " + path);
    // The note takes the detail's last lines.
    if (m_pickedMonth != 0)
        showYearDay(m_pickedMonth, m_pickedDay);
}

} // namespace purrnal
