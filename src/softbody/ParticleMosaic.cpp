/*
 * Provides the arithmetic and setup steps of a particle mosaic: cutting a picture into blocks,
 * averaging a block's colour, shaping a quad that shows one block, and letting the particles go.
 * Block positions count from the picture's lower left. The functions keep no state between calls.
 */
#include "softbody/ParticleMosaic.h"

#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace Quillfen {

using namespace purrnal;

// A 200 × 130 picture in 20 columns gives blocks of 10 pixels and 13 rows, hence 19 × 12 = 228
// particles. More columns than pixels make the block 0, and so no rows or particles.
MosaicGrid MosaicGrid::byColumns(int textureWidth, int textureHeight, int columns) {
    MosaicGrid grid;
    if (columns <= 0 || textureWidth <= 0)
        return grid;
    grid.columns = columns;
    grid.block = textureWidth / columns;
    grid.rows = grid.block > 0 ? textureHeight / grid.block : 0;
    return grid;
}

Color blockMeanColour(const Picture& picture, int x, int y, int block) {
    double sum[4] = {0, 0, 0, 0};
    int counted = 0;
    for (int row = y; row < y + block; ++row) {
        // Turns a row counted from the bottom into one counted from the top: at height 10, row 0
        // reads pixel row 9.
        int top = picture.height() - 1 - row;
        if (top < 0 || top >= picture.height())
            continue;
        for (int column = x; column < std::min(x + block, picture.width()); ++column) {
            if (column < 0)
                continue;
            uint32_t p = picture.pixel(column, top);
            double a = (p >> 24) & 0xff;
            // Undoes the premultiplied alpha: a stored 64 at alpha 128 counts as 127.5. Alpha 0
            // would divide by zero, so such a pixel adds no colour but is still counted.
            double unpremultiply = a > 0 ? 255.0 / a : 0;
            sum[0] += ((p >> 16) & 0xff) * unpremultiply;
            sum[1] += ((p >> 8) & 0xff) * unpremultiply;
            sum[2] += (p & 0xff) * unpremultiply;
            sum[3] += a;
            ++counted;
        }
    }
    if (counted == 0)
        return Color{0, 0, 0, 0};
    double n = counted * 255.0;
    return Color{static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
                 static_cast<float>(sum[2] / n), static_cast<float>(sum[3] / n)};
}

void setSpriteQuad(MeshRenderer& mesh, const PictureInfo& texture, int x, int y, int w, int h) {
    // 100 texture pixels a world unit, pivot at the centre.
    float hw = static_cast<float>(w) / 200.f;
    float hh = static_cast<float>(h) / 200.f;
    mesh.vertices = {{-hw, -hh, 0}, {-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}};
    // At least 1, so that a texture of size 0 does not cause a division by zero.
    float width = static_cast<float>(std::max(texture.width, 1));
    float height = static_cast<float>(std::max(texture.height, 1));
    float u0 = static_cast<float>(x) / width;
    float u1 = static_cast<float>(x + w) / width;
    float v0 = static_cast<float>(y) / height;
    float v1 = static_cast<float>(y + h) / height;
    mesh.uvs = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    mesh.picture = texture.name;
    mesh.color = Color{1, 1, 1, 1};
}

void releaseParticles(const std::vector<NodeRef>& particles, float gravityScale) {
    float mass = 1;
    for (const NodeRef& ref : particles) {
        if (Node* particle = ref.get()) {
            if (auto* body = particle->get<Rigidbody2D>()) {
                body->setGravityScale(gravityScale);
                body->setMass(mass);
            }
            particle->setLayer(kReleasedLayer);
        }
        // Outside the check, so a particle's mass depends on its place in the list alone: the
        // third gets 1.02 even if the second is gone.
        mass += 0.01f;
    }
}

} // namespace Quillfen
