#include "sdk/ads/AdOverlay.hpp"

#include "engine/core/SceneManager.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/platform/Screen.hpp"
#include "sdk/ads/AdScheduler.hpp"

namespace sdk::ads {
namespace {
// Objects of an earlier run of the runtime are gone; handles from then must not touch them.
unsigned epoch = 1;
// Handles store the epoch they were made in, so raising it makes all earlier ones count as not
// shown.
engine::ResetHook resetHook([] { ++epoch; });

constexpr engine::Color kGrey{0.80f, 0.80f, 0.80f, 1.0f};
constexpr engine::Color kDarkGrey{0.35f, 0.35f, 0.35f, 1.0f};
constexpr engine::Color kInk{0.12f, 0.12f, 0.12f, 1.0f};
// Must stay above the sort order of the game's canvases for the overlays to be seen.
constexpr int kOverlayOrder = 10000;
// Full-screen adverts and the consent form cover banners, so a banner asked for later cannot hide
// their buttons.
constexpr int kFullScreenOrder = kOverlayOrder + 10;

// Living in the persistent scene keeps an overlay up while the game changes scenes. The root
// stretches over the whole canvas, so children can anchor to any screen edge.
engine::GameObject* rootCanvas(const std::string& name, int order = kOverlayOrder) {
    auto& scene = engine::SceneManager::persistentScene();
    auto* o = scene.createObject(name);
    o->addComponent<engine::Canvas>()->sortOrder = order;
    o->addComponent<engine::RectTransform>()->stretch();
    return o;
}

engine::GameObject* box(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                        glm::vec2 size, engine::Color color) {
    auto* o = parent->scene().createObject(name, parent);
    o->addComponent<engine::RectTransform>()->place(anchor, pos, size);
    auto* img = o->addComponent<engine::Image>();
    img->color = color;
    img->cornerRadius = 6.0f;
    return o;
}

engine::Text* text(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                   const std::string& s, int fontSize, bool bold, engine::Color color = kInk) {
    auto* o = parent->scene().createObject(name, parent);
    o->addComponent<engine::RectTransform>()->place(anchor, pos, size);
    auto* t = o->addComponent<engine::Text>();
    t->text = s;
    t->fontSize = fontSize;
    t->bold = bold;
    t->shadow = false;
    t->color = color;
    return t;
}

// The listener keeps its own copy of onClick and gives the scheduler another on each press, so the
// button still works after the first one.
engine::Button* button(engine::GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                       glm::vec2 size, const std::string& caption, std::function<void()> onClick) {
    auto* o = box(parent, name, anchor, pos, size, kDarkGrey);
    auto* b = o->addComponent<engine::Button>();
    // Presses arrive during the frame; the network answers them on its own clock, like any event.
    b->addListener([onClick = std::move(onClick)] { AdScheduler::after(0.0, onClick); });
    text(o, "Text", {0.5f, 0.5f}, {0, 0}, size, caption, 24, true, engine::Color::white());
    return b;
}

// Screen points to reference-canvas units.
glm::vec2 toCanvas(glm::vec2 points) {
    auto canvas = engine::RectTransform::canvasSize();
    // Each axis scales on its own. On a 960x540 screen with a 1920x1080 canvas, a 320x50 banner
    // becomes 640x100 units.
    return points * glm::vec2(canvas.x / float(engine::Screen::width()), canvas.y / float(engine::Screen::height()));
}

// Anchors count from the bottom left, so y is 1 at the top edge and 0 at the bottom.
glm::vec2 anchorOf(AdPosition p) {
    switch (p) {
    case AdPosition::Top: return {0.5f, 1.0f};
    case AdPosition::Bottom: return {0.5f, 0.0f};
    case AdPosition::TopLeft: return {0.0f, 1.0f};
    case AdPosition::TopRight: return {1.0f, 1.0f};
    case AdPosition::BottomLeft: return {0.0f, 0.0f};
    case AdPosition::BottomRight: return {1.0f, 0.0f};
    case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 1.0f};
}
} // namespace

AdOverlay AdOverlay::fullScreen(const std::string& title, const std::string& unitId, std::function<void()> onClick,
                                std::function<void()> onClose, bool backCloses) {
    AdOverlay o;
    o.epoch_ = epoch;
    o.root_ = rootCanvas("TestAdvert", kFullScreenOrder);
    auto* body = o.root_->scene().createObject("TestAdvertBody", o.root_);
    body->addComponent<engine::RectTransform>()->stretch();
    body->addComponent<engine::Image>()->color = kGrey;
    body->addComponent<engine::Button>()->addListener([onClick = std::move(onClick)] { AdScheduler::after(0.0, onClick); });
    text(o.root_, "Label", {0.5f, 0.62f}, {0, 0}, {900, 90}, "Test advert", 72, true);
    text(o.root_, "Kind", {0.5f, 0.5f}, {0, 0}, {900, 50}, title, 32, false);
    text(o.root_, "Unit", {0.5f, 0.43f}, {0, 0}, {900, 40}, unitId, 22, false, kDarkGrey);
    o.status_ = text(o.root_, "Status", {0.5f, 0.33f}, {0, 0}, {900, 40}, "", 26, false);
    auto* close = button(o.root_, "TestAdvertClose", {1.0f, 1.0f}, {-70, -50}, {110, 60}, "Close", std::move(onClose));
    // The advert's body is a click through to the advertiser: the focus goes to Close.
    close->focusFirst = true;
    if (backCloses) {
        close->shortcuts = {engine::Key::Back};
        close->keepsShortcutKeys = true;
    }
    return o;
}

AdOverlay AdOverlay::banner(const AdSize& size, AdPosition position, const std::string& unitId) {
    AdOverlay o;
    o.epoch_ = epoch;
    o.root_ = rootCanvas("TestBanner");
    glm::vec2 extent = toCanvas({float(size.width), float(size.height)});
    // Anchor and pivot coincide, so the strip sits flush against its edge or corner.
    auto* strip = box(o.root_, "Strip", anchorOf(position), {0, 0}, extent, kGrey);
    strip->getComponent<engine::Image>()->borderColor = kDarkGrey;
    // Stretched over the strip, so that it wraps inside it when a placement scales the strip down.
    auto* label = text(strip, "Label", {0.5f, 0.5f}, {0, 0}, extent, "Test advert  " + size.describe() + "  " + unitId, 16, false);
    label->gameObject().getComponent<engine::RectTransform>()->stretch(6, 4, 6, 4);
    return o;
}

AdOverlay AdOverlay::consentForm(std::function<void()> onAccept, std::function<void()> onDecline, std::function<void()> onNotNow) {
    AdOverlay o;
    o.epoch_ = epoch;
    o.root_ = rootCanvas("ConsentForm", kFullScreenOrder);
    auto* dim = o.root_->scene().createObject("Backdrop", o.root_);
    dim->addComponent<engine::RectTransform>()->stretch();
    dim->addComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.6f};
    auto* panel = box(o.root_, "Panel", {0.5f, 0.5f}, {0, 0}, {760, 420}, kGrey);
    text(panel, "Title", {0.5f, 0.85f}, {0, 0}, {700, 60}, "Your privacy choices", 36, true);
    text(panel, "Body", {0.5f, 0.55f}, {0, 0}, {700, 140},
         "The test ad network asks whether adverts may use data about you. You can change this later.", 22, false);
    o.status_ = text(panel, "Status", {0.5f, 0.40f}, {0, 0}, {700, 30}, "Test consent form", 18, false, kDarkGrey);
    auto* later = button(panel, "NotNow", {0.5f, 0.0f}, {-245, 60}, {220, 70}, "Not now", std::move(onNotNow));
    later->shortcuts = {engine::Key::Back};
    later->keepsShortcutKeys = true;
    button(panel, "Decline", {0.5f, 0.0f}, {0, 60}, {220, 70}, "Decline", std::move(onDecline));
    button(panel, "Accept", {0.5f, 0.0f}, {245, 60}, {220, 70}, "Accept", std::move(onAccept))->focusFirst = true;
    return o;
}

AdOverlay AdOverlay::note(const std::string& name, const std::string& s, double seconds) {
    AdOverlay o;
    o.epoch_ = epoch;
    o.root_ = rootCanvas(name);
    auto* panel = box(o.root_, "Panel", {0.5f, 0.5f}, {0, 0}, {520, 140}, kGrey);
    o.status_ = text(panel, "Text", {0.5f, 0.5f}, {0, 0}, {500, 120}, s, 28, true);
    // The task holds its own copy of the handle, so the note closes even if the caller drops the
    // returned one. If the note was removed earlier, shown() is false and remove only clears the
    // copy's pointers.
    AdScheduler::after(seconds, [o]() mutable { o.remove(); });
    return o;
}

// The epoch is compared before the object is looked at, because a root from before a reset must
// not be touched.
bool AdOverlay::shown() const { return root_ && epoch_ == epoch && engine::alive(root_); }

namespace {
// A banner's root covers the whole canvas, so moving or measuring it means using its "Strip"
// child. The other overlays have no such child and use the root.
engine::RectTransform* stripOf(engine::GameObject* root) {
    auto* strip = root->find("Strip");
    return (strip ? strip : root)->getComponent<engine::RectTransform>();
}
} // namespace

void AdOverlay::place(float x, float y, float scale) {
    if (!shown()) return;
    auto* rt = stripOf(root_);
    if (!rt) return;
    // Read before placing, as place sets the size too and the strip should keep its own.
    glm::vec2 size = rt->sizeDelta;
    // Screen points count down from the top left while the canvas counts up, hence the minus. With
    // a canvas twice the screen's size, x 100 and y 50 become an offset of 200 and -100 from the
    // top left anchor.
    rt->place({0.0f, 1.0f}, toCanvas({x, -y}), size);
    rt->scale = {scale, scale};
}

std::array<float, 4> AdOverlay::screenRect() const {
    if (!shown()) return {0, 0, 0, 0};
    auto* rt = stripOf(root_);
    if (!rt) return {0, 0, 0, 0};
    engine::UiRect r = rt->canvasRect();
    glm::vec2 canvas = engine::RectTransform::canvasSize();
    float kx = float(engine::Screen::width()) / canvas.x, ky = float(engine::Screen::height()) / canvas.y;
    // Flips back to a top left origin. On a 960x540 screen with a 1920x1080 canvas, a strip at
    // 640, 0 sized 640x100 gives x 320, y (1080 - 0 - 100) * 0.5 = 490, width 320, height 50.
    return {r.x * kx, (canvas.y - r.y - r.h) * ky, r.w * kx, r.h * ky};
}

void AdOverlay::setStatus(const std::string& s) {
    // Banners keep no status line, so for them this does nothing.
    if (shown() && status_) status_->text = s;
}

// Can be called repeatedly, since the first call clears the pointers. Other copies of the handle
// keep theirs and rely on shown() to notice that the root is gone.
void AdOverlay::remove() {
    if (shown()) engine::destroy(root_);
    root_ = nullptr;
    status_ = nullptr;
}

} // namespace sdk::ads
