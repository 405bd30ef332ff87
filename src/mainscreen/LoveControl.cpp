/*
 * Schedules the node's destruction, with the node itself as the timer's owner.
 */
#include "mainscreen/LoveControl.h"

#include "platform/scene/Scene.h"
#include "platform/time/Scheduler.h"

namespace purrnal {

void LoveControl::start() {
    service<Scheduler>().after(&node(), 4, [this] { scene().destroy(node()); });
}

} // namespace purrnal
