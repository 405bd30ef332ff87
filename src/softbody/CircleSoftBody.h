#pragma once

#include "platform/art/Picture.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/NodeRef.h"
#include "platform/scene/Vector.h"
#include "softbody/CircleSoft.h"

#include <string>
#include <vector>

namespace Quillfen {

/// What the circle soft bodies share: the editor fields, the ring of copies of `pattern` around a centre
/// node, the per-frame refresh of every body ever made and a new body wherever the primary pointer goes
/// down. Each variant makes its body with its own joints in CreateSoftBodyStructure().
class CircleSoftBodyCore : public purrnal::Behaviour {
public:
    bool load = false;        ///< when set, the next frame makes one more body
    purrnal::NodeRef pattern; ///< template of a node: a Rigidbody2D (and a HingeJoint2D where used)
    int count = 10;           ///< ring nodes and rim vertices
    float patternSize = 1;    ///< node scale; half of it is how far the rim stands out beyond the ring
    int radius = 4;
    float frequency = 3;
    float dampingRatio = 0;
    float gravity = 1;
    float mass = 1;
    purrnal::Vec3 offset;                  ///< centre of the next body, world coordinates
    std::vector<purrnal::NodeRef> sprites; ///< the ring of the body made last
    purrnal::NodeRef meshGo;               ///< the disc of the body made last
    std::vector<CircleSoft> circleSofts;
    purrnal::NodeRef myCamera;

    void update() override;
    void visitRefs(const purrnal::RefVisitor& visit) override;
    /// Makes one body at `offset`.
    virtual void CreateSoftBodyStructure() = 0;
    /// The world point under the pointer, for `myCamera`.
    purrnal::Vec3 ScreenPositionToOrthograhicCameraPosition() const;
    /// This component's copy of the toolkit's rotation rule.
    static purrnal::Vec3 Rotate(purrnal::Vec3 relativePosition, float degree);

protected:
    /// The disc of the next body at `offset`, kept as `meshGo`.
    purrnal::Node* makeDisc(const purrnal::PictureInfo& picture);
    /// Spawns the centre node at `offset` (under `parent`) with the body settings, then the ring of its
    /// copies into `sprites`; returns the centre. The centre's hinge may be switched off first.
    purrnal::Node& spawnNodes(purrnal::Node& parent, bool hingeOffBeforeRing);
    /// Ties every ring node by springs to the centre, prev and next and by a distance joint to next;
    /// with `firstHingeOff` node 0's hinge is switched off and every other one connected to prev.
    void linkSpringRing(purrnal::Node& centre, bool firstHingeOff);
    /// Appends the body just made to circleSofts.
    void record(purrnal::Node& centre, purrnal::Node* disc);
    /// One of the pictures, uniformly at random; the list must not be empty.
    const purrnal::PictureInfo& randomPicture(const std::vector<purrnal::PictureInfo>& pictures);
};

/// A ring of nodes tied to its centre and its neighbours by springs and to the next by a distance joint,
/// its neighbour hinges as the template brings them, under a disc of `texture2D`.
class CircleSoftBody : public purrnal::Cloneable<CircleSoftBody, CircleSoftBodyCore> {
public:
    purrnal::PictureInfo texture2D;
    void start() override;
    void CreateSoftBodyStructure() override;
};

/// As CircleSoftBody without hinges, its nodes under `Canvasobject`, a disc of a random picture.
class CircleSoftBody1 : public purrnal::Cloneable<CircleSoftBody1, CircleSoftBodyCore> {
public:
    std::vector<purrnal::PictureInfo> texture2D;
    purrnal::NodeRef Canvasobject;
    void start() override;
    void CreateSoftBodyStructure() override;
    void visitRefs(const purrnal::RefVisitor& visit) override;
};

/// A closed chain of hinges with a loose centre node of its own size, a disc of a random picture. Makes
/// nothing at start: bodies come through `load` or a press.
class CircleSoftBody2 : public purrnal::Cloneable<CircleSoftBody2, CircleSoftBodyCore> {
public:
    std::vector<purrnal::PictureInfo> texture2D;
    float centerSize = 1;
    void CreateSoftBodyStructure() override;
};

/// A bare ring of nodes around the world origin, tied like CircleSoftBody's, with no disc.
class SoftBodyTest : public purrnal::Cloneable<SoftBodyTest, purrnal::Behaviour> {
public:
    purrnal::NodeRef pattern;
    int count = 10;
    int radius = 10;
    int frequency = 3;
    float gravity = 1;
    float mass = 1;
    std::vector<purrnal::NodeRef> sprites;

    void start() override { CreateSoftBodyStructure(); }
    void CreateSoftBodyStructure();
    void visitRefs(const purrnal::RefVisitor& visit) override;
};

} // namespace Quillfen
