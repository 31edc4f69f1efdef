#pragma once
#include "app/BotSkill.hpp"
#include "app/StuntDriver.hpp"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {
class LevelSession;
}

namespace vehicle {
class DrivingAI;
}

namespace app {

// The bot behind --autoplay: plays the campaign as a player would, through the menus only. It takes
// the next open arena level and the next open stunt course in turn (episodes 1 to 3, the stunt grid),
// buys the next truck in the garage as soon as the coins cover it, and drives the player's truck with
// the driving AI, which works the same gas, brake and steering a player does: at the nearest opponent
// in the arena, along the course in a stunt level; it uses the flip control when the truck lands on
// its side. It prints a line per scene change, wave and level end, and a summary; it quits once every
// level and course is won. Its skill (BotSkill) sets how well it plays; the seed draws its aim's strays.
class Autoplay {
public:
    explicit Autoplay(uint64_t seed, BotSkill skill = BotSkill::of(BotSkill::Level::Expert));
    // Runs before each frame: decides which button to tap and where the truck goes.
    void beforeFrame();
    std::string summary() const;
    bool campaignComplete() const;

    // Restarts of a lost level before the bot goes back to the menu and plays the other kind.
    static constexpr int kRetries = 2;
    // Seconds close to the target without a hit after which the bot breaks off and comes again: two
    // trucks that chase each other round at corner speed can circle for ever. Backing off does not
    // always break the circle, so the second break-off without a hit between drives out across the
    // floor instead: to the spawn or the middle, whichever is farther.
    static constexpr float kCircling = 4.0f;
    // Less than kPinnedDistance (m) moved in kPinnedSeconds: the truck is pinned, and drives out to the
    // open floor for kBreakOutSeconds.
    static constexpr float kPinnedSeconds = 5.0f, kPinnedDistance = 6.0f, kBreakOutSeconds = 2.5f;
    // Game seconds after which a wave counts as stalled and the bot says where every truck is.
    static constexpr double kLongWave = 300.0;

    // One level played: what the per-level line says.
    struct Played {
        bool arena = true;
        int level = 0;
        bool won = false;
        double seconds = 0.0;
        float healthLeft = 0.0f; // of full health, 0..1 (arena)
        int wrecked = 0;
        int attempt = 1; // 1 the first try of that level, 2 the one after, and so on
    };
    const std::vector<Played>& played() const { return played_; }

private:
    bool tapFirst(std::initializer_list<const char*> paths);
    bool tap(const std::string& path);
    void menu();
    void garage();
    bool nextIsArena() const;
    void level(const game::LevelSession& session);
    void watchLevel(const game::LevelSession& session);
    void drive(const game::LevelSession& session);
    void keepUpright(engine::GameObject& truck);
    // Where the bot looks, as often as its skill lets it: whom it goes for and where it aims.
    void glance(engine::GameObject& truck);
    vehicle::DrivingAI* driver(engine::GameObject& truck);
    void reportLongWave();

    uint64_t seed_;
    BotSkill skill_;
    std::mt19937_64 random_;
    long frames_ = 0;
    long taps_ = 0;
    std::string lastScene_;
    int cooldown_ = 0;
    bool quitAsked_ = false;
    std::vector<Played> played_;
    // Per level: the wave last reported, the end reported, the driver of the stunt course.
    int wave_ = -1;
    double waveStart_ = 0.0;
    bool waveReported_ = false;
    bool endReported_ = false;
    float endSeen_ = -1.0f;
    double levelStart_ = 0.0;
    StuntDriver stuntDriver_;
    float tippedFor_ = 0.0f;
    float scrumFor_ = 0.0f;
    int crashes_ = 0;
    int retries_ = 0;
    std::set<const engine::GameObject*> wrecks_;
    // What the last glance saw.
    engine::GameObject* target_ = nullptr;
    glm::vec3 aim_{0.0f};
    float nextGlance_ = 0.0f;
    float reacting_ = 0.0f;
    float circlingFor_ = 0.0f;
    int circlesBroken_ = 0;
    float pinCheck_ = 0.0f;
    glm::vec3 pinnedFrom_{0.0f};
    float breakOut_ = 0.0f;
    glm::vec3 breakOutTo_{0.0f};
    // Tries so far of each level (arena or not, number).
    std::map<std::pair<bool, int>, int> attempts_;
};

} // namespace app
