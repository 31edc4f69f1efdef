#include "game/presentation/UiKit.hpp"

namespace game::ui {

engine::Color styleColor(ButtonStyle style) {
    switch (style) {
    case ButtonStyle::Primary: return palette::primary;
    case ButtonStyle::Secondary: return palette::secondary;
    case ButtonStyle::Muted: return palette::muted;
    case ButtonStyle::Danger: return palette::danger;
    case ButtonStyle::Icon: return engine::Color{0.2f, 0.22f, 0.26f, 0.9f};
    }
    // Reached when the value is none of the named styles, such as a number cast to ButtonStyle.
    return palette::primary;
}

engine::GameObject* canvas(engine::Scene& scene, const std::string& name, int sortOrder) {
    auto* o = scene.createObject(name);
    o->addComponent<engine::Canvas>()->sortOrder = sortOrder;
    o->addComponent<engine::RectTransform>()->stretch();
    return o;
}

// The parent must not be null, since its scene creates the object.
engine::GameObject* node(engine::GameObject* parent, const std::string& name, const Place& place) {
    auto* o = parent->scene().createObject(name, parent);
    o->addComponent<engine::RectTransform>()->place(place.anchor, place.position, place.size);
    return o;
}

engine::GameObject* screen(engine::GameObject* parent, const std::string& name, bool dimBackdrop) {
    auto* o = parent->scene().createObject(name, parent);
    o->addComponent<engine::RectTransform>()->stretch();
    // This exact color is also how panel() recognizes a dimmed backdrop, so both must use
    // palette::dim.
    if (dimBackdrop) o->addComponent<engine::Image>()->color = palette::dim;
    return o;
}

engine::GameObject* panel(engine::GameObject* parent, const std::string& name, const Place& place) {
    auto* o = node(parent, name, place);
    auto* img = o->addComponent<engine::Image>();
    // A panel laid straight on a dimmed backdrop is a dialog: nearly opaque, so that no logo, HUD or
    // model behind it shows through its text.
    auto* backdrop = parent ? parent->getComponent<engine::Image>() : nullptr;
    // Looks at the direct parent alone: a panel inside another panel gets the normal panel color.
    img->color = backdrop && backdrop->color == palette::dim ? palette::dialog : palette::panel;
    img->cornerRadius = 18.0f;
    img->borderColor = palette::border;
    return o;
}

engine::Image* image(engine::GameObject* parent, const std::string& name, const Place& place, engine::Color color,
                     const std::string& sprite) {
    auto* o = node(parent, name, place);
    auto* img = o->addComponent<engine::Image>();
    img->color = color;
    img->sprite = sprite;
    return img;
}

engine::Text* label(engine::GameObject* parent, const std::string& name, const Place& place, const std::string& text,
                    int size, bool bold, engine::TextAlign align) {
    auto* o = node(parent, name, place);
    auto* t = o->addComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->alignment = align;
    t->color = palette::text;
    return t;
}

engine::Button* button(engine::GameObject* parent, const std::string& name, const Place& place, const std::string& caption,
                       ButtonStyle style, std::function<void()> onClick) {
    auto* o = node(parent, name, place);
    auto* img = o->addComponent<engine::Image>();
    img->color = styleColor(style);
    // Half the height gives fully round ends, capped at 22: a button 30 high gets 15, one 80 high
    // gets 22.
    img->cornerRadius = std::min(place.size.y * 0.5f, 22.0f);
    auto* b = o->addComponent<engine::Button>();
    b->targetGraphic = img;
    if (onClick) b->addListener(std::move(onClick));
    if (!caption.empty()) {
        // The caption grows with the button up to size 30: a height of 60 gives 25, a height of 80
        // reaches the cap.
        auto* t = label(o, "Text", {{0.5f, 0.5f}, {0, 0}, place.size}, caption, int(std::min(30.0f, place.size.y * 0.42f)), true);
        // The label covers the whole button, so it must let clicks through to the image below it.
        t->raycastTarget = false;
    }
    return b;
}

engine::Button* focusedFirst(engine::Button* b) {
    b->focusFirst = true;
    return b;
}

engine::Image* bar(engine::GameObject* parent, const std::string& name, const Place& place, engine::Color fill) {
    auto* o = node(parent, name, place);
    auto* bg = o->addComponent<engine::Image>();
    bg->color = engine::Color{0.05f, 0.05f, 0.07f, 0.8f};
    bg->cornerRadius = place.size.y * 0.5f;
    auto* f = parent->scene().createObject("Fill", o);
    // The fill is inset by 3 on every side, and its corner radius below is 3 smaller to match, so
    // the background shows as an even rim. A bar 20 high has radii of 10 and 7.
    f->addComponent<engine::RectTransform>()->stretch(3, 3, 3, 3);
    auto* img = f->addComponent<engine::Image>();
    img->color = fill;
    img->filled = true;
    img->fillMethod = engine::FillMethod::Horizontal;
    img->cornerRadius = place.size.y * 0.5f - 3.0f;
    img->raycastTarget = false;
    return img;
}

} // namespace game::ui
