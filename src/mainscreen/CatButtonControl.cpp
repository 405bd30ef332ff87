/*
 * Hands a click to MainControl, which may choose another cat drawn under the pointer.
 */
#include "mainscreen/CatButtonControl.h"

#include "mainscreen/MainControl.h"
#include "platform/scene/Scene.h"

namespace purrnal {

void CatButtonControl::catButtonDown() {
    if (auto* main = MainControl::of(node().scene()))
        main->CatClikc(main->catButtonUnderPointer(node()));
}

} // namespace purrnal
