#pragma once
#include "engine/core/Routine.hpp"

namespace game {

// An interstitial's turn before what comes next: asks the services facade for one (its own rules, the
// interval and the cross-promotion's turn, decide whether one shows) and returns once the advert it
// opened, an interstitial or the cross-promotion panel, is closed; at once when none is on its way.
class InterstitialTurn {
public:
    // The network opens an advert on its next tick; one that has not opened by then is not waited for.
    static constexpr double kOpenSeconds = 1.0;

    static engine::Routine take();
    static bool advertUp();
};

} // namespace game
