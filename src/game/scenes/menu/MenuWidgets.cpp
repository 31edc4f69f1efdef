#include "game/scenes/menu/MenuWidgets.hpp"
#include "engine/core/Mesh.hpp"
#include "engine/render/Animator.hpp"
#include "game/services/TopBannerSafeArea.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace game::mainmenu {

using engine::GameObject;
using engine::RectTransform;
using ui::ButtonStyle;
using ui::Place;
namespace palette = ui::palette;

// Null passes through both overloads as null, so a missing object or component yields no rectangle
// instead of a crash here.
RectTransform* rectOf(GameObject* o) { return o ? o->getComponent<RectTransform>() : nullptr; }
RectTransform* rectOf(engine::Component* c) { return c ? rectOf(&c->gameObject()) : nullptr; }

engine::Button* onBackKey(engine::Button* b) {
    b->shortcuts.push_back(engine::Key::Back);
    return b;
}

engine::Button* growingButton(GameObject* parent, const std::string& name, const Place& place, const std::string& caption,
                              ButtonStyle style, std::function<void()> onClick) {
    auto* b = ui::button(parent, name, place, caption, style, std::move(onClick));
    rectOf(b)->scale = {0, 0};
    return b;
}

GameObject* belowTopBanner(GameObject* canvas) {
    auto* area = ui::node(canvas, "TopSafeArea", {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    // Stretching makes the area follow its canvas instead of staying at the nominal 1280 by 720.
    rectOf(area)->stretch();
    area->addComponent<TopBannerSafeArea>();
    return area;
}

GameObject* contentArea(GameObject* canvas, const std::string& name, float top, float bottom) {
    auto* area = ui::node(belowTopBanner(canvas), name, {{0.5f, 0.5f}, {0, 0}, {1280, 720}});
    rectOf(area)->stretch(0, bottom, 0, top);
    return area;
}

GameObject* bar(GameObject* parent, const std::string& name, float anchorY, glm::vec2 pivot, float startY, float height) {
    auto* o = ui::panel(parent, name, {{0.5f, anchorY}, {0, startY}, {1240, height}});
    rectOf(o)->pivot = pivot;
    return o;
}

void pulse(GameObject* o) {
    auto* a = o->addComponent<engine::Animator>();
    engine::AnimationClip clip("Pulse", engine::WrapMode::Loop);
    // The scale rises to 1.08 at 0.6 seconds and is back at 1 at 1.2, so the loop restarts without
    // a jump.
    clip.track("", engine::AnimProperty::UiScale, {{0.0f, {1, 1, 1}}, {0.6f, {1.08f, 1.08f, 1}}, {1.2f, {1, 1, 1}}});
    a->addState(std::move(clip));
    // Runs on unscaled time, so the pulse keeps its pace when game time is slowed or stopped.
    a->unscaledTime = true;
    a->setEnabled(false);
}

// The label's pointer is written through text without a check, so it must not be null. The label
// is 70 narrower than the box to leave room for the icon: a box of 240 gives it 170.
GameObject* coinBox(GameObject* parent, const std::string& name, const Place& place, engine::Text** text,
                    const std::string& textName) {
    auto* box = ui::panel(parent, name, place);
    ui::image(box, "CoinIcon", {{0.0f, 0.5f}, {14, 0}, {40, 40}}, palette::gold, "coin");
    *text = ui::label(box, textName, {{0.5f, 0.5f}, {20, 0}, {place.size.x - 70, place.size.y}}, "0", 30, true);
    return box;
}

GameObject* dialog(engine::Scene& scene, const std::string& name, int sortOrder, glm::vec2 size, const std::string& title,
                   GameObject** panelOut) {
    auto* root = ui::canvas(scene, name, sortOrder);
    // The dimming image sits on the root, so it is drawn behind the panel, which is its child.
    root->addComponent<engine::Image>()->color = palette::dim;
    auto* p = ui::panel(root, "Panel", {{0.5f, 0.5f}, {0, 0}, size});
    ui::label(p, "Title", {{0.5f, 1.0f}, {0, -20}, {size.x - 40, 60}}, title, 40, true);
    root->setActive(false);
    *panelOut = p;
    return root;
}

engine::MeshPtr uprightCylinder(float radius, float height, engine::Color color) {
    auto m = std::make_shared<engine::Mesh>();
    // The rightmost matrix applies first: the turn about Z brings the cylinder's axis from X to Y,
    // then the shift lifts it by half its height. A height of 2 first spans -1 to 1 and ends at 0
    // to 2. Swapping the factors would turn the lift into a sideways shift.
    const glm::mat4 stand = glm::translate(glm::mat4(1.0f), {0, height * 0.5f, 0}) *
                            glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 0, 1});
    m->append(*engine::Mesh::cylinder(radius, height, 16, color), stand);
    m->recalculateBounds();
    return m;
}

} // namespace game::mainmenu
