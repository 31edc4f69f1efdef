#pragma once
#include "app/Autoplay.hpp"

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace app {

// The soak tester behind --monkey: taps random visible, interactable buttons, holds random driving
// inputs, presses the back key and moves the clock, while checking the game's invariants every frame.
// Every other half minute the autoplay bot leads instead, so levels of both modes get played too. A
// fresh store starts from a save drawn from the seed (MonkeySave), so soaks reach the far levels.
class Monkey {
public:
    Monkey(uint64_t seed, double seconds);
    // Runs before each frame.
    void beforeFrame();
    // Runs after each frame: checks the invariants; returns false once one is broken.
    bool afterFrame();
    bool finished() const { return elapsed_ >= seconds_; }
    std::string summary() const;
    const std::vector<std::string>& violations() const { return violations_; }

    // Coin changes the game's rules allow (rewards, bonuses, prices); others are violations.
    static std::set<int> allowedCoinChanges();

private:
    void violation(const std::string& what);
    std::mt19937_64 rng_;
    double seconds_;
    double elapsed_ = 0.0;
    long frames_ = 0;
    long taps_ = 0;
    long backs_ = 0;
    long clockMoves_ = 0;
    int lastCoins_ = 0;
    int lastLevel_ = 0;
    int lastStuntLevel_ = 0;
    std::string lastScene_;
    double splashSince_ = -1.0;
    std::string save_;
    std::map<std::string, long> framesInScene_;
    std::map<std::pair<std::string, int>, long> framesInLevel_;
    std::map<std::string, long> tapsByButton_;
    std::vector<std::string> violations_;
    int holdFrames_ = 0;
    Autoplay guide_;
    long guidedFrames_ = 0;
    static constexpr double kPhaseSeconds = 30.0;
};

} // namespace app
