#pragma once
#include <array>
#include <string>

namespace game {

// The two-player match the setup screen chose, kept in the saved settings so the screen opens on the
// last choice and the match scene reads it from one place. What is read back is always playable: a
// truck or driver not owned falls back to the first one owned, a level not open to the highest open one.
struct MatchSetup {
    enum class Kind { Versus = 0, Coop = 1 };
    static constexpr int kSeats = 2;
    static constexpr int kArenas = 3;

    Kind kind = Kind::Versus;
    // 0 Dust Bowl, 1 Steel Yard, 2 Iron Pit (versus; a co-op level fights in its own arena).
    int arena = 0;
    int level = 1;
    std::array<int, kSeats> truck{0, 0};
    std::array<int, kSeats> driver{0, 0};

    static MatchSetup load();
    void save() const;

    // The name of arena `index` as a player reads it, and as the level tables and bests know it.
    static const char* arenaTitle(int index);
    static const char* arenaName(int index);
    // The arena index of a plan's name ("SteelYard" -> 1); 0 for a name that is none of the three.
    static int arenaIndex(const std::string& name);

    static bool truckOwned(int truck);
    static bool driverOwned(int driver);
    // The highest arena level open to play.
    static int openLevels();
};

} // namespace game
