#pragma once

#include "input/TouchType.h"
#include "platform/scene/Behaviour.h"

#include <deque>
#include <string>
#include <vector>

namespace Quillfen::Event {
struct EventData;
}

namespace Quillfen {

/// Shows what the touch toolkit recognises: it listens to every event type (normal pass) and writes the
/// last `maxLines` events into `eventLog`, newest last, one a line, as "TYPE finger". Two-finger events
/// name finger 0 (they concern the pair 0 and 1) and add the pair's distance and its change in pixels.
/// Events that repeat every frame (Touch, LongPress, TwoFinger) keep one line per run, counted ("×12"),
/// with the latest distance and the run's whole change; a run ends at the finger's next other event.
/// It also moves one dot of `fingerDots` over each finger that is down.
class GestureLog : public purrnal::Cloneable<GestureLog, purrnal::Behaviour> {
public:
    purrnal::NodeRef eventLog;
    std::vector<purrnal::NodeRef> fingerDots;
    size_t maxLines = 20;

    void start() override;
    void lateUpdate() override;
    void visitRefs(const purrnal::RefVisitor& visit) override;

    /// Writes one event into the log.
    void record(Event::TouchType type, const Event::EventData& data);
    /// The log's lines, oldest first.
    std::vector<std::string> lines() const;

private:
    struct Line {
        Event::TouchType type;
        int finger = 0;
        int count = 1;
        float distance = 0;
        float change = 0;
    };
    static std::string format(const Line& line);
    void show();

    std::deque<Line> m_lines;
};

} // namespace Quillfen
