#pragma once

namespace purrnal {

class Runtime;
class Scene;

/// The four spring-mesh demos: a cat picture as a grid of nodes under the finger.
void buildSpringMeshScene(Scene& scene, Runtime& runtime);
void buildSpringMeshAScene(Scene& scene, Runtime& runtime);
void buildSpringMeshBScene(Scene& scene, Runtime& runtime);
void buildSpringMeshCScene(Scene& scene, Runtime& runtime);

} // namespace purrnal
