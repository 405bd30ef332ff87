#pragma once

namespace purrnal {

class Scene;

/// Builds "Gallery": one of everything the renderer draws, for looking at and for screenshots —
/// wrapped Chinese text, a rich line, catalogue pictures, a button, a slider, an input field, a fade and
/// a tween, a live preview camera and a row of cats between two walls. Reads only the scene's services
/// (the picture catalogue for sizes, the audio for the button, the tweens for the fade); any of them
/// may be missing.
void buildGalleryScene(Scene& scene);

} // namespace purrnal
