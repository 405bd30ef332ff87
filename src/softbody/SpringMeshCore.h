#pragma once

#include "input/EventData.h"
#include "platform/art/Picture.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/NodeRef.h"
#include "platform/scene/Vector.h"

#include <string>
#include <vector>

namespace purrnal {
class MeshRenderer;
}

namespace Quillfen {

/// What the four spring meshes share: the editor fields, the tile plane with one copy of `pattern` on
/// every vertex, the three global touch listeners, the pick of the nearest collider and the write-back
/// of the nodes into the mesh. Each variant decides how nodes are linked and how a drag moves them.
/// The nodes, the plane and the records are built when the component awakes and live as long as the
/// scene; the component destroys none of them.
class SpringMeshCore : public purrnal::Behaviour {
public:
    // --- Scene editor fields -------------------------------------------------------------------------
    purrnal::PictureInfo texture2D; ///< picture of the mesh
    purrnal::NodeRef pattern;       ///< template of a node: a 2D collider (and, for springs, a Rigidbody2D)
    purrnal::NodeRef center;   ///< anchor: the plane sits at it; vertices are node positions relative to it
    purrnal::NodeRef myCamera; ///< the orthographic camera of the screen-to-world rule
    int pixelPerUnit = 30;

    // --- Built at awake ------------------------------------------------------------------------------
    purrnal::NodeRef meshGo;
    int xCount = 0;
    int yCount = 0;
    std::vector<purrnal::Vec3> vertices;
    std::vector<purrnal::NodeRef> jointTrans;
    purrnal::NodeRef select;

    void awake() override;
    void visitRefs(const purrnal::RefVisitor& visit) override;

    virtual void OnTouchBegin(Event::EventData& eventData) = 0;
    virtual void OnTouch(Event::EventData& eventData) = 0;
    virtual void OnTouchEnd(Event::EventData& eventData) = 0;
    /// The world point under the current touch of `eventData`, for `myCamera`.
    purrnal::Vec3 ScreenPositionToOrthograhicCameraPosition(const Event::EventData& eventData) const;
    /// Spawns the nodes and links them (the variant's link()).
    void CombineMeshToObject();

protected:
    /// Links the nodes once they are spawned.
    virtual void link() = 0;
    /// The mesh of the plane, or nullptr once it is gone.
    purrnal::MeshRenderer* planeMesh() const;
    /// The nearest collider's node within 0.5 of p, or `select` unchanged when none is nearer.
    void pickNearest(purrnal::Vec3 p);
    /// Every vertex := its node's world position relative to `center`, handed to the mesh in place.
    void refreshMesh();
    /// Switches off the automatic rest length of every spring of every node.
    void fixSpringLengths();
    purrnal::Vec3 centerPosition() const;
};

/// The world position of a node, or the origin once it is gone.
purrnal::Vec3 worldOf(const purrnal::NodeRef& ref);
/// Moves a live node to a world position.
void moveTo(const purrnal::NodeRef& ref, purrnal::Vec3 position);

} // namespace Quillfen
