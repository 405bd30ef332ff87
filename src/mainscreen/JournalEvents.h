#pragma once

#include "journal/CatRecord.h"
#include "platform/scene/NodeRef.h"

#include <functional>
#include <vector>

namespace purrnal {

/// A record the journal writer has just appended.
struct SavedCat {
    CatRecord record;
    int journalIndex = 0;
};

/// The seam between the journal writer and the screens that show the journal (album, calendar): they
/// subscribe once, with their node as owner, and hear of every appended or changed record for as long as
/// their node lives.
class JournalEvents {
public:
    void onSaved(NodeRef owner, std::function<void(const SavedCat&)> listener) {
        m_saved.push_back({owner, std::move(listener)});
    }
    /// A record's comfort, level or deletion changed (the album redraws).
    void onChanged(NodeRef owner, std::function<void()> listener) {
        m_changed.push_back({owner, std::move(listener)});
    }
    void saved(const SavedCat& cat) { call(m_saved, cat); }
    void changed() { call(m_changed); }

private:
    template <class F> struct Listener {
        NodeRef owner;
        F call;
    };
    template <class L, class... Args> static void call(std::vector<L>& listeners, const Args&... args) {
        std::erase_if(listeners, [](const L& l) { return l.owner.empty(); });
        for (size_t i = 0; i < listeners.size(); ++i)
            listeners[i].call(args...);
    }

    std::vector<Listener<std::function<void(const SavedCat&)>>> m_saved;
    std::vector<Listener<std::function<void()>>> m_changed;
};

} // namespace purrnal
