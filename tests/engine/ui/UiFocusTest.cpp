#include "../render/RenderFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFocus.hpp"
#include "engine/ui/UiShortcuts.hpp"

using namespace engine;

namespace {
// The listener keeps a reference to `clicks`, so the counter has to outlive the button's last
// press. The tests declare their counters in the test body, before load(). Several buttons may
// share one counter, which then tells only the total.
Button* makeButton(Scene& s, GameObject* parent, const std::string& name, glm::vec2 pos, int& clicks) {
    auto* o = s.createObject(name, parent);
    o->addComponent<RectTransform>()->place({0, 0}, pos, {100, 50});
    o->addComponent<Image>();
    auto* b = o->addComponent<Button>();
    b->addListener([&clicks] { ++clicks; });
    return b;
}


// A canvas with a higher `order` lies above one with a lower order; the shortcut test relies on 20
// covering 10.
GameObject* makeCanvas(Scene& s, const std::string& name, int order = 0) {
    auto* canvas = s.createObject(name);
    canvas->addComponent<Canvas>()->sortOrder = order;
    canvas->addComponent<RectTransform>()->stretch();
    return canvas;
}
} // namespace

class UiFocusRun : public RenderFixture {
protected:
    // One frame with the key down, one after its release.
    static void tap(Key k) {
        // The frame between the two setKey calls lets the press be seen before the release.
        // Whether an action happens on the way down or on the way up, it is done when tap()
        // returns.
        Input::setKey(k, true);
        run(1 / 60.0f);
        Input::setKey(k, false);
        run(1 / 60.0f);
    }
};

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
        // The panel's area takes in the button placed at {600, 300} but neither of the two at
        // height 100, so just that one is out of reach.
        dialog->addComponent<RectTransform>()->place({0, 0}, {550, 250}, {300, 200});
        dialog->addComponent<Image>();
    });
    // Enter comes first on purpose: with no focus yet it must not fall through to some default
    // button.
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
    // The focus is dropped during a frame, not at the moment `interactable` changes, so one step
    // is needed before looking.
    run(1 / 60.0f);
    EXPECT_EQ(UiFocus::focused(), nullptr) << "a button that cannot be pressed loses the focus";
    EXPECT_EQ(hiddenClicks, 0);
}

TEST_F(UiFocusRun, ArrowsAndTheStickMoveTheFocusToTheNearestButtonThatWay) {
    int clicks = 0, pedalClicks = 0;
    Button *topLeft = nullptr, *topMid = nullptr, *topRight = nullptr, *below = nullptr;
    GameObject* pedals = nullptr;
    load([&](Scene& s) {
        auto* canvas = makeCanvas(s, "menuCanvas");
        // Canvas y grows upwards: the row at 500 is above the button at 200.
        topLeft = makeButton(s, canvas, "TopLeft", {100, 500}, clicks);
        // TopMid is 300 to the right of TopLeft and TopRight 600. Below is 320 to the right but
        // also 300 lower, so a push to the right has to prefer the button in line.
        topMid = makeButton(s, canvas, "TopMid", {400, 500}, clicks);
        topRight = makeButton(s, canvas, "TopRight", {700, 500}, clicks);
        // From here TopMid is 20 to the side and TopRight 280, both 300 up, which is what makes
        // the upward step unambiguous.
        below = makeButton(s, canvas, "Below", {420, 200}, clicks);
        pedals = s.createObject("Pedals", canvas);
        pedals->addComponent<RectTransform>()->stretch();
        // The pedal has its own counter, so a stray press on it cannot pass for a press on a menu
        // button.
        makeButton(s, pedals, "Gas", {1000, 50}, pedalClicks)->focusable = false;
        // Hidden during the steps below, because a visible pedal takes the arrows away from the
        // focus.
        pedals->setActive(false);
    });
    struct Step {
        Key key;
        Button** expected;
        const char* why;
    } steps[] = {
        {Key::Down, &topLeft, "the first push focuses the top-left button"},
        {Key::Right, &topMid, "right goes to the nearest one in line"},
        {Key::StickRight, &topRight, "the stick moves it like the arrows"},
        {Key::Right, &topRight, "nothing further right: the focus stays"},
        {Key::Down, &below, "down reaches the button below"},
        {Key::Up, &topMid, "up comes back to the one in line above, not the far corner"},
        {Key::Left, &topLeft, "left"},
    };
    for (auto& step : steps) {
        // The steps form one path: each starts from the focus the step before left, so changing
        // their order changes the expected buttons.
        tap(step.key);
        EXPECT_EQ(UiFocus::focused(), *step.expected) << step.why;
    }
    pedals->setActive(true);
    tap(Key::Right);
    EXPECT_EQ(UiFocus::focused(), topLeft) << "with a pedal on screen the arrows drive and leave the focus";
    tap(Key::Tab);
    EXPECT_EQ(UiFocus::focused(), topMid) << "Tab still moves it, skipping the pedal";
    tap(Key::Enter);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pedalClicks, 0);
}

// Rows set close together (a settings panel): a push along a row stays in it, and a push down goes to
// the next row even where its button sits a little aside and one two rows down is straight below.
TEST_F(UiFocusRun, APushKeepsToTheRowOrColumnInLineWithTheFocusedButton) {
    int clicks = 0;
    Button *start = nullptr, *rowEnd = nullptr, *nextRowAside = nullptr, *twoRowsDown = nullptr;
    load([&](Scene& s) {
        auto* canvas = makeCanvas(s, "menuCanvas");
        // Rows of 50 high buttons 55 apart (y up).
        start = makeButton(s, canvas, "Start", {100, 500}, clicks);
        rowEnd = makeButton(s, canvas, "RowEnd", {300, 500}, clicks);
        auto* narrow = makeButton(s, canvas, "NarrowBelow", {150, 445}, clicks);
        narrow->gameObject().getComponent<RectTransform>()->place({0, 0}, {150, 445}, {40, 50});
        nextRowAside = makeButton(s, canvas, "NextRowAside", {59, 390}, clicks);
        twoRowsDown = makeButton(s, canvas, "TwoRowsDown", {100, 335}, clicks);
    });
    tap(Key::Tab);
    ASSERT_EQ(UiFocus::focused(), start);
    tap(Key::Right);
    EXPECT_EQ(UiFocus::focused(), rowEnd) << "along the row, not to the narrow button just below";
    tap(Key::Left);
    ASSERT_EQ(UiFocus::focused(), start);
    tap(Key::Down);
    tap(Key::Down);
    EXPECT_EQ(UiFocus::focused(), nextRowAside) << "the next row down, not the one straight below it";
    tap(Key::Down);
    EXPECT_EQ(UiFocus::focused(), twoRowsDown);
}

TEST_F(UiFocusRun, AShortcutWorksTheTopmostReachableButtonBoundToItLikeThePointer) {
    int screenBack = 0, dialogClose = 0, other = 0;
    Button *back = nullptr, *close = nullptr;
    GameObject* dialog = nullptr;
    load([&](Scene& s) {
        auto* screen = makeCanvas(s, "Screen", 10);
        back = makeButton(s, screen, "BackBtn", {30, 30}, screenBack);
        back->shortcuts = {Key::Back};
        makeButton(s, screen, "PlayBtn", {400, 300}, other)->shortcuts = {Key::P};
        // A dialog that covers the whole screen, its close button bound to Back too.
        dialog = makeCanvas(s, "Dialog", 20);
        // The image gives the dialog canvas a surface over its full size. BackBtn and PlayBtn are
        // far from the close button and are blocked by this surface alone.
        dialog->addComponent<Image>();
        close = makeButton(s, dialog, "Close", {600, 300}, dialogClose);
        close->shortcuts = {Key::Back};
    });
    // The two halves of the press are written out instead of using tap(), because the state
    // between down and release is what is checked.
    Input::setKey(Key::Back, true);
    run(1 / 60.0f);
    EXPECT_TRUE(close->pressed()) << "down shows the press, as the pointer does";
    EXPECT_EQ(dialogClose, 0) << "the click comes with the release";
    // Two buttons are bound to Back. The target is the one on the upper canvas, and the lower one
    // is not used as a second choice during the same press.
    EXPECT_EQ(UiShortcuts::target(Key::Back), close);
    Input::setKey(Key::Back, false);
    run(1 / 60.0f);
    EXPECT_FALSE(close->pressed());
    EXPECT_EQ(dialogClose, 1);
    EXPECT_EQ(screenBack, 0) << "the button under the dialog is out of reach";
    tap(Key::P);
    EXPECT_EQ(other, 0) << "a shortcut does not reach under a dialog either";

    dialog->setActive(false);
    // One frame lets the closed dialog drop out of reach before the target is asked for again.
    run(1 / 60.0f);
    EXPECT_EQ(UiShortcuts::target(Key::Back), back);
    tap(Key::Back);
    EXPECT_EQ(screenBack, 1) << "with the dialog closed Back reaches the screen's own button";
    tap(Key::P);
    EXPECT_EQ(other, 1);
    back->interactable = false;
    tap(Key::Back);
    EXPECT_EQ(screenBack, 1) << "a button that cannot be pressed ignores its key";
    // No button here lists Enter, so the lookup gives null rather than some reachable button.
    EXPECT_EQ(UiShortcuts::target(Key::Enter), nullptr);
}

// A screen whose Play takes the focus, a dialog opened from another of its buttons: the dialog's answer
// takes the focus, the focus stays inside the dialog, and comes back to the opener when it closes.
TEST_F(UiFocusRun, ADialogTakesTheFocusKeepsItAndGivesItBackToItsOpener) {
    int clicks = 0, offScreenClicks = 0;
    Button *play = nullptr, *opener = nullptr, *accept = nullptr, *later = nullptr;
    GameObject* dialog = nullptr;
    load([&](Scene& s) {
        auto* screen = makeCanvas(s, "Screen", 10);
        play = makeButton(s, screen, "PlayBtn", {400, 300}, clicks);
        play->focusFirst = true;
        opener = makeButton(s, screen, "SettingsBtn", {100, 100}, clicks);
        // A card slid off the right of the screen, where no click reaches and nothing covers it.
        makeButton(s, screen, "OffScreen", {1500, 300}, offScreenClicks);
        dialog = makeCanvas(s, "Dialog", 20);
        dialog->addComponent<Image>();
        later = makeButton(s, dialog, "Later", {400, 200}, clicks);
        accept = makeButton(s, dialog, "Accept", {600, 200}, clicks);
        accept->focusFirst = true;
        dialog->setActive(false);
    });
    run(1 / 60.0f);
    EXPECT_EQ(UiFocus::focused(), play) << "the screen opens with its first button focused";
    tap(Key::Left);
    tap(Key::Down);
    ASSERT_EQ(UiFocus::focused(), opener);
    dialog->setActive(true);
    run(1 / 60.0f);
    EXPECT_EQ(UiFocus::focused(), accept) << "the dialog's answer takes the focus as it opens";
    for (int i = 0; i < 4; ++i) {
        tap(Key::Tab);
        EXPECT_TRUE(UiFocus::focused() == accept || UiFocus::focused() == later) << "Tab stays inside the dialog";
    }
    tap(Key::Up);
    tap(Key::Left);
    EXPECT_EQ(UiFocus::focused(), later) << "nothing behind the dialog is in reach of the arrows";
    dialog->setActive(false);
    run(1 / 60.0f);
    EXPECT_EQ(UiFocus::focused(), opener) << "closing the dialog gives the focus back to the button that opened it";
    for (int i = 0; i < 3; ++i) tap(Key::Tab);
    EXPECT_NE(UiFocus::focused()->gameObject().name, "OffScreen");
    EXPECT_EQ(offScreenClicks, 0);
}

TEST_F(UiFocusRun, ASliderStepsFromLeftAndRightAndIgnoresEnter) {
    int clicks = 0, value = 50;
    Button *slider = nullptr, *below = nullptr;
    GameObject* pedals = nullptr;
    load([&](Scene& s) {
        auto* screen = makeCanvas(s, "Screen");
        slider = makeButton(s, screen, "VolumeBar", {400, 400}, clicks);
        slider->focusFirst = true;
        slider->onStep = [&value](int by) { value += 10 * by; };
        below = makeButton(s, screen, "Close", {400, 200}, clicks);
        below->focusFirst = true;
        makeButton(s, screen, "Right", {700, 400}, clicks);
        pedals = s.createObject("Pedals", screen);
        pedals->addComponent<RectTransform>()->stretch();
        makeButton(s, pedals, "Gas", {1000, 50}, clicks)->focusable = false;
        pedals->setActive(false);
    });
    run(1 / 60.0f);
    ASSERT_EQ(UiFocus::focused(), slider) << "the first of several focusFirst buttons in draw order";
    for (Key k : {Key::Right, Key::StickRight, Key::Left}) tap(k);
    EXPECT_EQ(value, 60) << "left and right, from the arrows and the stick, step it";
    EXPECT_EQ(UiFocus::focused(), slider) << "and leave the focus on it";
    tap(Key::Enter);
    EXPECT_EQ(clicks, 0) << "Enter leaves a slider alone";
    tap(Key::Down);
    EXPECT_EQ(UiFocus::focused(), below) << "up and down still move on";

    // While a pedal can be reached nothing takes the focus by itself: the arrows are driving.
    UiFocus::setFocused(nullptr);
    pedals->setActive(true);
    below->gameObject().setActive(false);
    run(1 / 60.0f);
    below->gameObject().setActive(true);
    run(1 / 60.0f);
    EXPECT_EQ(UiFocus::focused(), nullptr);
}
