#pragma once

#include "platform/dates/DateTime.h"
#include "platform/runtime/SceneRegistry.h"
#include "platform/scene/Vector.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace purrnal {

class Audio;
class DeviceInput;
class FrameClock;
class KeyValueStore;
class LocalClock;
class LocaleTexts;
class PhysicsWorld;
class PictureCatalogue;
class PointerDispatcher;
class Random;
class Routines;
class Scene;
class Scheduler;
class Tweens;
struct DeviceState;

/// How a Runtime starts.
struct RuntimeConfig {
    /// The store file; ":memory:" for a throw-away store.
    std::string storePath = ":memory:";
    std::string sceneName;
    Vec2 screenSize{1080, 1920};
    /// Dots per inch of the logical screen: a phone's by default; a window reports its display's.
    float dpi = 420;
    /// Where the local time starts (it then runs on); the system's local time when unset.
    std::optional<DateTime> startTime;
    /// Simulated time: the local now and the real time advance only with the frames (headless runs).
    bool simulatedTime = true;
    unsigned long long seed = 1;
    /// Where drawn pictures are kept between runs (PictureCatalogue::setDiskCache); empty keeps none.
    std::string pictureCache;
};

/// Owns every service of the program (store, clocks, random, scheduler, routines, tweens, physics,
/// audio, device input, pictures) and the current scene, and runs one frame at a time in the fixed
/// order of the frame. The services outlive the scene; every service is also provided to the scene.
class Runtime {
public:
    /// Opens the store and builds the named scene; on failure returns nullptr and sets a one-line error.
    static std::unique_ptr<Runtime> create(RuntimeConfig config, const SceneRegistry& scenes,
                                           std::string& error);
    /// Only create() makes runtimes.
    class PassKey {
        friend class Runtime;
        PassKey() = default;
    };
    Runtime(PassKey, RuntimeConfig config, const SceneRegistry& scenes);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    /// The store. Throws StoreError naming stopReason() once the program has stopped.
    KeyValueStore& store();
    LocalClock& localClock();
    /// The current local date-time.
    DateTime now() const;
    const LocaleTexts& localeTexts() const;
    FrameClock& clock();
    Random& random();
    Scheduler& scheduler();
    Routines& routines();
    Tweens& tweens();
    PhysicsWorld& physics();
    Audio& audio();
    PictureCatalogue& pictures();
    DeviceInput& input();
    const DeviceState& device() const;
    PointerDispatcher& pointer();
    /// The current scene. Throws std::logic_error naming stopReason() once the program has stopped.
    Scene& scene();
    const RuntimeConfig& config() const { return m_config; }

    /// Runs one frame: device snapshot, awake/start, pointer, scheduler, update, routines, tweens,
    /// physics, late update, destroys; then a scene change asked for during the frame. Not while paused.
    void runFrame(double frameDelta, double realDelta);
    /// How long the program may wait for input before its next frame: 0 while anything moves or is about
    /// to (an awake body, a running tween, a routine waiting for a frame, a held touch, a focused field,
    /// a scene to open), else the seconds to the next scheduled call or routine (infinity with none).
    /// Behaviours that animate by themselves each frame are not seen here: the window loop also watches
    /// whether frames still draw anything new.
    double idleFor() const;
    /// Lets time pass with no frame (the app in the background): the real time and the local now move.
    void passTimeInBackground(double seconds);
    /// The app goes to the background (behaviours hear onPause(true)) and comes back.
    void pause();
    void resume();
    bool paused() const { return m_paused; }
    /// Called just before the scene is freed (a scene change, a restart), for caches keyed by its nodes.
    void setSceneClosing(std::function<void()> closing) { m_sceneClosing = std::move(closing); }
    /// Opens another scene at the end of the current frame (at once outside a frame); false if unknown.
    bool loadScene(const std::string& name);
    /// Ends the program's life and starts it again on the same store (reopened from its file) and the same
    /// local time. When the store cannot be reopened, returns false with the error and the program stays
    /// stopped: no scene, no store, frames do nothing, and scene() and store() throw with the reason.
    bool restart(std::string& error);
    /// False once a restart failed to reopen the store.
    bool running() const { return m_scene != nullptr; }
    /// Why the program stopped; "" while it runs.
    const std::string& stopReason() const { return m_stopReason; }

private:
    struct Session;
    struct Lasting;
    bool startServices(std::string& error);
    void buildScene(const std::string& name);
    void closeScene();

    RuntimeConfig m_config;
    const SceneRegistry& m_scenes;
    std::unique_ptr<Lasting> m_lasting;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<Scene> m_scene;
    std::optional<std::string> m_pendingScene;
    std::function<void()> m_sceneClosing;
    std::string m_stopReason;
    bool m_inFrame = false;
    bool m_paused = false;
};

} // namespace purrnal
