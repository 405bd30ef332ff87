/*
 * Builds a menu by cloning one pattern node per entry, then placing, labelling and wiring each
 * clone. A click goes back through the menu's node to the scene loader. Without a pattern or a
 * parent no menu is built.
 */
#include "demo/Main.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cstdio>

namespace Quillfen {

using purrnal::Node;

namespace {

// Searches depth first, the node itself before its children, and returns null when no text is
// found.
purrnal::Text* firstText(Node& node) {
    if (auto* text = node.get<purrnal::Text>())
        return text;
    for (size_t i = 0; i < node.childCount(); ++i) {
        if (auto* text = firstText(node.childAt(i)))
            return text;
    }
    return nullptr;
}

} // namespace

void Main::awake() {
    Node* original = pattern.get();
    Node* parent = patternParent.get();
    if (!original || !parent)
        return;
    auto* rect = original->get<purrnal::UiRect>();
    // The pattern's scale counts, so the grid steps by its drawn size; without a rectangle only
    // the spacing separates entries.
    purrnal::Vec2 size =
        rect ? purrnal::Vec2{rect->size().x * original->scale().x, rect->size().y * original->scale().y}
             : purrnal::Vec2{};
    // At least one column, since the loop divides by this.
    const size_t perRow = static_cast<size_t>(std::max(columns, 1));
    purrnal::Vec3 at = original->localPosition();
    for (size_t i = 0; i < sceneEntities.size(); ++i) {
        const SceneEntity& entity = sceneEntities[i];
        Node& copy = scene().instantiate(*original, *parent);
        // With 2 columns, entry 3 gets column 1, row 1: one step right and one step down, down
        // being smaller y.
        float column = static_cast<float>(i % perRow), row = static_cast<float>(i / perRow);
        copy.setLocalPosition({at.x + column * (size.x + spacing), at.y - row * (size.y + spacing), at.z});
        copy.setActive(true);
        if (purrnal::Text* label = firstText(copy))
            label->setText(entity.displayName.empty() ? entity.sceneName : entity.displayName);
        if (auto* button = copy.get<purrnal::Button>()) {
            button->action = "open" + entity.sceneName;
            button->onClick = [menu = node().ref(), name = entity.sceneName] {
                if (Node* n = menu.get())
                    if (auto* m = n->get<Main>())
                        m->openScene(name);
            };
        }
    }
}

void Main::openScene(const std::string& sceneName) {
    purrnal::Runtime* runtime = scene().runtime();
    if (!runtime || !runtime->loadScene(sceneName))
        std::fprintf(stderr, "purrnal: there is no scene \"%s\"\n", sceneName.c_str());
}

} // namespace Quillfen
