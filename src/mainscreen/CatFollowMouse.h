#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Vector.h"

namespace purrnal {

/// Sits on a screen cat's body and keeps the cat's invisible button and its speech bubble over the
/// body every frame. The sizes come from the main controller 0.1 s after the body first shows.
class CatFollowMouse : public Cloneable<CatFollowMouse, Behaviour> {
public:
    NodeRef BUTTON;
    NodeRef DIALOG;
    float widthsize = 0;
    float heightsize = 0;

    void start() override;
    void lateUpdate() override;
    void visitRefs(const RefVisitor& visit) override {
        visit(BUTTON);
        visit(DIALOG);
    }

private:
    /// How far below the canvas's centre a waiting cat's button and bubble stand (canvas units).
    static constexpr float kOutOfSight = 100000;
    /// Half the canvas's size, to keep the bubble on screen; zero until the sizes arrive.
    Vec2 m_canvasHalf;
};

} // namespace purrnal
