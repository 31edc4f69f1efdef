#pragma once
#include "engine/audio/AudioClip.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Every sound of the game, synthesized in code on first use and shared afterwards (no sound files).
// Names are the SoundManager's clip fields ("buttonClickSound", "coinsSound", "menuMusic", …), the cues
// of its fixed sources ("NextOpponent", "StarSound") and the clips other parts of the game play
// themselves: "Crash" (metal crunch), "Whoosh", "Explosion", "Engine" (a one-second loop at its base
// pitch; raise the source's pitch with speed) and "Crowd" (a looping crowd bed).
class SoundBank {
public:
    // The clip of that name, or null for a name the bank does not know.
    static engine::AudioClipPtr clip(std::string_view name);
    // A fresh copy, bypassing the cache (benchmarks).
    static engine::AudioClipPtr synthesize(std::string_view name);
    static const std::vector<std::string>& names();
    // Clips that are meant to loop seamlessly.
    static bool isLoop(std::string_view name);
};

} // namespace game
