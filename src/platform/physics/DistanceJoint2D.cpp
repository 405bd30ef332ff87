/*
 * Makes a Box2D distance joint whose limits both start at its rest length, leaving no slack.
 */
#include "platform/physics/DistanceJoint2D.h"

#include "platform/physics/B2Convert.h"

namespace purrnal {

void DistanceJoint2D::distanceChanged(b2DistanceJoint& joint) {
    joint.SetMinLength(distance());
    joint.SetMaxLength(distance());
    // Box2D does not solve sleeping bodies, so they would not react to a new length.
    joint.GetBodyA()->SetAwake(true);
    joint.GetBodyB()->SetAwake(true);
}

b2Joint* DistanceJoint2D::createJoint(b2Body& own, b2Body& other) {
    b2DistanceJointDef def;
    describe(def, own, other);
    // Equal limits make Box2D's distance joint rigid.
    def.minLength = def.maxLength = def.length;
    return make(def);
}

} // namespace purrnal
