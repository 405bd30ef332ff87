#pragma once

#include "demo/SceneEntity.h"
#include "platform/scene/Behaviour.h"

#include <vector>

namespace Quillfen {

/// The demo menu. When created it makes one copy of `pattern` (a button with a text label) under
/// `patternParent` for each entry of `sceneEntities`, in order, filling a grid of `columns` from the
/// pattern's place rightwards and downwards; a copy's label is the entry's display name (or its scene
/// name) and its click opens the scene. Each copy's button action is "open" + the scene's name
/// ("openGestures").
class Main : public purrnal::Cloneable<Main, purrnal::Behaviour> {
public:
    purrnal::NodeRef pattern;
    purrnal::NodeRef patternParent;
    std::vector<SceneEntity> sceneEntities;
    /// Entries a row, and the room between two entries, in canvas units.
    int columns = 1;
    float spacing = 36;

    void awake() override;
    void visitRefs(const purrnal::RefVisitor& visit) override {
        visit(pattern);
        visit(patternParent);
    }

    /// Replaces the current scene with `sceneName` at the end of the frame; a name that is no scene
    /// leaves the menu as it is and says so in one line.
    void openScene(const std::string& sceneName);
};

} // namespace Quillfen
