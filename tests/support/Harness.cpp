/*
 * Starts a Runtime from the test's options and puts an AppDriver on top, through which the steps
 * act on the running scene. The driver answers with a bool and a reason; the steps other than
 * tryTap turn a false into a non-fatal gtest failure, so the test carries on after it. A failed
 * start or a missing node throws instead, since there is then nothing to drive or to return by
 * reference.
 */
#include "support/Harness.h"

#include "platform/dates/LocalClock.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "scenes/SceneCatalog.h"

#include <gtest/gtest.h>

namespace purrnal {

Harness::Harness(HarnessOptions options) {
    registerScenes(m_scenes);
    start(std::move(options));
}

Harness::Harness(HarnessOptions options, SceneRegistry scenes) : m_scenes(std::move(scenes)) {
    start(std::move(options));
}

void Harness::start(HarnessOptions options) {
    RuntimeConfig config;
    config.storePath = options.storePath;
    config.sceneName = options.scene;
    config.screenSize = options.screenSize;
    config.dpi = options.dpi;
    config.startTime = options.now;
    config.simulatedTime = true;
    config.seed = options.seed;
    std::string error;
    m_runtime = Runtime::create(config, m_scenes, error);
    if (!m_runtime)
        throw std::runtime_error("the harness cannot start: " + error);
    // The driver is given the Runtime by reference, so it is made second; being declared after
    // m_runtime, it is also destroyed first.
    m_driver = std::make_unique<AppDriver>(*m_runtime);
}

KeyValueStore& Harness::store() {
    return m_runtime->store();
}

std::string Harness::tryTap(const std::string& name) {
    std::string error;
    return m_driver->tap(name, error) ? "" : error;
}

void Harness::tap(const std::string& name) {
    std::string error = tryTap(name);
    // Comparing the reason with "" instead of testing a bool makes gtest print it when the tap
    // fails.
    EXPECT_EQ(error, "") << "tap " << name;
}

void Harness::type(const std::string& name, const std::string& text) {
    std::string error;
    EXPECT_TRUE(m_driver->type(name, text, error)) << error;
}

void Harness::submit(const std::string& name) {
    std::string error;
    EXPECT_TRUE(m_driver->submit(name, error)) << error;
}

void Harness::slide(const std::string& name, float value) {
    std::string error;
    EXPECT_TRUE(m_driver->slide(name, value, error)) << error;
}

void Harness::drag(Vec2 from, Vec2 to, double seconds) {
    std::string error;
    EXPECT_TRUE(m_driver->drag(from, to, seconds, error)) << error;
}

void Harness::setNow(DateTime moment) {
    m_runtime->localClock().setNow(moment);
}

void Harness::restart() {
    std::string error;
    EXPECT_TRUE(m_driver->restart(error)) << error;
}

void Harness::runScript(const std::string& source) {
    std::string error;
    EXPECT_TRUE(m_driver->runScript(source, error)) << error;
}

Node& Harness::node(const std::string& name) {
    Node* found = m_driver->findControl(name);
    if (!found)
        throw std::runtime_error("no node named \"" + name + "\"");
    return *found;
}

// A Text wins when the node has both components. With neither, the test is marked failed and gets
// an empty string, while a missing node throws from node().
std::string Harness::text(const std::string& name) {
    Node& n = node(name);
    if (auto* label = n.get<Text>())
        return label->text();
    if (auto* field = n.get<InputField>())
        return field->text();
    ADD_FAILURE() << name << " has no text";
    return "";
}

} // namespace purrnal
