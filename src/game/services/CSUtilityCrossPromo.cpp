// Cross-promotion of our other games: pictures listed in the remote data, a full-screen panel that takes
// an interstitial's turn, and the icons' list.
#include "game/services/CSUtility.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/web/WebRequest.hpp"
#include "game/services/CPData.hpp"
#include "game/services/CSBanners.hpp"
#include "game/services/CSInterestitials.hpp"

namespace game {

std::optional<std::vector<CPTexture>> CSUtility::getIconCPData() const {
    if (IconCPFinalData.empty()) return std::nullopt;
    return IconCPFinalData;
}

void CSUtility::fetchCPData() {
    interCPFinalData.clear();
    IconCPFinalData.clear();
    if (SDK_CP_Data.size() < 10) {
        log("There is no CP Data to load. Check configurations.");
        return;
    }
    if (CPDataReady) return;
    std::string error;
    auto data = parseCrossPromotion(SDK_CP_Data, error);
    if (!data) {
        log("Cross-promotion data ignored: " + error);
        return;
    }
    auto usable = [this](const CPData& d) {
        if (isPackageIdentifier(d.package)) return true;
        log("Cross-promotion '" + d.id + "' dropped: '" + d.package + "' is not a package identifier");
        return false;
    };
    for (const auto& d : data->iconAdsdata) {
        if (!usable(d)) continue;
        startRoutine(setCPTexture(d.ImageLink, [this, d](std::shared_ptr<CPPicture> picture) {
            IconTexture = CPTexture{std::move(picture), d.package, d.id};
            IconCPFinalData.push_back(IconTexture);
        }));
    }
    for (const auto& d : data->InterstatialAdsdata) {
        if (!usable(d)) continue;
        startRoutine(setCPTexture(d.ImageLink, [this, d](std::shared_ptr<CPPicture> picture) {
            interTexture = CPTexture{std::move(picture), d.package, d.id};
            interCPFinalData.push_back(interTexture);
            CPDataReady = true;
        }));
    }
}

engine::Routine CSUtility::setCPTexture(std::string url, std::function<void(std::shared_ptr<CPPicture>)> mCallBack) {
    auto result = std::make_shared<std::optional<engine::WebPicture>>();
    engine::WebRequest::getPicture(url, [result](engine::WebPicture p) { *result = std::move(p); });
    // The wait's condition captures a plain pointer: the frame keeps the result alive.
    auto* pending = result.get();
    co_await engine::until([pending] { return pending->has_value(); });
    auto& picture = **result;
    if (!picture.ok) {
        log("Cross-promotion picture " + url + " left out: " + picture.error);
        co_return;
    }
    if (mCallBack) mCallBack(std::make_shared<CPPicture>(CPPicture{picture.width, picture.height, std::move(picture.rgba)}));
}

bool CSUtility::internalShowCPAd() {
    log("Trying to Show CP Ad.");
    if (interCPFinalData.empty() || !EnableCrossPromo || !CPDataReady) {
        log("There no Data for CP or CP is Disabled. Stoping execution ");
        cpHasFailed = true;
        return ShowInterestitial();
    }
    if (CpInterIndex < 0 || CpInterIndex >= int(interCPFinalData.size())) CpInterIndex = 0;
    const auto& promotion = interCPFinalData[CpInterIndex];
    if (!promotion.mTexture) {
        log("Cannot Show CP. Texture is Null.");
        cpHasFailed = true;
        return ShowInterestitial();
    }
    if (auto* banners = CSBanners::Instance()) {
        if (banners->bannerBeingShown) {
            CpClosedBannerWasBeingShown = true;
            hideBanner();
        }
        if (banners->BigbannerBeingShown) {
            CpClosedBigBannerWasBeingShown = true;
            hideBigBanner();
        }
    }
    if (CPImage) {
        CPImage->pixelWidth = promotion.mTexture->width;
        CPImage->pixelHeight = promotion.mTexture->height;
        CPImage->pixels = promotion.mTexture->rgba;
        ++CPImage->pixelsVersion;
    }
    if (crossImage) crossImage->setActive(false);
    if (CPInter) CPInter->setActive(true);
    onAdCPShown();
    return true;
}

void CSUtility::onAdCPShown() {
    timer = 3;
    if (timerText) timerText->text = std::to_string(timer);
    if (CrossAdTimer) CrossAdTimer->setActive(true);
    startRoutine(startAdCloseTimer());
    CPisBeingShown = true;
    if (CpInterIndex < int(interCPFinalData.size())) logSimpleEvent("CP_Inter_" + interCPFinalData[CpInterIndex].id + "_Shown");
    engine::AudioSystem::setListenerPaused(true);
    lastAdShownTime = engine::Clock::now();
}

engine::Routine CSUtility::startAdCloseTimer() {
    while (timer > 0) {
        co_await engine::realSeconds(1.0);
        --timer;
        if (timerText) timerText->text = std::to_string(timer);
    }
    if (CrossAdTimer) CrossAdTimer->setActive(false);
    if (crossImage) crossImage->setActive(true);
}

void CSUtility::onCPAdClosed() {
    if (CPInter) CPInter->setActive(false);
    if (!interCPFinalData.empty()) CpInterIndex = (CpInterIndex + 1) % int(interCPFinalData.size());
    CPisBeingShown = false;
    if (CpClosedBannerWasBeingShown) {
        if (auto* banners = CSBanners::Instance()) ShowBanner(banners->CurrentSimpleBannerSize, banners->CurrentSimpleBannerPosition, false);
        CpClosedBannerWasBeingShown = false;
    }
    if (CpClosedBigBannerWasBeingShown) {
        if (auto* banners = CSBanners::Instance()) showBigBanner(banners->CurrentBigBannerPosition);
        CpClosedBigBannerWasBeingShown = false;
    }
    if (auto* inter = CSInterestitials::Instance(); inter && inter->InterAdClosedCallBack) inter->CallInterAdClosedEvent = true;
    engine::AudioSystem::setListenerPaused(false);
}

void CSUtility::onAdCPClicked() {
    if (CPInter) CPInter->setActive(false);
    if (CpInterIndex < int(interCPFinalData.size())) {
        const auto& promotion = interCPFinalData[CpInterIndex];
        logSimpleEvent("CP_Inter_" + promotion.id + "_Clicked");
        engine::Application::openURL(promotion.getLink());
    }
    onCPAdClosed();
}

} // namespace game
