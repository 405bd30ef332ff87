/*
 * Builds the frame that demo scenes share, then hands back the canvas and its size so that the
 * caller can place its own content from the centre. The top 300 units are taken by the band with
 * title, hint and back button.
 */
#include "scenes/DemoSceneKit.h"

#include "demo/Back.h"
#include "input/EasyInput.h"
#include "platform/device/DeviceInput.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "scenes/UiKit.h"

namespace purrnal {

namespace {

constexpr float kUnitsHigh = 1920;

} // namespace

DemoCanvas buildDemoCanvas(Scene& scene, Runtime& runtime, const std::string& title,
                           const std::string& hint) {
    Vec2 screen = runtime.input().screenSize();
    // Height is fixed and width derived: a 1080 × 2160 screen gives 960 × 1920 units.
    Vec2 size{kUnitsHigh * screen.x / screen.y, kUnitsHigh};
    Node& canvas = scene.createRoot("Canvas");
    canvas.add<CanvasScaler>().unitsHigh = kUnitsHigh;
    ui::card(canvas, "background", {size.x + 4, size.y + 4}, {}, Color::rgb8(255, 243, 226), 0)
        .get<Image>()
        ->pointerTarget = false;
    ui::card(canvas, "TopBand", {size.x + 4, 300}, {0, size.y / 2 - 150}, Color::rgb8(250, 214, 170), 0)
        .get<Image>()
        ->pointerTarget = false;
    float top = size.y / 2;
    // The title leaves 180 units free on each side, which clears the back button, whose right edge
    // lies 160 from the left.
    ui::label(canvas, "Title", title, 64, {size.x - 360, 90}, {0, top - 110}).get<Text>()->setBold(true);
    ui::label(canvas, "Hint", hint, 32, {size.x - 120, 60}, {0, top - 200}, ui::InkSoft);

    Node& back = ui::card(canvas, "back", {120, 120}, {-size.x / 2 + 100, top - 110}, ui::Cream, 60);
    back.add<Button>().action = "back";
    ui::picture(back, "Arrow", "ui-arrow-left", {96, 96});
    canvas.add<Quillfen::Back>().back = &back;

    scene.createRoot("EasyInput").add<Quillfen::Event::EasyInput>();
    return {canvas, size};
}

} // namespace purrnal
