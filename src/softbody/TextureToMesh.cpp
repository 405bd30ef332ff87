/*
 * Turns a picture into a sheet of jointed bodies and lets the mesh follow them. start() creates
 * the plane, then CombineMeshToObject() spawns a node on each vertex and ties neighbours together
 * in a second pass. After that physics moves the nodes, and lateUpdate() reads them back into
 * vertics and the mesh. The lists vertics and transforms share one index, k + i × xCount, and
 * vertices are stored relative to center.
 */
#include "softbody/TextureToMesh.h"

#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "softbody/MeshUtility.h"
#include "softbody/SpringMeshCore.h"
#include "softbody/ToolkitScene.h"

namespace Quillfen {

using namespace purrnal;

namespace {

constexpr float kFrequency = 3;

} // namespace

void TextureToMesh::visitRefs(const RefVisitor& visit) {
    visit(pattern);
    visit(center);
    visit(meshGo);
    for (NodeRef& ref : transforms)
        visit(ref);
}

void TextureToMesh::start() {
    Node& plane = MeshUtility::CreateTilePlane(node(), texture2D, size, xCount, yCount);
    plane.setName("meshGo");
    plane.setWorldPosition(worldOf(center));
    meshGo = plane.ref();
    CombineMeshToObject();
}

void TextureToMesh::CombineMeshToObject() {
    const Node* nodePattern = pattern.get();
    auto* mesh = meshGo ? meshGo->get<MeshRenderer>() : nullptr;
    if (!nodePattern || !mesh)
        return;
    vertics = mesh->vertices;
    transforms.assign(vertics.size(), NodeRef());
    Vec3 anchor = worldOf(center);
    // A size of 30 gives 0.3 units, used both as node scale and as joint length.
    float length = static_cast<float>(size) / 100.f;
    for (int i = 0; i < yCount; ++i) {
        for (int k = 0; k < xCount; ++k) {
            size_t a = static_cast<size_t>(k + i * xCount);
            Node& copy = spawn(*nodePattern, node(), vertics[a] + anchor);
            copy.setScale(length);
            transforms[a] = copy.ref();
        }
    }
    // Joints are added after the whole grid is spawned, because a node connects to the next row,
    // which would not exist yet during the first pass.
    auto at = [&](int i, int k) -> const NodeRef& { return transforms[static_cast<size_t>(k + i * xCount)]; };
    for (int i = 0; i < yCount; ++i) {
        for (int k = 0; k < xCount; ++k) {
            Node* n = at(i, k).get();
            if (!n)
                continue;
            auto spring = [&](int ni, int nk) {
                SpringJoint2D& joint = n->add<SpringJoint2D>();
                joint.setConnectedBody(at(ni, nk));
                joint.setDampingRatio(dampingRatio);
                joint.setDistance(length);
                joint.setFrequency(kFrequency);
            };
            auto rod = [&](int ni, int nk) {
                DistanceJoint2D& joint = n->add<DistanceJoint2D>();
                joint.setConnectedBody(at(ni, nk));
                joint.setDistance(length);
            };
            // Each node ties itself just to the next column and the next row, so a neighbouring
            // pair is joined from one side and not twice. A 3 × 3 grid gets 6 + 6 straight
            // springs, 8 diagonal ones and 12 rods.
            bool above = i < yCount - 1;
            bool right = k < xCount - 1;
            if (above) {
                spring(i + 1, k);
                rod(i + 1, k);
            }
            if (right) {
                spring(i, k + 1);
                rod(i, k + 1);
            }
            // The diagonals rest at the straight length too, not at the diagonal's.
            if (above && right)
                spring(i + 1, k + 1);
            // The other diagonal needs a column to the left, so column 0 is left out.
            if (above && k > 0)
                spring(i + 1, k - 1);
        }
    }
}

void TextureToMesh::lateUpdate() {
    auto* mesh = meshGo ? meshGo->get<MeshRenderer>() : nullptr;
    // Before the nodes are built, or if the mesh has another vertex count, the copy below would
    // not fit.
    if (!mesh || mesh->vertices.size() != vertics.size())
        return;
    Vec3 anchor = worldOf(center);
    // A node that is gone reads as the world origin, so its vertex goes to minus the anchor.
    for (size_t k = 0; k < vertics.size(); ++k)
        vertics[k] = worldOf(transforms[k]) - anchor;
    std::copy(vertics.begin(), vertics.end(), mesh->vertices.begin());
}

} // namespace Quillfen
