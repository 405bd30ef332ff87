#pragma once

#include <memory>

namespace purrnal {

/// State a component builds for itself (a helper holding services, a cache): owned like a unique_ptr,
/// but a copy of the component (Scene::instantiate) starts without it and builds its own.
template <class T> class PerInstance {
public:
    PerInstance() = default;
    PerInstance(const PerInstance&) {}
    PerInstance& operator=(const PerInstance&) { return *this; }

    explicit operator bool() const { return m_value != nullptr; }
    T* operator->() const { return m_value.get(); }
    T& operator*() const { return *m_value; }
    template <class... Args> T& emplace(Args&&... args) {
        m_value = std::make_unique<T>(std::forward<Args>(args)...);
        return *m_value;
    }

private:
    std::unique_ptr<T> m_value;
};

} // namespace purrnal
