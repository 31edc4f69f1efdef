#pragma once
#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

// The content of one arena level as data (assets/levels/arena/levelNN.json): its arena and sky, how it
// opens, its waves, the opponents of each wave, the intro truck of every later wave, and the props on
// the floor.
struct ArenaLevelData {
    // The sky a level is fought under: its arena's own, or that arena's day or night sky.
    enum class Sky { Arena, Day, Night };

    struct Opponent {
        int look = 0;             // one of the opponent looks (silhouette and paint)
        float health = 100.0f;    // startingHealth
        glm::vec3 position{0.0f};
        float yaw = 0.0f;         // degrees, positive turns right
    };
    struct Prop {
        std::string kind;         // "Drum", "WoodBox", or an explode-and-vanish "Barrel"
        glm::vec3 position{0.0f};
        float yaw = 0.0f;
        float damage = 5.0f;
    };

    // What every arena shares: the player's spawn and the garage the intro trucks leave.
    static constexpr glm::vec3 kPlayerSpawn{0.0f, 0.0f, -40.0f};
    // Deep enough that a truck parked there clears the closed door (the garage mouth is at z 60).
    static constexpr glm::vec3 kGarageInside{0.0f, 0.0f, 67.0f};
    static constexpr float kSpawnClearance = 15.0f;
    static constexpr float kMinSpacing = 4.0f;
    static constexpr int kOpponentLooks = 8;
    static constexpr int kMaxWaves = 3;

    int level = 0;
    int episode = 1;
    // The arena the level is fought in (an ArenaPlan's name); the episode's arena when the table is silent.
    std::string arena;
    int EnemyWaves = 1;
    std::vector<int> WaveTask;
    std::vector<Opponent> EnemyObject;
    std::vector<Opponent> carsWave2;
    std::vector<Opponent> carsWave3;
    // The truck that drives out of the garage before each wave after the first.
    std::vector<Opponent> CarAnimation;
    std::vector<Prop> props;
    Sky sky = Sky::Arena;
    // The objective dialog's text, which holds the level until the player closes it; a level without
    // one starts at once and shows its story as a caption.
    std::string objective;
    // The level opens with the cut scene of its first wave driving out, and its objective after it.
    bool openingCutScene = false;
    // The score panels (best and current score) show over the level.
    bool scorePanels = false;
    // The line the story panel types under the objective.
    std::string story;
    // The speed (km/h) the opponents' driving holds to: slower early on, where a rookie is caught
    // standing more often, faster in the later episodes.
    float opponentSpeed = kOpponentSpeed;
    static constexpr float kOpponentSpeed = 95.0f, kOpponentSpeedMin = 30.0f, kOpponentSpeedMax = 140.0f;

    // Parses one level; on failure returns nothing and says why in `error`.
    static std::optional<ArenaLevelData> parse(const std::string& json, std::string& error);
    static std::optional<ArenaLevelData> load(const std::string& path, std::string& error);
    // Level `level` of the game's data folder; nothing when it has no file or its file cannot be read or
    // parsed, with `error` saying so as the end of a sentence about the level ("does not exist (...)",
    // "is unreadable: ...").
    static std::optional<ArenaLevelData> ofLevel(int level, std::string& error);
    // assets/levels/arena/levelNN.json of the game's data folder.
    static std::string pathOf(int level);

    // The trucks each wave brings on: the first wave's opponents, then the intro truck and the set that
    // comes out with it. Survivors of earlier waves are not counted, since a player (or one blast) may
    // wreck more than a wave asks; a wave asking for more than it brings may never end.
    std::vector<int> newTrucksByWave() const;
    // Everything that is wrong with this level's data (empty when it is sound).
    std::vector<std::string> problems() const;
};

} // namespace game
