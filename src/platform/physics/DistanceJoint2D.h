#pragma once

#include "platform/physics/AnchoredJoint2D.h"

namespace purrnal {

/// Holds two anchors at a fixed distance (a rigid rod that lets both bodies turn).
class DistanceJoint2D : public Cloneable<DistanceJoint2D, AnchoredJoint2D> {
protected:
    b2Joint* createJoint(b2Body& own, b2Body& other) override;
    void distanceChanged(b2DistanceJoint& joint) override;
};

} // namespace purrnal
