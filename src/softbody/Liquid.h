#pragma once

#include "platform/art/Picture.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/NodeRef.h"
#include "platform/time/Routine.h"

#include <string>
#include <vector>

namespace Quillfen {

/// What the two mosaic components share: the fields of the block layout, the block layout itself and
/// the sprite layout of TextureToSprite. A layout spawns its particles in one frame on layer 0 and
/// releases them half a second later (gravity, growing masses, layer 6). Each run releases the particles
/// it laid out itself; `sprites` names those of the latest run.
class MosaicCore : public purrnal::Behaviour {
public:
    float width = 7;                ///< mosaic width in world units (block layout)
    float size = 0.3f;              ///< particle spacing in world units (block layout)
    purrnal::PictureInfo texture2D; ///< picture; its pixels are read
    purrnal::NodeRef liquidPattern; ///< template of a particle: a MeshRenderer and a Rigidbody2D
    purrnal::NodeRef liquidParent;
    purrnal::NodeRef center;
    std::vector<purrnal::NodeRef> sprites;

    /// The block layout: particles coloured with the mean colour of their block.
    purrnal::Routine _Initialize();
    void visitRefs(const purrnal::RefVisitor& visit) override;

protected:
    enum class Look { MeanColour, PictureBlock };
    /// Lays out the block grid, one particle per block except the last row and column.
    std::vector<purrnal::NodeRef> layBlocks(Look look);
    /// Called for every particle a layout makes.
    virtual void made(const purrnal::NodeRef&) {}
    void startRoutine(purrnal::Routine routine);
};

/// A picture as a heap of small particles, laid out as its mosaic and collapsing like a liquid; three
/// buttons start the block layout, start the sprite layout and clear every particle.
class Liquid : public purrnal::Cloneable<Liquid, MosaicCore> {
public:
    purrnal::NodeRef method0; ///< starts _Initialize
    purrnal::NodeRef method1; ///< starts _Initialize1
    purrnal::NodeRef clear;   ///< runs Clear
    int countX = 20;          ///< blocks per texture row (sprite layout)
    float scale = 0.5f;       ///< particle scale and spacing factor (sprite layout)
    float gravity = 0.5f;     ///< gravity scale of released sprite-layout particles
    std::vector<purrnal::NodeRef> spritesAll;

    void awake() override;
    /// The sprite layout: particles showing their block of the picture, scaled by `scale`.
    purrnal::Routine _Initialize1();
    /// Stops every pending layout (its release does not happen) and destroys every particle made since
    /// the last clear.
    void Clear();
    void visitRefs(const purrnal::RefVisitor& visit) override;

protected:
    void made(const purrnal::NodeRef& particle) override { spritesAll.push_back(particle); }
};

/// The mosaic on request flags: `load` starts the block layout, `load1` the sprite layout, each once.
class TextureToSprite : public purrnal::Cloneable<TextureToSprite, MosaicCore> {
public:
    bool load = false;
    bool load1 = false;

    void update() override;
    /// The sprite layout at the block layout's places, each particle showing its block of the picture.
    purrnal::Routine _Initialize1();
};

} // namespace Quillfen
