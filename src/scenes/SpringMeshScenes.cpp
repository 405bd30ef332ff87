/*
 * Builds four demo scenes, each a soft-body stage carrying one spring-mesh component. Every
 * builder goes through the same template, which creates the stage, places the anchor, adds the
 * component and hands it a texture, a node pattern and references to the anchor and the camera.
 * The scenes differ in component type, captions, picture and the pattern function they pass in;
 * the last one also sets a field on the mesh it gets back.
 */
#include "scenes/SpringMeshScenes.h"

#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "scenes/SoftBodySceneKit.h"
#include "softbody/SpringMesh.h"
#include "softbody/SpringMeshB.h"
#include "softbody/SpringMeshC.h"

namespace purrnal {

namespace {

constexpr float kHalfHeight = 4.6f;
constexpr Color kNodeDot = Color::rgb8(236, 128, 98, 0.3f);

/// The stage, the anchor "center" a little below the middle, and the mesh component on "SpringMesh".
template <class Mesh>
Mesh& meshStage(Scene& scene, Runtime& runtime, const std::string& title, const std::string& hint,
                const std::string& picture, Node& (*pattern)(SoftBodyStage&)) {
    SoftBodyStage stage = buildSoftBodyStage(scene, runtime, title, hint, kHalfHeight);
    Node& center = stage.world.addChild("center");
    center.setLocalPosition({0, -0.4f, 0});
    Node& holder = stage.world.addChild("SpringMesh");
    // Any type used as Mesh must offer texture2D, pattern, center and myCamera, because the
    // template fills them by name.
    Mesh& mesh = holder.add<Mesh>();
    mesh.texture2D = texture(runtime, picture);
    mesh.pattern = pattern(stage).ref();
    mesh.center = center.ref();
    // The stage must already hold a child named "Main Camera" at this point, since the lookup
    // result is used directly.
    mesh.myCamera = stage.world.child("Main Camera")->ref();
    return mesh;
}

Node& floatingNode(SoftBodyStage& stage) {
    return dotPattern(stage, "pattern", 0.35f, kNodeDot, true, 0, 1.5f);
}

Node& hangingNode(SoftBodyStage& stage) {
    return dotPattern(stage, "pattern", 0.35f, kNodeDot, true, 1, 0.6f);
}

Node& colliderNode(SoftBodyStage& stage) {
    return dotPattern(stage, "pattern", 0.35f, Color::rgb8(236, 128, 98, 0.2f), false);
}

// The brush's grid is fine (a node every 0.1 units): its nodes only catch the finger, unseen.
Node& hiddenColliderNode(SoftBodyStage& stage) {
    Node& node = colliderNode(stage);
    // Only the image is switched off; the node is still returned and used as the mesh's pattern.
    node.get<Image>()->enabled = false;
    return node;
}

} // namespace

void buildSpringMeshScene(Scene& scene, Runtime& runtime) {
    meshStage<Quillfen::SpringMesh>(scene, runtime, "弹簧网格", "按住猫咪的一点拖一拖，松手看它弹回来",
                                    "po-3", floatingNode);
}

void buildSpringMeshAScene(Scene& scene, Runtime& runtime) {
    meshStage<Quillfen::SpringMeshA>(scene, runtime, "挂起来的网格", "顶边钉住了；拖到哪里松手，就钉在哪里",
                                     "po-13", hangingNode);
}

void buildSpringMeshBScene(Scene& scene, Runtime& runtime) {
    meshStage<Quillfen::SpringMeshB>(scene, runtime, "推挤网格", "拖动一点，挤到的邻居会被推着走", "po-19",
                                     colliderNode);
}

void buildSpringMeshCScene(Scene& scene, Runtime& runtime) {
    auto& mesh = meshStage<Quillfen::SpringMeshC>(
        scene, runtime, "鼓包画笔", "按住后向右拖鼓起来，向左拖缩回去", "po-8", hiddenColliderNode);
    mesh.maxDistace = 1;
}

} // namespace purrnal
