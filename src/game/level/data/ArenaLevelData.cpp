#include "game/level/data/ArenaLevelData.hpp"

#include "engine/platform/Application.hpp"
#include "engine/platform/JsonFile.hpp"
#include "game/level/data/ArenaPlan.hpp"
#include "game/level/data/LevelFile.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace game {

namespace {
using nlohmann::json;

// Throws on a bad shape or a non-number; parse() catches it and turns it into the error text.
glm::vec3 vec3Of(const json& j) {
    if (!j.is_array() || j.size() != 3) throw std::runtime_error("a position is three numbers");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// A record may leave out any key and then gets look 0, health 100 and the origin. A key that is
// present with the wrong type still throws.
ArenaLevelData::Opponent opponentOf(const json& j) {
    ArenaLevelData::Opponent o;
    o.look = j.value("look", 0);
    o.health = j.value("health", 100.0f);
    if (j.contains("position")) o.position = vec3Of(j.at("position"));
    o.yaw = j.value("yaw", 0.0f);
    return o;
}

// A missing list is not an error, just an empty set of trucks.
std::vector<ArenaLevelData::Opponent> opponentsOf(const json& j, const char* key) {
    std::vector<ArenaLevelData::Opponent> out;
    if (!j.contains(key)) return out;
    for (const auto& e : j.at(key)) out.push_back(opponentOf(e));
    return out;
}

bool isKnownProp(const std::string& kind) { return kind == "Drum" || kind == "WoodBox" || kind == "Barrel"; }

ArenaLevelData::Sky skyOf(const json& j) {
    const std::string name = j.value("sky", std::string("arena"));
    if (name == "arena") return ArenaLevelData::Sky::Arena;
    if (name == "day") return ArenaLevelData::Sky::Day;
    if (name == "night") return ArenaLevelData::Sky::Night;
    throw std::runtime_error("the sky is \"arena\", \"day\" or \"night\", not \"" + name + "\"");
}
} // namespace

std::optional<ArenaLevelData> ArenaLevelData::parse(const std::string& text, std::string& error) {
    auto parsed = parseLevelTable(text, error);
    if (!parsed) return std::nullopt;
    try {
        const json& j = *parsed;
        ArenaLevelData d;
        d.level = j.at("level").get<int>();
        d.episode = j.value("episode", (d.level - 1) / 10 + 1);
        d.arena = j.value("arena", ArenaPlan::ofEpisode(d.episode).name);
        d.EnemyWaves = j.at("EnemyWaves").get<int>();
        d.opponentSpeed = j.value("opponentSpeed", kOpponentSpeed);
        d.WaveTask = j.at("WaveTask").get<std::vector<int>>();
        d.EnemyObject = opponentsOf(j, "EnemyObject");
        d.carsWave2 = opponentsOf(j, "carsWave2");
        d.carsWave3 = opponentsOf(j, "carsWave3");
        d.CarAnimation = opponentsOf(j, "CarAnimation");
        d.sky = skyOf(j);
        d.objective = j.value("objective", std::string());
        d.openingCutScene = j.value("openingCutScene", false);
        d.scorePanels = j.value("scorePanels", false);
        d.story = j.value("story", std::string());
        if (j.contains("props"))
            for (const auto& p : j.at("props")) {
                Prop prop;
                prop.kind = p.at("kind").get<std::string>();
                prop.position = vec3Of(p.at("position"));
                prop.yaw = p.value("yaw", 0.0f);
                prop.damage = p.value("damage", 5.0f);
                d.props.push_back(prop);
            }
        return d;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<ArenaLevelData> ArenaLevelData::load(const std::string& path, std::string& error) {
    return loadLevelFile<ArenaLevelData>(path, error);
}

std::optional<ArenaLevelData> ArenaLevelData::ofLevel(int level, std::string& error) {
    const std::string path = pathOf(level);
    std::error_code ec;
    if (level < 1 || !std::filesystem::exists(path, ec)) {
        error = fmt::format("does not exist (no file {})", path);
        return std::nullopt;
    }
    auto data = load(path, error);
    if (!data) error = "is unreadable: " + error;
    return data;
}

std::string ArenaLevelData::pathOf(int level) {
    // The number is padded to two digits, so level 7 reads level07.json.
    return fmt::format("{}/levels/arena/level{:02d}.json", engine::Application::assetsDir(), level);
}

std::vector<int> ArenaLevelData::newTrucksByWave() const {
    std::vector<int> out;
    bool wave2Out = false;
    // A table asking for more waves than are played is a fault problems() names; only those are counted.
    const int waves = std::clamp(EnemyWaves, 0, kMaxWaves);
    for (int k = 0; k < waves; ++k) {
        if (k == 0) {
            out.push_back(int(EnemyObject.size()));
            continue;
        }
        int fresh = k - 1 < int(CarAnimation.size()) ? 1 : 0;
        int wavesLeft = waves - k;
        // Early levels send the second-wave trucks to every later wave (only the first time are they new).
        if ((level <= 5 || wavesLeft == 2) && !wave2Out) {
            fresh += int(carsWave2.size());
            wave2Out = true;
        }
        if (level > 5 && wavesLeft == 1) fresh += int(carsWave3.size());
        out.push_back(fresh);
    }
    return out;
}

std::vector<std::string> ArenaLevelData::problems() const {
    std::vector<std::string> out;
    auto fault = [&](std::string text) { out.push_back(fmt::format("level {}: {}", level, text)); };
    if (level < 1) fault("level number below 1");
    if (episode != (level - 1) / 10 + 1) fault(fmt::format("episode {} does not hold this level", episode));
    if (!(opponentSpeed >= kOpponentSpeedMin && opponentSpeed <= kOpponentSpeedMax))
        fault(fmt::format("opponents held to {} km/h ({} to {})", opponentSpeed, kOpponentSpeedMin, kOpponentSpeedMax));
    if (EnemyWaves < 1 || EnemyWaves > kMaxWaves) fault(fmt::format("{} waves (1 to {} are played)", EnemyWaves, kMaxWaves));
    if (int(WaveTask.size()) != EnemyWaves) fault(fmt::format("{} wave sizes for {} waves", WaveTask.size(), EnemyWaves));
    if (int(CarAnimation.size()) != EnemyWaves - 1)
        fault(fmt::format("{} garage intros for {} later waves", CarAnimation.size(), EnemyWaves - 1));
    for (size_t k = 0; k < WaveTask.size(); ++k)
        if (WaveTask[k] < 1) fault(fmt::format("wave {} asks for {} wrecks", k + 1, WaveTask[k]));
    bool wave2Used = EnemyWaves >= 2 && (level <= 5 || EnemyWaves == 3);
    bool wave3Used = level > 5 && EnemyWaves >= 2;
    if (!carsWave2.empty() && !wave2Used) fault("carsWave2 never comes on in this level");
    if (!carsWave3.empty() && !wave3Used) fault("carsWave3 never comes on in this level");
    auto fresh = newTrucksByWave();
    for (size_t k = 0; k < WaveTask.size() && k < fresh.size(); ++k)
        if (WaveTask[k] > fresh[k])
            fault(fmt::format("wave {} asks for {} wrecks but brings only {} trucks", k + 1, WaveTask[k], fresh[k]));

    const ArenaPlan* plan = ArenaPlan::named(arena);
    if (!plan) fault(fmt::format("no arena named '{}'", arena));
    if (openingCutScene && objective.empty()) fault("the opening cut scene leads to an objective, and there is none");
    std::vector<glm::vec3> placed;
    // Opponents and props stand on their arena's own spots, which the arena keeps clear and apart.
    auto checkPlace = [&](const glm::vec3& p, const std::string& what, const std::vector<glm::vec3>& spots) {
        bool onSpot = false;
        for (const auto& s : spots) onSpot |= glm::distance(glm::vec2(p.x, p.z), glm::vec2(s.x, s.z)) < 0.5f;
        if (plan && !onSpot) fault(fmt::format("{} at ({}, {}) stands on no spot of {}", what, p.x, p.z, arena));
        for (const auto& q : placed)
            if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(q.x, q.z)) < kMinSpacing) fault(what + " overlaps another object");
        placed.push_back(p);
    };
    auto checkTrucks = [&](const std::vector<Opponent>& trucks, const char* set, bool placedOnFloor) {
        for (size_t i = 0; i < trucks.size(); ++i) {
            const auto& o = trucks[i];
            std::string what = fmt::format("{}[{}]", set, i);
            if (o.look < 0 || o.look >= kOpponentLooks) fault(what + " has no look " + std::to_string(o.look));
            if (o.health <= 0.0f) fault(what + " has no health");
            if (placedOnFloor) checkPlace(o.position, what, plan ? plan->opponentSpots : std::vector<glm::vec3>{});
        }
    };
    checkTrucks(EnemyObject, "EnemyObject", true);
    checkTrucks(carsWave2, "carsWave2", true);
    checkTrucks(carsWave3, "carsWave3", true);
    checkTrucks(CarAnimation, "CarAnimation", false);
    for (size_t i = 0; i < props.size(); ++i) {
        std::string what = fmt::format("props[{}] ({})", i, props[i].kind);
        if (!isKnownProp(props[i].kind)) fault(what + " is not a known prop");
        if (props[i].damage < 0.0f) fault(what + " heals");
        checkPlace(props[i].position, what, plan ? plan->propSpots : std::vector<glm::vec3>{});
    }
    return out;
}

} // namespace game
