#pragma once

#include "softbody/SpringMeshCore.h"
#include "softbody/SpringMeshFolds.h"

#include <map>

namespace Quillfen {

/// A grid without springs worked by a radial bulge brush: a drag pushes the nodes within `maxDistace` of
/// where the touch began away from it (dragging right) or pulls them in (dragging left), weighted by
/// their distance; a move that would fold a triangle is refused. The deformed shape becomes the rest
/// shape when the finger lifts.
class SpringMeshC : public purrnal::Cloneable<SpringMeshC, SpringMeshCore> {
public:
    /// One vertex of the grid: its node, the triangles it is a corner of, and its rest position.
    struct JointEntity {
        purrnal::NodeRef transform;
        std::vector<TriangleCorners> connects;
        int index = 0;
        int checkIndex = 0;
        purrnal::Vec3 originPos;
    };

    SpringMeshC() { pixelPerUnit = 10; }

    std::vector<int> triangles;
    std::vector<JointEntity> jointEntities;
    std::map<NodeKey, int> jointDic; ///< node → its index in jointEntities
    purrnal::Vec2 originPos;
    float maxDistace = 1;

    void OnTouchBegin(Event::EventData& eventData) override;
    void OnTouch(Event::EventData& eventData) override;
    void OnTouchEnd(Event::EventData& eventData) override;
    /// True when the z of (point2 − point0) × (point1 − point0) is ≤ 0: a plane triangle turned over.
    static bool CheckClockWise(purrnal::Vec3 point0, purrnal::Vec3 point1, purrnal::Vec3 point2);
    /// One brush step for a finger at p.
    void brush(purrnal::Vec3 p);

    void visitRefs(const purrnal::RefVisitor& visit) override;

protected:
    void link() override;
};

} // namespace Quillfen
