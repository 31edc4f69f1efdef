#include "vehicle/SeeThrough.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/MeshRenderer.hpp"

#include <algorithm>

namespace vehicle {

const engine::MaterialPtr& SeeThrough::copyOf(const engine::MaterialPtr& own) {
    auto& entry = copies_[own.get()];
    if (!entry.second) {
        entry.first = own; // keeps the key's material alive while its copy is
        auto copy = std::make_shared<engine::Material>(*own);
        copy->name += "SeeThrough";
        copy->shading = engine::Shading::Transparent;
        copy->color.a *= alpha;
        entry.second = std::move(copy);
    }
    return entry.second;
}

void SeeThrough::fade(engine::GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const Faded& f) { return f.object == &object; });
    if (it == objects_.end()) it = objects_.insert(objects_.end(), Faded{&object, {}, true});
    it->named = true;
    // Looked over every frame it stays: a truck's coarse body is made the first frame it is drawn.
    for (auto* r : object.getComponentsInChildren<engine::MeshRenderer>(true)) {
        // Shadows, glass, glows and the copies already swapped in are see-through.
        if (!r->material || r->material->shading != engine::Shading::Lit || r->material->color.a < 0.999f) continue;
        it->swaps.push_back({r, r->material});
        r->material = copyOf(r->material);
    }
}

void SeeThrough::restore(Faded& f) {
    for (auto& s : f.swaps)
        if (engine::alive(s.renderer)) s.renderer->material = s.own;
}

void SeeThrough::endFrame() {
    for (auto& f : objects_)
        if (!f.named || !engine::alive(f.object)) restore(f);
    std::erase_if(objects_, [](const Faded& f) { return !f.named || !engine::alive(f.object); });
    for (auto& f : objects_) f.named = false;
}

void SeeThrough::clear() {
    for (auto& f : objects_) restore(f);
    objects_.clear();
}

bool SeeThrough::faded(const engine::GameObject& object) const {
    return std::any_of(objects_.begin(), objects_.end(), [&](const Faded& f) { return f.object == &object; });
}

} // namespace vehicle
