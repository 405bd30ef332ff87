#pragma once

#include "platform/dates/DateTime.h"
#include "platform/runtime/AppDriver.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneRegistry.h"

#include <memory>
#include <string>

namespace purrnal {

class KeyValueStore;
class Node;

/// How a Harness starts its Runtime.
struct HarnessOptions {
    std::string scene = "Diary";
    std::string storePath = ":memory:";
    Vec2 screenSize{1080, 1920};
    float dpi = 420;
    DateTime now{2024, 9, 17, 10, 0};
    unsigned long long seed = 1;
};

/// Runs a real scene headless for a test: an in-memory store (or a given file), a fixed start time, a
/// seeded random source and simulated time. Steps fail the test with the driver's reason.
class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    /// Runs a scene of the test's own registry instead of the program's.
    Harness(HarnessOptions options, SceneRegistry scenes);

    Runtime& runtime() { return *m_runtime; }
    AppDriver& driver() { return *m_driver; }
    KeyValueStore& store();

    void tap(const std::string& name);
    /// The reason a tap cannot be done, or "" when it was done.
    std::string tryTap(const std::string& name);
    void type(const std::string& name, const std::string& text);
    void submit(const std::string& name);
    void slide(const std::string& name, float value);
    void drag(Vec2 from, Vec2 to, double seconds = 0.3);
    void tilt(Vec2 acceleration) { m_driver->tilt(acceleration); }
    void wait(double seconds) { m_driver->wait(seconds); }
    void frames(int count) { m_driver->frames(count); }
    void setNow(DateTime moment);
    void restart();
    void runScript(const std::string& source);

    /// The control of that name (see AppDriver::findControl); fails the test when there is none.
    Node& node(const std::string& name);
    Node* tryNode(const std::string& name) { return m_driver->findControl(name); }
    /// The text of a node's Text (or InputField).
    std::string text(const std::string& name);

private:
    void start(HarnessOptions options);

    SceneRegistry m_scenes;
    std::unique_ptr<Runtime> m_runtime;
    std::unique_ptr<AppDriver> m_driver;
};

} // namespace purrnal
