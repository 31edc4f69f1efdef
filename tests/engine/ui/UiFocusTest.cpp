#include "../render/RenderFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFocus.hpp"

using namespace engine;

namespace {
Button* makeButton(Scene& s, GameObject* parent, const std::string& name, glm::vec2 pos, int& clicks) {
    auto* o = s.createObject(name, parent);
    o->addComponent<RectTransform>()->place({0, 0}, pos, {100, 50});
    o->addComponent<Image>();
    auto* b = o->addComponent<Button>();
    b->addListener([&clicks] { ++clicks; });
    return b;
}
} // namespace

using UiFocusRun = RenderFixture;

TEST_F(UiFocusRun, TabCyclesReachableButtonsAndEnterPressesTheFocusedOne) {
    int playClicks = 0, settingsClicks = 0, hiddenClicks = 0;
    Button *play = nullptr, *settings = nullptr;
    GameObject* dialog = nullptr;
    load([&](Scene& s) {
        auto* canvas = s.createObject("menuCanvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>()->stretch();
        play = makeButton(s, canvas, "PlayBtn", {100, 100}, playClicks);
        settings = makeButton(s, canvas, "SettingsBtn", {300, 100}, settingsClicks);
        makeButton(s, canvas, "Covered", {600, 300}, hiddenClicks);
        // A dialog panel over the third button.
        dialog = s.createObject("Dialog", canvas);
        dialog->addComponent<RectTransform>()->place({0, 0}, {550, 250}, {300, 200});
        dialog->addComponent<Image>();
    });
    auto tap = [](Key k) {
        Input::setKey(k, true);
        run(1 / 60.0f);
        Input::setKey(k, false);
        run(1 / 60.0f);
    };
    tap(Key::Enter);
    EXPECT_EQ(playClicks + settingsClicks, 0) << "nothing is focused before Tab";
    tap(Key::Tab);
    EXPECT_EQ(UiFocus::focused(), play);
    tap(Key::Tab);
    EXPECT_EQ(UiFocus::focused(), settings);
    tap(Key::Tab);
    EXPECT_EQ(UiFocus::focused(), play) << "the covered button is skipped and the focus wraps";
    tap(Key::Enter);
    EXPECT_EQ(playClicks, 1);

    play->interactable = false;
    run(1 / 60.0f);
    EXPECT_EQ(UiFocus::focused(), nullptr) << "a button that cannot be pressed loses the focus";
    EXPECT_EQ(hiddenClicks, 0);
}
