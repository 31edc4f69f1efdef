#pragma once
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

// The per-frame hooks a scene keeps a list for: a component joins the lists of the hooks its class
// overrides, so a frame never walks the many components (meshes, colliders) that have nothing to do.
// The two stay hooks are asked every physics step of every touching pair: the world hands a stay only
// to a component that overrides it.
enum ComponentHook : uint8_t {
    kFixedUpdateHook = 1u << 0,
    kUpdateHook = 1u << 1,
    kLateUpdateHook = 1u << 2,
    kGuiHook = 1u << 3,
    kCollisionStayHook = 1u << 4,
    kTriggerStayHook = 1u << 5,
    kAllHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook | kGuiHook | kCollisionStayHook | kTriggerStayHook,
};

namespace detail {
// A hook is skipped only when T plainly inherits Component's empty one; a hook the check cannot see
// (an override that is not public, an overload) counts as overridden.
template <class M> constexpr bool inheritedFromComponent(M) { return false; }
template <class R, class... Args> constexpr bool inheritedFromComponent(R (Component::*)(Args...)) { return true; }
} // namespace detail

// The member name is the only thing that differs between the checks.
#define ENGINE_HOOK_IF_OVERRIDDEN(hook, bit)                                                         \
    if constexpr (requires { &T::hook; }) {                                                          \
        if (!detail::inheritedFromComponent(&T::hook)) m |= bit;                                     \
    } else {                                                                                         \
        m |= bit;                                                                                    \
    }

template <class T> constexpr uint8_t hooksOverriddenBy() {
    uint8_t m = 0;
    ENGINE_HOOK_IF_OVERRIDDEN(fixedUpdate, kFixedUpdateHook)
    ENGINE_HOOK_IF_OVERRIDDEN(update, kUpdateHook)
    ENGINE_HOOK_IF_OVERRIDDEN(lateUpdate, kLateUpdateHook)
    ENGINE_HOOK_IF_OVERRIDDEN(onGUI, kGuiHook)
    ENGINE_HOOK_IF_OVERRIDDEN(onCollisionStay, kCollisionStayHook)
    ENGINE_HOOK_IF_OVERRIDDEN(onTriggerStay, kTriggerStayHook)
    return m;
}
#undef ENGINE_HOOK_IF_OVERRIDDEN

} // namespace engine
