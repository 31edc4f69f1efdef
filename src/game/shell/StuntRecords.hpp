#pragma once
#include "game/level/data/Medal.hpp"

#include <optional>

namespace game {

// What the player has done on each stunt course, kept in the save: the best time ("StuntBest<N>", in
// milliseconds) and the best medal ("StuntMedal<N>"). Each medal pays a bonus the first time it is
// earned on a course; reaching gold at once earns bronze and silver on the way.
class StuntRecords {
public:
    static Medal medal(int course);
    static std::optional<float> bestSeconds(int course);

    struct Finish {
        float seconds = 0.0f;
        Medal medal = Medal::None;
        // The best time after this run, and whether this run set it.
        float bestSeconds = 0.0f;
        bool newBest = false;
        // Coins for the medals earned for the first time.
        int bonus = 0;
    };
    // Saves a finish of `course` in `seconds` earning `medal` and pays the bonus of every medal reached
    // for the first time; the caller holds the level end's transaction.
    static Finish save(int course, float seconds, Medal medal);

    static int bonusFor(Medal medal);
};

} // namespace game
