#pragma once

#include "platform/art/Picture.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/NodeRef.h"
#include "platform/time/Routine.h"

#include <string>
#include <vector>

/// Fills four textured fans through the editor's point lists, one every half second after creation.
class MeshPlace : public purrnal::Cloneable<MeshPlace, purrnal::Behaviour> {
public:
    purrnal::PictureInfo texture;
    std::vector<purrnal::NodeRef> cupList;
    std::vector<purrnal::NodeRef> cupList1;
    std::vector<purrnal::NodeRef> cupList2;
    std::vector<purrnal::NodeRef> cupList3;

    void awake() override;
    purrnal::Routine InsertCats();
    /// A fan through the list's current world positions; the new object is not kept.
    void InsertCat(const std::vector<purrnal::NodeRef>& list);
    void visitRefs(const purrnal::RefVisitor& visit) override;
};

/// Copies the world positions of `points` into the edge collider on request (`load`), each frame.
/// The points are handed over as they are: they match the world only for a collider at the origin.
class EdgeColliderUtility : public purrnal::Cloneable<EdgeColliderUtility, purrnal::Behaviour> {
public:
    purrnal::NodeRef edgeCollider2D; ///< the node with the EdgeCollider2D
    std::vector<purrnal::NodeRef> points;
    bool load = false;

    void update() override;
    void visitRefs(const purrnal::RefVisitor& visit) override;
};

/// A debugging aid: at each press of the primary pointer it writes to the log (standard error) its own
/// node's name, then the name of the box a ray from the main camera through the pointer hits, with a
/// "点中" line for a node named "Veskarune" and another for one tagged "move".
class RayCastHitControl : public purrnal::Cloneable<RayCastHitControl, purrnal::Behaviour> {
public:
    struct Ray {
        purrnal::Vec3 origin;
        purrnal::Vec3 direction;
    };
    struct Hit {
        purrnal::Vec3 point;
        float distance = 0;
        purrnal::NodeRef collider;
    };
    Ray ray;
    Hit hit;
    purrnal::NodeRef obj;

    void update() override;
    void visitRefs(const purrnal::RefVisitor& visit) override;
};
