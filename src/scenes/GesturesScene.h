#pragma once

namespace purrnal {

class Runtime;
class Scene;

/// The demo of the touch toolkit: every recognised event in the log "eventLog" and a dot over each finger.
void buildGesturesScene(Scene& scene, Runtime& runtime);

} // namespace purrnal
