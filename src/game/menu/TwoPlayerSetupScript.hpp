#pragma once
#include "engine/core/Component.hpp"
#include "game/shell/MatchSetup.hpp"

#include <array>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

// The two-player setup screen: the kind of match, its arena (versus) or level (co-op, among those open),
// and each player's truck and driver among those owned. It opens on the last match's choice, keeps what
// was changed across BACK and saves the choice when the match starts.
class TwoPlayerSetupScript : public engine::Component {
public:
    engine::GameObject* TwoPlayerSetup = nullptr;
    engine::GameObject* ModsSelectionScreen = nullptr;
    engine::Text* kindText = nullptr;
    engine::Text* placeCaption = nullptr;
    engine::Text* placeText = nullptr;
    engine::Text* placeLine = nullptr;
    std::array<engine::Text*, MatchSetup::kSeats> truckText{};
    std::array<engine::Text*, MatchSetup::kSeats> driverText{};

    void Open();
    void Back();
    void OnTwoPlayerStart();
    void cycleKind();
    // Steps the arena (versus) or the level (co-op) by `step`, round the ends.
    void cyclePlace(int step);
    // Steps a seat's truck or driver to the next owned one in `step`'s direction.
    void cycleTruck(int seat, int step);
    void cycleDriver(int seat, int step);

    const MatchSetup& choice() const { return choice_; }

private:
    void refresh();
    void click();

    MatchSetup choice_;
    bool loaded_ = false;
};

} // namespace game
