#include "mainscreen/DialogContro.h"

#include "platform/time/Random.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Tweens.h"
#include "platform/ui/FadeGroup.h"

namespace purrnal {

void DialogContro::dialogshowRandom() {
    double delay = service<Random>().rangeFloat(0, 5);
    service<Scheduler>().after(&node(), delay, [this] { dialogShow(); });
}

void DialogContro::dialogShow() {
    if (auto* fade = node().get<FadeGroup>())
        service<Tweens>().fadeAlpha(*fade, 1, 1);
    service<Scheduler>().after(&node(), 1.5, [this] { dialogHide(); });
}

void DialogContro::dialogHide() {
    if (auto* fade = node().get<FadeGroup>())
        service<Tweens>().fadeAlpha(*fade, 0, 0.7);
}

} // namespace purrnal
