#pragma once

#include "platform/scene/Node.h"
#include "platform/scene/NodeRef.h"
#include "platform/scene/Vector.h"

#include <cstdint>
#include <vector>

namespace purrnal {

class FrameClock;

/// The shape of a tween's progress over its duration.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

/// Names one tween, for killing it. A plain value; stays harmless after the tween has ended.
struct TweenHandle {
    uint64_t id = 0;
};

/// Moves node properties to a target over game time. Every tween belongs to the node it moves and stops
/// when that node is destroyed. The Runtime owns this service and calls advance() once a frame;
/// behaviours reach it as a service.
///
/// A tween starts from the property's value when it is started and counts its time from the frame it was
/// started in, so one started during a frame first moves in the next. Its last step writes the target
/// exactly. Tweens on the same property run side by side, each from its own start value: in a frame they
/// write in the order they were started, so the one started last wins while it runs (two fades of one
/// group to 0 over 0.5 s and over 1 s leave the group following the 1 s fade). Per frame only the
/// running tweens are looked at.
class Tweens {
public:
    /// A service on `clock`, which must outlive it.
    explicit Tweens(const FrameClock& clock);
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// Fades `group`'s alpha from its current value to `to` over `duration` seconds; owned by the
    /// group's node. `Faded` is a component with `alpha()` and `setAlpha(float)` (a FadeGroup); each step
    /// writes to that node's first component of the type, so a group taken off its node is left alone. A
    /// duration of 0 or less sets the target at the next advance().
    template <typename Faded>
    TweenHandle fadeAlpha(Faded& group, float to, double duration, Ease ease = Ease::Linear) {
        auto write = [](Node& node, float alpha) {
            if (Faded* faded = node.get<Faded>())
                faded->setAlpha(alpha);
        };
        return add({0, group.node().ref(), write, {group.alpha(), 0, 0}, {to, 0, 0}, 0, duration, ease});
    }
    /// Moves `node`'s local position from where it is to `to` over `duration` seconds; owned by `node`.
    TweenHandle moveLocal(Node& node, Vec3 to, double duration, Ease ease = Ease::Linear);
    /// Stops one tween where it is. No-op once it has ended.
    void kill(TweenHandle handle);
    /// Stops, where they are, every tween owned by `owner`.
    void killAll(NodeRef owner);
    /// True while the tween is still to move: not finished, not killed, its node alive.
    bool running(TweenHandle handle) const;

    /// True when no tween is left to move.
    bool idle() const { return m_tweens.empty(); }
    /// Moves every running tween to the clock's time. Called by the Runtime once a frame.
    void advance();
    /// Drops every tween. The Runtime calls it before freeing the scene whose nodes they move.
    void clear() { m_tweens.clear(); }

private:
    struct Tween {
        uint64_t id;
        NodeRef node;
        void (*setAlpha)(Node&, float); // writes a fade's value; nullptr for a move
        Vec3 from;
        Vec3 to;
        double start;
        double duration;
        Ease ease;
    };

    TweenHandle add(Tween tween);

    const FrameClock& m_clock;
    std::vector<Tween> m_tweens; // in the order they were started
    uint64_t m_nextId = 1;
};

} // namespace purrnal
