#pragma once

#include "platform/art/Picture.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/NodeRef.h"
#include "platform/scene/Vector.h"

#include <string>
#include <vector>

namespace Quillfen {

/// A picture as a soft cloth: the tile plane with a copy of `pattern` on every vertex, tied to its
/// neighbours by springs and distance joints, the mesh following the nodes every frame.
class TextureToMesh : public purrnal::Cloneable<TextureToMesh, purrnal::Behaviour> {
public:
    purrnal::PictureInfo texture2D;
    purrnal::NodeRef pattern; ///< template of a node; needs a Rigidbody2D
    purrnal::NodeRef center;
    int size = 30; ///< texture pixels per cell; also the node scale and the joint lengths
    float dampingRatio = 1;

    purrnal::NodeRef meshGo;
    std::vector<purrnal::Vec3> vertics;
    std::vector<purrnal::NodeRef> transforms;
    int xCount = 0;
    int yCount = 0;

    void start() override;
    void lateUpdate() override;
    void visitRefs(const purrnal::RefVisitor& visit) override;
    /// Spawns the nodes and ties them.
    void CombineMeshToObject();
};

} // namespace Quillfen
