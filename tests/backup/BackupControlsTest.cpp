/*
 * Drives backup and import through taps on the settings page: export writes a dated JSON file into
 * the documents folder, and import finds it there, asks if anything would change, and writes after
 * the confirmation. The fixture points XDG_DOCUMENTS_DIR at a temporary folder shared by every
 * Harness of a test, so one diary can import what another exported.
 */
#include "journal/JournalCheck.h"
#include "mainscreen/MainControl.h"
#include "platform/store/KeyValueStore.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace purrnal;

namespace {

class BackupControls : public testing::Test {
protected:
    // As a member it exists before the constructor body puts its path into the environment, and it
    // outlives the destructor body that takes the variable out again.
    TempFolder documents{"documents"};

    BackupControls() { ::setenv("XDG_DOCUMENTS_DIR", documents.path().c_str(), 1); }
    ~BackupControls() override { ::unsetenv("XDG_DOCUMENTS_DIR"); }

    static void openSettings(Harness& h) {
        // Set before the restart, so that the scene starts with it.
        h.store().setInt("Teach", 1);
        h.restart();
        h.drag({900, 960}, {100, 960});
        h.wait(0.3);
        h.tap("@openSettingsTab");
    }
    static void save(Harness& h, const char* name, const char* type, int sprite) {
        ASSERT_TRUE(MainControl::of(h.runtime().scene())->SaveNewCat(name, "开心", 3, type, sprite, ""));
    }
};

} // namespace

TEST_F(BackupControls, ExportSaysWhereAndAnImportOfItIntoTheSameDiaryChangesNothing) {
    Harness h;
    save(h, "开心喵", "PositiveCat", 2);
    openSettings(h);
    h.tap("@exportBackup");
    const std::string expected = (documents.path() / "purrnal-backup-2024-09-17.json").string();
    EXPECT_TRUE(std::filesystem::exists(expected));
    EXPECT_EQ(h.text("backupText"), "备份好了，保存在：\n" + expected);
    h.tap("@importBackup");
    EXPECT_FALSE(h.node("ImportConfirmCanvas").activeSelf());
    EXPECT_EQ(h.text("backupText"), "purrnal-backup-2024-09-17.json 里的猫猫都已经在日记里了");
}

TEST_F(BackupControls, ImportAsksWhatWillChangeAndOnlyTheConfirmationWrites) {
    {
        Harness old;
        save(old, "开心喵", "PositiveCat", 2);
        save(old, "难过喵", "NagetiveCat", 4);
        openSettings(old);
        old.tap("@exportBackup");
    }
    HarnessOptions options;
    // One day after the export, so the import has to find a file whose name does not carry today's
    // date.
    options.now = {2024, 9, 18, 9, 0};
    Harness h(options);
    save(h, "平静喵", "PositiveCat", 5);
    openSettings(h);
    h.tap("@importBackup");
    ASSERT_TRUE(h.node("ImportConfirmCanvas").activeSelf());
    EXPECT_NE(h.text("importConfirmText").find("新增 2 只猫猫\n你现在的设置保持不变"), std::string::npos)
        << h.text("importConfirmText");
    h.tap("@closeImportConfirm");
    EXPECT_EQ(h.store().getInt("AllCatNumber"), 1) << "asking changes nothing";

    h.tap("@importBackup");
    h.tap("@importBackupConfirm");
    h.frames(2);
    // One cat of its own and two imported.
    EXPECT_EQ(h.store().getInt("AllCatNumber"), 3);
    EXPECT_TRUE(checkJournal(h.store()).empty());
    EXPECT_EQ(h.node("ButtonCanvas").childCount(), 3u) << "the diary opens again with the imported cats";
}
