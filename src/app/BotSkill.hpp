#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace app {

// How well the bot behind --autoplay plays. Each skill is a few handicaps a person has, applied to what
// the bot sees and when it works the controls, never to the truck or the rules: how long it takes to
// see where things are now, how far its aim wanders, whom it goes for, how soon it reverses out of a
// scrum, how soon it flips the truck back, how hard it holds the gas. `expert` is the
// bot at its best; `idle` drives nothing and only works the menus and dialogs.
struct BotSkill {
    enum class Level { Idle, Novice, Player, Expert };
    enum class Targets {
        Nearest, // the nearest opponent, looked at again at every glance
        Stays,   // the first one picked, until it is wrecked
    };

    Level level = Level::Expert;
    // Drives the truck at all (idle leaves it standing).
    bool drives = true;
    // Watches the video of the revive offer.
    bool takesRevive = true;
    // Seconds between glances: where the target is, and where the bot steers, are those of the last one.
    float glanceSeconds = 0.0f;
    // Seconds the bot stays off the gas, braking, when its target is wrecked (or at the first sight of
    // the opponents): finding the next one, as a person looks for it on the radar.
    float reactionSeconds = 0.0f;
    // How far (m) the aim point may stray from the target, a new stray at each glance.
    float aimNoise = 0.0f;
    // Aims where a moving target will be rather than where it is.
    bool leadsTarget = true;
    Targets targets = Targets::Nearest;
    // Turns to meet an opponent charging in, nose first and under gas, rather than be caught slow.
    bool meetsCharges = false;
    // Seconds of pushing at walking pace before reversing out.
    float scrumSeconds = 0.8f;
    // Seconds on the truck's side or roof before the flip control.
    float flipAfter = 1.0f;
    // The speed (km/h) the bot holds the gas to, and slows to for a hard turn.
    float topSpeed = 95.0f;
    float cornerSpeed = 30.0f;
    // On a stunt course: the share of the course's speeds held, and where in each jump's take-off window
    // it aims (0 the slowest sound take-off, 1 the fastest).
    float stuntPace = 1.15f;
    float takeOffBias = 0.7f;

    static BotSkill of(Level level);
    // "idle", "novice", "player" or "expert"; nothing for another name.
    static std::optional<BotSkill> named(std::string_view name);
    std::string_view name() const;
    // The names, for --help and error messages: "idle|novice|player|expert".
    static const char* kNames;
};

} // namespace app
