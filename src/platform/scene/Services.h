#pragma once

#include <cassert>
#include <typeindex>
#include <unordered_map>

namespace purrnal {

/// The services a scene's components reach (store, clocks, scheduler, physics, audio, device …), by type.
/// It never owns them: the Runtime owns every service and provides it here; a test provides only what it
/// needs. Services outlive the scene.
class Services {
public:
    /// Makes `service` the one of type T; nullptr withdraws it.
    template <class T> void provide(T* service) { m_services[typeid(T)] = service; }
    /// The service of type T, or nullptr when none was provided.
    template <class T> T* find() const {
        auto it = m_services.find(typeid(T));
        return it == m_services.end() ? nullptr : static_cast<T*>(it->second);
    }
    /// The service of type T; it must have been provided.
    template <class T> T& get() const {
        T* service = find<T>();
        assert(service && "Services::get: no service of this type was provided to the scene");
        return *service;
    }

private:
    std::unordered_map<std::type_index, void*> m_services;
};

} // namespace purrnal
