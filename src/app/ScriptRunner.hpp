#pragma once
#include "app/SeatBot.hpp"
#include "app/StuntDriver.hpp"

#include "engine/input/Input.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace app {

// Scripted play: a line-oriented language of waits, taps, key presses and expectations, run against
// the headless runtime at a fixed 60 frames a second.
class ScriptRunner {
public:
    struct Command {
        int line = 0;
        std::string name;
        std::vector<std::string> args;
        // The player a `key`, `press` or `release` is for, written before its other words (0: none given).
        int player = 0;
    };
    struct ParseResult {
        std::vector<Command> commands;
        std::string error; // "script:LINE: …" when the script is bad
        bool ok() const { return error.empty(); }
    };
    enum ExitCode { Passed = 0, Failed = 1, BadScript = 2 };

    static ParseResult parse(std::string_view text);

    // stepFrame runs one frame; screenshot saves a picture (false when nothing draws).
    ScriptRunner(std::function<void()> stepFrame, std::function<bool(const std::string&)> screenshot = {});

    // Runs every command; returns the exit code and leaves the failure message in error().
    int run(const std::vector<Command>& commands);
    const std::string& error() const { return error_; }
    bool quitRequested() const { return quit_; }

    static constexpr int kFramesPerSecond = 60;

    // PATH lookup among objects active in their hierarchy (hidden ones too with `hiddenToo`): the last
    // name is the object's, earlier ones its ancestors in order (not necessarily adjacent).
    static std::vector<engine::GameObject*> matchPath(std::string_view path, bool hiddenToo = false);
    // The object tree of the active and kept scenes, one object per line.
    static std::string dumpTree();
    // How `damage TAG AMOUNT` hurts one object (the game plugs in its health rule).
    using DamageHandler = std::function<void(engine::GameObject&, float amount)>;
    void setDamageHandler(DamageHandler handler) { damage_ = std::move(handler); }

private:
    bool execute(const Command& c);
    void frames(int n);
    bool stopped() const;
    bool fail(const Command& c, const std::string& message);
    // After `drive-course`: the bot's course driver steers the player's truck before every frame.
    void driveCourse();
    // Exactly one active match, or a failure message.
    engine::GameObject* one(const Command& c, const std::string& path);

    std::function<void()> stepFrame_;
    std::function<bool(const std::string&)> screenshot_;
    DamageHandler damage_;
    std::vector<std::pair<engine::Key, int>> keysToRelease_;  // with the seat each was pressed at
    std::string error_;
    bool quit_ = false;
    std::optional<StuntDriver> courseDriver_;
    // After `drive-seats`: the bot drives those seats of a two-player match before every frame.
    std::optional<SeatBot> seatDriver_;
};

} // namespace app
