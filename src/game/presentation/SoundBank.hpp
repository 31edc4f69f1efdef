#pragma once
#include "engine/audio/AudioClip.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Every sound of the game, synthesized in code and shared (no sound files). A clip knows its length at
// once; its samples are made when it is first heard (AudioClip::pcm), so nothing is synthesized without
// a sound device.
// Names are the SoundManager's clip fields ("buttonClickSound", "coinsSound", "menuMusic", …), the cues
// of its fixed sources ("NextOpponent", "StarSound") and the clips other parts of the game play
// themselves: "Crash" (metal crunch), "Whoosh", "Explosion", "CrowdCheer" (the stands on a wreck),
// "Engine" (a one-second loop at its base pitch; raise the source's pitch with speed) and "Crowd" (a
// looping crowd bed). The music ("menuMusic", "gamePlayMusic" for the Dust Bowl, stunts and free play,
// "gamePlayMusicSteelYard", "gamePlayMusicIronPit") is 32 bars a piece, streamed as it plays
// (MusicPiece, game/presentation/MusicScores).
class SoundBank {
public:
    // The clip of that name (lazy), or null for a name the bank does not know.
    static engine::AudioClipPtr clip(std::string_view name);
    // A fresh copy, bypassing the cache (benchmarks, tests): a piece of music whole, not streamed.
    static engine::AudioClipPtr synthesize(std::string_view name);
    static const std::vector<std::string>& names();
    // Clips that are meant to loop seamlessly.
    static bool isLoop(std::string_view name);
};

} // namespace game
