/*
 * Tests the command line in two ways: by running the built program and judging its exit status and
 * output, and by calling parseCommandLine and commandLineHelp directly. Status 0 means success, 2
 * stands for bad values, unknown names or a missing store, and 1 for work that fails once begun,
 * such as a script step or a store check. Runs that need no lasting data use a store in memory;
 * the others keep their files in a TempFolder.
 */
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/SceneRegistry.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/SceneCatalog.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace purrnal;

TEST(Program, HelpListsEveryOption) {
    ProgramRun run = runProgram("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* option :
         {"--store", "--scene", "--size", "--now", "--headless", "--script", "--dump", "--dump-store",
          "--screenshot", "--check-store", "--repair-store", "--art-sheet", "--frames", "--export",
          "--import", "--dry-run", "--export-csv", "--picture-cache"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
    // The expected list comes from the same registration function, so a new scene needs no change
    // here. The line break at the end of the searched text makes sure nothing follows the last
    // name.
    SceneRegistry registry;
    registerScenes(registry);
    std::string scenes;
    for (const std::string& name : registry.names())
        scenes += (scenes.empty() ? "" : ", ") + name;
    EXPECT_NE(run.output.find("open another scene: " + scenes + "\n"), std::string::npos)
        << "--scene lists the scenes there are, and no other";
}

TEST(Program, HeadlessRunDumpsTheSceneAsJson) {
    ProgramRun run = runProgram("--headless --store :memory: --frames 3 --dump -");
    EXPECT_EQ(run.status, 0) << run.output;
    // Looks at position 0 only, so any message printed ahead of the JSON would fail the test; a
    // reader of the output could not parse it then.
    EXPECT_EQ(run.output.rfind("{\"scene\":\"Diary\",\"roots\":[", 0), 0u) << run.output;
}

TEST(Program, BadValuesGiveOneLineReasons) {
    struct Case {
        const char* arguments;
        int status;
        const char* says;
    };
    // Bad values give status 2 before anything runs. The script that cannot be read gives 1, since
    // its option is well formed and only opening the file fails.
    const Case cases[] = {
        {"--size 1080by1920", 2, "--size wants WIDTHxHEIGHT"},
        {"--size 0x0", 2, "--size wants WIDTHxHEIGHT"},
        {"--now 'next tuesday' --headless", 2, "--now wants a local date-time"},
        {"--frames -3", 2, "--frames wants a whole number"},
        {"--bogus", 2, "unknown option \"--bogus\""},
        {"--dpi -3 --headless", 2, "--dpi wants the screen's dots per inch"},
        {"--dpi many --headless", 2, "--dpi wants the screen's dots per inch"},
        {"--scene Nowhere --headless", 2, "there is no scene \"Nowhere\""},
        {"--headless --store :memory: --script /nonexistent/steps.txt", 1, "cannot read the script"},
    };
    for (const Case& c : cases) {
        ProgramRun run = runProgram(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << ": " << run.output;
        // The first line break must also be the last character, which rules out a second line such
        // as a usage text.
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
    }
}

TEST(Program, AFailedScriptStepNamesItsLine) {
    TempFolder dir;
    const std::string path = dir.file("script.txt");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the program reads it. The failing tap is on the second line, and the message counts
    // lines from 1.
    std::ofstream(path) << "frames 2\ntap NoSuchControl\n";
    ProgramRun run = runProgram("--headless --store :memory: --script '" + path + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("line 2: no control named \"NoSuchControl\""), std::string::npos) << run.output;

    // A number the step cannot honour is a bad value: nothing runs, status 2.
    std::ofstream(path) << "frames 2\nwait 1e9\n";
    ProgramRun bad = runProgram("--headless --store :memory: --script '" + path + "'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("line 2: wait takes numbers from 0 to 86400"), std::string::npos) << bad.output;
}

TEST(CommandLine, ReadsSizesAndRejectsMissingValues) {
    EXPECT_EQ(parseScreenSize("1170x2532"), (Vec2{1170, 2532}));
    // Both numbers are required; a missing height gives no size instead of a height of 0.
    EXPECT_EQ(parseScreenSize("1170x"), std::nullopt);
    std::string error;
    // A failed parse returns an empty result and puts the reason in error. A later successful
    // parse is judged by its result, not by error being empty.
    EXPECT_FALSE(parseCommandLine({"--store"}, error));
    EXPECT_EQ(error, "option --store needs a value");
    auto line = parseCommandLine({"--headless", "--size", "1536x2048", "--dump", "-"}, error);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->size, (Vec2{1536, 2048}));
    EXPECT_EQ(line->dump, "-");
}

TEST(CommandLine, TheProgramAddsItsOwnOptions) {
    // The second field names the value an option takes, and an empty one means it takes none. So
    // --tool stands alone, while --export without a value is refused.
    const std::vector<ProgramOption> own = {{"--tool", "", "a tool"}, {"--export", "FILE", "writes FILE"}};
    std::string error;
    auto line = parseCommandLine({"--tool", "--export", "out.json", "--headless"}, error, own);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->has("--tool"));
    ASSERT_NE(line->value("--export"), nullptr);
    EXPECT_EQ(*line->value("--export"), "out.json");
    // An option that was not given yields a null pointer, so callers must test the pointer before
    // reading the text.
    EXPECT_EQ(line->value("--other"), nullptr);
    EXPECT_FALSE(parseCommandLine({"--export"}, error, own));
    EXPECT_EQ(error, "option --export needs a value");
    EXPECT_FALSE(parseCommandLine({"--tool"}, error)) << "unknown to a program that did not add it";

    std::string help = commandLineHelp(own, {"One", "Two"});
    EXPECT_NE(help.find("  --export FILE         writes FILE\n"), std::string::npos) << help;
    EXPECT_NE(help.find("open another scene: One, Two\n"), std::string::npos) << help;
}

TEST(CommandLine, AnEchoedArgumentIsCut) {
    std::string error;
    // The argument is over a million characters long. The message must stay below 200 and still
    // show the beginning, so that the user can tell which option was meant.
    EXPECT_FALSE(parseCommandLine({"--" + std::string(1 << 20, 'x')}, error));
    EXPECT_LT(error.size(), 200u) << "a megabyte argument is not echoed whole";
    EXPECT_EQ(error.rfind("unknown option \"--xxx", 0), 0u) << error;
}

TEST(Program, CheckAndRepairWorkOnAStoreThatExistsAndTheRepairKeepsACopy) {
    TempFolder dir;
    const std::string store = dir.file("diary/store.db");
    // Neither option may create a store as a side effect: a mistyped path must give an error and
    // leave not even the parent folder behind.
    for (const char* option : {"--check-store", "--repair-store"}) {
        ProgramRun missing = runProgram(std::string(option) + " --store '" + store + "'");
        EXPECT_EQ(missing.status, 2) << option;
        EXPECT_EQ(missing.output, "purrnal: there is no store at " + store + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir.file("diary"))) << option << " created a folder";
    }

    // An ordinary run creates the folder and the store. The steps below depend on it, hence
    // ASSERT.
    ASSERT_EQ(runProgram("--headless --store '" + store + "' --frames 1").status, 0);
    ProgramRun fresh = runProgram("--check-store --store '" + store + "'");
    EXPECT_EQ(fresh.status, 0) << fresh.output;
    {
        // The block ends the life of kv before the program is started on the same file, so the
        // store is not held open by two processes.
        std::string error;
        auto kv = KeyValueStore::open(store, error);
        ASSERT_TRUE(kv) << error;
        // Two separate faults: a number kept as text, and a count at the largest 32-bit value
        // although there are no records. The check must report both and not stop at the first.
        kv->setString("NowCatNumber", "7");
        kv->setInt("AllCatNumber", 2147483647);
    }
    ProgramRun broken = runProgram("--check-store --store '" + store + "'");
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.output.find("AllCatNumber is 2147483647 but the records stop at 0"), std::string::npos)
        << broken.output;
    EXPECT_NE(broken.output.find("NowCatNumber holds \"7\""), std::string::npos) << broken.output;

    ProgramRun repair = runProgram("--repair-store --store '" + store + "'");
    EXPECT_EQ(repair.status, 0) << repair.output;
    EXPECT_NE(repair.output.find("AllCatNumber: 2147483647 → 0\n"), std::string::npos) << repair.output;
    // The repair must leave one copy beside the store. They are counted before the second repair
    // runs, so the number belongs to the first alone.
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("diary")))
        copies += entry.path().string().ends_with(".bak");
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(runProgram("--check-store --store '" + store + "'").status, 0);
    // Repairing a mended store finds nothing to do, so running it twice does no harm.
    ProgramRun again = runProgram("--repair-store --store '" + store + "'");
    EXPECT_NE(again.output.find("nothing to mend"), std::string::npos) << again.output;

    // This file exists, so the answer is status 1 with a reason, not the status 2 of a missing
    // store.
    const std::string text = dir.file("notes.txt");
    { std::ofstream(text) << "not a store"; }
    ProgramRun notStore = runProgram("--check-store --store '" + text + "'");
    EXPECT_EQ(notStore.status, 1);
    EXPECT_NE(notStore.output.find("is not a SQLite database"), std::string::npos) << notStore.output;
}

TEST(Program, TheClockStopsAtTheLastMomentAStoreCanHold) {
    TempFolder dir;
    const std::string script = dir.file("steps.txt");
    const std::string dump = dir.file("store.json");
    {
        // The clock starts two seconds before the end of the year 9999, and waiting 5 would carry
        // it into a year with five digits. The cat is caught after that wait, so its stored time
        // shows where the clock stopped: 23:59:59.
        std::ofstream(script) << "tap openEmotionPanel\ntype inpuEmotion 开心\nwait 5\ntap getCatPrepare\n"
                                 "tap getCatConfirm\n";
    }
    ProgramRun run = runProgram("--headless --store :memory: --now '9999-12-31 23:59:58' --script '" +
                                script + "' --dump-store '" + dump + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    std::ifstream in(dump);
    const std::string json((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(json.find("\"AllCatTime0\":\"9999-12-31 23:59:59\""), std::string::npos) << json;
}

// A headless run keeps no pictures of its own accord (not even in the XDG cache folder); given a folder, it
// fills it, and the next start reads the pictures from there and draws the very same screen.
TEST(Program, AHeadlessRunKeepsItsPicturesOnlyWhereItIsTold) {
    TempFolder dir;
    const std::string cache = dir.file("pictures"), xdg = dir.file("xdg");
    // Points the XDG cache at a folder that does not exist yet. If the program wrote there
    // unasked, the folder would appear, and the check after the first run would see it.
    auto shoot = [&](const std::string& options, const std::string& shot) {
        ProgramRun run = runCommand("XDG_CACHE_HOME='" + xdg + "' '" + PURRNAL_BINARY +
                                    "' --headless --store :memory: --frames 2 --screenshot '" +
                                    dir.file(shot) + "' " + options);
        EXPECT_EQ(run.status, 0) << run.output;
    };
    // With an error_code, a missing folder gives an empty listing and counts as 0 instead of
    // throwing.
    auto pictureFiles = [&] {
        std::error_code missing;
        return std::distance(std::filesystem::directory_iterator(cache, missing), {});
    };
    shoot("", "plain.png");
    EXPECT_FALSE(std::filesystem::exists(xdg));
    shoot("--picture-cache '" + cache + "'", "drawn.png");
    long drawn = pictureFiles();
    EXPECT_GT(drawn, 0);
    auto bytesOf = [&](const std::string& name) {
        std::ifstream in(dir.file(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    // Noted before the second run with the same folder. An unchanged time and an unchanged number
    // of files show together that the pictures were read and not drawn and saved again.
    auto modified = std::filesystem::last_write_time(std::filesystem::directory_iterator(cache)->path());
    shoot("--picture-cache '" + cache + "'", "read.png");
    EXPECT_EQ(pictureFiles(), drawn);
    EXPECT_EQ(std::filesystem::last_write_time(std::filesystem::directory_iterator(cache)->path()), modified)
        << "read, not written again";
    // Compared byte for byte: pictures read from the folder, pictures just drawn into it, and a
    // run without a folder must give the same screenshot, so the cache cannot alter what is seen.
    EXPECT_EQ(bytesOf("read.png"), bytesOf("drawn.png"));
    EXPECT_EQ(bytesOf("read.png"), bytesOf("plain.png"));
}
