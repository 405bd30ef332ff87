#include "scenes/CircleSoftBodyScenes.h"

#include "platform/physics/HingeJoint2D.h"
#include "platform/scene/Node.h"
#include "scenes/SoftBodySceneKit.h"
#include "softbody/CircleSoftBody.h"

#include <string>
#include <vector>

namespace purrnal {

namespace {

// Discs of the default radius 4 leave room for two side by side and a few stacked.
constexpr float kHalfHeight = 16;
constexpr Color kRingDot = Color::rgb8(236, 128, 98, 0.55f);
const char* const kPressHint = "点一下屏幕，就在那里掉下一只软软的猫";

std::vector<PictureInfo> catPictures(Runtime& runtime) {
    std::vector<PictureInfo> pictures;
    for (const char* name : {"po-1", "po-5", "po-9", "po-14", "po-17", "negood-2", "negood-6"})
        pictures.push_back(texture(runtime, name));
    return pictures;
}

/// A node of a ring: a Rigidbody2D, a collider, and a hinge that starts switched off (the components
/// decide which hinges to connect and switch on). The hinge bends at most kHingeBend degrees either
/// way, so a closed chain of them stays a wobbling ring instead of folding flat.
constexpr float kHingeBend = 18;
Node& ringNode(SoftBodyStage& stage) {
    Node& node = dotPattern(stage, "pattern", 0.7f, kRingDot, true);
    auto& hinge = node.add<HingeJoint2D>();
    hinge.setEnabled(false);
    hinge.setUseLimits(true);
    hinge.setLimits(-kHingeBend, kHingeBend);
    return node;
}

/// The first body's centre: in the middle, its top under the title band.
Vec3 firstOffset(const SoftBodyStage& stage) {
    return {0, stage.top - 6, 0};
}

} // namespace

void buildCircleSoftBodyScene(Scene& scene, Runtime& runtime) {
    SoftBodyStage stage = buildSoftBodyStage(scene, runtime, "软体圆球", kPressHint, kHalfHeight);
    auto& body = stage.world.addChild("CircleSoftBody").add<Quillfen::CircleSoftBody>();
    body.pattern = ringNode(stage).ref();
    body.offset = firstOffset(stage);
    body.texture2D = texture(runtime, "po-12");
}

void buildCircleSoftBody1Scene(Scene& scene, Runtime& runtime) {
    SoftBodyStage stage = buildSoftBodyStage(scene, runtime, "随机软球", kPressHint, kHalfHeight);
    Node& holder = stage.world.addChild("CircleSoftBody1");
    auto& body = holder.add<Quillfen::CircleSoftBody1>();
    body.pattern = ringNode(stage).ref();
    body.offset = firstOffset(stage);
    body.texture2D = catPictures(runtime);
    body.Canvasobject = holder.addChild("Canvasobject").ref();
}

void buildCircleSoftBody2Scene(Scene& scene, Runtime& runtime) {
    SoftBodyStage stage = buildSoftBodyStage(scene, runtime, "铰链软球", kPressHint, kHalfHeight);
    auto& body = stage.world.addChild("CircleSoftBody2").add<Quillfen::CircleSoftBody2>();
    body.pattern = ringNode(stage).ref();
    body.offset = firstOffset(stage);
    body.texture2D = catPictures(runtime);
    body.myCamera = stage.world.child("Main Camera")->ref();
    body.centerSize = 2;
    // One body from the start, so the scene never opens empty.
    body.load = true;
}

void buildSoftBodyTestScene(Scene& scene, Runtime& runtime) {
    // The bare ring has a radius of 10 around the origin: a wider view, the floor under its rest place.
    SoftBodyStage stage = buildSoftBodyStage(scene, runtime, "弹簧圆环", "十个节点连成的圆环，没有贴图", 24);
    auto& ring = stage.world.addChild("SoftBodyTest").add<Quillfen::SoftBodyTest>();
    ring.pattern = dotPattern(stage, "pattern", 1.2f, Color::rgb8(236, 128, 98), true).ref();
}

} // namespace purrnal
