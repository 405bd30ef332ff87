/*
 * Runs the program as one object that owns its services, its current scene and the frame loop.
 * State is split by lifetime: a Session is replaced by a restart, a Lasting is made once in
 * create(), and the scene borrows raw pointers into both, so it has to go first. Control enters
 * through create(), which opens the store and builds the first scene, and then through runFrame().
 * A scene change asked for inside a frame waits in m_pendingScene until that frame is over. The
 * scene pointer doubles as the running flag: a restart that fails leaves it null.
 */
#include "platform/runtime/Runtime.h"

#include "platform/runtime/Quoted.h"

#include "platform/art/PictureCatalogue.h"
#include "platform/audio/Audio.h"
#include "platform/dates/LocalClock.h"
#include "platform/dates/LocaleTexts.h"
#include "platform/device/DeviceInput.h"
#include "platform/device/UrlOpener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreError.h"
#include "platform/time/FrameClock.h"
#include "platform/time/Random.h"
#include "platform/time/Routines.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Tweens.h"
#include "platform/ui/PointerDispatcher.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

namespace purrnal {

// What lives as long as one run of the program. A restart rebuilds everything here but the local clock,
// the random source and the pictures, which outlast the process in the real world or cost a redraw.
struct Runtime::Session {
    explicit Session(std::unique_ptr<KeyValueStore> s) : store(std::move(s)) {}

    // Null after a restart that could not reopen the file; store() checks for that before handing
    // it out.
    std::unique_ptr<KeyValueStore> store;
    // Declared ahead of the scheduler, routines and tweens, which are constructed from it: members
    // are built in this order and destroyed in reverse.
    FrameClock clock;
    Scheduler scheduler{clock};
    Routines routines{clock};
    Tweens tweens{clock};
    PhysicsWorld physics;
    DeviceInput input;
    PointerDispatcher pointer;
};

struct Runtime::Lasting {
    Lasting(LocalClock clock, unsigned long long seed, AudioOutput output)
        : localClock(clock), random(seed), audio(output),
          // A headless run never starts a browser: the address counts as opened.
          urls(output == AudioOutput::Silent
                   ? std::make_unique<UrlOpener>([](const std::vector<std::string>&) { return true; })
                   : std::make_unique<UrlOpener>()) {}

    LocalClock localClock;
    LocaleTexts localeTexts;
    Random random;
    PictureCatalogue pictures;
    Audio audio;
    std::unique_ptr<UrlOpener> urls;
};

Runtime::Runtime(PassKey, RuntimeConfig config, const SceneRegistry& scenes)
    : m_config(std::move(config)), m_scenes(scenes) {}

// Closes the scene in the body, while the session, the services and the closing callback are all
// still alive. When create() gave up early there is no scene and this does nothing.
Runtime::~Runtime() {
    closeScene();
}

std::unique_ptr<Runtime> Runtime::create(RuntimeConfig config, const SceneRegistry& scenes,
                                         std::string& error) {
    // Checked before the store is opened, and buildScene() relies on it: it dereferences the
    // builder it looks up without a test.
    if (!scenes.find(config.sceneName)) {
        error = "there is no scene " + quoted(config.sceneName);
        return nullptr;
    }
    auto runtime = std::make_unique<Runtime>(PassKey{}, std::move(config), scenes);
    // The parameter was moved from just above, so the settings are read from the runtime's own
    // copy from here on.
    const RuntimeConfig& c = runtime->m_config;
    // Simulated time without a start time begins at the system's present local time and then moves
    // only when advanced. With a start time and no simulation the clock starts there and runs on
    // by itself.
    LocalClock clock = c.simulatedTime ? LocalClock::simulated(c.startTime.value_or(LocalClock::real().now()))
                       : c.startTime   ? LocalClock::realFrom(*c.startTime)
                                       : LocalClock::real();
    runtime->m_lasting =
        std::make_unique<Lasting>(clock, c.seed, c.simulatedTime ? AudioOutput::Silent : AudioOutput::Device);
    for (const PictureSetsBuilder& sets : scenes.pictureSets())
        sets(runtime->m_lasting->pictures);
    if (!c.pictureCache.empty())
        runtime->m_lasting->pictures.setDiskCache(c.pictureCache, PURRNAL_VERSION);
    if (!runtime->startServices(error))
        return nullptr;
    runtime->buildScene(c.sceneName);
    return runtime;
}

// Also leaves the previous session untouched on failure, because the new one is made only once the
// store is open. The error text comes from the store.
bool Runtime::startServices(std::string& error) {
    std::unique_ptr<KeyValueStore> store = KeyValueStore::open(m_config.storePath, error);
    if (!store)
        return false;
    m_session = std::make_unique<Session>(std::move(store));
    m_session->input.setScreen(m_config.screenSize, m_config.dpi);
    return true;
}

void Runtime::buildScene(const std::string& name) {
    // Two scenes never share the services: the old one is closed before the new one is made. On
    // the first build there is none and the call returns at once.
    closeScene();
    m_scene = std::make_unique<Scene>(name, this);
    Session& s = *m_session;
    Services& services = m_scene->services();
    // The services go in before the builder runs, so nodes can find them while they are being
    // created.
    services.provide(s.store.get());
    services.provide(&s.clock);
    services.provide(&s.scheduler);
    services.provide(&s.routines);
    services.provide(&s.tweens);
    services.provide(&s.physics);
    services.provide(&s.input);
    services.provide(&s.pointer);
    services.provide(&m_lasting->localClock);
    services.provide(&m_lasting->localeTexts);
    services.provide(&m_lasting->random);
    services.provide(&m_lasting->pictures);
    services.provide(&m_lasting->audio);
    services.provide(m_lasting->urls.get());
    (*m_scenes.find(name))(*m_scene, *this);
    // Awake runs before the first frame: a controller's creation step sees a fresh store first.
    m_scene->awakeAndStart();
}

void Runtime::closeScene() {
    if (!m_scene)
        return;
    // Scheduled work holds handles into the scene; drop it before the nodes go.
    m_session->scheduler.clear();
    m_session->routines.clear();
    m_session->tweens.clear();
    m_session->pointer.reset();
    // The callback runs while the nodes still exist, so a cache keyed by them can be emptied
    // before their addresses become invalid.
    if (m_sceneClosing)
        m_sceneClosing();
    m_scene.reset();
}

KeyValueStore& Runtime::store() {
    if (!m_session->store)
        throw StoreError("the program has stopped: " + m_stopReason);
    return *m_session->store;
}
LocalClock& Runtime::localClock() {
    return m_lasting->localClock;
}
DateTime Runtime::now() const {
    return m_lasting->localClock.now();
}
const LocaleTexts& Runtime::localeTexts() const {
    return m_lasting->localeTexts;
}
FrameClock& Runtime::clock() {
    return m_session->clock;
}
Random& Runtime::random() {
    return m_lasting->random;
}
Scheduler& Runtime::scheduler() {
    return m_session->scheduler;
}
Routines& Runtime::routines() {
    return m_session->routines;
}
Tweens& Runtime::tweens() {
    return m_session->tweens;
}
PhysicsWorld& Runtime::physics() {
    return m_session->physics;
}
PictureCatalogue& Runtime::pictures() {
    return m_lasting->pictures;
}
Audio& Runtime::audio() {
    return m_lasting->audio;
}
DeviceInput& Runtime::input() {
    return m_session->input;
}
const DeviceState& Runtime::device() const {
    return m_session->input.state();
}
PointerDispatcher& Runtime::pointer() {
    return m_session->pointer;
}
Scene& Runtime::scene() {
    if (!m_scene)
        throw std::logic_error("the program has stopped: " + m_stopReason);
    return *m_scene;
}

void Runtime::runFrame(double frameDelta, double realDelta) {
    assert(!m_inFrame && "Runtime::runFrame: a frame cannot start inside another one");
    if (!running())
        return;
    Session& s = *m_session;
    // Requests are taken before the frame starts. A pause request stops this very frame, unless a
    // resume request is waiting too, in which case the scene hears both and the frame runs.
    if (s.input.takePauseRequest())
        pause();
    if (m_paused) {
        if (!s.input.takeResumeRequest()) {
            passTimeInBackground(realDelta);
            return;
        }
        resume();
    }
    // From here until it is cleared, loadScene() only records the name, so the scene is not freed
    // under the code that is running in it.
    m_inFrame = true;
    // Time moves first, so the scheduler, routines and tweens below work with the same new time.
    s.clock.advance(frameDelta, realDelta);
    if (m_lasting->localClock.isSimulated())
        m_lasting->localClock.advance(realDelta);
    const DeviceState& device = s.input.beginFrame(static_cast<float>(frameDelta));
    m_scene->awakeAndStart();
    s.pointer.process(*m_scene, device);
    s.scheduler.runDue();
    m_scene->update();
    s.routines.resumeDue();
    s.tweens.advance();
    s.physics.step(static_cast<float>(frameDelta));
    m_scene->lateUpdate();
    m_scene->flushDestroys();
    m_inFrame = false;
    // The name is moved out and the request cleared before building, so the next frame does not
    // open the scene again.
    if (m_pendingScene) {
        std::string name = std::move(*m_pendingScene);
        m_pendingScene.reset();
        buildScene(name);
    }
}

double Runtime::idleFor() const {
    if (m_paused)
        return INFINITY; // frames have stopped; only a resume brings them back
    const Session& s = *m_session;
    if (m_pendingScene || !s.tweens.idle() || !s.physics.atRest() || s.pointer.focusedField() ||
        !s.input.state().touches.empty())
        return 0;
    // At time 10 with a call due at 12.5 and a routine due in 4 seconds the answer is 2.5. A call
    // already overdue at 9 gives -1, which is raised to 0.
    double call = s.scheduler.nextDue() - s.clock.time();
    return std::max(0.0, std::min(call, s.routines.secondsToNextResume()));
}

void Runtime::passTimeInBackground(double seconds) {
    // The frame delta is zero: only the real time moves, so work timed by frames does not jump
    // ahead.
    m_session->clock.advance(0, seconds);
    if (m_lasting->localClock.isSimulated())
        m_lasting->localClock.advance(seconds);
}

void Runtime::pause() {
    if (m_paused || !running())
        return;
    // Told before the flag is set, while resume() clears the flag before telling: behaviours see
    // paused() as false in both calls.
    m_scene->broadcastPause(true);
    m_paused = true;
}

void Runtime::resume() {
    if (!m_paused || !running())
        return;
    m_paused = false;
    m_scene->broadcastPause(false);
}

bool Runtime::loadScene(const std::string& name) {
    if (!m_scenes.find(name) || !running())
        return false;
    // True here means accepted, not yet open. A second request in the same frame replaces the
    // first.
    if (m_inFrame)
        m_pendingScene = name;
    else
        buildScene(name);
    return true;
}

bool Runtime::restart(std::string& error) {
    if (!running()) {
        error = "the program has stopped: " + m_stopReason;
        return false;
    }
    // Copied because closeScene() frees the scene that holds the name.
    std::string sceneName = m_scene->name();
    closeScene();
    // A throw-away store cannot be reopened: it lives on, as a file would. A file's lock is held for the
    // store's whole life, so the old store must close before the new one can open: when that fails there
    // is nothing left to run on, and the program stops instead of running without a store.
    std::unique_ptr<KeyValueStore> store;
    if (m_config.storePath == ":memory:") {
        store = std::move(m_session->store);
    } else {
        m_session->store.reset();
        store = KeyValueStore::open(m_config.storePath, error);
        if (!store) {
            m_stopReason = "the restart could not reopen the store (" + error + ")";
            return false;
        }
    }
    // The new session starts with a fresh DeviceInput, so the tilt is carried over by hand, as the
    // screen size is set again from the config.
    Vec3 tilt = m_session->input.acceleration();
    m_session = std::make_unique<Session>(std::move(store));
    m_session->input.setScreen(m_config.screenSize, m_config.dpi);
    m_session->input.setAcceleration(tilt);
    m_paused = false;
    buildScene(sceneName);
    return true;
}

} // namespace purrnal
