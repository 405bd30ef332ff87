#pragma once

#include "platform/art/Picture.h"
#include "platform/scene/NodeRef.h"
#include "platform/scene/Vector.h"

#include <vector>

namespace purrnal {
class MeshRenderer;
class Node;
} // namespace purrnal

namespace Quillfen {

/// How a picture is cut into particles: `columns` blocks a row of `block` pixels each, `rows` rows.
/// A layout makes (columns − 1) × (rows − 1) particles; none when either count or the block is 0.
struct MosaicGrid {
    int columns = 0;
    int block = 0;
    int rows = 0;

    int particleCount() const { return columns > 1 && rows > 1 ? (columns - 1) * (rows - 1) : 0; }
    /// Cut into `columns` blocks a row (0 and less cut nothing).
    static MosaicGrid byColumns(int textureWidth, int textureHeight, int columns);
};

/// The mean colour (straight, not premultiplied) of the block × block pixels whose lower-left corner is
/// pixel (x, y) counted from the picture's lower left; pixels outside the picture are not counted.
purrnal::Color blockMeanColour(const purrnal::Picture& picture, int x, int y, int block);

/// Makes `mesh` a quad around its node showing the picture's pixel rectangle (x, y from the lower left,
/// w × h), at 100 pixels a world unit.
void setSpriteQuad(purrnal::MeshRenderer& mesh, const purrnal::PictureInfo& texture, int x, int y, int w,
                   int h);

/// Releases laid-out particles in order k = 0, 1, …: gravity scale `gravityScale`, mass 1 + 0.01 × k
/// (summed in single precision) and layer 6. Gone particles are skipped but still counted.
void releaseParticles(const std::vector<purrnal::NodeRef>& particles, float gravityScale);

/// The layer particles are laid out on, and the one they fall on once released.
inline constexpr int kLayoutLayer = 0;
inline constexpr int kReleasedLayer = 6;

} // namespace Quillfen
