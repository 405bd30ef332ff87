#include "app/Program.h"

#include "art/DiaryPictures.h"
#include "journal/JournalCheck.h"
#include "platform/art/ArtSheet.h"
#include "platform/art/PictureCatalogue.h"
#include "platform/dates/DateTimeText.h"
#include "platform/runtime/AppDriver.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Presenter.h"
#include "platform/runtime/Quoted.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/SceneCatalog.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace purrnal {

namespace {

int fail(const std::string& message, int status = 1) {
    std::fprintf(stderr, "purrnal: %s\n", message.c_str());
    return status;
}

std::string resolveStorePath(const CommandLine& line, std::string& error) {
    if (line.storePath)
        return *line.storePath;
    std::string path = KeyValueStore::defaultPath();
    if (path.empty())
        error = "no place for the store: set XDG_DATA_HOME or HOME, or give --store PATH";
    return path;
}

// $XDG_CACHE_HOME/purrnal/pictures, else ~/.cache/purrnal/pictures; empty with neither.
std::string pictureCacheFolder() {
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome && cacheHome[0] == '/')
        return std::string(cacheHome) + "/purrnal/pictures";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::string(home) + "/.cache/purrnal/pictures";
    return "";
}

int checkStore(const CommandLine& line) {
    std::string error;
    std::string path = resolveStorePath(line, error);
    if (path.empty())
        return fail(error);
    auto store = KeyValueStore::open(path, error);
    if (!store)
        return fail(error);
    std::vector<std::string> problems = checkJournal(*store);
    for (const std::string& problem : problems)
        std::printf("%s\n", problem.c_str());
    if (problems.empty())
        std::printf("the journal in %s is sound\n", path.c_str());
    return problems.empty() ? 0 : 1;
}

int runHeadless(const CommandLine& line, RuntimeConfig config, const SceneRegistry& scenes) {
    std::string error;
    auto runtime = Runtime::create(std::move(config), scenes, error);
    if (!runtime)
        return fail(error);
    AppDriver driver(*runtime);
    // Drawing costs a renderer and the pictures: only a run that asks for a screenshot pays for it.
    std::unique_ptr<Presenter> presenter;
    driver.setScreenshooter([&](const std::string& path, std::string& shotError) {
        if (!presenter)
            presenter = Presenter::offscreen(*runtime, shotError);
        return presenter && presenter->screenshot(path, shotError);
    });
    if (line.script) {
        std::ifstream in(*line.script, std::ios::binary);
        if (!in)
            return fail("cannot read the script " + *line.script);
        std::stringstream source;
        source << in.rdbuf();
        // A line that does not read is a bad value (status 2), found before any step runs.
        auto steps = parseScript(source.str(), error);
        if (!steps)
            return fail("script " + *line.script + ", " + error, 2);
        for (const ScriptStep& step : *steps) {
            if (!driver.run(step, error))
                return fail("script " + *line.script + ", " + error);
        }
    }
    driver.frames(line.frames.value_or(line.script ? 0 : 1));
    if (line.screenshot && !driver.shot(*line.screenshot, error))
        return fail(error);
    if (line.dump && !driver.dump(*line.dump, error))
        return fail(error);
    if (line.dumpStore && !writeTextFile(*line.dumpStore, dumpStoreJson(runtime->store()), error))
        return fail(error);
    return 0;
}

// The diary's own tools, beside the engine's options.
constexpr const char* CheckStore = "--check-store";
constexpr const char* ArtSheet = "--art-sheet";

const std::vector<ProgramOption>& programOptions() {
    static const std::vector<ProgramOption> options = {
        {CheckStore, "", "report every breach of the journal's invariants (exit 0 when none)"},
        {ArtSheet, "FILE", "draw every picture of the catalogue with its name"},
    };
    return options;
}

int runCommandLine(const std::vector<std::string>& args) {
    std::string error;
    auto line = parseCommandLine(args, error, programOptions());
    if (!line)
        return fail(error, 2);
    SceneRegistry scenes;
    registerScenes(scenes);
    if (line->help) {
        std::fputs(commandLineHelp(programOptions(), scenes.names()).c_str(), stdout);
        return 0;
    }
    if (line->version) {
        std::printf("purrnal %s\n", PURRNAL_VERSION);
        return 0;
    }
    if (line->has(CheckStore))
        return checkStore(*line);
    if (const std::string* artSheet = line->value(ArtSheet)) {
        PictureCatalogue catalogue;
        addDiaryPictures(catalogue);
        ArtSheetResult sheets = writeArtSheets(catalogue, diaryArtSheets(), *artSheet);
        if (!sheets.error.empty())
            return fail(sheets.error);
        for (const std::string& file : sheets.files)
            std::printf("%s\n", file.c_str());
        return 0;
    }

    RuntimeConfig config;
    config.storePath = resolveStorePath(*line, error);
    if (config.storePath.empty())
        return fail(error);
    config.sceneName = line->scene.value_or(kDefaultScene);
    config.screenSize = line->size;
    config.simulatedTime = line->headless;
    config.seed = line->seed.value_or(1);
    if (line->now) {
        config.startTime = parseCommandLineDateTime(*line->now);
        if (!config.startTime)
            return fail(
                "--now wants a local date-time like \"2024-09-17 10:00:00\"; got " + quoted(*line->now), 2);
    }
    if (!scenes.find(config.sceneName))
        return fail("there is no scene " + quoted(config.sceneName), 2);
    if (line->headless || line->script || line->dump || line->dumpStore || line->frames)
        return runHeadless(*line, std::move(config), scenes);
    // A window run keeps its drawn pictures for the next start (headless runs stay self-contained).
    config.pictureCache = pictureCacheFolder();
    auto runtime = Runtime::create(std::move(config), scenes, error);
    if (!runtime)
        return fail(error);
    auto presenter = Presenter::window(*runtime, error);
    if (!presenter)
        return fail("cannot open a window (" + error + "); --headless runs without one");
    presenter->runWindow();
    return 0;
}

} // namespace

int runProgram(const std::vector<std::string>& args) {
    // A store that cannot be read or written ends the program with its reason; the file stays as it was.
    try {
        return runCommandLine(args);
    } catch (const StoreError& error) {
        return fail(error.what());
    }
}

} // namespace purrnal
