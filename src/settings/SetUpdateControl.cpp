/*
 * Keeps the settings page and the key-value store in step: a setting's handler writes its key and
 * then redraws the matching control. Defaults are stored in awake() and start() before the first
 * drawing reads them. Colour changes are passed on to MainControl and the volume to Audio, where
 * those exist. An import takes two steps joined by pendingImport: importBackup() previews the
 * newest file and asks, then importBackupConfirm() reads that file again, imports it and reloads
 * the scene.
 */
#include "settings/SetUpdateControl.h"

#include "backup/BackupExport.h"
#include "backup/BackupImport.h"
#include "mainscreen/MainControl.h"
#include "platform/audio/Audio.h"
#include "platform/dates/LocalClock.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/device/UrlOpener.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreError.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <filesystem>

namespace purrnal {

namespace fs = std::filesystem;

namespace {

void setActive(const NodeRef& ref, bool active) {
    if (Node* node = ref.get())
        node->setActive(active);
}

// The About card's text: the version, where the store file lives and how to keep a copy of it.
std::string aboutLines(const std::string& storePath) {
    const std::string title = "喵记 " PURRNAL_VERSION "\n\n";
    // An in-memory store has no file to name, so the text says instead that entries will not
    // outlast this session.
    if (storePath == ":memory:")
        return title + "这次打开用的是临时存储，关掉后日记不会留下。";
    std::error_code unknown;
    // This overload reports failure through `unknown` instead of throwing; the text then falls
    // back to the path as the store gave it.
    const fs::path absolute = fs::absolute(storePath, unknown);
    return title + "你的日记都保存在这个文件里：\n" + (unknown ? storePath : absolute.string()) +
           "\n\n想备份时，点设置里的「导出备份」；\n换新设备时，用「导入备份」把它带回来。";
}

// The newest backup in the documents folder, or "" when there is none.
std::string newestBackup() {
    std::string error;
    const fs::path folder = documentsFolder(error);
    if (folder.empty())
        return {};
    std::error_code unknown;
    fs::path newest;
    fs::file_time_type newestTime;
    // A folder that cannot be opened gives an end iterator, so the loop runs zero times and the
    // result is the empty string.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, unknown)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("purrnal-backup-") || !name.ends_with(".json") ||
            !entry.is_regular_file(unknown))
            continue;
        const fs::file_time_type time = entry.last_write_time(unknown);
        // The first match is taken without a comparison, as newestTime holds no file's time yet.
        // With equal times the file met first stays. The date in the file name plays no part.
        if (newest.empty() || time > newestTime) {
            newest = entry.path();
            newestTime = time;
        }
    }
    return newest.string();
}

// A restore states totals and says the settings are replaced; an ordinary import lists additions
// and says they stay. New cats are reported even at 0, while the other counts are left out when
// zero.
std::string whatChanges(const std::string& file, const ImportSummary& summary) {
    const std::string name = fs::path(file).filename().string();
    if (summary.restored)
        return "从 " + name + " 恢复：\n" + std::to_string(summary.catsAdded) + " 只猫猫、" +
               std::to_string(summary.activitiesAdded) + " 个活动会放进日记，\n设置也换成备份里的。";
    std::string text = "从 " + name + " 导入：\n新增 " + std::to_string(summary.catsAdded) + " 只猫猫";
    if (summary.catsAlreadyThere > 0)
        text += "（" + std::to_string(summary.catsAlreadyThere) + " 只已经在日记里了）";
    if (summary.activitiesAdded > 0)
        text += "\n新增 " + std::to_string(summary.activitiesAdded) + " 个自定义活动";
    if (summary.keysAdded > 0)
        text += "\n补上 " + std::to_string(summary.keysAdded) + " 项设置";
    return text + "\n你现在的设置保持不变。";
}

} // namespace

// Automatic colour is the default. It has to be stored before start() calls
// freshBackgroundChange(), which compares the value with 1. A stored 0 counts as present and is
// kept.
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
    // An empty name leaves the field as it was built. Notify::No is passed because this text comes
    // from the store and is no edit by the user.
    if (!name.empty()) {
        if (Node* field = nameInput.get())
            if (auto* input = field->get<InputField>())
                input->setText(std::string(name), Notify::No);
    }
}

void SetUpdateControl::getVolume() {
    // The stored step is outside input: one out of range shows and plays as the nearest end.
    const int steps = static_cast<int>(audiosRange.size());
    // With eight steps the range is 0 to 7, so a stored 12 becomes 7 and -3 becomes 0, while the
    // store keeps its value. The inner max stops an empty list from giving an upper bound of -1,
    // which std::clamp does not allow.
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
    // Step 7 is the top: 6 goes to 7, and 7 stays. A negative stored value counts as 0 first, so
    // -3 becomes 1.
    if (volume <= 6) {
        store.setInt("volume", std::max(0, volume) + 1);
        getVolume();
    }
}

void SetUpdateControl::MusicNevigate() {
    KeyValueStore& store = service<KeyValueStore>();
    const int volume = store.getInt("volume");
    // A stored value above 7 is brought down to 7 before the step, so 12 becomes 6, one below what
    // was shown. At 0 nothing is stored and the display is just refreshed.
    if (volume > 0)
        store.setInt("volume", std::min(volume, 7) - 1);
    getVolume();
}

void SetUpdateControl::showSwitch(const NodeRef& button, bool on) {
    if (Node* node = button.get())
        if (auto* image = node->get<Image>(); image && buttonSprite.size() >= 2)
            image->picture = buttonSprite[on ? 0 : 1];
}

// Automatic colour hides the button for choosing, closes an open list of choices and, through
// index -1, clears the rings. The background is refreshed last, once the flag and the controls
// match the store.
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

// The "Background" key is not touched, so switching back to a fixed colour marks the one chosen
// earlier.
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

// Rings are compared by position, so an index outside the list, such as -1, switches all of them
// off.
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

// An emptied field is stored as an empty name, which start() treats like no name.
void SetUpdateControl::nameChange() {
    Node* field = nameInput.get();
    auto* input = field ? field->get<InputField>() : nullptr;
    if (input)
        service<KeyValueStore>().setString("PlayerName", input->text());
}

// The card is the fallback for three cases: no opener, an address isOpenableUrl() rejects, or an
// open() that reports failure. Its text is filled in before the card appears.
void SetUpdateControl::gotoMirelo() {
    const std::string address(service<KeyValueStore>().getString(MakersPageKey));
    auto* opener = scene().services().find<UrlOpener>();
    if (opener && isOpenableUrl(address) && opener->open(address))
        return;
    if (Node* label = aboutText.get())
        if (auto* text = label->get<Text>())
            text->setText(aboutLines(service<KeyValueStore>().path()));
    setActive(AboutCanvas, true);
}

void SetUpdateControl::closeAbout() {
    setActive(AboutCanvas, false);
}

void SetUpdateControl::showBackupLine(const std::string& line) {
    if (Node* label = backupText.get())
        if (auto* text = label->get<Text>())
            text->setText(line);
}

void SetUpdateControl::exportBackup() {
    const DateTime now = service<LocalClock>().now();
    std::string error;
    const std::string path = documentsBackupPath(now, error);
    bool written = false;
    if (!path.empty()) {
        std::error_code unknown;
        fs::create_directories(fs::path(path).parent_path(), unknown);
        try {
            // The qualifier is needed: inside the class, plain exportBackup finds the member
            // without parameters, which hides the free function. A StoreError is shown in the same
            // line as an ordinary failure.
            written = purrnal::exportBackup(service<KeyValueStore>(), now, path, error);
        } catch (const StoreError& failure) {
            error = failure.what();
        }
    }
    showBackupLine(written ? "备份好了，保存在：\n" + path : "没能备份：" + error);
}

void SetUpdateControl::importBackup() {
    const std::string file = newestBackup();
    if (file.empty()) {
        showBackupLine("文稿文件夹里还没有备份（purrnal-backup-日期.json）");
        return;
    }
    std::string error;
    std::optional<BackupFile> backup = readBackupFile(file, error);
    std::optional<ImportSummary> summary;
    try {
        // `summary` stays empty when the file cannot be read, when the preview refuses it or when
        // the store throws; all three meet in the one check below, with the reason in `error`.
        if (backup)
            summary = previewImport(service<KeyValueStore>(), service<LocaleTexts>(), *backup,
                                    service<LocalClock>().now(), error);
    } catch (const StoreError& failure) {
        error = failure.what();
    }
    if (!summary) {
        showBackupLine("这个备份不能导入：" + error);
        return;
    }
    if (summary->nothing()) {
        showBackupLine(fs::path(file).filename().string() + " 里的猫猫都已经在日记里了");
        return;
    }
    // Remembered once the preview has found something to change, so the confirmation imports the
    // file its text describes.
    pendingImport = file;
    if (Node* label = importConfirmText.get())
        if (auto* text = label->get<Text>())
            text->setText(whatChanges(file, *summary));
    setActive(ImportConfirmCanvas, true);
}

void SetUpdateControl::importBackupConfirm() {
    setActive(ImportConfirmCanvas, false);
    std::string error;
    // The file is read again: what is imported is what the file holds now, checked whole once more.
    std::optional<BackupFile> backup = readBackupFile(pendingImport, error);
    std::optional<ImportSummary> summary;
    try {
        if (backup)
            summary = purrnal::importBackup(service<KeyValueStore>(), service<LocaleTexts>(), *backup,
                                            service<LocalClock>().now(), error);
    } catch (const StoreError& failure) {
        error = failure.what();
    }
    // Cleared whether or not the import worked, so the finished request leaves no file behind for
    // a later confirmation.
    pendingImport.clear();
    if (!summary) {
        showBackupLine("没能导入，日记保持原样：" + error);
        return;
    }
    // Every screen reads the journal when it starts: the diary opens again with the imported cats.
    if (Runtime* runtime = scene().runtime())
        runtime->loadScene(scene().name());
}

void SetUpdateControl::closeImportConfirm() {
    pendingImport.clear();
    setActive(ImportConfirmCanvas, false);
}

} // namespace purrnal
