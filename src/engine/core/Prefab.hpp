#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

// A template: a builder that fills a fresh root object. Instantiating it runs the builder with awake
// deferred until every field is set, like objects loaded with a scene.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return bool(build); }
};

} // namespace engine
