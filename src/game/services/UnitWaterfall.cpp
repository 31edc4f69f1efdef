/*
 * Maps an index held by the caller to an identifier and steps it after failed loads: 1, 2, 3, then
 * 1 again.
 */
#include "game/services/UnitWaterfall.hpp"

namespace game {

const std::string& UnitWaterfall::pick(int& index, bool useTriple, const std::string& high, const std::string& med,
                                       const std::string& low) {
    // Written through the reference, so the caller's own index becomes 3 too.
    if (!useTriple) index = 3;
    return index == 1 ? high : index == 2 ? med : low;
}

UnitWaterfall::Next UnitWaterfall::advance(int& index) {
    ++index;
    if (index < 4) return Next::Retry;
    index = 1;
    return Next::Exhausted;
}

} // namespace game
