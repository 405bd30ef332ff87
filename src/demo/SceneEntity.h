#pragma once

#include <string>

namespace Quillfen {

/// One entry of the demo menu: the scene it opens and its label ("" shows the scene's name).
struct SceneEntity {
    std::string sceneName;
    std::string displayName;
};

} // namespace Quillfen
