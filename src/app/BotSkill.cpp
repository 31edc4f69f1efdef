#include "app/BotSkill.hpp"

#include <array>

namespace app {

namespace {
constexpr std::array<std::string_view, 4> kLevelNames{"idle", "novice", "player", "expert"};
} // namespace

const char* BotSkill::kNames = "idle|novice|player|expert";

BotSkill BotSkill::of(Level level) {
    BotSkill s;
    s.level = level;
    switch (level) {
    case Level::Idle:
        s.drives = false;
        s.takesRevive = false;
        break;
    case Level::Novice:
        // Looks up twice a second, aims at where the truck was, stops for seconds after each wreck to
        // find the next one, sits in a push and on its side for seconds, and never floors it.
        s.glanceSeconds = 0.5f;
        s.reactionSeconds = 2.5f;
        s.aimNoise = 4.0f;
        s.leadsTarget = false;
        s.scrumSeconds = 2.5f;
        s.flipAfter = 4.0f;
        s.topSpeed = 65.0f;
        s.cornerSpeed = 25.0f;
        s.stuntPace = 0.7f;
        s.takeOffBias = 0.2f;
        break;
    case Level::Player:
        s.glanceSeconds = 0.25f;
        s.reactionSeconds = 0.8f;
        s.aimNoise = 2.0f;
        s.scrumSeconds = 1.5f;
        s.flipAfter = 2.0f;
        s.topSpeed = 85.0f;
        s.stuntPace = 0.8f;
        s.takeOffBias = 0.3f;
        break;
    case Level::Expert:
        // Sees everything at once, leads its target and meets a charge nose first.
        s.meetsCharges = true;
        break;
    }
    return s;
}

std::optional<BotSkill> BotSkill::named(std::string_view name) {
    for (size_t i = 0; i < kLevelNames.size(); ++i)
        if (kLevelNames[i] == name) return of(Level(i));
    return std::nullopt;
}

std::string_view BotSkill::name() const { return kLevelNames[size_t(level)]; }

} // namespace app
