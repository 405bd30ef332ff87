/*
 * Cuts a picture into square blocks, spawns a particle for each block it lays and lets the
 * particles go after a short wait. Each routine lays its particles, keeps its own list of them,
 * waits, and passes that list to releaseParticles(). Liquid starts its routines from buttons,
 * TextureToSprite from flags checked in update(). The routines are started on the component's
 * node, which is how Liquid::Clear() can stop them together.
 */
#include "softbody/Liquid.h"

#include "platform/art/PictureCatalogue.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Routines.h"
#include "platform/ui/Button.h"
#include "softbody/ParticleMosaic.h"
#include "softbody/SpringMeshCore.h"
#include "softbody/ToolkitScene.h"

namespace Quillfen {

using namespace purrnal;

namespace {

constexpr double kReleaseDelay = 0.5;

Node* parentOr(const NodeRef& parent, Node& fallback) {
    Node* node = parent.get();
    return node ? node : &fallback;
}

} // namespace

void MosaicCore::visitRefs(const RefVisitor& visit) {
    visit(liquidPattern);
    visit(liquidParent);
    visit(center);
    for (NodeRef& ref : sprites)
        visit(ref);
}

void MosaicCore::startRoutine(Routine routine) {
    if (auto* routines = scene().services().find<Routines>())
        routines->start(node().ref(), std::move(routine));
}

std::vector<NodeRef> MosaicCore::layBlocks(Look look) {
    std::vector<NodeRef> made;
    const Node* pattern = liquidPattern.get();
    auto* catalogue = scene().services().find<PictureCatalogue>();
    const PictureInfo& info = texture2D;
    int count = size > 0 ? static_cast<int>(width / size) : 0;
    MosaicGrid grid = MosaicGrid::byColumns(info.width, info.height, count);
    if (!pattern || grid.particleCount() == 0)
        return made;
    // The pixels are looked up just for mean colours. Without a catalogue the particles keep the
    // pattern's colour.
    const Picture* picture = look == Look::MeanColour && catalogue ? &catalogue->get(info.name) : nullptr;
    Vec3 c = worldOf(center);
    Node* parent = parentOr(liquidParent, node());
    float half = static_cast<float>(count) * 0.5f;
    float halfRows = static_cast<float>(grid.rows) * 0.5f;
    for (int f = 0; f < grid.rows - 1; ++f) {
        for (int i = 0; i < count - 1; ++i) {
            // Positions are counted from `center`: with a count of 10 and size 0.5, column 0 is
            // 2.5 to its left and column 5 stands on it.
            Vec3 at{(static_cast<float>(i) - half) * size + c.x,
                    (static_cast<float>(f) - halfRows) * size + c.y, c.z};
            Node& particle = spawn(*pattern, *parent, at);
            if (auto* mesh = particle.get<MeshRenderer>()) {
                if (look == Look::MeanColour) {
                    if (picture)
                        mesh->color = blockMeanColour(*picture, i * grid.block, f * grid.block, grid.block);
                } else {
                    setSpriteQuad(*mesh, info, i * grid.block, f * grid.block, grid.block, grid.block);
                }
            }
            particle.setLayer(kLayoutLayer);
            made.push_back(particle.ref());
            // `this->` is needed because the local vector `made` hides the member function of that
            // name.
            this->made(made.back());
        }
    }
    return made;
}

Routine MosaicCore::_Initialize() {
    sprites = layBlocks(Look::MeanColour);
    // A copy, because another run may replace `sprites` during the wait; each run then releases
    // the particles it laid itself.
    std::vector<NodeRef> mine = sprites;
    co_await waitSeconds(kReleaseDelay);
    releaseParticles(mine, 1);
}

void Liquid::visitRefs(const RefVisitor& visit) {
    MosaicCore::visitRefs(visit);
    visit(method0);
    visit(method1);
    visit(clear);
    for (NodeRef& ref : spritesAll)
        visit(ref);
}

void Liquid::awake() {
    NodeRef self = node().ref();
    auto wire = [&](const NodeRef& buttonNode, void (*run)(Liquid&)) {
        Button* button = buttonNode ? buttonNode->get<Button>() : nullptr;
        if (!button)
            return;
        // The handler holds a node reference and looks the component up at each click, so a click
        // after either is gone does nothing.
        button->onClick = [self, run] {
            if (Node* n = self.get())
                if (auto* liquid = n->get<Liquid>())
                    run(*liquid);
        };
    };
    wire(method0, [](Liquid& liquid) { liquid.startRoutine(liquid._Initialize()); });
    wire(method1, [](Liquid& liquid) { liquid.startRoutine(liquid._Initialize1()); });
    wire(clear, [](Liquid& liquid) { liquid.Clear(); });
}

Routine Liquid::_Initialize1() {
    // Declared outside the branch so that it stays empty when nothing is laid; the release then
    // gets an empty list.
    std::vector<NodeRef> mine;
    const Node* pattern = liquidPattern.get();
    const PictureInfo& info = texture2D;
    MosaicGrid grid = MosaicGrid::byColumns(info.width, info.height, countX);
    sprites.clear();
    if (pattern && grid.particleCount() > 0) {
        Vec3 c = worldOf(center);
        Node* parent = parentOr(liquidParent, node());
        float u = static_cast<float>(grid.block) / 100.f;
        float half = static_cast<float>(countX) * 0.5f;
        float halfRows = static_cast<float>(grid.rows) * 0.5f;
        for (int d = 0; d < grid.rows - 1; ++d) {
            for (int i = 0; i < countX - 1; ++i) {
                // Neighbours stand u * scale apart: block 20 and scale 2 give 0.2 * 2 = 0.4, so
                // with countX 10 column 0 lies 5 * 0.4 = 2 left of the centre.
                Vec3 at{u * (static_cast<float>(i) - half) * scale + c.x,
                        u * (static_cast<float>(d) - halfRows) * scale + c.y, c.z};
                Node& particle = spawn(*pattern, *parent, at);
                particle.setScale(scale);
                if (auto* mesh = particle.get<MeshRenderer>())
                    setSpriteQuad(*mesh, info, i * grid.block, d * grid.block, grid.block, grid.block);
                particle.setLayer(kLayoutLayer);
                sprites.push_back(particle.ref());
                // `sprites` is reset for each run, while this list grows from run to run so that
                // Clear() also reaches earlier particles.
                spritesAll.push_back(particle.ref());
            }
        }
        mine = sprites;
    }
    co_await waitSeconds(kReleaseDelay);
    // Row by row, as laid out: the same order as `mine`.
    releaseParticles(mine, gravity);
}

void Liquid::Clear() {
    // Waiting routines are stopped first, so none wakes up to release particles that have just
    // been destroyed. References whose node is already gone are skipped.
    if (auto* routines = scene().services().find<Routines>())
        routines->stopAll(node().ref());
    for (const NodeRef& ref : spritesAll) {
        if (Node* particle = ref.get())
            scene().destroy(*particle);
    }
    spritesAll = {};
}

void TextureToSprite::update() {
    // Each flag acts once and is then cleared; with both set, both routines are started in the
    // same frame.
    if (load) {
        startRoutine(_Initialize());
        load = false;
    }
    if (load1) {
        startRoutine(_Initialize1());
        load1 = false;
    }
}

Routine TextureToSprite::_Initialize1() {
    sprites = layBlocks(Look::PictureBlock);
    std::vector<NodeRef> mine = sprites;
    co_await waitSeconds(kReleaseDelay);
    releaseParticles(mine, 1);
}

} // namespace Quillfen
