#pragma once

namespace purrnal {

class Runtime;
class Scene;

/// The circle soft-body demos: wobbling cat discs, a new one at every press, and the bare spring ring.
void buildCircleSoftBodyScene(Scene& scene, Runtime& runtime);
void buildCircleSoftBody1Scene(Scene& scene, Runtime& runtime);
void buildCircleSoftBody2Scene(Scene& scene, Runtime& runtime);
void buildSoftBodyTestScene(Scene& scene, Runtime& runtime);

} // namespace purrnal
