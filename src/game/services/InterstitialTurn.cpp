#include "game/services/InterstitialTurn.hpp"

#include "engine/core/Time.hpp"
#include "game/services/CSUtility.hpp"

namespace game {

bool InterstitialTurn::advertUp() {
    auto* facade = CSUtility::Instance();
    return facade && facade->fullScreenAdvertUp();
}

engine::Routine InterstitialTurn::take() {
    auto* facade = CSUtility::Instance();
    if (!facade || !facade->ShowInterestitial()) co_return;
    const double asked = engine::Time::unscaledTime();
    co_await engine::until([asked] { return advertUp() || engine::Time::unscaledTime() - asked >= kOpenSeconds; });
    co_await engine::until([] { return !advertUp(); });
}

} // namespace game
