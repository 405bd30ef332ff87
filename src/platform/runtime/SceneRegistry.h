#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace purrnal {

class PictureCatalogue;
class Runtime;
class Scene;

/// Builds the content of one scene: its nodes, templates and wiring. Called on an empty scene.
using SceneBuilder = std::function<void(Scene&, Runtime&)>;
/// Adds a program's own pictures to the Runtime's catalogue; called once, before the first scene is built.
using PictureSetsBuilder = std::function<void(PictureCatalogue&)>;

/// The scenes a program can open, by name, and the pictures they draw with. Filled once by the program before
/// the Runtime starts.
class SceneRegistry {
public:
    void add(std::string name, SceneBuilder builder) { m_builders[std::move(name)] = std::move(builder); }
    /// Pictures the scenes need; the Runtime adds every registered set to its catalogue, in this order.
    void addPictureSets(PictureSetsBuilder sets) { m_pictureSets.push_back(std::move(sets)); }
    const std::vector<PictureSetsBuilder>& pictureSets() const { return m_pictureSets; }
    /// The builder of a scene, or nullptr when there is none of that name.
    const SceneBuilder* find(const std::string& name) const {
        auto it = m_builders.find(name);
        return it == m_builders.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [name, builder] : m_builders)
            out.push_back(name);
        return out;
    }

private:
    std::map<std::string, SceneBuilder> m_builders;
    std::vector<PictureSetsBuilder> m_pictureSets;
};

} // namespace purrnal
