#pragma once

#include "platform/scene/NodeRef.h"
#include "platform/scene/Vector.h"

#include <vector>

namespace Quillfen {

/// One circle soft body as its component refreshes it: the disc's mesh object, the nodes (the centre
/// first, then the ring in ring order, node k at disc vertex k) and the centre it was made at.
class CircleSoft {
public:
    purrnal::Vec3 offset;
    purrnal::NodeRef mesh; ///< the disc object, which stays at `offset`
    std::vector<purrnal::Vec3> vertics;
    float patternSize = 1;
    std::vector<purrnal::NodeRef> sprites;

    /// Moves the disc's vertices onto the nodes, the rim standing patternSize / 2 outside the ring.
    void refresh();
};

} // namespace Quillfen
