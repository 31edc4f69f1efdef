#include "game/services/ConsentScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/platform/Application.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/services/CSUtility.hpp"

namespace game {
namespace {
constexpr const char* kConsentKey = "ConsentAccepted";
engine::ResetHook resetHook([] { ConsentScript::askedThisRun = false; });
} // namespace

void ConsentScript::onEnable() {
    if (!consentDailouge && !gameObject().children().empty()) consentDailouge = gameObject().children().front();
    consentValue = engine::Prefs::getInt(kConsentKey, 0) == 1;
    // consentValue is read afresh from the preferences, so after a refusal a second menu visit in
    // the same run gets here with false and still initialises.
    if (consentValue || isConsentShown || askedThisRun) {
        InitilizedSDKs(consentValue);
        if (consentDailouge) consentDailouge->setActive(false);
        return;
    }
    isConsentShown = true;
    askedThisRun = true;
    if (consentDailouge) consentDailouge->setActive(true);
}

void ConsentScript::Yes() {
    engine::Prefs::setInt(kConsentKey, 1);
    consentValue = true;
    InitilizedSDKs(true);
    if (consentDailouge) consentDailouge->setActive(false);
}

void ConsentScript::No() {
    InitilizedSDKs(false);
    if (consentDailouge) consentDailouge->setActive(false);
}

void ConsentScript::openPrivacyPolicy() { engine::Application::openURL(PrivacyPolicyLink); }

void ConsentScript::openTermPolicy() { engine::Application::openURL(TermConditionsLink); }

void ConsentScript::InitilizedSDKs(bool) {
    if (auto* cs = CSUtility::Instance()) cs->initCSUtility(BannerSize::Banner, BannerPosition::Top, false);
}

void ConsentScript::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("consentDailouge", consentDailouge);
}

} // namespace game
