#include "engine/core/MadeOrderList.hpp"

namespace engine {

long nextMadeOrder() {
    static long next = 0;
    return next++;
}

} // namespace engine
