#pragma once

#include "platform/art/Picture.h"
#include "platform/scene/Vector.h"

#include <string>

namespace purrnal {

class Node;
class Runtime;
class Scene;

/// A soft-body demo: the demo canvas over a World seen by an orthographic "Main Camera" at z = −10.
/// The world is boxed in by a floor and two walls at the screen's edges (thick static boxes), and keeps
/// its node templates hidden under "Patterns".
struct SoftBodyStage {
    Node& canvas;
    Vec2 canvasSize;
    Node& world;
    Node& patterns;
    /// The visible world: half its width and height; the band under the title ends at `top`.
    Vec2 half;
    float top;
    float floorTop;
};

SoftBodyStage buildSoftBodyStage(Scene& scene, Runtime& runtime, const std::string& title,
                                 const std::string& hint, float halfHeight);

/// A hidden node template: a round dot of `diameter` world units and `colour` with a CircleCollider2D
/// of radius 0.5 (diameter 1 at scale 1), and a Rigidbody2D when `body` is set.
Node& dotPattern(SoftBodyStage& stage, std::string name, float diameter, Color colour, bool body,
                 float gravityScale = 1, float linearDrag = 0);

/// A bottom row of canvas buttons, evenly spread; the row's height in canvas units.
inline constexpr float kStageButtonHeight = 120;
Node& stageButton(SoftBodyStage& stage, int index, int of, std::string name, std::string action,
                  std::string caption);

/// The texture of a catalogue picture (its name and size); size 0 × 0 for an unknown name, which
/// builds nothing.
PictureInfo texture(Runtime& runtime, const std::string& picture);

/// Clicks a button once when the scene starts, so a demo that waits for a button opens in motion.
void clickOnStart(Node& button);

} // namespace purrnal
