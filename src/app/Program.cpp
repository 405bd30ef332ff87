#include "app/Program.h"

#include "calendar/FestivalCalendar.h"
#include "calendar/YearMoods.h"
#include "calendar/YearPicture.h"
#include "journal/JournalCheck.h"
#include "platform/art/ArtSheet.h"
#include "platform/art/PictureCatalogue.h"
#include "platform/dates/DateTimeText.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/runtime/AppDriver.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Presenter.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/SceneCatalog.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace purrnal {

namespace {

int fail(const std::string& message, int status = 1) {
    std::fprintf(stderr, "purrnal: %s\n", message.c_str());
    return status;
}

std::string storeJson(const KeyValueStore& store) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : store.entries()) {
        if (!first)
            out += ',';
        first = false;
        appendJsonString(out, key);
        out += ':';
        if (const int* number = std::get_if<int>(&value))
            out += std::to_string(*number);
        else
            appendJsonString(out, std::get<std::string>(value));
    }
    out += "}\n";
    return out;
}

std::string resolveStorePath(const CommandLine& line, std::string& error) {
    if (line.storePath)
        return *line.storePath;
    std::string path = KeyValueStore::defaultPath();
    if (path.empty())
        error = "no place for the store: set XDG_DATA_HOME or HOME, or give --store PATH";
    return path;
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

int yearPicture(const CommandLine& line) {
    std::string error;
    std::string path = resolveStorePath(line, error);
    if (path.empty())
        return fail(error);
    auto store = KeyValueStore::open(path, error);
    if (!store)
        return fail(error);
    const MoodDays days = MoodDays::read(*store);
    if (days.unreadable() > 0)
        std::fprintf(stderr, "purrnal: left out %d record(s) whose time cannot be read\n", days.unreadable());
    const LocaleTexts texts;
    const FestivalCalendar festivals(texts);
    if (!YearPicture::write(days, festivals, *line.yearPictureYear, *line.yearPicture, error))
        return fail(error);
    std::printf("%s\n", line.yearPicture->c_str());
    return 0;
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
        if (!driver.runScript(source.str(), error))
            return fail("script " + *line.script + ", " + error);
    }
    driver.frames(line.frames.value_or(line.script ? 0 : 1));
    if (line.screenshot && !driver.shot(*line.screenshot, error))
        return fail(error);
    if (line.dump && !driver.dump(*line.dump, error))
        return fail(error);
    if (line.dumpStore && !writeTextFile(*line.dumpStore, storeJson(runtime->store()), error))
        return fail(error);
    return 0;
}

int runCommandLine(const std::vector<std::string>& args) {
    std::string error;
    auto line = parseCommandLine(args, error);
    if (!line)
        return fail(error, 2);
    if (line->help) {
        std::fputs(commandLineHelp().c_str(), stdout);
        return 0;
    }
    if (line->version) {
        std::printf("purrnal %s\n", PURRNAL_VERSION);
        return 0;
    }
    if (line->checkStore)
        return checkStore(*line);
    if (line->yearPicture)
        return yearPicture(*line);
    if (line->artSheet) {
        PictureCatalogue catalogue;
        ArtSheetResult sheets = writeArtSheets(catalogue, *line->artSheet);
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
    config.dpi = line->dpi.value_or(config.dpi);
    config.simulatedTime = line->headless;
    config.seed = line->seed.value_or(1);
    if (line->now) {
        config.startTime = parseCommandLineDateTime(*line->now);
        if (!config.startTime)
            return fail(
                "--now wants a local date-time like \"2024-09-17 10:00:00\"; got \"" + *line->now + "\"", 2);
    }
    SceneRegistry scenes;
    registerScenes(scenes);
    if (!scenes.find(config.sceneName))
        return fail("there is no scene \"" + config.sceneName + "\"", 2);
    if (line->headless || line->script || line->dump || line->dumpStore || line->frames)
        return runHeadless(*line, std::move(config), scenes);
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
