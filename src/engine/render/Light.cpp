/*
 * Enters a light in the RenderList when enabled and removes it when disabled or destroyed.
 */
#include "engine/render/Light.hpp"

namespace engine {

Light::~Light() { RenderList::remove(this); }
void Light::onEnable() { RenderList::add(this); }
void Light::onDisable() { RenderList::remove(this); }

} // namespace engine
