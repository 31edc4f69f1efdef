#include "game/services/IconAds.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Image.hpp"
#include "game/services/CSUtility.hpp"
#include "game/services/Pulse.hpp"

namespace game {
void IconAds::onEnable() {
    auto* cs = CSUtility::Instance();
    if (!cs || !cs->EnableCrossPromoIcon) {
        CSUtility::layerLog("IconCP is Disabled or Ads are disabled. Cannot Show");
        gameObject().setActive(false);
        return;
    }
    showNext(*cs);
}

void IconAds::showNext(CSUtility& cs) {
    auto list = cs.getIconCPData();
    // A menu opened while the pictures are still on their way shows the icon once they are here.
    waiting_ = !list && cs.cpPicturesPending() > 0;
    for (auto* child : gameObject().children()) child->setActive(!waiting_);
    if (waiting_) return;
    if (!list) {
        cs.log("CP Icon Data is Null. Returning");
        gameObject().setActive(false);
        return;
    }
    // The icons of every menu take turns through the promoted apps: the turn is the facade's.
    int& turn = cs.IconCPIndex;
    if (turn >= int(list->size()) || turn < 0) turn = 0;
    mData = (*list)[size_t(turn)];
    if (!mData.mTexture) {
        cs.log("Cannot Show CP. Texture is Null.");
        return;
    }
    if (CPImage) {
        CPImage->pixelWidth = mData.mTexture->width;
        CPImage->pixelHeight = mData.mTexture->height;
        CPImage->pixels = mData.mTexture->rgba;
        ++CPImage->pixelsVersion;
    }
    cs.logSimpleEvent("CP_Icon_" + mData.id + "_Shown");
    ++turn;
}

void IconAds::onAdClicked() {
    engine::Application::openURL(mData.getLink());
    if (auto* cs = CSUtility::Instance()) cs->logSimpleEvent("CP_Icon_" + mData.id + "_Clicked");
}

void IconAds::update() {
    if (waiting_) {
        if (auto* cs = CSUtility::Instance()) showNext(*cs);
        if (waiting_) return;
    }
    stepPulse(scale, tempFlag);
    if (scale < 1.1f) setPulseScale(gameObject(), scale);
}

void IconAds::onDisable() {
    waiting_ = false;
    scale = 1.0f;
    setPulseScale(gameObject(), scale);
}

void IconAds::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("CPImage", CPImage);
}

} // namespace game
