#pragma once

#include "softbody/SpringMeshCore.h"
#include "softbody/SpringMeshFolds.h"

#include <map>

namespace Quillfen {

/// A grid without springs: the dragged node follows the finger at the offset it was grabbed at, and
/// pushes along, by the finger's own movement, every neighbour whose triangle would otherwise fold over.
/// The mesh is refreshed at each drag step.
class SpringMeshB : public purrnal::Cloneable<SpringMeshB, SpringMeshCore> {
public:
    /// One vertex of the grid: its node, the triangles it is a corner of, and the drag-step stamp.
    struct JointEntity {
        purrnal::NodeRef transform;
        std::vector<TriangleCorners> connects;
        int index = 0;
        int checkIndex = 0;
    };

    SpringMeshB() { pixelPerUnit = 20; }

    std::vector<int> triangles;
    std::vector<JointEntity> jointEntities;
    std::map<NodeKey, int> jointDic; ///< node → its index in jointEntities
    purrnal::Vec3 selectOffset;
    purrnal::Vec3 prePos;
    std::vector<int> openList; ///< indices into jointEntities: the queue of one drag step
    int openIndex = 0;
    int checkIndex = 0;

    void OnTouchBegin(Event::EventData& eventData) override;
    void OnTouch(Event::EventData& eventData) override;
    void OnTouchEnd(Event::EventData& eventData) override;
    /// One propagation pass from the queue: corners of folded triangles move by pos − prePos.
    void Extrusion(purrnal::Vec3 pos);
    /// The stamp after `stamp`: it runs 0 … 2147483646 and starts over.
    static int nextStamp(int stamp) { return stamp >= 2147483646 ? 0 : stamp + 1; }

    void visitRefs(const purrnal::RefVisitor& visit) override;

protected:
    void link() override;
};

} // namespace Quillfen
