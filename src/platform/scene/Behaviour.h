#pragma once

#include "platform/scene/Component.h"

namespace purrnal {

class Runtime;
class Scene;

/// A component with a lifecycle: awake() once when its node is first active in the hierarchy (for a
/// template copy: at the copy), start() before its first update, then update() and lateUpdate() every
/// frame while it is enabled and its node is active. onPause(true/false) when the app goes to the
/// background and comes back; onDestroy() once, just before its node is freed (or the scene closes).
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), m_enabled(other.m_enabled) {}

    Behaviour* asBehaviour() final { return this; }

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onPause(bool) {}
    virtual void onDestroy() {}

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    /// Enabled and on a node that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// The scene of this behaviour's node.
    Scene& scene() const;
    /// The runtime that runs the scene. Only valid when the scene belongs to a Runtime.
    Runtime& runtime() const;
    /// A service of the scene (see Services); it must have been provided.
    template <class T> T& service() const;

private:
    friend class Scene;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_destroyed = false; // onDestroy ran: a node destroyed with its parent in one frame hears it once
};

} // namespace purrnal

#include "platform/scene/Scene.h"

template <class T> T& purrnal::Behaviour::service() const {
    return scene().services().get<T>();
}
