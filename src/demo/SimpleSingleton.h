#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"

namespace Quillfen {

/// The single instance of a component type T in a scene. The instance lives in the scene's service
/// registry, not in a global: each scene has its own, and it is withdrawn when its component goes.
/// T derives from SimpleSingleton<T> (through Cloneable).
template <class T> class SimpleSingleton : public purrnal::Behaviour {
public:
    /// The scene's T: the one registered, else the first active T in tree order (then registered);
    /// nullptr when the scene has none.
    static T* Instance(purrnal::Scene& scene) {
        if (T* t = scene.services().find<T>())
            return t;
        T* found = scene.findFirst<T>();
        if (found)
            scene.services().provide<T>(found);
        return found;
    }

    /// A new T becomes the instance unless the scene already has one.
    void awake() override {
        if (!scene().services().find<T>())
            scene().services().provide<T>(static_cast<T*>(this));
    }
    void onDestroy() override {
        if (scene().services().find<T>() == this)
            scene().services().provide<T>(nullptr);
    }
};

} // namespace Quillfen
