/*
 * Looks up the transform of a contact's other object, null without one.
 */
#include "engine/physics/Collision.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

Transform* Collision::transform() const { return gameObject ? &gameObject->transform : nullptr; }

} // namespace engine
