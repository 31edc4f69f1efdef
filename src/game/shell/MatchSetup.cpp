#include "game/shell/MatchSetup.hpp"

#include "engine/prefs/Prefs.hpp"
#include "game/shell/LevelProgress.hpp"
#include "vehicle/TruckModels.hpp"

#include <algorithm>

namespace game {

namespace {
const std::string kKind = "TwoPlayerKind";
const std::string kArena = "TwoPlayerArena";
const std::string kLevel = "TwoPlayerLevel";
std::string seatKey(const char* what, int seat) { return std::string("TwoPlayer") + what + std::to_string(seat + 1); }

constexpr std::array<const char*, MatchSetup::kArenas> kTitles{"DUST BOWL", "STEEL YARD", "IRON PIT"};
constexpr std::array<const char*, MatchSetup::kArenas> kNames{"DustBowl", "SteelYard", "IronPit"};

// A garage's lock keys: the first truck and the first driver are owned from the start.
bool owned(const char* prefix, int index) { return engine::Prefs::getInt(prefix + std::to_string(index), index == 0 ? 1 : 0) != 0; }

int ownedOr0(int index, int count, bool (*isOwned)(int)) { return index >= 0 && index < count && isOwned(index) ? index : 0; }
} // namespace

const char* MatchSetup::arenaTitle(int index) { return kTitles[size_t(std::clamp(index, 0, kArenas - 1))]; }
const char* MatchSetup::arenaName(int index) { return kNames[size_t(std::clamp(index, 0, kArenas - 1))]; }

int MatchSetup::arenaIndex(const std::string& name) {
    for (int i = 0; i < kArenas; ++i)
        if (name == kNames[size_t(i)]) return i;
    return 0;
}

bool MatchSetup::truckOwned(int truck) { return owned("CarLock", truck); }
bool MatchSetup::driverOwned(int driver) { return owned("CharLock", driver); }
int MatchSetup::openLevels() { return LevelProgress::nextArenaLevel(); }

MatchSetup MatchSetup::load() {
    MatchSetup s;
    s.kind = engine::Prefs::getInt(kKind, 0) == 1 ? Kind::Coop : Kind::Versus;
    s.arena = std::clamp(engine::Prefs::getInt(kArena, 0), 0, kArenas - 1);
    s.level = std::clamp(engine::Prefs::getInt(kLevel, 1), 1, openLevels());
    for (int seat = 0; seat < kSeats; ++seat) {
        s.truck[size_t(seat)] = ownedOr0(engine::Prefs::getInt(seatKey("Truck", seat), 0), vehicle::TruckModels::kPlayerTrucks, truckOwned);
        s.driver[size_t(seat)] = ownedOr0(engine::Prefs::getInt(seatKey("Driver", seat), 0), vehicle::TruckModels::kDrivers, driverOwned);
    }
    return s;
}

void MatchSetup::save() const {
    engine::Prefs::Transaction setup;
    engine::Prefs::setInt(kKind, int(kind));
    engine::Prefs::setInt(kArena, arena);
    engine::Prefs::setInt(kLevel, level);
    for (int seat = 0; seat < kSeats; ++seat) {
        engine::Prefs::setInt(seatKey("Truck", seat), truck[size_t(seat)]);
        engine::Prefs::setInt(seatKey("Driver", seat), driver[size_t(seat)]);
    }
}

} // namespace game
