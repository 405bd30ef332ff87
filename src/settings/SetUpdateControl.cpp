#include "settings/SetUpdateControl.h"

#include "mainscreen/MainControl.h"
#include "platform/audio/Audio.h"
#include "platform/device/UrlOpener.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace purrnal {

namespace {

void setActive(const NodeRef& ref, bool active) {
    if (Node* node = ref.get())
        node->setActive(active);
}

} // namespace

void SetUpdateControl::awake() {
    KeyValueStore& store = service<KeyValueStore>();
    if (!store.hasKey("BackgroundChange"))
        store.setInt("BackgroundChange", 1);
}

void SetUpdateControl::start() {
    // The colour choices wear the home screen's own interface colours.
    if (MainControl* main = MainControl::of(scene())) {
        for (size_t i = 0; i < Colors.size() && i < main->screenColors.size(); ++i) {
            if (Node* dot = Colors[i].get())
                if (auto* image = dot->get<Image>())
                    image->color = main->screenColors[i];
        }
    }
    freshBackgroundChange();
    freshTanButton();
    KeyValueStore& store = service<KeyValueStore>();
    if (!store.hasKey("volume"))
        store.setInt("volume", 4);
    getVolume();
    std::string_view name = store.getString("PlayerName");
    if (!name.empty()) {
        if (Node* field = nameInput.get())
            if (auto* input = field->get<InputField>())
                input->setText(std::string(name), Notify::No);
    }
}

void SetUpdateControl::getVolume() {
    // The stored step is outside input: one out of range shows and plays as the nearest end.
    const int steps = static_cast<int>(audiosRange.size());
    nowVolume = std::clamp(service<KeyValueStore>().getInt("volume"), 0, std::max(0, steps - 1));
    for (size_t i = 0; i < MusicItem.size(); ++i)
        setActive(MusicItem[i], static_cast<int>(i) < nowVolume);
    if (Node* label = volumeText.get())
        if (auto* text = label->get<Text>())
            text->setText(std::to_string(nowVolume));
    // One master volume reaches every sound, also those of panels built later, and keeps each sound's
    // own loudness relative to the others.
    if (auto* audio = scene().services().find<Audio>(); audio && steps > 0)
        audio->setMasterVolume(audiosRange[static_cast<size_t>(nowVolume)]);
}

void SetUpdateControl::MusicAdd() {
    KeyValueStore& store = service<KeyValueStore>();
    const int volume = store.getInt("volume");
    if (volume <= 6) {
        store.setInt("volume", std::max(0, volume) + 1);
        getVolume();
    }
}

void SetUpdateControl::MusicNevigate() {
    KeyValueStore& store = service<KeyValueStore>();
    const int volume = store.getInt("volume");
    if (volume > 0)
        store.setInt("volume", std::min(volume, 7) - 1);
    getVolume();
}

void SetUpdateControl::showSwitch(const NodeRef& button, bool on) {
    if (Node* node = button.get())
        if (auto* image = node->get<Image>(); image && buttonSprite.size() >= 2)
            image->picture = buttonSprite[on ? 0 : 1];
}

void SetUpdateControl::freshBackgroundChange() {
    KeyValueStore& store = service<KeyValueStore>();
    isBackGoundChange = store.getInt("BackgroundChange") == 1;
    showSwitch(BackgroundChangeButton, isBackGoundChange);
    setActive(ChangeBackgroundButton, !isBackGoundChange);
    if (isBackGoundChange)
        colorsHide();
    markColour(isBackGoundChange ? -1 : store.getInt("Background"));
    if (MainControl* main = MainControl::of(scene()))
        main->refreshBackground();
}

void SetUpdateControl::BackgroundButtondown() {
    service<KeyValueStore>().setInt("BackgroundChange", isBackGoundChange ? 0 : 1);
    freshBackgroundChange();
}

void SetUpdateControl::changeBackground(int index) {
    service<KeyValueStore>().setInt("Background", index);
    markColour(index);
    if (MainControl* main = MainControl::of(scene()))
        main->ChangeColor(index);
}

void SetUpdateControl::markColour(int index) {
    for (size_t i = 0; i < Colors.size(); ++i) {
        if (Node* dot = Colors[i].get())
            if (Node* ring = dot->child("Selected"))
                ring->setActive(static_cast<int>(i) == index);
    }
}

void SetUpdateControl::openColorChoices() {
    setActive(ColorsCanvas, true);
}

void SetUpdateControl::colorsHide() {
    setActive(ColorsCanvas, false);
}

void SetUpdateControl::ChangeTan() {
    istan = !istan;
    service<KeyValueStore>().setInt("CatTanTan", istan ? 1 : 0);
    showSwitch(TanChangeButton, istan);
}

void SetUpdateControl::freshTanButton() {
    istan = service<KeyValueStore>().getInt("CatTanTan") == 1;
    showSwitch(TanChangeButton, istan);
}

void SetUpdateControl::nameChange() {
    Node* field = nameInput.get();
    auto* input = field ? field->get<InputField>() : nullptr;
    if (input)
        service<KeyValueStore>().setString("PlayerName", input->text());
}

void SetUpdateControl::gotoMirelo() {
    const std::string address(service<KeyValueStore>().getString(MakersPageKey));
    auto* opener = scene().services().find<UrlOpener>();
    if (opener && isOpenableUrl(address) && opener->open(address))
        return;
    if (Node* label = aboutText.get()) {
        if (auto* text = label->get<Text>()) {
            const std::string& path = service<KeyValueStore>().path();
            text->setText(
                path == ":memory:"
                    ? std::string("喵记 " PURRNAL_VERSION "\n\n这次打开用的是临时存储，关掉后日记不会留下。")
                    : "喵记 " PURRNAL_VERSION "\n\n你的日记都保存在这个文件里：\n" + path +
                          "\n\n想备份时，关掉喵记，把它复制到安全的地方；\n换新设备时放回同一个位置即可。");
        }
    }
    setActive(AboutCanvas, true);
}

void SetUpdateControl::closeAbout() {
    setActive(AboutCanvas, false);
}

} // namespace purrnal
