#include "settings/SetUpdateControl.h"

#include "platform/store/KeyValueStore.h"

namespace purrnal {

void SetUpdateControl::awake() {
    KeyValueStore& store = service<KeyValueStore>();
    if (!store.hasKey("BackgroundChange"))
        store.setInt("BackgroundChange", 1);
}

} // namespace purrnal
