#pragma once

#include <string>
#include <vector>

namespace purrnal {

class KeyValueStore;
class LocaleTexts;

/// Every breach of the journal's invariants in a store, one readable line each (empty when sound): every
/// value the diary reads and cannot use (counts and indices of the wrong type, negative or beyond the
/// records; slot times and levels that do not parse or lie outside their range; record times that do not
/// parse; per-day counts that are not whole numbers), the counters against the records present, slot
/// links inside the journal, the positive and deletion counts against the types, and the per-day counts
/// and logs against the records' days. Costs what the records cost, whatever a stored count says. Keys
/// that start with "Draft" are the panels' own and are not looked at.
std::vector<std::string> checkJournal(const KeyValueStore& store);

/// What repairJournal did.
struct JournalRepair {
    /// One line per change, in the order made.
    std::vector<std::string> changes;
    /// Why the journal cannot be mended ("" when it could); the store is then left as it was.
    std::string refusal;
};

/// Why repairJournal would refuse this store ("" when it can mend it or there is nothing to mend).
std::string journalRepairRefusal(const KeyValueStore& store);

/// Mends, in one batch, exactly what checkJournal reports: counters set back from the records that exist,
/// levels and change stamps taken into their range, per-day counts recounted and missing log lines
/// added, unusable slots dropped and the slot list rewritten from the records (as a new day's start
/// does). Changes no record's name, story, time or comfort log: a journal whose records themselves are
/// damaged (a missing field, a time that does not parse) is refused whole. Throws StoreError when the
/// store fails; the batch then takes everything back.
JournalRepair repairJournal(KeyValueStore& store, const LocaleTexts& texts);

} // namespace purrnal
