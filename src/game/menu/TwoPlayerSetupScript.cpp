#include "game/menu/TwoPlayerSetupScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Text.hpp"
#include "game/level/data/ArenaLevelData.hpp"
#include "game/menu/MenuServices.hpp"
#include "game/presentation/SoundId.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/Loading.hpp"
#include "vehicle/TruckModels.hpp"

#include <fmt/format.h>

namespace game {

namespace {
int wrap(int v, int count) { return ((v % count) + count) % count; }

// The next index from `from` in `step`'s direction that `owned` accepts (`from` itself when none other is).
int nextOwned(int from, int step, int count, bool (*owned)(int)) {
    for (int i = 1; i <= count; ++i) {
        int candidate = wrap(from + step * i, count);
        if (owned(candidate)) return candidate;
    }
    return from;
}

void setText(engine::Text* t, const std::string& s) {
    if (engine::alive(t)) t->text = s;
}
} // namespace

void TwoPlayerSetupScript::click() {
    if (auto* sm = engine::findObjectOfType<SoundManager>()) sm->PlaySound(sounds::ButtonClick);
}

void TwoPlayerSetupScript::Open() {
    click();
    // The saved choice the first time; after BACK the screen comes back as it was left.
    if (!loaded_) choice_ = MatchSetup::load();
    loaded_ = true;
    refresh();
    engine::show(ModsSelectionScreen, false);
    engine::show(TwoPlayerSetup, true);
    MenuServices::event("User_TwoPlayerModSelected");
}

void TwoPlayerSetupScript::Back() {
    click();
    engine::show(TwoPlayerSetup, false);
    engine::show(ModsSelectionScreen, true);
}

void TwoPlayerSetupScript::OnTwoPlayerStart() {
    click();
    choice_.save();
    Loading::open("GamePlayTwo");
}

void TwoPlayerSetupScript::cycleKind() {
    click();
    choice_.kind = choice_.kind == MatchSetup::Kind::Versus ? MatchSetup::Kind::Coop : MatchSetup::Kind::Versus;
    refresh();
}

void TwoPlayerSetupScript::cyclePlace(int step) {
    click();
    if (choice_.kind == MatchSetup::Kind::Versus)
        choice_.arena = wrap(choice_.arena + step, MatchSetup::kArenas);
    else
        choice_.level = wrap(choice_.level - 1 + step, MatchSetup::openLevels()) + 1;
    refresh();
}

void TwoPlayerSetupScript::cycleTruck(int seat, int step) {
    click();
    auto& t = choice_.truck[size_t(seat)];
    t = nextOwned(t, step, vehicle::TruckModels::kPlayerTrucks, MatchSetup::truckOwned);
    refresh();
}

void TwoPlayerSetupScript::cycleDriver(int seat, int step) {
    click();
    auto& d = choice_.driver[size_t(seat)];
    d = nextOwned(d, step, vehicle::TruckModels::kDrivers, MatchSetup::driverOwned);
    refresh();
}

void TwoPlayerSetupScript::refresh() {
    const bool versus = choice_.kind == MatchSetup::Kind::Versus;
    setText(kindText, versus ? "VERSUS" : "CO-OP WAVES");
    setText(placeCaption, versus ? "ARENA" : "LEVEL");
    if (versus) {
        setText(placeText, MatchSetup::arenaTitle(choice_.arena));
        setText(placeLine, "First to wreck the other 3 times wins");
    } else {
        setText(placeText, fmt::format("LEVEL {}", choice_.level));
        std::string error;
        auto data = ArenaLevelData::ofLevel(choice_.level, error);
        setText(placeLine, data ? MatchSetup::arenaTitle(MatchSetup::arenaIndex(data->arena)) : "");
    }
    for (int s = 0; s < MatchSetup::kSeats; ++s) {
        setText(truckText[size_t(s)], vehicle::TruckModels::playerLook(choice_.truck[size_t(s)]).name);
        setText(driverText[size_t(s)], vehicle::TruckModels::driverName(choice_.driver[size_t(s)]));
    }
}

} // namespace game
