#pragma once
#include "app/BotSkill.hpp"

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {
class MatchReferee;
}

namespace app {

// The bot at the wheel of the seats it is given in a two-player match (`--autoplay 1,2`, `--autoplay 2`,
// the script command `drive-seats`). Each seat it drives goes for the other seat's truck in a versus
// match and for the nearest opponent in a co-op level, with a run-up after each hit, and rights itself
// when it lies on its side. Given both seats and the menus (`runsMenus`), it also plays as two players
// would from the main menu: a versus match, then a co-op level, each to its results, then quits.
class SeatBot {
public:
    static constexpr int kSeats = 2;
    // "1", "2" or "1,2" (either order, no repeats): the seats, counted from one; nothing for anything else.
    static std::optional<std::vector<int>> parseSeats(const std::string& text);

    SeatBot(std::vector<int> seats, BotSkill skill, bool runsMenus);
    // Runs before each frame.
    void beforeFrame();
    bool drives(int seat) const;
    // The matches seen to their results, as the summary lists them.
    const std::vector<std::string>& results() const { return results_; }
    std::string summary() const;

private:
    struct Seat {
        engine::GameObject* target = nullptr;
        float tipped = 0.0f;
        float scrum = 0.0f;
        int crashes = 0;
        float retarget = 0.0f;
    };
    void drive(game::MatchReferee& match, int seat);
    engine::GameObject* pickTarget(game::MatchReferee& match, int seat) const;
    void menu();
    void match(game::MatchReferee& match);

    std::vector<int> seats_;
    BotSkill skill_;
    bool runsMenus_;
    std::array<Seat, kSeats> state_{};
    std::vector<std::string> results_;
    std::string lastScene_;
    int cooldown_ = 0;
    bool resultNoted_ = false;
    bool quitAsked_ = false;
};

} // namespace app
