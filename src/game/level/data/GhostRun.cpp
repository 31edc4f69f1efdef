#include "game/level/data/GhostRun.hpp"

#include "engine/core/RegularFile.hpp"
#include "engine/platform/Application.hpp"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace game {

namespace {
constexpr char kMagic[4] = {'B', 'S', 'G', 'R'};
// Further than any course reaches.
constexpr float kFarthest = 1e5f;

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xffu));
}
void putF32(std::string& out, float v) { putU32(out, std::bit_cast<uint32_t>(v)); }
void putPose(std::string& out, glm::vec3 p, glm::quat q) {
    for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) putF32(out, v);
}

// Reads the file front to back; a fault throws with what it is.
struct Reader {
    const std::string& bytes;
    size_t at = 0;
    uint32_t u32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(bytes[at++])) << (8 * i);
        return v;
    }
    uint8_t u8() { return uint8_t(bytes[at++]); }
    float f32(const char* what, float lo, float hi) {
        const float v = std::bit_cast<float>(u32());
        if (!std::isfinite(v) || v < lo || v > hi) throw std::runtime_error(fmt::format("{} {} is out of range at byte {}", what, v, at - 4));
        return v;
    }
    bool flag(const char* what) {
        const uint8_t v = u8();
        if (v > 1) throw std::runtime_error(fmt::format("{} {} is neither 0 nor 1 at byte {}", what, v, at - 1));
        return v == 1;
    }
    void pose(glm::vec3& p, glm::quat& q) {
        p.x = f32("a position", -kFarthest, kFarthest);
        p.y = f32("a position", -kFarthest, kFarthest);
        p.z = f32("a position", -kFarthest, kFarthest);
        q.w = f32("a rotation", -1.001f, 1.001f);
        q.x = f32("a rotation", -1.001f, 1.001f);
        q.y = f32("a rotation", -1.001f, 1.001f);
        q.z = f32("a rotation", -1.001f, 1.001f);
        if (std::abs(glm::length(q) - 1.0f) > 1e-3f) throw std::runtime_error(fmt::format("a rotation is not a unit quaternion at byte {}", at - 16));
    }
};
} // namespace

std::string GhostRun::encode() const {
    std::string out;
    out.reserve(kHeaderBytes + steps.size() * kStepBytes + kPoseBytes);
    out.append(kMagic, 4);
    putU32(out, kVersion);
    putU32(out, uint32_t(course));
    putU32(out, uint32_t(steps.size()));
    putF32(out, stepSeconds);
    for (const auto& s : steps) {
        for (float v : {s.gas, s.brake, s.steer, s.handbrake}) putF32(out, v);
        out.push_back(char(s.reverse ? 1 : 0));
        out.push_back(char(s.flipped ? 1 : 0));
        putPose(out, s.position, s.rotation);
    }
    putPose(out, finishPosition, finishRotation);
    return out;
}

std::optional<GhostRun> GhostRun::decode(const std::string& bytes, int course, float stepSeconds, std::string& error) {
    if (bytes.size() < kHeaderBytes + kPoseBytes || bytes.compare(0, 4, kMagic, 4) != 0) {
        error = "not a ghost file";
        return std::nullopt;
    }
    try {
        Reader r{bytes, 4};
        GhostRun run;
        if (uint32_t version = r.u32(); version != kVersion) throw std::runtime_error(fmt::format("version {}, this game reads {}", version, kVersion));
        if (uint32_t of = r.u32(); of != uint32_t(course)) throw std::runtime_error(fmt::format("a ghost of course {}, not {}", of, course));
        run.course = course;
        const uint32_t count = r.u32();
        if (count == 0 || count > kMaxSteps) throw std::runtime_error(fmt::format("{} steps, not 1 to {}", count, kMaxSteps));
        if (bytes.size() != kHeaderBytes + size_t(count) * kStepBytes + kPoseBytes)
            throw std::runtime_error(fmt::format("{} bytes where {} steps take {}", bytes.size(), count,
                                                 kHeaderBytes + size_t(count) * kStepBytes + kPoseBytes));
        run.stepSeconds = r.f32("the step", 0.0f, 1.0f);
        if (std::abs(run.stepSeconds - stepSeconds) > 1e-6f)
            throw std::runtime_error(fmt::format("recorded at steps of {} s, the game steps {} s", run.stepSeconds, stepSeconds));
        run.steps.resize(count);
        for (auto& s : run.steps) {
            s.gas = r.f32("gas", 0.0f, 1.0f);
            s.brake = r.f32("brake", 0.0f, 1.0f);
            s.steer = r.f32("steering", -1.0f, 1.0f);
            s.handbrake = r.f32("handbrake", 0.0f, 1.0f);
            s.reverse = r.flag("the gear");
            s.flipped = r.flag("the flip");
            r.pose(s.position, s.rotation);
        }
        r.pose(run.finishPosition, run.finishRotation);
        return run;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::string GhostRun::pathOf(int course) {
    const auto& dir = engine::Application::dataDir();
    if (dir.empty()) return {};
    return fmt::format("{}/course{:02d}.ghost", dir, course);
}

std::optional<GhostRun> GhostRun::load(int course, float stepSeconds, std::string& error) {
    const std::string path = pathOf(course);
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
    auto bytes = engine::RegularFile::read(path, kMaxBytes, error, engine::RegularFile::Links::Refuse);
    if (!bytes) return std::nullopt;
    auto run = decode(*bytes, course, stepSeconds, error);
    if (!run) error = fmt::format("ghost file {}: {}", path, error);
    return run;
}

bool GhostRun::save(std::string& error) const {
    const std::string path = pathOf(course);
    if (path.empty()) return true;
    return engine::RegularFile::replace(path, encode(), error);
}

} // namespace game
