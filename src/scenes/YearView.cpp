#include "scenes/YearView.h"

#include "art/PictureSets.h"
#include "calendar/YearCanvas.h"
#include "calendar/YearMoods.h"
#include "calendar/YearTile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gauge.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/UiKit.h"

#include <algorithm>
#include <optional>

namespace purrnal {

namespace {

template <class... Args>
std::function<void()> call(Node& owner, void (YearCanvas::*op)(Args...), Args... args) {
    NodeRef ref = &owner;
    return [ref, op, args...] {
        if (Node* n = ref.get())
            if (auto* c = n->get<YearCanvas>())
                (c->*op)(args...);
    };
}

Node& arrow(Node& parent, std::string_view picture, std::string action, Vec2 at,
            std::function<void()> onClick) {
    Node& node = ui::picture(parent, action, std::string(picture), {40, 40}, at);
    Button& button = node.add<Button>();
    button.action = std::move(action);
    button.onClick = std::move(onClick);
    return node;
}

// `top` laid over the opaque `bottom`, as one opaque colour.
Color mixOver(Color top, Color bottom) {
    auto mix = [a = top.a](float t, float b) { return t * a + b * (1 - a); };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 1};
}

// A ring drawn behind a square of `size`: a rim of `colour` around a gap of the card's cream.
Node& ring(Node& grid, std::string name, float size, Color colour) {
    Node& rim = ui::card(grid, std::move(name), {size + 5, size + 5}, {}, colour, (size + 5) * 0.3f);
    rim.get<Image>()->pointerTarget = false;
    ui::card(rim, "Gap", {size + 1.5f, size + 1.5f}, {}, ui::Cream, (size + 1.5f) * 0.26f)
        .get<Image>()
        ->pointerTarget = false;
    rim.setActive(false);
    return rim;
}

// A square of the legend with its caption on the right, from `x`; returns where the next key may start.
float legendKey(Node& card, const std::string& name, Color colour, float size, float x, float y,
                const char* caption, float captionWidth) {
    ui::card(card, name, {size, size}, {x + size / 2, y}, colour, size * 0.26f);
    if (!caption)
        return x + size + 3;
    ui::label(card, name + "Text", caption, 11, {captionWidth, 18}, {x + size + 3 + captionWidth / 2, y},
              ui::InkSoft, Align::Start);
    return x + size + 3 + captionWidth;
}

} // namespace

Node& buildYearView(Node& page, float width, float height) {
    Node& view = ui::box(page, "YearCanvas", {width, height});
    YearCanvas& control = view.add<YearCanvas>();
    const float top = height / 2;
    const float bottom = -height / 2;

    // Header: back, the year between its arrows, and the picture to keep.
    const float headerY = top - 46;
    // The buttons take what the year and its arrows leave, so that narrow phones fit the row too.
    const float sideWidth = std::min(92.f, width / 2 - 86 - 18);
    ui::button(view, "closeYearView", "closeYearView", "‹ 返回", {sideWidth, 40},
               {-width / 2 + 12 + sideWidth / 2, headerY}, call(view, &YearCanvas::closeYearView), ui::Cream,
               ui::Accent);
    arrow(view, pictures::ArrowLeft, "previousYear", {-66, headerY}, call(view, &YearCanvas::previousYear));
    Node& title = ui::onTint(ui::label(view, "yearTitle", "", 26, {92, 44}, {0, headerY}, ui::Cream));
    title.get<Text>()->setBold(true);
    control.yearTitle = &title;
    arrow(view, pictures::ArrowRight, "nextYear", {66, headerY}, call(view, &YearCanvas::nextYear));
    ui::button(view, "saveYearPicture", "saveYearPicture", "保存图片", {sideWidth, 40},
               {width / 2 - 12 - sideWidth / 2, headerY}, call(view, &YearCanvas::saveYearPicture), ui::Cream,
               ui::Accent);

    // The grid: a month a row, a day a column, the day numbers above and the legend below.
    const float cardWidth = width - 24;
    const float labelColumn = 30;
    const float column = (cardWidth - 16 - labelColumn) / 31;
    const float square = column - 2;
    control.squareSize = square;
    // The rows take what the day's detail (four lines at least) and the trend leave, from a square and
    // its mark up to a little more than twice a square's height.
    const float cardTop = headerY - 34;
    const float dayMinHeight = 44 + 4 * 13 * 1.45f;
    const float trendMinHeight = 124;
    const float gridRoom = cardTop - (bottom + 20 + trendMinHeight + dayMinHeight + 20) - 70;
    const float row = std::clamp(gridRoom / 12, square + 6, square * 2.2f);
    const float gridHeight = 12 * row;
    const float cardHeight = 24 + gridHeight + 46;
    Node& card =
        ui::card(view, "YearCard", {cardWidth, cardHeight}, {0, cardTop - cardHeight / 2}, ui::Cream, 24);
    const float left = -cardWidth / 2 + 8 + labelColumn;
    const float gridTop = cardHeight / 2 - 24;
    for (int d = 1; d <= 31; ++d) {
        if (d == 1 || (d % 5 == 0 && d != 30) || d == 31)
            ui::label(card, "DayNumber" + std::to_string(d), std::to_string(d), 9, {column + 8, 14},
                      {left + (static_cast<float>(d) - 0.5f) * column, gridTop + 8}, ui::InkSoft);
    }
    Node& grid = ui::box(card, "YearGrid", {cardWidth, gridHeight}, {0, gridTop - gridHeight / 2});
    const float gridY0 = gridHeight / 2;
    control.yearToday = &ring(grid, "yearToday", square, ui::Ink);
    control.yearPicked = &ring(grid, "yearPicked", square, ui::Accent);
    NodeRef controlRef = &view;
    for (int m = 1; m <= 12; ++m) {
        const float y = gridY0 - (static_cast<float>(m) - 0.5f) * row + 2;
        ui::label(grid, "Month" + std::to_string(m), std::to_string(m) + "月", 10, {labelColumn, 16},
                  {left - labelColumn / 2 - 1, y}, ui::InkSoft);
        for (int d = 1; d <= 31; ++d) {
            const std::string name = "yearDay-" + std::to_string(m) + "-" + std::to_string(d);
            const float x = left + (static_cast<float>(d) - 0.5f) * column;
            Node& cell = ui::card(grid, name, {square, square}, {x, y}, kNoMoodColour, square * 0.26f);
            cell.add<Gauge>();
            Button& button = cell.add<Button>();
            button.action = "showYearDay";
            button.onClick = [controlRef, m, d] {
                if (Node* n = controlRef.get())
                    if (auto* c = n->get<YearCanvas>())
                        c->showYearDay(m, d);
            };
            Node& mark = ui::card(cell, "Festival", {3, 3}, {0, -square / 2 - 3.5f}, ui::InkSoft, 1.5f);
            mark.get<Image>()->pointerTarget = false;
            mark.setActive(false);
            control.yearDays.push_back(&cell);
        }
    }
    const float legendY = -cardHeight / 2 + 22;
    float x = -cardWidth / 2 + 16;
    ui::label(card, "LegendLow", "低落", 11, {28, 18}, {x + 14, legendY}, ui::InkSoft);
    x += 30;
    for (int i = 0; i <= 4; ++i)
        x = legendKey(card, "LegendShare" + std::to_string(i), moodColour(static_cast<float>(i) / 4), 11, x,
                      legendY, nullptr, 0);
    ui::label(card, "LegendHigh", "积极", 11, {28, 18}, {x + 16, legendY}, ui::InkSoft);
    x += 42;
    x = legendKey(card, "LegendEmpty", kNoMoodColour, 7, x, legendY, "没记录", 40);
    x += 6;
    Node& dot = ui::card(card, "LegendFestival", {4, 4}, {x + 2, legendY}, ui::Ink, 2);
    dot.get<Image>()->pointerTarget = false;
    ui::label(card, "LegendFestivalText", "节日节气", 11, {50, 18}, {x + 32, legendY}, ui::InkSoft);
    x += 62;
    Node& todayKey = ring(card, "LegendToday", 8, ui::Ink);
    todayKey.setLocalPosition({x + 6, legendY, 0});
    todayKey.setActive(true);
    ui::label(card, "LegendTodayText", "今天", 11, {28, 18}, {x + 28, legendY}, ui::InkSoft);

    // The tapped day: its date, lunar date and festival, and its log.
    const float dayTop = cardTop - cardHeight - 10;
    const float below = dayTop - (bottom + 20) - 10;
    const float trendCardHeight = std::clamp(below * 0.45f, trendMinHeight, 210.f);
    const float dayHeight = std::max(dayMinHeight, below - trendCardHeight);
    Node& dayCard =
        ui::card(view, "YearDayCard", {cardWidth, dayHeight}, {0, dayTop - dayHeight / 2}, ui::Cream, 24);
    ui::label(dayCard, "Hint", "点一下任意一天，看看那天的心情", 12, {cardWidth - 28, 20},
              {0, dayHeight / 2 - 18}, ui::InkSoft, Align::Start);
    Node& dayText = ui::label(dayCard, "yearDayText", "", 13, {cardWidth - 28, dayHeight - 44}, {0, -12},
                              ui::Ink, Align::Start);
    dayText.get<Text>()->setAlignment(Align::Start, Align::Start);
    // Where a saved picture went, in two lines at the card's foot; the detail then leaves them free.
    Node& saved = ui::label(dayCard, "savedText", "", 11, {cardWidth - 28, 32}, {0, -dayHeight / 2 + 24},
                            ui::Accent, Align::Start);
    saved.get<Text>()->setAlignment(Align::Start, Align::End);
    control.savedText = &saved;
    control.yearDayText = &dayText;

    // The trend of the last 30 days, and where a saved picture went.
    const float trendTop = dayTop - dayHeight - 10;
    Node& trendCard = ui::card(view, "TrendCard", {cardWidth, trendCardHeight},
                               {0, trendTop - trendCardHeight / 2}, ui::Cream, 24);
    Node& sentence = ui::label(trendCard, "trendText", "", 14, {cardWidth - 28, 22},
                               {0, trendCardHeight / 2 - 20}, ui::Ink, Align::Start);
    sentence.get<Text>()->setBold(true);
    control.trendText = &sentence;
    const float chartHeight = trendCardHeight - 80;
    const float chartWidth = cardWidth - 28;
    // The chart's translucent shade, mixed over the card once: an opaque box is copied, not blended.
    Node& chart = ui::card(trendCard, "trendChart", {chartWidth, chartHeight}, {0, -4},
                           mixOver(ui::CreamShade, ui::Cream), 8);
    ui::card(chart, "Half", {chartWidth - 8, 1}, {0, 0}, Color::rgb8(226, 210, 188), 0);
    const float barStep = chartWidth / MoodTrend::kDays;
    for (int i = 0; i < MoodTrend::kDays; ++i) {
        Node& bar = ui::card(chart, "trendBar" + std::to_string(i), {barStep * 0.62f, 4},
                             {-chartWidth / 2 + barStep * (static_cast<float>(i) + 0.5f), 0}, ui::Accent, 2);
        bar.add<Gauge>();
        bar.get<Image>()->pointerTarget = false;
        bar.setActive(false);
    }
    control.trendChart = &chart;
    control.trendHeight = chartHeight - 8;
    const float captionY = -chartHeight / 2 - 16;
    ui::label(trendCard, "TrendStart", "30天前", 10, {60, 16}, {-chartWidth / 2 + 30, captionY}, ui::InkSoft,
              Align::Start);
    ui::label(trendCard, "TrendEnd", "今天", 10, {60, 16}, {chartWidth / 2 - 30, captionY}, ui::InkSoft,
              Align::End);

    view.setActive(false);
    return view;
}

} // namespace purrnal
