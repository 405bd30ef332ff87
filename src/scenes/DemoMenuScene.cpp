/*
 * Lays out the demo menu on a canvas 1920 units high whose width follows the screen's aspect;
 * positions count from the centre. The cat, title and hint fill the upper part, the footer line
 * the bottom, and the list box between them is divided into cells by the number of entries. Only
 * one hidden button is built here; it goes with the list box, column count, gap and entries to the
 * Quillfen::Main component on the canvas.
 */
#include "scenes/DemoMenuScene.h"

#include "demo/EnvironmentButtons.h"
#include "demo/Main.h"
#include "demo/SquashAnimation.h"
#include "platform/device/DeviceInput.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "scenes/UiKit.h"

#include <algorithm>

namespace purrnal {

void buildDemoMenuScene(Scene& scene, Runtime& runtime, const std::vector<Quillfen::SceneEntity>& entries) {
    Vec2 screen = runtime.input().screenSize();
    const float high = 1920;
    const float wide = high * screen.x / screen.y;
    Node& canvas = scene.createRoot("Canvas");
    canvas.add<CanvasScaler>().unitsHigh = high;
    ui::card(canvas, "background", {wide + 4, high + 4}, {}, Color::rgb8(255, 243, 226), 0)
        .get<Image>()
        ->pointerTarget = false;
    ui::card(canvas, "TopBand", {wide + 4, 760}, {0, high / 2 - 380}, Color::rgb8(250, 214, 170), 0)
        .get<Image>()
        ->pointerTarget = false;

    // The cat hops when its button is tapped.
    Node& cat = ui::box(canvas, "MenuCat", {320, 320}, {0, high / 2 - 280});
    ui::picture(cat, "Picture", "po-0", {320, 320});
    ui::box(cat, "Button", {320, 320}).add<Button>().action = "playAnimation";
    cat.add<Quillfen::SquashAnimation>();
    cat.add<Quillfen::EnvironmentButtons>();
    ui::label(canvas, "Title", "喵记 · 小实验室", 68, {wide - 80, 100}, {0, high / 2 - 520})
        .get<Text>()
        ->setBold(true);
    ui::label(canvas, "Hint", "摸摸小猫，或挑一个演示看看", 34, {wide - 80, 60}, {0, high / 2 - 610},
              ui::InkSoft);

    // One column while the entries fit, two beside each other after that; the rows share what room
    // there is between the header and the footer.
    const float gap = 36, listTop = 130, listBottom = -high / 2 + 140;
    const int columns = entries.size() > 5 ? 2 : 1;
    // Rounds up, so 7 entries in two columns take 4 rows; the minimum of 1 keeps an empty list
    // from dividing by zero below.
    const int rows = std::max(1, (static_cast<int>(entries.size()) + columns - 1) / columns);
    const float listWidth = std::min(wide - 160, 840.f * static_cast<float>(columns));
    // Each row gives up one gap of its share of the 950 units, capped at 150: 5 rows keep 150,
    // while 6 rows shrink to about 122.
    const Vec2 cell{(listWidth - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns),
                    std::min(150.f, (listTop - listBottom) / static_cast<float>(rows) - gap)};
    Node& list =
        ui::box(canvas, "SceneList", {listWidth, listTop - listBottom}, {0, (listTop + listBottom) / 2});
    // Centre of the top left cell, measured from the list's centre; with one column x is 0.
    Vec2 first{(cell.x - listWidth) / 2, (listTop - listBottom) / 2 - gap / 2 - cell.y / 2};
    Node& pattern = ui::button(list, "SceneButton", "openScene", "", cell, first, {});
    pattern.setActive(false);
    ui::label(canvas, "Footer", "演示不会改动你的日记", 28, {wide - 80, 50}, {0, -high / 2 + 70},
              ui::InkSoft);

    auto& menu = canvas.add<Quillfen::Main>();
    menu.pattern = &pattern;
    menu.patternParent = &list;
    menu.columns = columns;
    menu.spacing = gap;
    menu.sceneEntities = entries;
}

} // namespace purrnal
