#pragma once

#include <string>
#include <vector>

namespace purrnal {

class KeyValueStore;

/// Every breach of the journal's invariants in a store, one readable line each (empty when sound):
/// counters against the records present, slot links inside the journal, the positive and deletion
/// counts against the types, and the per-day counts and logs against the records' days.
std::vector<std::string> checkJournal(const KeyValueStore& store);

} // namespace purrnal
