/*
 * Lays out the gesture demo: an inviting pad at the top, a log card filling the rest and ten
 * finger dots. The builder only creates nodes and hands the log label and dots to a GestureLog on
 * the canvas, which works with them afterwards.
 */
#include "scenes/GesturesScene.h"

#include "demo/GestureLog.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "scenes/DemoSceneKit.h"
#include "scenes/UiKit.h"

#include <string>

namespace purrnal {

namespace {

constexpr int kFingerDots = 10;

} // namespace

void buildGesturesScene(Scene& scene, Runtime& runtime) {
    auto [canvas, size] = buildDemoCanvas(scene, runtime, "手势", "点一下、双击、长按，或者两指捏合张开");
    float top = size.y / 2;

    // The pad only invites: the whole screen takes touches.
    Node& pad = ui::card(canvas, "TouchPad", {size.x - 80, 480}, {0, top - 520}, ui::Cream, 40);
    pad.get<Image>()->pointerTarget = false;
    ui::picture(pad, "cat", "po-12", {220, 220}, {0, 40});
    ui::label(pad, "Text", "在屏幕任意处试试", 34, {size.x - 160, 60}, {0, -140}, ui::InkSoft);

    // The pad ends at top - 760, so the log starts 40 units below it. On a canvas 1920 high the
    // log runs from 160 down to -920.
    float logTop = top - 800;
    float logBottom = -size.y / 2 + 40;
    Node& card = ui::card(canvas, "LogCard", {size.x - 80, logTop - logBottom}, {0, (logTop + logBottom) / 2},
                          Color::rgb8(74, 46, 36, 0.92f), 36);
    card.get<Image>()->pointerTarget = false;
    Node& log = ui::label(card, "eventLog", "", 32, {size.x - 160, logTop - logBottom - 48}, {}, ui::Cream,
                          Align::Start);
    log.get<Text>()->setAlignment(Align::Start, Align::End);
    log.get<Text>()->setWrap(false);

    auto& gestures = canvas.add<Quillfen::GestureLog>();
    gestures.eventLog = &log;
    for (int i = 0; i < kFingerDots; ++i) {
        Node& dot = ui::picture(canvas, "finger" + std::to_string(i), "ui-colour-dot", {150, 150}, {},
                                Color::rgb8(236, 128, 98, 0.85f));
        // A dot sits under a finger, so it must not become the target of that touch.
        dot.get<Image>()->pointerTarget = false;
        ui::label(dot, "Text", "", 48, {150, 150}, {}, ui::Cream).get<Text>()->setBold(true);
        dot.setActive(false);
        gestures.fingerDots.push_back(&dot);
    }
}

} // namespace purrnal
