#include "platform/runtime/CommandLine.h"
#include "platform/store/KeyValueStore.h"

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

namespace {

struct ProgramRun {
    int status;
    std::string output;
};

// Runs the program with a shell-quoted argument string; the output joins stdout and stderr.
ProgramRun runProgram(const std::string& arguments) {
    std::string command = std::string("'") + PURRNAL_BINARY + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

} // namespace

TEST(Program, HelpListsEveryOption) {
    ProgramRun run = runProgram("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* option :
         {"--store", "--scene", "--size", "--now", "--headless", "--script", "--dump", "--dump-store",
          "--screenshot", "--check-store", "--repair-store", "--art-sheet", "--frames"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

TEST(Program, HeadlessRunDumpsTheSceneAsJson) {
    ProgramRun run = runProgram("--headless --store :memory: --frames 3 --dump -");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.rfind("{\"scene\":\"Diary\",\"roots\":[", 0), 0u) << run.output;
}

TEST(Program, BadValuesGiveOneLineReasons) {
    struct Case {
        const char* arguments;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"--size 1080by1920", 2, "--size wants WIDTHxHEIGHT"},
        {"--size 0x0", 2, "--size wants WIDTHxHEIGHT"},
        {"--now 'next tuesday' --headless", 2, "--now wants a local date-time"},
        {"--frames -3", 2, "--frames wants a whole number"},
        {"--bogus", 2, "unknown option \"--bogus\""},
        {"--scene Nowhere --headless", 2, "there is no scene \"Nowhere\""},
        {"--headless --store :memory: --script /nonexistent/steps.txt", 1, "cannot read the script"},
    };
    for (const Case& c : cases) {
        ProgramRun run = runProgram(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << ": " << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
    }
}

TEST(Program, AFailedScriptStepNamesItsLine) {
    std::string pathTemplate = (std::filesystem::temp_directory_path() / "purrnal-script-XXXXXX").string();
    char* path = pathTemplate.data();
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const char script[] = "frames 2\ntap NoSuchControl\n";
    ASSERT_EQ(write(fd, script, sizeof script - 1), static_cast<ssize_t>(sizeof script - 1));
    close(fd);
    ProgramRun run = runProgram(std::string("--headless --store :memory: --script ") + path);
    unlink(path);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("line 2: no control named \"NoSuchControl\""), std::string::npos) << run.output;
}

TEST(CommandLine, ReadsSizesAndRejectsMissingValues) {
    EXPECT_EQ(parseScreenSize("1170x2532"), (Vec2{1170, 2532}));
    EXPECT_EQ(parseScreenSize("1170x"), std::nullopt);
    std::string error;
    EXPECT_FALSE(parseCommandLine({"--store"}, error));
    EXPECT_EQ(error, "option --store needs a value");
    auto line = parseCommandLine({"--headless", "--size", "1536x2048", "--dump", "-"}, error);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->headless);
    EXPECT_EQ(line->size, (Vec2{1536, 2048}));
    EXPECT_EQ(line->dump, "-");
}

TEST(Program, CheckAndRepairWorkOnAStoreThatExistsAndTheRepairKeepsACopy) {
    std::string folderTemplate = (std::filesystem::temp_directory_path() / "purrnal-check-XXXXXX").string();
    char* folder = folderTemplate.data();
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string store = std::string(folder) + "/diary/store.db";
    for (const char* option : {"--check-store", "--repair-store"}) {
        ProgramRun missing = runProgram(std::string(option) + " --store '" + store + "'");
        EXPECT_EQ(missing.status, 2) << option;
        EXPECT_EQ(missing.output, "purrnal: there is no store at " + store + "\n");
        EXPECT_FALSE(std::filesystem::exists(std::string(folder) + "/diary"))
            << option << " created a folder";
    }

    ASSERT_EQ(runProgram("--headless --store '" + store + "' --frames 1").status, 0);
    ProgramRun fresh = runProgram("--check-store --store '" + store + "'");
    EXPECT_EQ(fresh.status, 0) << fresh.output;
    {
        std::string error;
        auto kv = KeyValueStore::open(store, error);
        ASSERT_TRUE(kv) << error;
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
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(folder) + "/diary"))
        copies += entry.path().string().ends_with(".bak");
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(runProgram("--check-store --store '" + store + "'").status, 0);
    ProgramRun again = runProgram("--repair-store --store '" + store + "'");
    EXPECT_NE(again.output.find("nothing to mend"), std::string::npos) << again.output;

    const std::string text = std::string(folder) + "/notes.txt";
    { std::ofstream(text) << "not a store"; }
    ProgramRun notStore = runProgram("--check-store --store '" + text + "'");
    EXPECT_EQ(notStore.status, 1);
    EXPECT_NE(notStore.output.find("is not a SQLite database"), std::string::npos) << notStore.output;
    std::filesystem::remove_all(folder);
}

TEST(Program, TheClockStopsAtTheLastMomentAStoreCanHold) {
    std::string folderTemplate = (std::filesystem::temp_directory_path() / "purrnal-clock-XXXXXX").string();
    char* folder = folderTemplate.data();
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string script = std::string(folder) + "/steps.txt";
    const std::string dump = std::string(folder) + "/store.json";
    {
        std::ofstream(script) << "tap openEmotionPanel\ntype inpuEmotion 开心\nwait 5\ntap getCatPrepare\n"
                                 "tap getCatConfirm\n";
    }
    ProgramRun run = runProgram("--headless --store :memory: --now '9999-12-31 23:59:58' --script '" +
                                script + "' --dump-store '" + dump + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    std::ifstream in(dump);
    const std::string json((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(json.find("\"AllCatTime0\":\"9999-12-31 23:59:59\""), std::string::npos) << json;
    std::filesystem::remove_all(folder);
}
