#pragma once
#include <functional>

namespace game {

// An action handed to the services layer; held at most once per slot and invoked at most once, from a
// per-frame step on the main thread.
using Callback = std::function<void()>;

} // namespace game
