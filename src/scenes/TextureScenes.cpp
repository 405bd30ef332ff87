/*
 * Builds five demo scenes around textures and colliders: a cloth over a bar, two particle mosaics,
 * textured fans and a slope with cats above it. Each builder makes a stage, adds helper nodes and
 * a component, and fills the component's fields with what it needs, mostly a texture and NodeRefs
 * to the helpers. Both mosaics get their particle from the same pattern function. Button handlers
 * look their component up again through a NodeRef at click time and raise a flag on it; the liquid
 * scene instead hands its button nodes to the component.
 */
#include "scenes/TextureScenes.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/BoxCollider3D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "scenes/SoftBodySceneKit.h"
#include "softbody/Liquid.h"
#include "softbody/MeshPlace.h"
#include "softbody/MeshUtility.h"
#include "softbody/TextureToMesh.h"

#include <cmath>
#include <string>
#include <vector>

namespace purrnal {

namespace {

constexpr Color kWood = Color::rgb8(196, 150, 108);

/// A particle: a small quad (its look set by the layout) on a body that floats until released.
Node& particlePattern(SoftBodyStage& stage, float side) {
    Node& node = stage.patterns.addChild("liquidPattern");
    MeshRenderer& quad = node.add<MeshRenderer>();
    // For a side of 0.28, h is 0.14: the quad spans -0.14 to 0.14 on both axes, and the circle
    // collider of radius h touches its edges but leaves the corners out.
    float h = side / 2;
    quad.vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    // Each uv belongs to the vertex at the same index, clockwise from the bottom left, so the two
    // lists must be reordered together or the picture turns.
    quad.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    quad.triangles = {0, 1, 2, 0, 2, 3};
    node.add<CircleCollider2D>().setRadius(h);
    auto& body = node.add<Rigidbody2D>();
    body.setGravityScale(0);
    body.setLinearDrag(0.2f);
    return node;
}

/// Calls a mosaic component's operation from a button, looked up at click time.
template <class T> std::function<void()> onMosaic(NodeRef holder, void (*run)(T&)) {
    // The handler outlives this function, so it keeps a NodeRef by value instead of a component
    // reference; a click after the node or component is gone does nothing.
    return [holder, run] {
        if (Node* n = holder.get())
            if (auto* mosaic = n->get<T>())
                run(*mosaic);
    };
}

} // namespace

void buildTextureToMeshScene(Scene& scene, Runtime& runtime) {
    SoftBodyStage stage = buildSoftBodyStage(scene, runtime, "布料", "一张猫咪图片变成的布，搭在横杆上晃", 6);
    Node& bar = stage.world.addChild("Bar");
    bar.setLocalPosition({0, -0.5f, 0});
    bar.add<UiRect>(Vec2{2.6f, 0.24f});
    Image& barLook = bar.add<Image>();
    barLook.color = kWood;
    // Half the bar's height of 0.24, which rounds its ends fully; the collider has the same
    // overall size but is a plain box.
    barLook.cornerRadius = 0.12f;
    bar.add<BoxCollider2D>().setSize({2.6f, 0.24f});

    Node& center = stage.world.addChild("center");
    center.setLocalPosition({0, 1.8f, 0});
    Node& pattern = dotPattern(stage, "pattern", 1, Color::rgb8(236, 128, 98, 0), true, 1, 0.4f);
    // The dot is hidden by its zero alpha and by the disabled image, while the node itself still
    // serves as the cloth's pattern.
    pattern.get<Image>()->enabled = false;
    auto& cloth = stage.world.addChild("TextureToMesh").add<Quillfen::TextureToMesh>();
    cloth.texture2D = texture(runtime, "po-4");
    cloth.pattern = pattern.ref();
    cloth.center = center.ref();
}

void buildTextureToSpriteScene(Scene& scene, Runtime& runtime) {
    SoftBodyStage stage = buildSoftBodyStage(scene, runtime, "像素粒子", "图片拆成小粒子，半秒后一起落下", 7);
    Node& center = stage.world.addChild("center");
    center.setLocalPosition({0, 0.5f, 0});
    Node& parent = stage.world.addChild("liquidParent");
    Node& holder = stage.world.addChild("TextureToSprite");
    auto& mosaic = holder.add<Quillfen::TextureToSprite>();
    mosaic.texture2D = texture(runtime, "po-16");
    mosaic.liquidPattern = particlePattern(stage, 0.28f).ref();
    mosaic.liquidParent = parent.ref();
    mosaic.center = center.ref();
    // The flag starts raised, so the scene opens with the same request that the first button
    // makes.
    mosaic.load = true;
    NodeRef ref = holder.ref();
    stageButton(stage, 0, 2, "load", "load", "色块").get<Button>()->onClick =
        onMosaic<Quillfen::TextureToSprite>(ref, [](Quillfen::TextureToSprite& m) { m.load = true; });
    stageButton(stage, 1, 2, "load1", "load1", "图块").get<Button>()->onClick =
        onMosaic<Quillfen::TextureToSprite>(ref, [](Quillfen::TextureToSprite& m) { m.load1 = true; });
}

void buildLiquidScene(Scene& scene, Runtime& runtime) {
    SoftBodyStage stage = buildSoftBodyStage(scene, runtime, "液体", "点“色块”或“拼图”，看猫咪化成一滩", 7);
    Node& center = stage.world.addChild("center");
    center.setLocalPosition({0, 0.5f, 0});
    Node& parent = stage.world.addChild("liquidParent");
    Node& holder = stage.world.addChild("Liquid");
    auto& liquid = holder.add<Quillfen::Liquid>();
    liquid.texture2D = texture(runtime, "po-2");
    liquid.liquidPattern = particlePattern(stage, 0.28f).ref();
    liquid.liquidParent = parent.ref();
    liquid.center = center.ref();
    // No onClick is set in this function: the component receives references to all three button
    // nodes, and the first one is also passed to clickOnStart.
    Node& method0 = stageButton(stage, 0, 3, "method0", "_Initialize", "色块");
    clickOnStart(method0);
    liquid.method0 = method0.ref();
    liquid.method1 = stageButton(stage, 1, 3, "method1", "_Initialize1", "拼图").ref();
    liquid.clear = stageButton(stage, 2, 3, "clear", "clear", "清空").ref();
}

void buildMeshPlaceScene(Scene& scene, Runtime& runtime) {
    SoftBodyStage stage = buildSoftBodyStage(scene, runtime, "扇形拼贴", "每半秒，一组点围出一块猫咪图案", 5);
    auto& place = stage.world.addChild("MeshPlace").add<MeshPlace>();
    place.texture = texture(runtime, "po-21");
    // Four outlines around four spots: a triangle, a square, a pentagon and a hexagon.
    const Vec2 spots[] = {{-1.35f, 1.2f}, {1.35f, 1.2f}, {-1.35f, -2}, {1.35f, -2}};
    // Entry l here goes with spot l and group l. The pointers reach into the component, so the
    // loop below fills its own lists.
    std::vector<NodeRef>* lists[] = {&place.cupList, &place.cupList1, &place.cupList2, &place.cupList3};
    for (int l = 0; l < 4; ++l) {
        // The first group carries no number: l = 0 gives "cupList" and l = 1 gives "cupList1", in
        // step with the member names.
        Node& group = stage.world.addChild("cupList" + (l ? std::to_string(l) : std::string()));
        int corners = l + 3;
        for (int k = 0; k < corners; ++k) {
            // Clockwise from the top, as the fan's triangles are clockwise.
            float angle =
                3.1415927f / 2 - 2 * 3.1415927f * static_cast<float>(k) / static_cast<float>(corners);
            Node& point = group.addChild("point" + std::to_string(k));
            // For the triangle, k = 0, 1, 2 gives 90, -30 and -150 degrees; around the first spot
            // that is about (-1.35, 2.4), (-0.31, 0.6) and (-2.39, 0.6).
            point.setLocalPosition(
                {spots[l].x + 1.2f * std::cos(angle), spots[l].y + 1.2f * std::sin(angle), 0});
            point.add<UiRect>(Vec2{0.16f, 0.16f});
            Image& dot = point.add<Image>();
            dot.color = Color::rgb8(236, 128, 98);
            dot.cornerRadius = 0.08f;
            lists[l]->push_back(point.ref());
        }
    }
}

namespace {

/// Heights of the slope's points, left to right; the button mirrors them.
constexpr float kSlope[] = {1.5f, -1.2f, -2.6f, -1.8f, 0.6f};

/// Draws the edge collider's line as a strip of quads through its points.
void drawSlope(MeshRenderer& line, const std::vector<Vec2>& points) {
    // The button redraws into the same renderer, so the previous strip has to go first or both
    // slopes would be drawn.
    line.vertices.clear();
    line.uvs.clear();
    line.triangles.clear();
    // Comparing i + 1 avoids subtracting from an unsigned size, which would wrap on an empty list.
    // Fewer than two points draw nothing; five points give four quads.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vec2 a = points[i];
        Vec2 b = points[i + 1];
        // The segment's direction turned a quarter to the left, 0.06 long. From (0, 0) to (1, 0)
        // it is (0, 0.06), so the strip runs from y = -0.06 to 0.06 and is 0.12 thick.
        Vec2 n = Quillfen::normalised(Vec2{-(b.y - a.y), b.x - a.x}) * 0.06f;
        // Indices count from the vertices already present: the second quad has base 4 and uses 4,
        // 5, 6 and 4, 6, 7.
        int base = static_cast<int>(line.vertices.size());
        line.vertices.insert(line.vertices.end(), {{a.x - n.x, a.y - n.y, 0},
                                                   {a.x + n.x, a.y + n.y, 0},
                                                   {b.x + n.x, b.y + n.y, 0},
                                                   {b.x - n.x, b.y - n.y, 0}});
        // No texture is set for the line; the zero uvs keep this list as long as the vertex list.
        line.uvs.insert(line.uvs.end(), 4, Vec2{});
        line.triangles.insert(line.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

} // namespace

void buildEdgeColliderScene(Scene& scene, Runtime& runtime) {
    SoftBodyStage stage =
        buildSoftBodyStage(scene, runtime, "斜坡与点选", "点一只猫，日志里写下点中了谁；按钮翻转斜坡", 5);
    Node& edgeNode = stage.world.addChild("edgeCollider2D");
    edgeNode.add<EdgeCollider2D>();
    MeshRenderer& line = edgeNode.add<MeshRenderer>();
    line.color = Color::rgb8(142, 104, 67);
    auto& utility = stage.world.addChild("EdgeColliderUtility").add<EdgeColliderUtility>();
    utility.edgeCollider2D = edgeNode.ref();
    Node& markers = stage.world.addChild("points");
    // Five points have four gaps between them, with 0.3 left free at each side. With a half width
    // of 3 the step would be 1.35 and the points would sit at -2.7, -1.35, 0, 1.35 and 2.7.
    float step = (stage.half.x * 2 - 0.6f) / 4;
    std::vector<Vec2> initial;
    for (int i = 0; i < 5; ++i) {
        Node& point = markers.addChild("point" + std::to_string(i));
        Vec2 at{-stage.half.x + 0.3f + step * static_cast<float>(i), kSlope[i]};
        point.setLocalPosition({at.x, at.y, 0});
        point.add<UiRect>(Vec2{0.22f, 0.22f});
        Image& dot = point.add<Image>();
        dot.color = Color::rgb8(236, 128, 98);
        dot.cornerRadius = 0.11f;
        utility.points.push_back(point.ref());
        initial.push_back(at);
    }
    // Raised only after all five points are in the list, so that the request covers the whole
    // slope.
    utility.load = true;
    drawSlope(line, initial);

    // Cats that roll down the slope; the ray-cast aid names the one it finds under a press.
    Node& cats = stage.world.addChild("cats");
    const char* pictures[] = {"po-0", "po-6", "po-11", "po-18"};
    for (int i = 0; i < 4; ++i) {
        Node& cat = cats.addChild(i == 0 ? "Veskarune" : "cat" + std::to_string(i));
        // Only the first cat gets this tag and a name of its own; the others are "cat1" to "cat3".
        if (i == 0)
            cat.setTag("move");
        // The cats start at x = -1.8, -0.6, 0.6 and 1.8. The gap of 1.2 exceeds the circle's
        // diameter of 0.96, so their circles don't overlap at the start.
        cat.setLocalPosition({-1.8f + 1.2f * static_cast<float>(i), stage.top - 0.8f, 0});
        cat.add<UiRect>(Vec2{1.1f, 1.03f});
        cat.add<Image>().picture = pictures[i];
        cat.add<CircleCollider2D>().setRadius(0.48f);
        cat.add<Rigidbody2D>().setAngularDrag(0.5f);
        cat.add<BoxCollider3D>().setSize({1, 1, 1});
    }
    stage.world.addChild("RayCastHitControl").add<RayCastHitControl>();

    NodeRef utilityRef = utility.node().ref();
    NodeRef lineRef = edgeNode.ref();
    stageButton(stage, 0, 1, "load", "load", "翻转斜坡").get<Button>()->onClick = [utilityRef, lineRef] {
        Node* holder = utilityRef.get();
        auto* aid = holder ? holder->get<EdgeColliderUtility>() : nullptr;
        Node* lineNode = lineRef.get();
        if (!aid || !lineNode)
            return;
        // Filled with positions after the flip, which lets the strip follow the markers. A point
        // whose node is gone is skipped, and the strip then joins its neighbours.
        std::vector<Vec2> at;
        for (const NodeRef& ref : aid->points) {
            if (Node* point = ref.get()) {
                Vec3 p = point->localPosition();
                // Negating x flips the slope about the parent's centre line, and a second click
                // restores it. Each point keeps its height and list index, so after one click the
                // list runs from right to left.
                point->setLocalPosition({-p.x, p.y, p.z});
                at.push_back(point->worldPosition().xy());
            }
        }
        aid->load = true;
        drawSlope(*lineNode->get<MeshRenderer>(), at);
    };
}

} // namespace purrnal
