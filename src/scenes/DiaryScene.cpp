#include "scenes/DiaryScene.h"

#include "art/PictureSets.h"
#include "mainscreen/EmptyHomeHint.h"
#include "mainscreen/MainControl.h"
#include "mainscreen/ScreenMetrics.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "scenes/ActivityPanel.h"
#include "scenes/AlbumPage.h"
#include "scenes/CalendarSettingsPage.h"
#include "scenes/CatPanel.h"
#include "scenes/EmotionPanel.h"
#include "scenes/UiKit.h"

namespace purrnal {

namespace {

struct Layout {
    float width;
    float height;
    float top() const { return height / 2; }
    float bottom() const { return -height / 2; }
};

// A panel whose screen is still being built: its title, a friendly note and a way back.
Node& comingSoonPanel(Node& parent, const char* name, const char* title, const char* closeAction,
                      const Layout& l) {
    Node& panel = ui::page(parent, name, {l.width, l.height});
    panel.setActive(false);
    ui::onTint(ui::label(panel, "Title", title, 30, {l.width - 40, 60}, {0, l.top() - 70}, ui::Cream))
        .get<Text>()
        ->setBold(true);
    Node& body = ui::card(panel, "Body", {l.width - 48, 220}, {0, 40}, ui::Cream, 28);
    ui::picture(body, "cat", "po-9", {120, 112}, {0, 40});
    ui::label(body, "Text", "这里正在布置中，很快就来陪你～", 17, {l.width - 80, 50}, {0, -60}, ui::InkSoft);
    if (closeAction) {
        Node& close = ui::button(panel, closeAction, closeAction, "返回", {160, 52}, {0, l.bottom() + 70},
                                 std::function<void()>{});
        ui::wire(close, panel, [](Node& owner, Node&) { owner.setActive(false); });
    }
    return panel;
}

Node& overlay(Node& parent, const char* name, const std::string& firstFrame, const Layout& l) {
    return ui::fadeOverlay(ui::picture(parent, name, firstFrame, {l.width, l.height}));
}

void buildTutorial(Node& canvas, MainControl& main, const Layout& l) {
    // The overlay holds the step hints; it dims nothing, so the pages and dialogs stay readable. Each
    // hint's card shows only on its page and outside every panel (MainControl::showTutorialCards).
    Node& overlay = ui::box(canvas, "TeachCanvas", {l.width, l.height});
    overlay.setActive(false);
    main.teachObject.push_back(&overlay);
    // Lines are broken by hand so that no word is split across them.
    const char* hints[] = {"欢迎来到喵记！\n向左滑动屏幕，\n看看日历和设置吧 ←",
                           "这里是日历和设置。\n向右滑动回到主页，\n再向右就是回忆相册 →",
                           "这里收藏着\n你的每一只猫咪。\n回主页上下滑动，\n只看积极或消极的猫 ↕"};
    const float cardWidth = l.width - 56;
    const float pictureWidth = 74;
    const float textLeft = -cardWidth / 2 + 20 + pictureWidth + 12;
    const float textWidth = cardWidth / 2 - 18 - textLeft;
    // Just below the home page's controls, clear of the cats, which rest at the bottom.
    const float y = l.top() - kHomeControlsDepth - 90;
    for (int i = 0; i < 3; ++i) {
        Node& hint = ui::box(overlay, "Hint" + std::to_string(i + 1), {cardWidth, 150}, {0, y});
        Node& card = ui::card(hint, "Card", {cardWidth, 150}, {}, ui::Cream, 28);
        ui::picture(card, "cat", "po-11", {pictureWidth, 70}, {-cardWidth / 2 + 20 + pictureWidth / 2, 8});
        ui::label(card, "Text", hints[i], 17, {textWidth, 120}, {textLeft + textWidth / 2, 6}, ui::Ink,
                  Align::Start);
        ui::label(card, "Dismiss", "轻点收起", 11, {textWidth, 18}, {textLeft + textWidth / 2, -58},
                  ui::InkSoft, Align::End);
        ui::wire(card, canvas, &MainControl::closeTeachHint).get<Button>()->action = "closeTeachHint";
        hint.setActive(i == 0);
        main.teachObject.push_back(&hint);
    }
}

void buildHome(Node& canvas, MainControl& main, const Layout& l) {
    Node& home = ui::box(canvas, "HomePage", {l.width, l.height});
    Node& header = ui::card(home, "Header", {l.width - 28, 104}, {0, l.top() - 66}, ui::Cream, 30);
    float left = -(l.width - 28) / 2;
    Node& date = ui::label(header, "Date", "", 28, {200, 44}, {left + 116, 20}, ui::Ink, Align::Start);
    date.get<Text>()->setBold(true);
    main.Date = &date;
    main.festivalText =
        &ui::label(header, "festivalText", "", 17, {200, 32}, {left + 116, -24}, ui::Accent, Align::Start);
    Node& mood = ui::card(header, "Mood", {118, 64}, {(l.width - 28) / 2 - 74, 0}, ui::CreamShade, 22);
    ui::label(mood, "Caption", "心情", 12, {100, 20}, {0, 16}, ui::InkSoft);
    main.BILI = &ui::label(mood, "BILI", "不开心", 20, {110, 30}, {0, -8}, ui::Ink);
    main.BILI.get()->get<Text>()->setBold(true);

    // While no cat lives here yet, a sleepy cat says where they come from.
    Node& empty = ui::box(home, "EmptyHome", {l.width, 200}, {0, -130});
    empty.add<EmptyHomeHint>();
    Node& hint = ui::box(empty, "Hint", {l.width, 200});
    ui::picture(hint, "cat", "po-9", {150, 140}, {0, 40});
    ui::onTint(ui::label(hint, "Text", "这里还没有猫咪\n点「记录心情」，领一只陪你吧", 17, {l.width - 60, 60},
                         {0, -60}, ui::Cream));

    // The header and these buttons end kHomeControlsDepth below the top, where the cats' room begins.
    float y = l.top() - 150;
    float w = (l.width - 40) / 2;
    ui::button(home, "openEmotionPanel", "openEmotionPanel", "记录心情", {w, 50}, {-(w / 2 + 6), y}, canvas,
               &MainControl::openEmotionPanel);
    ui::button(home, "openActivityPanel", "openActivityPanel", "开心一下", {w, 50}, {w / 2 + 6, y}, canvas,
               &MainControl::openActivityPanel, ui::Cream, ui::Accent);
}

void buildWorld(Scene& scene, MainControl& main) {
    Node& world = scene.createRoot("World", Space::World);
    Node& camera = world.addChild("MainCamera");
    camera.add<Camera>().orthographicSize = kWorldHalfHeight;
    main.mainCamera = &camera;
    Node& cats = world.addChild("catCanvas");
    main.catCanvas = &cats;
    main.wallleft = &world.addChild("wallleft");
    main.wallright = &world.addChild("wallright");
}

} // namespace

void buildDiaryScene(Scene& scene, Runtime& runtime) {
    const Vec2 screen = runtime.config().screenSize;
    const float unitsHigh = canvasUnitsHigh(ScreenMetrics::forScreen(screen.x, screen.y));
    const Layout l{unitsHigh * screen.x / screen.y, unitsHigh};

    Node& canvas = scene.createRoot("Canvas");
    canvas.add<CanvasScaler>().unitsHigh = unitsHigh;
    MainControl& main = canvas.add<MainControl>();
    Node& click = canvas.addChild("buttonDown");
    click.add<AudioSource>("click", 0.8f);
    main.buttonDown = &click;
    buildWorld(scene, main);

    // The cats' buttons and bubbles lie under the home page's own controls, which win a tap.
    main.ButtonCanvas = &ui::box(canvas, "ButtonCanvas", {0, 0});
    main.DialogCanvas = &ui::box(canvas, "DialogCanvas", {0, 0});
    buildHome(canvas, main, l);

    // Pages and panels, by their index among the main canvas's entries.
    main.Canvasbackground.resize(11);
    main.Canvasbackground[7] = &buildAlbumPage(canvas, main, l.width, l.height);

    main.Canvasbackground[10] = &buildCalendarSettingsPage(canvas, l.width, l.height);

    main.Canvasbackground[0] = &buildActivityPanel(canvas, l.width, l.height);
    main.Canvasbackground[5] = &buildEmotionPanel(canvas, l.width, l.height);
    main.Canvasbackground[6] = &buildCatPanel(scene, canvas, main, l.width, l.height);
    const std::pair<int, const char*> quiet[] = {{1, "TimerCanvas"},  {2, "DetailCanvas"},
                                                 {3, "RatingCanvas"}, {4, "CustomCanvas"},
                                                 {8, "RangeCanvas"},  {9, "DayLogCanvas"}};
    for (auto [index, name] : quiet)
        main.Canvasbackground[index] = &comingSoonPanel(canvas, name, "", nullptr, l);

    // Overlays that stop page drags while shown; the cats fall gently behind the cat panel.
    main.upDragCanvas = {main.Canvasbackground[5], main.Canvasbackground[0], main.Canvasbackground[6],
                         main.Canvasbackground[1], main.Canvasbackground[2]};

    buildTutorial(canvas, main, l);
    main.LoveAnimition = pictures::heartFrames();
    main.LoveCanvas = &overlay(canvas, "LoveCanvas", main.LoveAnimition.front(), l);
    main.FestivalAnimition = pictures::festivalFrames();
    main.FestivalCanvas = &overlay(canvas, "FestivalCanvas", main.FestivalAnimition.front(), l);
}

} // namespace purrnal
