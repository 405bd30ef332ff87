#pragma once

namespace purrnal {

/// Orders a heap of queued work so that its front is the entry due first, ties going to the one queued
/// first. Entries have a `due` time and a `sequence` number.
struct DueLater {
    template <class E> bool operator()(const E& a, const E& b) const {
        return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
};

} // namespace purrnal
