#pragma once

#include "input/EventData.h"
#include "input/TouchType.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Quillfen::Event {

/// A listener: called with the EventData of its pass.
using TouchAction = std::function<void(EventData&)>;
/// The listeners of one type, in registration order. Shared, so that a walk in progress keeps its list
/// when the type is dropped from a table under it.
using TouchActionList = std::shared_ptr<std::vector<TouchAction>>;
/// Listeners by type (a global table, or the table of one finger).
using TouchActionTable = std::map<TouchType, TouchActionList>;
/// Per-finger tables by finger id.
using FingerTouchActionTable = std::map<int, TouchActionTable>;

/// Calls the listeners of a list in registration order, skipping empty slots. A listener added during the
/// walk is called in the same walk; listeners dropped during it (a type removed from its table) are still
/// called this time and are gone from the next event on.
inline void invokeTouchActions(const TouchActionList& list, EventData& data) {
    if (!list)
        return;
    TouchActionList keep = list;
    for (size_t i = 0; i < keep->size(); ++i) {
        // A copy: the listener may add to the list, which can move its elements.
        TouchAction action = (*keep)[i];
        if (action)
            action(data);
    }
}

} // namespace Quillfen::Event
