/*
 * Turns a command line into one action and an exit status: checking or mending the store, moving
 * the diary in or out of it, drawing pictures, a headless run or the window. runProgram wraps
 * runCommandLine, which parses the arguments, answers help and version, and then tries the tools
 * in a fixed order, so the first one that matches is the one that runs. When no tool matches, it
 * fills a RuntimeConfig and hands it to runHeadless or opens the window. Reasons for a failure go
 * to stderr through fail, results to stdout.
 */
#include "app/Program.h"

#include "art/DiaryPictures.h"
#include "backup/BackupExport.h"
#include "backup/BackupImport.h"
#include "calendar/FestivalCalendar.h"
#include "calendar/YearMoods.h"
#include "calendar/YearPicture.h"
#include "journal/JournalCheck.h"
#include "platform/art/ArtSheet.h"
#include "platform/art/PictureCatalogue.h"
#include "platform/dates/DateTimeText.h"
#include "platform/dates/LocalClock.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/render/TextRenderer.h"
#include "platform/runtime/AppDriver.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/Json.h"
#include "platform/runtime/Presenter.h"
#include "platform/runtime/Quoted.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/SceneCatalog.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace purrnal {

namespace {

// Returns the status it is given, so a caller can report and leave in one statement. Status 2 is
// passed for options and values that do not read; the default of 1 serves for work that failed.
int fail(const std::string& message, int status = 1) {
    std::fprintf(stderr, "purrnal: %s\n", message.c_str());
    return status;
}

// A path given with --store is taken as it stands. `error` is filled only when the result is
// empty, so callers test the path and not the message.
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
    // Only an absolute XDG_CACHE_HOME counts: a value like "cache" is passed over and HOME
    // decides, so the folder never depends on the directory the program was started from.
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome && cacheHome[0] == '/')
        return std::string(cacheHome) + "/purrnal/pictures";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::string(home) + "/.cache/purrnal/pictures";
    return "";
}

// The check and the repair work on a store that exists: a path with no file is a mistake in the command,
// and neither creates anything.
std::unique_ptr<KeyValueStore> openExistingStore(const CommandLine& line, KeyValueStore::Access access,
                                                 std::string& path, int& status) {
    // On a null result the reason has already been printed and `status` is what the caller should
    // return; with a store in hand `status` means nothing. `path` is filled for the caller's own
    // messages.
    std::string error;
    path = resolveStorePath(line, error);
    // Stands for both a path that cannot be determined and a store that does not open; only the
    // missing file below replaces it with 2.
    status = 1;
    if (path.empty()) {
        fail(error);
        return nullptr;
    }
    struct stat info {};
    // ":memory:" names no file, so looking for one would always refuse it.
    if (path != ":memory:" && ::stat(path.c_str(), &info) != 0) {
        status = fail("there is no store at " + path, 2);
        return nullptr;
    }
    auto store = KeyValueStore::open(path, error, access);
    if (!store)
        fail(error);
    return store;
}

// Exits with 0 only for a journal without problems, so a script can rely on the status alone; the
// problems themselves go to stdout, one per line.
int checkStore(const CommandLine& line) {
    std::string path;
    int status = 0;
    auto store = openExistingStore(line, KeyValueStore::Access::ReadOnly, path, status);
    if (!store)
        return status;
    std::vector<std::string> problems = checkJournal(*store);
    for (const std::string& problem : problems)
        std::printf("%s\n", problem.c_str());
    if (problems.empty())
        std::printf("the journal in %s is sound\n", path.c_str());
    return problems.empty() ? 0 : 1;
}

// Draws a year of the store's journal as a new picture; an existing file is never written over.
int yearPicture(const CommandLine& line, const std::vector<std::string>& values) {
    const std::string& yearText = values.at(0);
    int year = 0;
    // from_chars stops at the first character that is no digit, so the end has to be compared as
    // well: "2024x" would otherwise pass as 2024. Empty text and a leading space or plus sign are
    // errors of its own.
    auto [end, bad] = std::from_chars(yearText.data(), yearText.data() + yearText.size(), year);
    if (bad != std::errc{} || end != yearText.data() + yearText.size() || year < 1 || year > 9999)
        return fail("--year-picture wants a year from 1 to 9999; got " + quoted(yearText), 2);
    std::string path;
    int status = 0;
    // Read-only, but a throw-away store can only be opened for writing.
    const bool throwAway = line.storePath && *line.storePath == ":memory:";
    auto store = openExistingStore(
        line, throwAway ? KeyValueStore::Access::ReadWrite : KeyValueStore::Access::ReadOnly, path, status);
    if (!store)
        return status;
    // Records with an unreadable time do not stop the picture: they are counted, reported on
    // stderr and left out, and the status can still be 0.
    const MoodDays days = MoodDays::read(*store);
    if (days.unreadable() > 0)
        std::fprintf(stderr, "purrnal: left out %d record(s) whose time cannot be read\n", days.unreadable());
    const LocaleTexts texts;
    const FestivalCalendar festivals(texts);
    std::string error;
    if (!YearPicture::write(days, festivals, year, values.at(1), error))
        return fail(error);
    std::printf("%s\n", values.at(1).c_str());
    return 0;
}

// A path beside the store, named with the local date and time, that does not exist yet.
std::string copyPath(const std::string& path) {
    // The stamp becomes part of a file name, so spaces turn into dashes and colons go: "2024-09-17
    // 10:00:00" ends up as "2024-09-17-100000". It comes from the real clock even when --now is
    // given.
    std::string stamp = toStoredText(LocalClock::real().now());
    std::replace(stamp.begin(), stamp.end(), ' ', '-');
    std::erase(stamp, ':');
    // The first candidate carries no number; if it is taken, the next ones end in "-2.bak",
    // "-3.bak" and so on.
    for (int n = 1;; ++n) {
        std::string candidate = path + "." + stamp;
        if (n > 1) {
            candidate += '-';
            candidate += std::to_string(n);
        }
        candidate += ".bak";
        struct stat info {};
        // lstat looks at the name itself, so a symbolic link whose target is gone still counts as
        // taken.
        if (::lstat(candidate.c_str(), &info) != 0)
            return candidate;
    }
}

// Works in a strict order: check, ask whether mending is possible, copy, mend, check again. Each
// of the first three can end the run before a record is changed, and a sound journal gets no copy.
int repairStore(const CommandLine& line) {
    std::string path;
    int status = 0;
    auto store = openExistingStore(line, KeyValueStore::Access::ReadWrite, path, status);
    if (!store)
        return status;
    if (checkJournal(*store).empty()) {
        std::printf("the journal in %s is sound; nothing to mend\n", path.c_str());
        return 0;
    }
    if (std::string refusal = journalRepairRefusal(*store); !refusal.empty())
        return fail("cannot mend the journal in " + path + ": " + refusal + "; the store is left as it was");
    // Mending starts only once the store as it was is safe beside it.
    std::string error;
    const std::string copy = copyPath(path);
    // Without a copy there is no mending: a failure here returns while the store is still as it
    // was found.
    if (!store->copyTo(copy, error))
        return fail(error + "; the store is left as it was");
    std::printf("kept a copy of the store at %s\n", copy.c_str());
    LocaleTexts texts;
    JournalRepair repair = repairJournal(*store, texts);
    // The repair can refuse on its own account too. By now the copy exists, and its path has been
    // printed.
    if (!repair.refusal.empty())
        return fail("cannot mend the journal in " + path + ": " + repair.refusal);
    for (const std::string& change : repair.changes)
        std::printf("%s\n", change.c_str());
    // The status comes from this second check and not from the list of changes: a repair that
    // leaves a problem behind prints it after "still:" and exits with 1.
    std::vector<std::string> left = checkJournal(*store);
    for (const std::string& problem : left)
        std::printf("still: %s\n", problem.c_str());
    if (left.empty())
        std::printf("the journal in %s is sound\n", path.c_str());
    return left.empty() ? 0 : 1;
}

// The moment an export is stamped with and an import counts the cats' days from: --now when given.
std::optional<DateTime> toolNow(const CommandLine& line) {
    // An empty result can only come from a --now that does not parse, which is why the callers may
    // dereference line.now in their message.
    if (!line.now)
        return LocalClock::real().now();
    return parseCommandLineDateTime(*line.now);
}

// Serves both export formats. The moment is parsed for either, so a malformed --now is refused
// even for the spreadsheet, which does not use it.
int exportStore(const CommandLine& line, const std::string& target, bool csv) {
    std::string path;
    int status = 0;
    auto store = openExistingStore(line, KeyValueStore::Access::ReadOnly, path, status);
    if (!store)
        return status;
    const std::optional<DateTime> now = toolNow(line);
    if (!now)
        return fail("--now wants a local date-time like \"2024-09-17 10:00:00\"; got " + quoted(*line.now),
                    2);
    std::string error;
    // Both exporters return true on success, so each branch is negated and `error` holds the
    // reason when the condition is met.
    if (csv ? !exportCsv(*store, target, error) : !exportBackup(*store, *now, target, error))
        return fail(error);
    std::printf("wrote the diary in %s to %s\n", path.c_str(), target.c_str());
    return 0;
}

// Brings a backup into the store, or with `dryRun` only tells what would happen. Unlike the check
// and the repair it accepts a path with no file yet, since a backup may be restored into a new
// diary.
int importStore(const CommandLine& line, const std::string& source, bool dryRun) {
    std::string error;
    const std::optional<DateTime> now = toolNow(line);
    if (!now)
        return fail("--now wants a local date-time like \"2024-09-17 10:00:00\"; got " + quoted(*line.now),
                    2);
    // The file is read and checked whole before the store is opened, so a bad one never touches it.
    std::optional<BackupFile> backup = readBackupFile(source, error);
    if (!backup)
        return fail(error);
    const std::string path = resolveStorePath(line, error);
    if (path.empty())
        return fail(error);
    LocaleTexts texts;
    struct stat info {};
    const bool exists = path == ":memory:" || ::stat(path.c_str(), &info) == 0;
    // A dry run only reads: a store that is not there yet is an empty one.
    auto store = KeyValueStore::open(exists || !dryRun ? path : ":memory:", error,
                                     dryRun && exists ? KeyValueStore::Access::ReadOnly
                                                      : KeyValueStore::Access::ReadWrite);
    if (!store)
        return fail(error);
    // Preview and import take the same arguments and both signal failure by an empty summary. The
    // message below holds only as long as importBackup leaves the store unchanged whenever it
    // returns nothing.
    const std::optional<ImportSummary> summary = dryRun ? previewImport(*store, texts, *backup, *now, error)
                                                        : importBackup(*store, texts, *backup, *now, error);
    if (!summary)
        return fail("cannot import " + source + ": " + error + "; the store is left as it was");
    if (dryRun) {
        std::printf("dry run, nothing changed; the import would do this: %s\n", summary->describe().c_str());
        return 0;
    }
    std::printf("imported %s: %s\n", source.c_str(), summary->describe().c_str());
    std::printf("the journal in %s is sound\n", path.c_str());
    return 0;
}

// Runs the script, then the extra frames, then writes the requested screenshot and dumps, so those
// show the state at the very end. A failure at any stage returns at once and skips the stages
// after it.
int runHeadless(const CommandLine& line, RuntimeConfig config, const SceneRegistry& scenes) {
    std::string error;
    std::vector<ScriptStep> steps;
    if (line.script) {
        std::ifstream in(*line.script, std::ios::binary);
        if (!in)
            return fail("cannot read the script " + *line.script);
        std::stringstream source;
        source << in.rdbuf();
        // A line that does not read is a bad value (status 2), found before any step runs.
        auto parsed = parseScript(source.str(), error);
        if (!parsed)
            return fail("script " + *line.script + ", " + error, 2);
        steps = std::move(*parsed);
    }
    // Drawing costs a renderer and the pictures: only a run that asks for a screenshot pays for it. Such
    // a run starts loading the fonts first, as that takes longer than opening the store and building the
    // scene.
    std::unique_ptr<TextRenderer> fonts;
    // A script can ask for pictures too, so its steps are searched as well as the option; this is
    // one reason why the script is parsed before the runtime exists.
    bool shoots = line.screenshot || std::any_of(steps.begin(), steps.end(), [](const ScriptStep& step) {
                      return step.kind == ScriptStep::Kind::Shot;
                  });
    if (shoots) {
        fonts = std::make_unique<TextRenderer>();
        fonts->warmUp();
    }
    // `runtime` is declared before the driver and the presenter, which both work on it, so it is
    // destroyed after them.
    auto runtime = Runtime::create(std::move(config), scenes, error);
    if (!runtime)
        return fail(error);
    AppDriver driver(*runtime);
    std::unique_ptr<Presenter> presenter;
    // The presenter is made at the first shot and kept for later ones. The lambda refers to locals
    // of this function, so the driver must not call it after the function returns.
    driver.setScreenshooter([&](const std::string& path, std::string& shotError) {
        if (!presenter)
            presenter = fonts ? Presenter::offscreen(*runtime, shotError, std::move(fonts))
                              : Presenter::offscreen(*runtime, shotError);
        return presenter && presenter->screenshot(path, shotError);
    });
    for (const ScriptStep& step : steps) {
        // The first step that fails ends the run, so no screenshot or dump is written from a
        // half-finished script.
        if (!driver.run(step, error))
            return fail("script " + *line.script + ", " + error);
    }
    // Without a script one frame runs by default, so there is something to show or dump. A script
    // brings its own frames and gets none on top; with --frames 5 it gets five more after its last
    // step.
    driver.frames(line.frames.value_or(line.script ? 0 : 1));
    if (line.screenshot && !driver.shot(*line.screenshot, error))
        return fail(error);
    if (line.dump && !driver.dump(*line.dump, error))
        return fail(error);
    // The store is dumped from the live runtime, after all steps and frames, so it holds what the
    // run has written.
    if (line.dumpStore && !writeTextFile(*line.dumpStore, dumpStoreJson(runtime->store()), error))
        return fail(error);
    // A store error during the run was logged where it happened and the run went on; it still fails.
    if (runtime->store().failures() > 0)
        return fail("the store failed " + std::to_string(runtime->store().failures()) +
                    " time(s) during the run");
    return 0;
}

// The diary's own tools, beside the engine's options.
constexpr const char* CheckStore = "--check-store";
constexpr const char* RepairStore = "--repair-store";
constexpr const char* ArtSheet = "--art-sheet";
constexpr const char* Export = "--export";
constexpr const char* Import = "--import";
constexpr const char* DryRun = "--dry-run";
constexpr const char* ExportCsv = "--export-csv";
constexpr const char* YearPictureOption = "--year-picture";

// The parser and the help read this table, and runCommandLine looks the options up by the same
// constants. A new tool needs a constant, a row here and a branch there; the flags are asked for
// with has(), a single file with value() and the year picture's pair with values(). The list is
// built once and lives until the program ends, so the reference stays valid.
const std::vector<ProgramOption>& programOptions() {
    static const std::vector<ProgramOption> options = {
        {CheckStore, "", "report every breach of the journal's invariants (exit 0 when none; read-only)"},
        {RepairStore, "", "keep a dated copy of the store beside it, then mend what --check-store reports"},
        {ArtSheet, "FILE", "draw every picture of the catalogue with its name"},
        {Export, "FILE.json", "write the whole diary to one backup file (read-only on the store)"},
        {Import, "FILE.json",
         "bring a backup in: restore it into an empty diary, else add the cats it lacks"},
        {DryRun, "", "with --import: say what the import would change, and change nothing"},
        {ExportCsv, "FILE.csv", "write the journal as a spreadsheet, one line per cat"},
        {YearPictureOption, "YEAR FILE.png", "draw that year's moods, a square a day, as a new PNG", 2},
    };
    return options;
}

int runCommandLine(const std::vector<std::string>& args) {
    std::string error;
    auto line = parseCommandLine(args, error, programOptions());
    if (!line)
        return fail(error, 2);
    // The scenes are registered before the help is answered because the help lists their names;
    // the scene check further down uses the same registry.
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
    // From here on each tool returns, so none of them creates a runtime or a window. With two of
    // them on one line the earlier branch wins: --check-store beside --repair-store only checks.
    if (line->has(CheckStore))
        return checkStore(*line);
    if (line->has(RepairStore))
        return repairStore(*line);
    if (const std::string* target = line->value(Export))
        return exportStore(*line, *target, false);
    if (const std::string* target = line->value(ExportCsv))
        return exportStore(*line, *target, true);
    if (const std::string* source = line->value(Import))
        return importStore(*line, *source, line->has(DryRun));
    // An import has returned above, so a --dry-run that gets here has no --import to go with.
    if (line->has(DryRun))
        return fail("--dry-run goes with --import FILE.json", 2);
    if (const std::vector<std::string>* values = line->values(YearPictureOption))
        return yearPicture(*line, *values);
    // Needs only the catalogue: it comes before the store path is resolved and works where no
    // place for a store is set.
    if (const std::string* artSheet = line->value(ArtSheet)) {
        PictureCatalogue catalogue;
        addDiaryPictures(catalogue);
        ArtSheetResult sheets = writeArtSheets(catalogue, diaryArtSheets(), *artSheet);
        if (!sheets.error.empty())
            return fail(sheets.error);
        // One request can produce several sheets, so the names of the files actually written are
        // printed, one per line.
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
    // Without --dpi the value that RuntimeConfig starts with is kept.
    config.dpi = line->dpi.value_or(config.dpi);
    config.simulatedTime = line->headless;
    config.seed = line->seed.value_or(1);
    if (line->now) {
        // parseCommandLineDateTime gives an empty result for text it cannot read. Without the test
        // below, such a --now would look the same as none at all.
        config.startTime = parseCommandLineDateTime(*line->now);
        if (!config.startTime)
            return fail(
                "--now wants a local date-time like \"2024-09-17 10:00:00\"; got " + quoted(*line->now), 2);
    }
    // Checked before the runtime is created, so a mistyped scene name ends with status 2 and a
    // clear message.
    if (!scenes.find(config.sceneName))
        return fail("there is no scene " + quoted(config.sceneName), 2);
    // A window run keeps its drawn pictures for the next start; headless runs stay self-contained unless
    // given a folder.
    config.pictureCache = line->pictureCache.value_or("");
    // A script, a dump or a frame count describes a run that ends by itself, so each of them
    // selects the headless path even without --headless.
    if (line->headless || line->script || line->dump || line->dumpStore || line->frames)
        return runHeadless(*line, std::move(config), scenes);
    if (!line->pictureCache)
        config.pictureCache = pictureCacheFolder();
    // The fonts start loading before the runtime is created, as in the headless run, and are then
    // handed to the presenter.
    auto fonts = std::make_unique<TextRenderer>();
    fonts->warmUp();
    auto runtime = Runtime::create(std::move(config), scenes, error);
    if (!runtime)
        return fail(error);
    auto presenter = Presenter::window(*runtime, error, std::move(fonts));
    if (!presenter)
        return fail("cannot open a window (" + error + "); --headless runs without one");
    presenter->runWindow();
    // A closed window is the app going away: the screens keep what they hold (drafts) as on a pause.
    runtime->pause();
    return 0;
}

} // namespace

// Only a StoreError is turned into a message and status 1; an exception of another type passes
// through to the caller.
int runProgram(const std::vector<std::string>& args) {
    // A store that cannot be read or written ends the program with its reason; the file stays as it was.
    try {
        return runCommandLine(args);
    } catch (const StoreError& error) {
        return fail(error.what());
    }
}

} // namespace purrnal
