#pragma once

#include <string>
#include <vector>

namespace purrnal {

class KeyValueStore;

/// One activity of the list as the store holds it at its position.
struct Activity {
    std::string name;
    std::string introduce;
    int minutes = 0;
    /// Picture index into the panel's activity pictures.
    int icon = 0;
    /// Finished at least once.
    bool finished = false;
    /// Average rating 0..5 and number of ratings.
    int stars = 0;
    int ratings = 0;
    bool custom = false;
    /// The store had no name at this position (the count says more than the keys hold).
    bool missing = false;

    friend bool operator==(const Activity&, const Activity&) = default;
};

/// The activity list in the store: the count, the number of catalogue entries handed out and, per list
/// position n, the keys "HappyCat"+n, "HappyCat"+n+"Introduce", "HappyCat"+n+"Time", "HappyCatSprite"+n,
/// "HappyCatisNew"+n, "HappyCatStar"+n, "HappyCatStarTime"+n and "HappyCatIsCustom"+n. What the store holds
/// is outside input: counts are checked before they bound a walk. Holds a reference to the store.
class ActivityList {
public:
    /// The list's count and the number of catalogue entries handed out.
    static constexpr const char* CountKey = "HappyCatNumber";
    static constexpr const char* HandedOutKey = "HappyPrepareCatNumber";
    /// The most positions a list is read at; a larger stored count is damage.
    static constexpr int kMaxCount = 2000;

    explicit ActivityList(KeyValueStore& store) : m_store(store) {}

    /// "HappyCatNumber" as stored (0: never set up).
    int storedCount() const;
    /// The number of positions to show: the stored count, or, when it is damaged (negative, beyond
    /// kMaxCount, or 0 while position 0 holds a name), the run of named positions from 0.
    int count() const;
    /// True when the list was never set up: no count and nothing at position 0.
    bool neverSetUp() const;
    /// "HappyPrepareCatNumber", kept within 0..catalogue size.
    int handedOut() const;

    Activity read(int n) const;
    /// Every position up to count(), read with one range query.
    std::vector<Activity> readAll() const;
    /// Writes every key of position n.
    void write(int n, const Activity& activity);
    /// Replaces the whole list (one all-or-nothing batch): the count, every position, and the state keys
    /// of positions the list no longer reaches, which start over as new, unrated and built-in.
    void writeAll(const std::vector<Activity>& activities);
    /// Appends catalogue entries from the next one not handed out, up to `most`; returns how many.
    int handOut(int most);
    /// Stores a finished run's rating: the new average (integer, truncated) and one more rating.
    void rate(int n, int stars);
    void setFinished(int n);
    void setMinutes(int n, int minutes);
    void setName(int n, const std::string& name);
    void setIntroduce(int n, const std::string& introduce);
    void setIcon(int n, int icon);

    static std::string nameKey(int n);
    static std::string introduceKey(int n);
    static std::string timeKey(int n);
    static std::string spriteKey(int n);
    static std::string newKey(int n);
    static std::string starKey(int n);
    static std::string starTimeKey(int n);
    static std::string customKey(int n);

private:
    void clearState(int n);

    KeyValueStore& m_store;
};

} // namespace purrnal
