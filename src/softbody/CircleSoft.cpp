/*
 * Redraws one disc from its physics nodes: each refresh copies the node positions, relative to
 * `offset`, into the renderer's vertices.
 */
#include "softbody/CircleSoft.h"

#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "softbody/MeshUtility.h"

namespace Quillfen {

using namespace purrnal;

void CircleSoft::refresh() {
    Node* disc = mesh.get();
    MeshRenderer* renderer = disc ? disc->get<MeshRenderer>() : nullptr;
    if (!renderer || sprites.empty() || vertics.size() != renderer->vertices.size())
        return;
    const Node* centre = sprites[0].get();
    if (!centre)
        return;
    Vec3 middle = centre->worldPosition();
    size_t n = std::min(vertics.size(), sprites.size());
    for (size_t k = 0; k < n; ++k) {
        const Node* node = sprites[k].get();
        if (!node)
            continue;
        Vec3 at = node->worldPosition();
        vertics[k] = at - offset;
        // With patternSize 1 and both centre and offset at (2,0), a node at (6,0) gives x = 4,
        // then 4.5. Vertex 0 is the centre itself and has no outward direction.
        if (k >= 1)
            vertics[k] = vertics[k] + normalised(at - middle) * (patternSize * 0.5f);
    }
    std::copy(vertics.begin(), vertics.end(), renderer->vertices.begin());
}

} // namespace Quillfen
