#pragma once

namespace purrnal {

class Runtime;
class Scene;

/// The texture demos: a cloth, the particle mosaics, textured fans, and the edge-collider and ray-cast
/// aids.
void buildTextureToMeshScene(Scene& scene, Runtime& runtime);
void buildTextureToSpriteScene(Scene& scene, Runtime& runtime);
void buildLiquidScene(Scene& scene, Runtime& runtime);
void buildMeshPlaceScene(Scene& scene, Runtime& runtime);
void buildEdgeColliderScene(Scene& scene, Runtime& runtime);

} // namespace purrnal
