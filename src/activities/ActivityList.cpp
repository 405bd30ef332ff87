/*
 * Keeps a list of activities as numbered keys in a key-value store, one group of keys per
 * position, with the list's length and the number of catalogue entries already given out under two
 * keys of their own. Reading goes through `count`, which bounds the positions, and `read`, which
 * gathers one position's keys into an `Activity`. `writeAll` replaces the list, while `handOut`
 * appends the next catalogue entries and moves both counters forward. The list itself is not
 * cached here, so each call works on what the store holds at that moment.
 */
#include "activities/ActivityList.h"

#include "activities/ActivityCatalogue.h"
#include "platform/store/KeyValueStore.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace purrnal {

namespace {

constexpr const char* kCount = ActivityList::CountKey;
constexpr const char* kHandedOut = ActivityList::HandedOutKey;

// The number sits between prefix and suffix: ("HappyCat", 3, "Time") gives "HappyCat3Time".
std::string numbered(const char* prefix, int n, const char* suffix = "") {
    std::string key = prefix;
    key += std::to_string(n);
    key += suffix;
    return key;
}

int catalogueSize() {
    return static_cast<int>(activityCatalogue().size());
}

} // namespace

std::string ActivityList::nameKey(int n) {
    return numbered("HappyCat", n);
}
std::string ActivityList::introduceKey(int n) {
    return numbered("HappyCat", n, "Introduce");
}
std::string ActivityList::timeKey(int n) {
    return numbered("HappyCat", n, "Time");
}
std::string ActivityList::spriteKey(int n) {
    return numbered("HappyCatSprite", n);
}
// A non-zero value here means finished; `read`, `write` and `setFinished` agree on that.
std::string ActivityList::newKey(int n) {
    return numbered("HappyCatisNew", n);
}
std::string ActivityList::starKey(int n) {
    return numbered("HappyCatStar", n);
}
std::string ActivityList::starTimeKey(int n) {
    return numbered("HappyCatStarTime", n);
}
std::string ActivityList::customKey(int n) {
    return numbered("HappyCatIsCustom", n);
}

int ActivityList::storedCount() const {
    return m_store.getInt(kCount);
}

// A zero count alone is not enough: a name at position 0 shows that a list exists.
bool ActivityList::neverSetUp() const {
    return storedCount() == 0 && !m_store.hasKey(nameKey(0));
}

// A stored count outside 1..kMaxCount is not used. The length is then found by probing names from
// 0 up to the first gap: with names at 0, 1 and 3 it is 2.
int ActivityList::count() const {
    int stored = storedCount();
    if (stored > 0 && stored <= kMaxCount)
        return stored;
    int named = 0;
    while (named < kMaxCount && m_store.hasKey(nameKey(named)))
        ++named;
    return named;
}

// Clamped so that a damaged value cannot index outside the catalogue.
int ActivityList::handedOut() const {
    return std::clamp(m_store.getInt(kHandedOut), 0, catalogueSize());
}

Activity ActivityList::read(int n) const {
    // The list is read key by key on every rebuild: the keys are put together without allocating.
    struct Key {
        // Copies into this buffer are unchecked, so a longer prefix or suffix must still fit. The
        // longest key now is "HappyCat", up to 11 characters of number and "Introduce": 28.
        char text[48];
        size_t size;
        Key(std::string_view prefix, int n, std::string_view suffix = {}) {
            char* out = std::copy(prefix.begin(), prefix.end(), text);
            out = std::to_chars(out, text + sizeof text, n).ptr;
            out = std::copy(suffix.begin(), suffix.end(), out);
            size = static_cast<size_t>(out - text);
        }
        // The view points into this object, so it must not be kept after the Key is gone.
        operator std::string_view() const { return {text, size}; }
    };
    Activity a;
    const Key name("HappyCat", n);
    a.name = m_store.getString(name);
    // Tells a name stored as empty from one that was never stored.
    a.missing = a.name.empty() && !m_store.hasKey(name);
    a.introduce = m_store.getString(Key("HappyCat", n, "Introduce"));
    a.minutes = m_store.getInt(Key("HappyCat", n, "Time"));
    a.icon = m_store.getInt(Key("HappyCatSprite", n));
    a.finished = m_store.getInt(Key("HappyCatisNew", n)) != 0;
    a.stars = m_store.getInt(Key("HappyCatStar", n));
    a.ratings = m_store.getInt(Key("HappyCatStarTime", n));
    a.custom = m_store.getInt(Key("HappyCatIsCustom", n)) == 1;
    return a;
}

std::vector<Activity> ActivityList::readAll() const {
    // The keys of all positions start with "Happy", so one prefix covers them, including the names
    // `count` may probe.
    m_store.preload("Happy");
    int n = count();
    std::vector<Activity> all;
    all.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        all.push_back(read(i));
    return all;
}

void ActivityList::write(int n, const Activity& a) {
    m_store.setString(nameKey(n), a.name);
    m_store.setString(introduceKey(n), a.introduce);
    m_store.setInt(timeKey(n), a.minutes);
    m_store.setInt(spriteKey(n), a.icon);
    m_store.setInt(newKey(n), a.finished ? 1 : 0);
    m_store.setInt(starKey(n), a.stars);
    m_store.setInt(starTimeKey(n), a.ratings);
    m_store.setInt(customKey(n), a.custom ? 1 : 0);
}

// Values that already read as 0 are not written again.
void ActivityList::clearState(int n) {
    for (const std::string& key : {newKey(n), starKey(n), starTimeKey(n), customKey(n)}) {
        if (m_store.getInt(key) != 0)
            m_store.setInt(key, 0);
    }
}

void ActivityList::writeAll(const std::vector<Activity>& activities) {
    auto batch = m_store.batch();
    // Read before the new count is stored, since `count` would then return that one. Shrinking
    // from 5 to 3 clears the state of positions 3 and 4.
    const int before = count();
    const int after = static_cast<int>(activities.size());
    m_store.setInt(kCount, after);
    for (int n = 0; n < after; ++n)
        write(n, activities[static_cast<size_t>(n)]);
    for (int n = after; n < before; ++n)
        clearState(n);
}

int ActivityList::handOut(int most) {
    auto batch = m_store.batch();
    const int n = count();
    const int p = handedOut();
    // Limited by what the catalogue has left: with 41 entries, 38 handed out and `most` 5, m is 3.
    // `most` must not be negative, as `std::clamp` needs ordered bounds.
    const int m = std::clamp(catalogueSize() - p, 0, most);
    for (int k = 0; k < m; ++k) {
        const CatalogueEntry& entry = activityCatalogue()[static_cast<size_t>(p + k)];
        Activity a;
        a.name = entry.name;
        a.introduce = entry.introduce;
        a.minutes = entry.minutes;
        // The picture follows the catalogue position, not the place in the list.
        a.icon = p + k;
        // A position freed by a deleted activity may still hold its state; the new entry starts fresh.
        write(n + k, a);
    }
    m_store.setInt(kHandedOut, p + m);
    m_store.setInt(kCount, n + m);
    return m;
}

void ActivityList::rate(int n, int stars) {
    auto batch = m_store.batch();
    // Damaged values must not overflow: the average stays within 0..5 and the count stops at its top.
    const long long a = std::clamp(m_store.getInt(starKey(n)), 0, 5);
    const long long b = std::clamp(m_store.getInt(starTimeKey(n)), 0, std::numeric_limits<int>::max() - 1);
    // Running average in whole stars, rounded down: an average of 3 from 2 ratings and a new 5
    // give (5 + 6) / 3 = 3. `stars` is used as passed, so the caller keeps it within 0..5.
    m_store.setInt(starKey(n), static_cast<int>((stars + a * b) / (b + 1)));
    m_store.setInt(starTimeKey(n), static_cast<int>(b + 1));
}

void ActivityList::setFinished(int n) {
    m_store.setInt(newKey(n), 1);
}
void ActivityList::setMinutes(int n, int minutes) {
    m_store.setInt(timeKey(n), minutes);
}
void ActivityList::setName(int n, const std::string& name) {
    m_store.setString(nameKey(n), name);
}
void ActivityList::setIntroduce(int n, const std::string& introduce) {
    m_store.setString(introduceKey(n), introduce);
}
void ActivityList::setIcon(int n, int icon) {
    m_store.setInt(spriteKey(n), icon);
}

} // namespace purrnal
