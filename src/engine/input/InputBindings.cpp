#include "engine/input/InputBindings.hpp"

#include <utility>

namespace engine {
namespace {
struct Table {
    std::vector<InputBinding> bindings;
    int version = 0;
};
Table& table() {
    static Table t;
    return t;
}
} // namespace

void InputBindings::set(std::vector<InputBinding> bindings) {
    table().bindings = std::move(bindings);
    ++table().version;
}

const std::vector<InputBinding>& InputBindings::all() { return table().bindings; }

int InputBindings::version() { return table().version; }

} // namespace engine
