#pragma once
#include "engine/core/Component.hpp"

#include <glm/glm.hpp>

#include <map>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Wiring;
} // namespace engine

namespace game {

// The entrance animations of the menu's panels (headers and footers slide in, buttons grow, the logo
// appears) and the coin count-up. Every wait is in real time, so the menu animates at any time scale.
// Each panel comes back to its laid-out start pose whenever its entrance plays again.
class AnimationHandler : public engine::Component {
public:
    // Main panel.
    engine::RectTransform* MenuFooter = nullptr;
    engine::RectTransform* MenuHeader = nullptr;
    engine::RectTransform* PlayBtn = nullptr;
    engine::RectTransform* ContinueBtn = nullptr;
    engine::RectTransform* MoregamesBtn = nullptr;
    engine::RectTransform* SettingsBtn = nullptr;
    engine::RectTransform* RateusBtn = nullptr;
    engine::RectTransform* DailybonusBtn = nullptr;
    engine::GameObject* Logo = nullptr;
    // Arena level panel.
    engine::RectTransform* ArenaLevelHeader = nullptr;
    engine::RectTransform* ArenaLevelFooter = nullptr;
    engine::RectTransform* LevelContent = nullptr;
    engine::RectTransform* BackBtn = nullptr;
    // Truck garage.
    engine::RectTransform* CarSelectionHeader = nullptr;
    engine::RectTransform* CarSelectionFooter = nullptr;
    engine::RectTransform* BackCarBtn = nullptr;
    engine::RectTransform* GoBtn = nullptr;
    engine::RectTransform* StatsCarSelection = nullptr;
    // Driver garage.
    engine::RectTransform* CharSelectionHeader = nullptr;
    engine::RectTransform* CharSelectionFooter = nullptr;
    engine::RectTransform* BackCharBtn = nullptr;
    engine::RectTransform* GoBtnChar = nullptr;
    engine::RectTransform* StatsCharSelection = nullptr;
    // Mode cards.
    engine::RectTransform* ModHeader = nullptr;
    engine::RectTransform* ModFooter = nullptr;
    engine::RectTransform* ModBackBtn = nullptr;
    engine::RectTransform* ArenaModCard = nullptr;
    engine::RectTransform* StuntModCard = nullptr;
    engine::RectTransform* TwoPlayerModCard = nullptr;
    engine::RectTransform* WhirlPoolCard = nullptr;
    // Coin counter.
    engine::Text* coinsText = nullptr;
    engine::RectTransform* Coins = nullptr;
    // The numbers the coin counter runs through, in order, before it shows the wallet's balance.
    std::vector<int> coinsSwitch;
    // Stunt level panel.
    engine::RectTransform* StuntLevelHeader = nullptr;
    engine::RectTransform* StuntLevelFooter = nullptr;
    engine::RectTransform* StuntLevelContent = nullptr;
    engine::RectTransform* StuntBackBtn = nullptr;

    void MenuAnimation();
    void LevelArenaAnimation();
    void LevelStuntAnimation();
    void CarSelectionAnimation();
    void CharSelectionAnimation();
    void ModsSelectionAnimation();
    void CoinsAnimation(int coins);

    void awake() override;
    void start() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    // The slides and Grow tween a step's target; Animator enables the animator on its object, and
    // Show activates that object.
    enum class StepKind { SlideX, SlideY, Grow, Animator, Show };
    // Filled by position in the step lists, so the order of the fields matters. A step uses either
    // target or object, and the other stays null.
    struct Step {
        StepKind kind;
        engine::RectTransform* target;
        // The end coordinate of a slide; Grow does not read it, which is why those steps pass 0.
        float value;
        // Length of the tween in seconds; it does not delay the next step.
        float duration;
        // Pause after the step begins.
        float wait;
        engine::GameObject* object = nullptr;
    };

    engine::Routine StartMenuAnimation();
    engine::Routine LevelArenaAnimationStart();
    engine::Routine LevelStuntAnimationStart();
    engine::Routine CarSelectionAnimationStart();
    engine::Routine CharSelectionAnimationStart();
    engine::Routine ModsSelectionAnimationStart();
    engine::Routine CoinsAnimationStart();

    engine::Routine levelPanelEntrance(engine::RectTransform* header, engine::RectTransform* footer,
                                       engine::RectTransform* back, engine::RectTransform* content);
    engine::Routine garageEntrance(engine::RectTransform* header, engine::RectTransform* footer,
                                   engine::RectTransform* back, engine::RectTransform* go,
                                   engine::RectTransform* stats, float statsAfter);
    // Plays the steps in order, the first one firstWait seconds after the routine begins.
    engine::Routine runSteps(float firstWait, std::vector<Step> steps);
    void restoreStartPose(const std::vector<Step>& steps);

    // Looked up by tag in start() and tested before each tick, so the count-up also runs silently
    // without it.
    engine::GameObject* soundManager = nullptr;
    struct Pose {
        glm::vec2 position;
        glm::vec2 scale;
    };
    // Start poses by part, written once in awake() and only read afterwards. The keys are plain
    // pointers that own nothing.
    std::map<engine::RectTransform*, Pose> startPose_;
};

} // namespace game
