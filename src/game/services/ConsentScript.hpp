#pragma once
#include "engine/core/Component.hpp"

#include <string>

namespace engine {
class GameObject;
class Wiring;
}

namespace game {

// The game's own privacy notice: asks once per start of the game until the player accepts (not again
// on later menu visits of the same run), and initialises the services layer whatever the answer.
class ConsentScript : public engine::Component {
public:
    std::string TermConditionsLink;
    engine::GameObject* consentDailouge = nullptr;
    // The saved answer, read as the notice is enabled.
    bool consentValue = false;
    bool isConsentShown = false;
    // The notice came up in this run of the game; each menu visit builds a fresh component.
    static inline bool askedThisRun = false;
    // Build setting: the privacy-policy page.
    std::string PrivacyPolicyLink;

    void Yes();
    void No();
    void openPrivacyPolicy();
    void openTermPolicy();
    void InitilizedSDKs(bool consent);

    void onEnable() override;
    void requiredReferences(engine::Wiring& wiring) const override;
};

} // namespace game
