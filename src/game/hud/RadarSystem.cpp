#include "game/hud/RadarSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/services/CSUtility.hpp"
#include "game/services/TopBannerSafeArea.hpp"

#include <algorithm>
#include <cmath>

namespace game {

void RadarSystem::enableAll(engine::Scene& scene, bool on) {
    for (auto* radar : scene.findObjectsOfType<RadarSystem>()) radar->setEnabled(on);
}

void RadarSystem::adaptToScreen(int width, int height) {
    Size *= float(width) / kReferenceWidth;
    Scale *= kReferenceWidth / float(width);
    PositionOffset = areaInset.y >= 0.0f ? glm::vec2{-areaInset.x, areaInset.y} : glm::vec2{0.0f, 163.52f * (float(height) / kReferenceHeight)};
}

void RadarSystem::place(int width, int height) {
    if (!Player) Player = &gameObject();
    if (Scale <= 0.0f) Scale = 1.0f;
    const glm::vec2 from{area.x * float(width), (1.0f - area.y - area.w) * float(height)};
    const float W = area.z * float(width), H = area.w * float(height), S = Size;
    const float halfW = std::floor(W * 0.5f);
    glm::vec2 O = from + PositionOffset;
    if (belowTopBanner) O.y += TopBannerSafeArea::inset() * float(height) / engine::RectTransform::canvasSize().y;
    switch (PositionAlignment) {
    case AlignmentOfRadar::None:
    case AlignmentOfRadar::LeftTop: inposition = O; break;
    case AlignmentOfRadar::RightTop: inposition = {W - S + O.x, O.y}; break;
    case AlignmentOfRadar::LeftBot: inposition = {O.x, H - S + O.y}; break;
    case AlignmentOfRadar::RightBot: inposition = {W - S + O.x, H - S + O.y}; break;
    case AlignmentOfRadar::MiddleTop: inposition = {halfW - S * 0.5f + O.x, S + O.y}; break;
    case AlignmentOfRadar::MiddleBot: inposition = {halfW - S * 0.5f + O.x, H - S + O.y}; break;
    }
}

void RadarSystem::start() {
    adaptToScreen(int(std::lround(float(engine::Screen::width()) * areaScale)), int(std::lround(float(engine::Screen::height()) * areaScale)));
}

void RadarSystem::update() { place(engine::Screen::width(), engine::Screen::height()); }

// Adding half before dividing puts the player at the square's centre. With Size 400 and Scale 2, a
// point 100 units along +x lands at (100 + 400) / 2 = 250, which is 50 pixels right of centre. The
// z difference is subtracted because screen y grows downward.
glm::vec2 RadarSystem::ConvertToNavPosition(const glm::vec3& p) const {
    if (!engine::alive(Player)) return {0.0f, 0.0f};
    glm::vec3 q = Player->transform.position();
    float half = Size * Scale * 0.5f;
    return {inposition.x + ((p.x - q.x) + half) / Scale, inposition.y + (half - (p.z - q.z)) / Scale};
}

std::vector<RadarSystem::NavIcon> RadarSystem::navIcons(const std::vector<engine::GameObject*>& objects,
                                                       const engine::gui::Texture& icon) const {
    std::vector<NavIcon> out;
    if (!engine::alive(Player)) return out;
    const glm::vec3 q = Player->transform.position();
    const glm::vec2 c = centre();
    const float halfIcon = float(icon.width / 2);
    const float s = std::max(Scale, 1.0f);
    for (auto* o : objects) {
        if (!engine::alive(o)) continue;
        glm::vec3 at = o->transform.position();
        // World range grows with Scale: Distance 100 at Scale 0.5 reaches 50 units, height
        // difference included.
        if (glm::distance(q, at) > Distance * Scale) continue;
        glm::vec2 p = ConvertToNavPosition(at);
        // The margin is half the unscaled texture width: at Size 400, a 32-pixel icon needs its
        // centre less than 184 pixels away.
        if (!(glm::distance(p, c) + halfIcon < Size * 0.5f)) continue;
        out.push_back({o, p, {ScaleIndicator * float(icon.width) / s, ScaleIndicator * float(icon.height) / s}});
    }
    return out;
}

void RadarSystem::DrawNav(const std::vector<engine::GameObject*>& objects, const engine::gui::Texture& icon) {
    for (const auto& i : navIcons(objects, icon))
        engine::gui::drawTexture({i.centre.x - i.size.x * 0.5f, i.centre.y - i.size.y * 0.5f, i.size.x, i.size.y}, icon);
}

void RadarSystem::onGUI() {
    if (!Show) return;
    // A full-screen advert covers the whole HUD, the radar included.
    if (auto* cs = CSUtility::Instance(); cs && cs->fullScreenAdvertUp()) return;
    namespace gui = engine::gui;
    const float W = float(engine::Screen::width()), H = float(engine::Screen::height());
    gui::setColor(ColorMult);
    const glm::vec2 c = centre();
    const float yaw = transform().eulerAngles().y;
    if (MapRotation) gui::rotateAroundPivot(-yaw, c);
    if (NavBG) gui::drawTexture({inposition.x, inposition.y, Size, Size}, NavBG);
    for (size_t i = 0; i < EnemyTag.size(); ++i) {
        if (i >= Navtexture.size()) {
            if (!reportedMissingIcon_) engine::logError("RadarSystem: no icon for the tag '" + EnemyTag[i] + "'");
            reportedMissingIcon_ = true;
            continue;
        }
        DrawNav(engine::findAllWithTag(EnemyTag[i]), Navtexture[i]);
    }
    gui::rotateAroundPivot(yaw, c);
    if (NavCompass) {
        float w = W * areaScale / kReferenceWidth * float(NavCompass.width), h = H * areaScale / kReferenceHeight * float(NavCompass.height);
        gui::drawTexture({c.x - w * 0.5f, c.y - h * 0.5f, w, h}, NavCompass);
    }
    if (radarRotate) {
        gui::beginGroup({0.0f, 0.0f, W, H});
        rotationAngle += 1;
        gui::rotateAroundPivot(float(rotationAngle), c);
        gui::drawTexture({inposition.x, inposition.y, Size, Size}, radarRotate);
        gui::endGroup();
    }
}

void RadarSystem::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("Player", Player);
}

} // namespace game
