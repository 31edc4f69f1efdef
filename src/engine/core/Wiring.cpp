#include "engine/core/Wiring.hpp"

namespace engine {

Wiring& Wiring::need(std::string_view field, const void* ref) {
    ++checked_;
    if (!ref) missing_.emplace_back(field);
    return *this;
}

std::string WiringFault::describe() const {
    return "wiring: " + component + " on '" + object + "' has no " + field;
}

} // namespace engine
