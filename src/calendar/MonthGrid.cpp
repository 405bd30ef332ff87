/*
 * Works out and paints a month of day cells. Stepping a month gives the year and month to show,
 * `draw` turns each cell's index into a day number, reads that day's count from the store and maps
 * it through a density class to a tint. `mark` works from the labels already in the cells, so it
 * has to run after `draw` has set them. Null cells are skipped throughout.
 */
#include "calendar/MonthGrid.h"

#include "journal/CatJournal.h"

#include "platform/scene/Node.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace purrnal::MonthGrid {

namespace {

void showChild(Node& cell, const char* name, bool shown) {
    if (Node* child = cell.child(name))
        child->setActive(shown);
}

} // namespace

std::vector<float> defaultTints() {
    return {0, 0.14f, 0.28f, 0.42f, 0.56f, 0.7f, 0.84f, 1};
}

// A month starting on Sunday gives (0 + 6) % 7 = 6, one starting on Monday gives 0.
int firstDayOffset(int year, int month) {
    // DateTime counts Sunday as 0; the grid starts on Monday.
    return (DateTime(year, month, 1).weekday() + 6) % 7;
}

int densityClass(int count) {
    if (count <= 0)
        return 0;
    if (count <= 2)
        return count;
    if (count <= 5)
        return 3;
    if (count <= 7)
        return 4;
    if (count <= 10)
        return 5;
    if (count <= 15)
        return 6;
    return 7;
}

std::string title(int year, int month) {
    return std::to_string(year) + "年" + std::to_string(month) + "月";
}

std::string dayKey(int year, int month, int day) {
    return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
}

Month Month::plusMonths(int months) const {
    // Months are counted from zero so that year ends carry over: January 2024 minus one is 24287,
    // which splits into year 2023 and remainder 11, December. The range check comes before the
    // split, so the division and remainder never see a negative index.
    const long index = static_cast<long>(year) * 12 + (month - 1) + months;
    const long first = static_cast<long>(kFirstYear) * 12;
    const long last = static_cast<long>(kLastYear) * 12 + 11;
    if (index < first || index > last)
        return *this;
    return {static_cast<int>(index / 12), static_cast<int>(index % 12) + 1};
}

Month Month::plusYears(int years) const {
    const long y = static_cast<long>(year) + years;
    if (y < kFirstYear || y > kLastYear)
        return *this;
    return {static_cast<int>(y), month};
}

void draw(const std::vector<NodeRef>& cells, Month shown, const KeyValueStore& store,
          const std::vector<float>& tints, DateTime today) {
    const int offset = firstDayOffset(shown.year, shown.month);
    const int days = daysInMonth(shown.year, shown.month);
    const bool thisMonth = today.year() == shown.year && today.month() == shown.month;
    for (size_t i = 0; i < cells.size(); ++i) {
        Node* cell = cells[i].get();
        if (!cell)
            continue;
        // With an offset of 6, cell 0 gives day -5 and is hidden, cell 6 gives day 1 and cell 36
        // gives day 31.
        const int day = static_cast<int>(i) - offset + 1;
        if (day < 1 || day > days) {
            cell->setActive(false);
            continue;
        }
        cell->setActive(true);
        if (Node* label = cell->child("Text")) {
            if (auto* text = label->get<Text>())
                text->setText(std::to_string(day));
        }
        const int count =
            store.getInt(dayKey(shown.year, shown.month, day) + std::string(CatJournal::DayCountSuffix));
        const auto tint = static_cast<size_t>(densityClass(count));
        // The tint is the alpha of a white image colour, so a class beyond the end of `tints`
        // leaves the image fully transparent.
        if (auto* image = cell->get<Image>())
            image->color = {1, 1, 1, tint < tints.size() ? tints[tint] : 0};
        showChild(*cell, "Today", thisMonth && today.day() == day);
    }
}

void mark(const std::vector<NodeRef>& cells, std::string_view label) {
    for (const NodeRef& ref : cells) {
        Node* cell = ref.get();
        if (!cell)
            continue;
        Node* text = cell->child("Text");
        const auto* dayText = text ? text->get<Text>() : nullptr;
        // A cell without a readable label counts as no match, so its marker is hidden too.
        showChild(*cell, "Image", dayText && dayText->text() == label);
    }
}

} // namespace purrnal::MonthGrid
