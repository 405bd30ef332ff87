#pragma once

#include "platform/dates/DateTime.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneRegistry.h"
#include "scenes/SceneCatalog.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace purrnal {

/// The program's scenes, registered once for every benchmark that starts the diary.
inline const SceneRegistry& diaryScenes() {
    static const SceneRegistry registry = [] {
        SceneRegistry r;
        registerScenes(r);
        return r;
    }();
    return registry;
}

/// The diary scene on the store at `storePath`, its local time starting at `start`.
inline RuntimeConfig diaryConfig(const std::string& storePath, DateTime start) {
    RuntimeConfig config;
    config.storePath = storePath;
    config.sceneName = kDefaultScene;
    config.startTime = start;
    return config;
}

/// Starts the diary as `diaryConfig` describes it; a runtime that cannot start ends the benchmark run.
inline std::unique_ptr<Runtime> startDiary(const RuntimeConfig& config) {
    std::string error;
    auto runtime = Runtime::create(config, diaryScenes(), error);
    if (!runtime)
        throw std::runtime_error(error);
    return runtime;
}

} // namespace purrnal
