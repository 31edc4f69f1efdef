#include "game/level/data/StuntCourseData.hpp"

#include "engine/platform/Application.hpp"
#include "engine/platform/JsonFile.hpp"
#include "game/level/data/LevelFile.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace game {

namespace {
using Kind = StuntCourseData::Kind;

// Names must match exactly, in lower case. parse() turns an empty result into an error, so a new
// kind has to be added both here and in nameOf().
std::optional<Kind> kindOf(const std::string& s) {
    if (s == "road") return Kind::Road;
    if (s == "bridge") return Kind::Bridge;
    if (s == "ramp") return Kind::Ramp;
    if (s == "gap") return Kind::Gap;
    if (s == "turn") return Kind::Turn;
    if (s == "finish") return Kind::Finish;
    return std::nullopt;
}

const char* nameOf(Kind k) {
    switch (k) {
    case Kind::Road: return "road";
    case Kind::Bridge: return "bridge";
    case Kind::Ramp: return "ramp";
    case Kind::Gap: return "gap";
    case Kind::Turn: return "turn";
    case Kind::Finish: return "finish";
    }
    return "?";
}

glm::vec3 forwardOf(float headingDegrees) {
    // Heading 0 points along +z and 90 along +x. The result is level and of length 1, so
    // multiplying it by a length moves exactly that far.
    float a = glm::radians(headingDegrees);
    return {std::sin(a), 0.0f, std::cos(a)};
}

// The pieces a jump may land on. A turn is left out, so jumpWindow() gives nothing for a gap that
// ends at a turn pad.
bool isDeck(Kind k) { return k == Kind::Road || k == Kind::Bridge || k == Kind::Finish; }

// Whether two placed footprints overlap on the ground plane (separating axes of two rectangles), each
// shrunk by `margin` so that pieces touching edge to edge do not count.
bool overlaps(const StuntCourseData::Placed& a, const StuntCourseData::Placed& b, float margin) {
    auto axes = [](const StuntCourseData::Placed& p) {
        glm::vec3 f = forwardOf(p.heading);
        return std::pair{glm::vec2(f.z, -f.x), glm::vec2(f.x, f.z)}; // right, forward
    };
    auto [ar, af] = axes(a);
    auto [br, bf] = axes(b);
    glm::vec2 d(b.centre.x - a.centre.x, b.centre.z - a.centre.z);
    // The clamp keeps a piece thinner than twice the margin from getting a negative half size.
    glm::vec2 ha = glm::max(a.halfSize - margin, glm::vec2(0.0f)), hb = glm::max(b.halfSize - margin, glm::vec2(0.0f));
    // One axis on which the centres lie further apart than both half extents together proves the
    // rectangles separate. Two parallel roads 10 wide with centres 10 apart reach 4.5 + 4.5 = 9
    // after a margin of 0.5, so they do not overlap.
    for (glm::vec2 axis : {ar, af, br, bf}) {
        float ra = ha.x * std::abs(glm::dot(ar, axis)) + ha.y * std::abs(glm::dot(af, axis));
        float rb = hb.x * std::abs(glm::dot(br, axis)) + hb.y * std::abs(glm::dot(bf, axis));
        if (std::abs(glm::dot(d, axis)) > ra + rb) return false;
    }
    return true;
}
} // namespace

std::optional<StuntCourseData> StuntCourseData::parse(const std::string& text, std::string& error) {
    auto parsed = parseLevelTable(text, error);
    if (!parsed) return std::nullopt;
    try {
        const auto& j = *parsed;
        StuntCourseData d;
        d.level = j.at("level").get<int>();
        d.name = j.value("name", std::string());
        d.story = j.value("story", std::string());
        if (j.contains("par")) {
            const auto& par = j.at("par");
            d.par = {par.at("gold").get<float>(), par.at("silver").get<float>(), par.at("bronze").get<float>()};
        }
        for (const auto& p : j.at("pieces")) {
            auto kind = kindOf(p.at("kind").get<std::string>());
            if (!kind) throw std::runtime_error("unknown piece '" + p.at("kind").get<std::string>() + "'");
            Piece piece;
            piece.kind = *kind;
            piece.length = p.value("length", piece.kind == Kind::Turn ? p.value("size", 16.0f) : 10.0f);
            piece.width = p.value("width", piece.kind == Kind::Turn ? piece.length : 10.0f);
            piece.rise = p.value("rise", p.value("drop", 0.0f));
            piece.angle = p.value("angle", 0.0f);
            d.pieces.push_back(piece);
        }
        return d;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

Medal StuntCourseData::Par::medalFor(float seconds) const {
    for (Medal m : {Medal::Gold, Medal::Silver, Medal::Bronze})
        if (seconds <= timeOf(m)) return m;
    return Medal::None;
}

float StuntCourseData::Par::timeOf(Medal medal) const {
    switch (medal) {
    case Medal::Gold: return gold;
    case Medal::Silver: return silver;
    case Medal::Bronze: return bronze;
    case Medal::None: break;
    }
    return 0.0f;
}

std::optional<StuntCourseData> StuntCourseData::load(const std::string& path, std::string& error) {
    return loadLevelFile<StuntCourseData>(path, error);
}

std::string StuntCourseData::pathOf(int level) {
    // The number is padded to two digits, so level 3 reads course03.json.
    return fmt::format("{}/levels/stunt/course{:02d}.json", engine::Application::assetsDir(), level);
}

std::vector<StuntCourseData::Placed> StuntCourseData::layout() const {
    std::vector<Placed> out;
    // at and heading are the running end of the course: each piece starts where the one before it
    // left off. A road of 20 and a right turn of 16 put the pad's centre at z = 28 and the next
    // piece at (8, 0, 28), heading 90.
    glm::vec3 at{0.0f};
    float heading = 0.0f;
    for (const auto& piece : pieces) {
        Placed p;
        p.piece = piece;
        p.entry = at;
        p.heading = heading;
        glm::vec3 f = forwardOf(heading);
        if (piece.kind == Kind::Turn) {
            glm::vec3 c = at + f * (piece.length * 0.5f);
            p.centre = c;
            p.halfSize = {piece.length * 0.5f, piece.length * 0.5f};
            // The heading changes at the middle of the pad, after p.heading was stored, so the
            // footprint keeps the entry direction while the exit lies half a side out in the new
            // one.
            heading += piece.angle;
            at = c + forwardOf(heading) * (piece.length * 0.5f);
        } else {
            p.centre = at + f * (piece.length * 0.5f);
            p.halfSize = {piece.width * 0.5f, piece.length * 0.5f};
            at += f * piece.length;
            // Only ramps and gaps change the height; a rise given to another kind has no effect
            // here.
            if (piece.kind == Kind::Ramp || piece.kind == Kind::Gap) at.y += piece.rise;
        }
        p.exit = at;
        p.exitHeading = heading;
        out.push_back(p);
    }
    return out;
}

std::optional<StuntCourseData::SpeedWindow> StuntCourseData::jumpWindow(size_t i) const {
    // The index tests come first because the lines below read the pieces on both sides of the gap.
    if (i == 0 || i + 1 >= pieces.size() || pieces[i].kind != Kind::Gap) return std::nullopt;
    const Piece &ramp = pieces[i - 1], &gap = pieces[i], &landing = pieces[i + 1];
    if (ramp.kind != Kind::Ramp || ramp.rise <= 0.0f || !isDeck(landing.kind) || gap.rise > 0.0f) return std::nullopt;
    // A point leaving the lip: y(x) = x tan a - g x^2 / (2 v^2 cos^2 a) meets the landing at -drop.
    const float a = std::atan(ramp.rise / ramp.length), drop = -gap.rise, g = 9.81f;
    // The formula above solved for v, with x the distance flown; 3.6 turns m/s into km/h. A rising
    // ramp and a landing no higher than the lip keep the divisor above zero. A ramp 10 long rising
    // 2, a level gap of 8 and a landing of 20 give x = 12.3 and 20, so about 64 to 81 km/h.
    auto speedFor = [&](float x) {
        float c = std::cos(a);
        return std::sqrt(g * x * x / (2.0f * c * c * (x * std::tan(a) + drop))) * 3.6f;
    };
    // The rear wheels sit 3.3 m behind the front ones: both clear the gap with a metre to spare, and the
    // front ones come down in the first 60% of the landing deck.
    SpeedWindow w{speedFor(gap.length + 4.3f), speedFor(gap.length + landing.length * 0.6f)};
    // Happens when 60% of the landing is no more than 4.3, so a deck of 7 or less leaves no
    // window.
    if (w.high <= w.low) return std::nullopt;
    return w;
}

std::vector<StuntCourseData::LinePoint> StuntCourseData::drivingPlan() const {
    std::vector<LinePoint> plan;
    auto placed = layout();
    auto point = [&](glm::vec3 at, float speed) { plan.push_back({at, speed, speed, speed}); };
    for (size_t i = 0; i < placed.size(); ++i) {
        const auto& p = placed[i];
        const Piece& piece = p.piece;
        // The jump this point leads up to or flies over: the approach deck, the launch ramp, the gap.
        std::optional<SpeedWindow> jump;
        // Looks at this piece and the next two, so a road before a ramp and gap already gets the
        // take-off speed, while a road one piece earlier does not. A gap without a valid window is
        // passed over.
        for (size_t k = i; k <= i + 2 && k < pieces.size() && !jump; ++k)
            if (pieces[k].kind == Kind::Gap) jump = jumpWindow(k);
        // Turns and finishes are tested before the jump, so a pad right before a launch ramp keeps
        // its corner speed.
        if (piece.kind == Kind::Turn) {
            point(p.centre + glm::vec3(0, p.entry.y, 0), kCornerSpeed);
            point(p.exit, kCornerSpeed);
        } else if (piece.kind == Kind::Finish) {
            point((p.entry + p.exit) * 0.5f, kCruiseSpeed);
            point(p.exit + forwardOf(p.heading) * kRunOutLength, 0.0f);
        } else if (jump) {
            plan.push_back({p.exit, jump->middle(), jump->low, jump->high});
        } else if (piece.kind == Kind::Ramp) {
            // Reached only by ramps that lead to no valid jump.
            point(p.exit, piece.rise < 0.0f ? kNarrowDeckSpeed : 60.0f);
        } else {
            point(p.exit, piece.width < kRailedBelowWidth ? kNarrowDeckSpeed : kCruiseSpeed);
        }
    }
    return plan;
}

std::vector<std::string> StuntCourseData::problems() const {
    std::vector<std::string> out;
    auto fault = [&](size_t i, const std::string& text) {
        out.push_back(fmt::format("course {} piece {} ({}): {}", level, i + 1, nameOf(pieces[i].kind), text));
    };
    if (pieces.empty()) {
        out.push_back(fmt::format("course {} has no pieces", level));
        return out;
    }
    if (pieces.front().kind != Kind::Road || pieces.front().length < kMinLanding) fault(0, "a course starts on a road of 20 or more");
    if (pieces.back().kind != Kind::Finish) fault(pieces.size() - 1, "a course ends at its finish");
    if (!(par.gold > 0.0f && par.gold < par.silver && par.silver < par.bronze))
        out.push_back(fmt::format("course {}: par times need 0 < gold < silver < bronze (have {}, {}, {})", level, par.gold,
                                  par.silver, par.bronze));
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto& p = pieces[i];
        if (p.length <= 0.0f) fault(i, "has no length");
        if ((p.kind == Kind::Road || p.kind == Kind::Finish) && p.width < kMinRoadWidth)
            fault(i, fmt::format("{} wide, under {}", p.width, kMinRoadWidth));
        if (p.kind == Kind::Bridge && p.width < kMinBridgeWidth) fault(i, fmt::format("{} wide, under {}", p.width, kMinBridgeWidth));
        // Ramps carry no rails, so they are as wide as a road.
        if (p.kind == Kind::Ramp && p.width < kMinRoadWidth) fault(i, fmt::format("a ramp {} wide, under {}", p.width, kMinRoadWidth));
        if (p.kind == Kind::Ramp && std::abs(p.rise) > p.length * kMaxSlope) fault(i, "steeper than 20 degrees");
        if (p.kind == Kind::Turn && std::abs(std::abs(p.angle) - 90.0f) > 0.01f) fault(i, "turns are a quarter turn");
        if (p.kind == Kind::Finish && i + 1 != pieces.size()) fault(i, "the finish is the last piece");
        if (p.kind != Kind::Gap) continue;
        if (p.length > kMaxGap) fault(i, fmt::format("a gap of {} is longer than {}", p.length, kMaxGap));
        if (p.rise > 0.0f) fault(i, "lands higher than it takes off");
        if (i == 0 || pieces[i - 1].kind != Kind::Ramp || pieces[i - 1].rise < kMinLaunchRise)
            fault(i, "no launch ramp of 2 or more before the gap");
        if (i + 1 >= pieces.size() || !isDeck(pieces[i + 1].kind) || pieces[i + 1].length < kMinLanding)
            fault(i, "no landing deck of 20 or more after the gap");
        else if (pieces[i + 1].length < p.length * kLandingPerGap)
            fault(i, fmt::format("a landing of {} is under twice the gap", pieces[i + 1].length));
        auto window = jumpWindow(i);
        if (!window || window->high - window->low < kMinJumpWindow)
            fault(i, window ? fmt::format("take-off speeds {:.0f} to {:.0f} km/h leave no room", window->low, window->high)
                            : std::string("cannot be jumped"));
    }
    // No piece may lie on or under another one of the course (except its neighbours).
    auto placed = layout();
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 2; j < placed.size(); ++j) {
            const auto &a = placed[i], &b = placed[j];
            if (a.piece.kind == Kind::Gap || b.piece.kind == Kind::Gap) continue;
            if (overlaps(a, b, 0.5f)) fault(j, fmt::format("runs into piece {}", i + 1));
        }
    return out;
}

float StuntCourseData::difficulty() const {
    float score = 0.0f;
    for (const auto& p : pieces) {
        // A gap of 8 with a drop of 2 adds 10, a bridge 24 long and 6 wide adds 4, and a turn adds
        // 3, which makes 17 together.
        if (p.kind == Kind::Gap) score += p.length + std::abs(p.rise);
        if (p.kind == Kind::Bridge) score += p.length / p.width;
        if (p.kind == Kind::Turn) score += 3.0f;
    }
    return score;
}

} // namespace game
