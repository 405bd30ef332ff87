/*
 * Runs the program's export, import and check commands on store files and compares the documents
 * and stores they leave behind. Before each test, useTheDiary plays a journal of four cats and six
 * activities into diary.db through the user interface, and SetUp exports it to backup.json.
 * Importing into an empty store restores everything, while importing into a journal in use merges.
 * Refused input is judged by exit status, a single line of output and unchanged store bytes.
 */
#include "journal/CatJournal.h"
#include "mainscreen/CatButtonControl.h"
#include "mainscreen/MainControl.h"
#include "platform/store/KeyValueStore.h"
#include "support/Harness.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace purrnal;

namespace {

using json = nlohmann::json;

// The quotes and the line break need escaping in JSON and quoting in CSV, so a writer that forgets
// either fails the comparisons below.
constexpr const char* Story = "和朋友去看海，她说：\"明天见\"\n晚上下雨了";
// Fixes the clock of the commands. The document carries its time of export, so under a running
// clock two exports could not be compared byte for byte. The inner quotes keep date and time one
// shell word.
constexpr const char* Later = "--now '2024-09-20 12:00:00'";

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty text.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Good only for comparing within one run, since std::hash need not give the same value in the
// next.
size_t hashOf(const std::string& path) {
    return std::hash<std::string>{}(slurp(path));
}

// Makes the path one shell word even with spaces in it; the path itself must hold no single quote.
std::string quotedPath(const std::string& path) {
    return "'" + path + "'";
}

// A journal made the way people make one: a festival cat, a happy and a sad entry, the sad cat comforted
// and its level changed, an activity cat the next day, a deleted record and a custom activity.
void useTheDiary(const std::string& store) {
    HarnessOptions options;
    options.storePath = store;
    options.now = {2024, 9, 17, 10, 0}; // the Mid-Autumn festival
    // Goes out of scope at the end of this function, before SetUp runs the program on the same
    // file.
    Harness h(options);
    h.store().setInt("Teach", 1);
    h.tap("@openEmotionPanel");
    h.frames(1);
    h.type("inpuEmotion", "开心");
    h.type("inputStory", Story);
    h.tap("getCatPrepare");
    h.tap("getCatConfirm");
    // A minute between entries sets their records apart in time; the merge test relies on time
    // order.
    h.wait(60);
    h.tap("@openEmotionPanel");
    h.frames(1);
    h.type("inpuEmotion", "开心");
    h.tap("getCatPrepare");
    h.tap("getCatConfirm");
    h.wait(60);
    h.tap("@openEmotionPanel");
    h.frames(1);
    h.tap("@ChangePositiveOrNevigite");
    h.type("inpuEmotion", "难过");
    h.tap("getCatPrepare");
    h.tap("getCatConfirm");
    h.wait(3);
    // The sad cat's panel, whichever place on the screen it landed in.
    Node& buttons = h.node("ButtonCanvas");
    // A child may have no CatButtonControl, so the pointer is tested before its type is read. Only
    // one sad cat has been entered, so one panel at most is opened.
    for (size_t i = 0; i < buttons.childCount(); ++i) {
        if (auto* cat = buttons.childAt(i).get<CatButtonControl>(); cat && cat->type == "NagetiveCat")
            h.node("Canvas").get<MainControl>()->CatClikc(buttons.childAt(i));
    }
    h.frames(1);
    // The comma is the plain ASCII one, which is also the CSV separator, so the comfort log must
    // be quoted to stay one field.
    h.type("anweiInput", "别难过, 会好的");
    h.tap("AnweiPost");
    // This level comes back as AllCatChangeLevel3 in the merge test.
    h.slide("AnweiButton0", 4);
    h.tap("@closeCatPanel");

    // The clock is set before the restart, so the scene starts on the new day.
    h.setNow({2024, 9, 18, 21, 30});
    h.restart();
    // An activity run out and rated, then an activity of the user's own.
    h.tap("@openActivityPanel");
    h.frames(1);
    h.tap("CatItemCanvas/#0");
    h.tap("@StartCountTime");
    // Just over five minutes pass while the driver is paused, so the activity has to be found
    // finished on the first frame after resuming; the stars are tapped right after it.
    h.driver().pause();
    h.wait(5 * 60 + 1);
    h.driver().resume();
    h.frames(1);
    // Read back later as the cat's intensity and as the activity's stars.
    h.tap("star4");
    h.tap("@StarConfirm");
    h.tap("@openActivityPanel");
    h.frames(1);
    h.tap("@openNewActivityDialog");
    h.type("AddCustomCat/CatBackground/Name/InputField", "给猫猫写信");
    h.tap("@newCustomCat");
    MainControl& main = *h.node("Canvas").get<MainControl>();
    // Removal marks the record and leaves it in the list: the export still has four cats, number 1
    // is flagged as deleted, and the later indices do not move.
    main.journal().remove(1);
    KeyValueStore& s = h.store();
    // Stands for the settings and drafts that a restore brings along and a merge leaves out.
    s.setString("DraftEmotionStory", "还没写完");
}

class Backup : public ::testing::Test {
protected:
    // Declared first because the two paths below are built from it, and members are initialised in
    // order of declaration.
    TempFolder dir{"backup"};
    std::string diary = dir.file("diary.db");
    std::string backup = dir.file("backup.json");

    void SetUp() override {
        useTheDiary(diary);
        ProgramRun run =
            runProgram("--export " + quotedPath(backup) + " --store " + quotedPath(diary) + " " + Later);
        // A fatal failure in SetUp keeps the test body from running on a backup that was not
        // written.
        ASSERT_EQ(run.status, 0) << run.output;
    }

    // Leaves the status to the caller, since the tests of bad files expect a failure.
    static ProgramRun import(const std::string& file, const std::string& store,
                             const std::string& more = "") {
        return runProgram("--import " + quotedPath(file) + " --store " + quotedPath(store) + " " + Later +
                          " " + more);
    }
    // Uses EXPECT because the ASSERT macros work only in functions that return nothing.
    static std::string exported(const std::string& store, const std::string& file) {
        ProgramRun run =
            runProgram("--export " + quotedPath(file) + " --store " + quotedPath(store) + " " + Later);
        EXPECT_EQ(run.status, 0) << run.output;
        return slurp(file);
    }
    static void expectSound(const std::string& store) {
        ProgramRun check = runProgram("--check-store --store " + quotedPath(store));
        EXPECT_EQ(check.status, 0) << check.output;
    }
};

} // namespace

TEST_F(Backup, TheDocumentHoldsEveryKeyAndReadableRecords) {
    const json document = json::parse(slurp(backup));
    EXPECT_EQ(document["format"], "purrnal-backup");
    EXPECT_EQ(document["version"], 1);
    EXPECT_EQ(document["exported"], "2024-09-20 12:00:00");
    const json& keys = document["keys"];
    // A deleted cat still counts here, so the number is four and not three.
    EXPECT_EQ(keys["AllCatNumber"], 4) << "integers stay numbers";
    EXPECT_EQ(keys["AllCatThink0"], Story) << "texts stay texts, quotes and line breaks included";
    EXPECT_EQ(keys["DraftEmotionStory"], "还没写完") << "every key travels, drafts too";
    EXPECT_TRUE(keys.contains("2024-9-17namess"));

    const json& cats = document["cats"];
    // Stops on a wrong count, because operator[] on a const json array does no range check.
    ASSERT_EQ(cats.size(), 4u);
    EXPECT_EQ(cats[0]["type"], "FestivalPosiCat");
    EXPECT_EQ(cats[0]["story"], Story);
    EXPECT_EQ(cats[1]["deleted"], true);
    EXPECT_EQ(cats[2]["kind"], "negative");
    EXPECT_EQ(cats[2]["comforted"], true);
    EXPECT_NE(cats[2]["comfortLog"].get<std::string>().find("别难过, 会好的"), std::string::npos);
    EXPECT_EQ(cats[3]["type"], "HappyCat");
    EXPECT_EQ(cats[3]["intensity"], 4) << "four stars";
    for (const char* field : {"index", "name", "nickname", "picture", "time"})
        EXPECT_TRUE(cats[3].contains(field)) << field;
    const json& activities = document["activities"];
    ASSERT_EQ(activities.size(), 6u) << "the five handed out and the user's own";
    // The user's own activity was added last but stands first; those handed out follow from index
    // 1.
    EXPECT_EQ(activities[0]["name"], "给猫猫写信");
    EXPECT_EQ(activities[0]["custom"], true);
    EXPECT_EQ(activities[1]["name"], "晒晒太阳");
    EXPECT_EQ(activities[1]["finished"], true);
    EXPECT_EQ(activities[1]["stars"], 4);
}

TEST_F(Backup, ExportImportExportIsTheSameDocumentAndASecondImportAddsNothing) {
    // No such store exists yet, so this import is a full restore, and the same command run again
    // finds every record already there.
    const std::string copy = dir.file("copy.db");
    ProgramRun run = import(backup, copy);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("restore 4 cat(s) and 6 activities"), std::string::npos) << run.output;
    expectSound(copy);
    const std::string again = exported(copy, dir.file("again.json"));
    // Equal bytes mean that the restore neither lost, changed nor reordered a key or record.
    EXPECT_EQ(again, slurp(backup));

    run = import(backup, copy);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("add nothing"), std::string::npos) << run.output;
    expectSound(copy);
    EXPECT_EQ(exported(copy, dir.file("third.json")), again);
}

TEST_F(Backup, IntoAJournalOfItsOwnTheNewCatsAreAppendedAndTheSettingsKept) {
    const std::string other = dir.file("other.db");
    {
        HarnessOptions options;
        options.storePath = other;
        // Later than every cat in the backup. By time alone this record would go last, so finding
        // it at index 0 afterwards shows that own records keep their place.
        options.now = {2024, 9, 19, 8, 0};
        Harness h(options);
        h.store().setInt("Teach", 1);
        ASSERT_TRUE(
            h.node("Canvas").get<MainControl>()->SaveNewCat("平静喵", "平静", 3, "PositiveCat", 5, ""));
        // Differs from the 4 in the backup, so a merge that took over settings would show.
        h.store().setInt("volume", 2);
        // This activity is in the backup too and must not be added twice, which is why the dry run
        // speaks of a single custom activity.
        h.store().setString("HappyCat0", "晒晒太阳");
        h.store().setInt("HappyCatNumber", 1);
    }
    ProgramRun dry = import(backup, other, "--dry-run");
    ASSERT_EQ(dry.status, 0) << dry.output;
    EXPECT_NE(dry.output.find("add 4 cat(s) (0 already there), 1 custom activities"), std::string::npos)
        << dry.output;
    const std::string before = slurp(other);

    ProgramRun run = import(backup, other);
    ASSERT_EQ(run.status, 0) << run.output;
    expectSound(other);
    std::string error;
    {
        // Opened read-only for the checks, and closed at the end of the block before the next
        // command uses the file.
        auto store = KeyValueStore::open(other, error, KeyValueStore::Access::ReadOnly);
        ASSERT_TRUE(store) << error;
        // One own record and four imported ones, so backup record n lands at n + 1: the deleted 1
        // at 2, the comforted 2 at 3, the activity cat 3 at 4. Flags and levels must move along
        // with their record.
        EXPECT_EQ(store->getInt("AllCatNumber"), 5);
        EXPECT_EQ(store->getString("AllCatName0"), "平静喵") << "the store's own record stays first";
        EXPECT_EQ(store->getString("AllCatType1"), "FestivalPosiCat") << "the others follow in time order";
        EXPECT_EQ(store->getString("AllCatType4"), "HappyCat");
        EXPECT_EQ(store->getInt("AllCatDelete2"), 1);
        EXPECT_EQ(store->getInt("DlelteCatNumber"), 1);
        EXPECT_EQ(store->getInt("CatAnwei3"), 1);
        EXPECT_EQ(store->getInt("AllCatChangeLevel3"), 4);
        // The festival, happy and sad entries of that day; the deleted one still counts.
        EXPECT_EQ(store->getInt("2024-9-17number"), 3);
        EXPECT_EQ(store->getInt("volume"), 2) << "the store's settings are kept";
        EXPECT_EQ(store->getString("HappyCat1"), "给猫猫写信") << "the custom activity joins the list";
        EXPECT_EQ(store->getInt("HappyCatNumber"), 2);
        EXPECT_FALSE(store->hasKey("DraftEmotionStory")) << "drafts stay the store's own";
        // At noon on the 20th only the comforted cat (level 4 from the 17th) and the store's own are alive.
        EXPECT_EQ(store->getInt("NowCatNumber"), 3);
    }
    EXPECT_NE(slurp(other), before);
    const std::string merged = exported(other, dir.file("merged.json"));
    run = import(backup, other);
    EXPECT_NE(run.output.find("add nothing"), std::string::npos) << run.output;
    EXPECT_EQ(exported(other, dir.file("merged2.json")), merged);
}

TEST_F(Backup, ABadFileIsRefusedInOneLineAndTheStoreKeepsItsBytes) {
    const std::string good = slurp(backup);
    // Changes the first match in a copy of the good document. If the text is not there, the EXPECT
    // names it and replace then throws, so a case cannot quietly test an unchanged document.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
        const char* says;
        // Only a restore takes the backup's counters; a merge keeps the store's own.
        bool restoreOnly = false;
    };
    // Apart from the first two, each case spoils one thing in a good document. Records 0 to 3
    // exist, so a count of 6 first misses record 4; 50 pictures end at number 49; 4294967296 is 2
    // to the power of 32 and would become 0 if cut to 32 bits. The text for a number slips in a
    // new value and hands the old one to the key "Unused", which keeps the JSON whole.
    const Case cases[] = {
        {"not JSON", "this is not json", "$: not a whole JSON document"},
        {"another format", R"({"format": "mood-export", "version": 1, "keys": {}})",
         "$.format: not a Purrnal"},
        {"a newer version", replaced("\"version\": 1", "\"version\": 2"), "$.version: version 2 is newer"},
        {"cut short", good.substr(0, good.size() / 2), "$: not a whole JSON document"},
        {"a fraction", replaced("\"AllCatNickLevel3\": 4", "\"AllCatNickLevel3\": 4.5"),
         "$.keys.AllCatNickLevel3"},
        {"a list", replaced("\"volume\": 4", "\"volume\": [4]"), "$.keys.volume"},
        {"a number too big", replaced("\"volume\": 4", "\"volume\": 4294967296"), "$.keys.volume"},
        {"a text for a number", replaced("\"AllCatSprite2\": ", "\"AllCatSprite2\": \"x\", \"Unused\": "),
         "$.keys.AllCatSprite2"},
        {"a count past its records", replaced("\"AllCatNumber\": 4", "\"AllCatNumber\": 6"),
         "$.keys.AllCatNumber: 6 records, but record 4 has no AllCatName4"},
        {"a picture outside its set", replaced("\"AllCatSprite3\": 0", "\"AllCatSprite3\": 50"),
         "$.keys.AllCatSprite3: picture 50 is outside the 50 pictures of HappyCat"},
        {"a time that does not read",
         replaced("\"AllCatTime2\": \"2024-09-17", "\"AllCatTime2\": \"2024-13-17"), "$.keys.AllCatTime2"},
        {"counters that disagree with the records", replaced("\"SaveHappyCat\": 3", "\"SaveHappyCat\": 1"),
         "would break the journal", true},
    };
    // Holds a setting but no cats, so an import into it is a restore, whereas the diary takes the
    // merge path. The cases run against both, except those marked restoreOnly.
    const std::string fresh = dir.file("fresh.db");
    {
        std::string error;
        auto store = KeyValueStore::open(fresh, error);
        ASSERT_TRUE(store) << error;
        store->setInt("volume", 3);
    }
    for (const std::string& store : {diary, fresh}) {
        const size_t bytes = hashOf(store);
        for (const Case& c : cases) {
            if (c.restoreOnly && store == diary)
                continue;
            const std::string file = dir.file("bad.json");
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the program reads it; trunc clears the case before.
            std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
            ProgramRun run = import(file, store);
            EXPECT_EQ(run.status, 1) << c.what;
            EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << ": " << run.output;
            EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1)
                << c.what << ": " << run.output;
            EXPECT_EQ(hashOf(store), bytes) << c.what << " changed " << store;
        }
    }

    const std::string huge = dir.file("huge.json");
    // The comma creates the file first and then passes its path on. 100u << 20 is 104857600 bytes,
    // that is 100 MB, reached without writing any data.
    std::filesystem::resize_file((std::ofstream(huge), huge), 100u << 20);
    const size_t bytes = hashOf(diary);
    ProgramRun run = import(huge, diary);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("is 100 MB, more than a backup can be"), std::string::npos) << run.output;
    EXPECT_EQ(hashOf(diary), bytes);
}

TEST_F(Backup, TheCsvReadsBackInASpreadsheetReader) {
    const std::string csv = dir.file("cats.csv");
    ProgramRun run = runProgram("--export-csv " + quotedPath(csv) + " --store " + quotedPath(diary));
    ASSERT_EQ(run.status, 0) << run.output;
    // rfind from position 0 can match only at the start, so this is a test of the first bytes.
    EXPECT_EQ(slurp(csv).rfind("\xEF\xBB\xBFindex,name,", 0), 0u) << "a byte-order mark, then the header";
    // Reading as utf-8-sig drops the byte-order mark, which would otherwise stick to the first
    // column's name, and newline='' leaves line breaks inside quoted fields to the csv module.
    const std::string script = dir.file("read.py");
    std::ofstream(script) << "import csv, json, sys\n"
                             "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                             "    rows = list(csv.DictReader(f))\n"
                             "print(json.dumps(rows, ensure_ascii=False))\n";
    run = runCommand("python3 " + quotedPath(script) + " " + quotedPath(csv));
    ASSERT_EQ(run.status, 0) << run.output;
    const json rows = json::parse(run.output);
    const json document = json::parse(slurp(backup));
    ASSERT_EQ(rows.size(), document["cats"].size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& cat = document["cats"][i];
        // DictReader gives every field as text, so these columns compare directly. The picture
        // number and the deleted flag are numbers and booleans in the document and are turned into
        // text first: true becomes "1".
        for (const char* column : {"name", "nickname", "type", "kind", "time", "story", "comfortLog"})
            EXPECT_EQ(rows[i][column], cat[column]) << i << " " << column;
        EXPECT_EQ(rows[i]["picture"], std::to_string(cat["picture"].get<int>()));
        EXPECT_EQ(rows[i]["deleted"], cat["deleted"].get<bool>() ? "1" : "0");
    }
}

TEST_F(Backup, AFolderThatCannotBeWrittenIsOneLineAndNoFile) {
    for (const char* flag : {"--export", "--export-csv"}) {
        ProgramRun run =
            runProgram(std::string(flag) + " /nonexistent/folder/out --store " + quotedPath(diary));
        EXPECT_EQ(run.status, 1) << flag;
        // The whole output is compared, so nothing else may be printed, and both flags must name
        // the folder rather than the file.
        EXPECT_EQ(run.output, "purrnal: cannot write in /nonexistent/folder: No such file or directory\n");
    }
    ProgramRun run = runProgram("--dry-run --store " + quotedPath(diary));
    // Status 2 sets a wrong command apart from status 1, which the tests above expect when the
    // work itself fails.
    EXPECT_EQ(run.status, 2) << "a dry run of nothing is a mistake in the command";
}
