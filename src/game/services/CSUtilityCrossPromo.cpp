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

#include <fmt/format.h>

namespace game {

// An empty list comes back as nullopt, so a caller need only test the optional; otherwise it gets
// its own copy, which a later fetchCPData cannot clear.
std::optional<std::vector<CPTexture>> CSUtility::getIconCPData() const {
    if (IconCPFinalData.empty()) return std::nullopt;
    return IconCPFinalData;
}

namespace {
// Enough for any campaign; a longer list is cut with a log line.
constexpr size_t kMaxPromotionsPerList = 20;
// Decoded pictures of both lists together, taken from each picture's header before it is decoded.
constexpr size_t kMaxPictureBytes = size_t(48) << 20;
} // namespace

void CSUtility::fetchCPData() {
    // A later fetch (new remote data) drops what an earlier one still delivers.
    ++cpFetchGeneration_;
    interCPFinalData.clear();
    IconCPFinalData.clear();
    CPDataReady = false;
    cpPictureBudget_ = std::make_shared<engine::PictureBudget>(kMaxPictureBytes);
    cpPicturesPending_ = 0;
    cpFetchedData_ = SDK_CP_Data;
    if (SDK_CP_Data.size() < 10) {
        log("There is no CP Data to load. Check configurations.");
        return;
    }
    std::string error;
    auto data = parseCrossPromotion(SDK_CP_Data, error);
    if (!data) {
        log("Cross-promotion data ignored: " + error);
        return;
    }
    auto usable = [this](const CPData& d, CPPictureSource& source) {
        if (!isPackageIdentifier(d.package)) {
            log("Cross-promotion '" + d.id + "' dropped: '" + d.package + "' is not a package identifier");
            return false;
        }
        std::string why;
        auto found = pictureSource(d.ImageLink, engine::Application::assetsDir(), why);
        if (!found) {
            log("Cross-promotion '" + d.id + "' dropped: its picture " + why);
            return false;
        }
        source = *found;
        return true;
    };
    auto fetchList = [&](std::vector<CPData>& records, const char* what, bool panel) {
        if (records.size() > kMaxPromotionsPerList) {
            log(fmt::format("Cross-promotion: {} {} promotions listed; the first {} are used", records.size(), what,
                            kMaxPromotionsPerList));
            records.resize(kMaxPromotionsPerList);
        }
        for (const auto& d : records) {
            CPPictureSource source;
            if (!usable(d, source)) continue;
            ++cpPicturesPending_;
            startRoutine(setCPTexture(source, [this, d, panel, generation = cpFetchGeneration_](std::shared_ptr<CPPicture> picture) {
                if (generation != cpFetchGeneration_) return;
                --cpPicturesPending_;
                if (!picture) return;
                if (panel) {
                    interTexture = CPTexture{std::move(picture), d.package, d.id};
                    interCPFinalData.push_back(interTexture);
                    CPDataReady = true;
                } else {
                    IconTexture = CPTexture{std::move(picture), d.package, d.id};
                    IconCPFinalData.push_back(IconTexture);
                }
            }));
        }
    };
    fetchList(data->iconAdsdata, "icon", false);
    fetchList(data->InterstatialAdsdata, "panel", true);
}

void CSUtility::refetchCPDataIfChanged() {
    if (EnableCrossPromo && SDK_CP_Data != cpFetchedData_) {
        log("Cross-promotion data changed; fetching it again.");
        fetchCPData();
    }
}

engine::Routine CSUtility::setCPTexture(CPPictureSource source, std::function<void(std::shared_ptr<CPPicture>)> mCallBack) {
    auto result = std::make_shared<std::optional<engine::WebPicture>>();
    auto deliver = [result](engine::WebPicture p) { *result = std::move(p); };
    if (source.web) engine::WebRequest::getPicture(source.location, deliver, cpPictureBudget_);
    else engine::WebRequest::readPicture(source.location, deliver, cpPictureBudget_);
    // The wait's condition captures a plain pointer: the frame keeps the result alive.
    auto* pending = result.get();
    co_await engine::until([pending] { return pending->has_value(); });
    auto& picture = **result;
    if (!picture.ok) {
        log("Cross-promotion picture " + source.location + " left out: " + picture.error);
        if (mCallBack) mCallBack(nullptr);
        co_return;
    }
    if (mCallBack) mCallBack(std::make_shared<CPPicture>(CPPicture{picture.width, picture.height, std::move(picture.rgba)}));
}

// Returns true once the panel is open; without a usable promotion it sets cpHasFailed and returns
// what ShowInterestitial returns.
bool CSUtility::internalShowCPAd() {
    log("Trying to Show CP Ad.");
    if (interCPFinalData.empty() || !EnableCrossPromo || !CPDataReady) {
        log("There no Data for CP or CP is Disabled. Stoping execution ");
        cpHasFailed = true;
        return ShowInterestitial();
    }
    // A newer fetch can leave fewer pictures than before: index 3 with two entries starts again at
    // 0.
    if (CpInterIndex < 0 || CpInterIndex >= int(interCPFinalData.size())) CpInterIndex = 0;
    const auto& promotion = interCPFinalData[CpInterIndex];
    if (!promotion.mTexture) {
        log("Cannot Show CP. Texture is Null.");
        cpHasFailed = true;
        return ShowInterestitial();
    }
    if (auto* banners = CSBanners::Instance()) {
        // Hidden first: a hide clears what the close restores.
        if (banners->bannerBeingShown) {
            hideBanner();
            CpClosedBannerWasBeingShown = true;
        }
        if (banners->BigbannerBeingShown) {
            hideBigBanner();
            CpClosedBigBannerWasBeingShown = true;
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
    // Set before the routine starts, since startAdCloseTimer uses it as its loop count; at 0 the
    // cross would appear at once.
    timer = 3;
    if (timerText) timerText->text = std::to_string(timer);
    if (CrossAdTimer) CrossAdTimer->setActive(true);
    startRoutine(startAdCloseTimer());
    CPisBeingShown = true;
    if (CpInterIndex < int(interCPFinalData.size())) logSimpleEvent("CP_Inter_" + interCPFinalData[CpInterIndex].id + "_Shown");
    engine::AudioSystem::setListenerPaused(true);
    lastAdShownTime = engine::Clock::now();
}

// From timer = 3 the text goes to 2, 1 and 0, one step per real second, after which the countdown
// gives way to the cross.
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
    // Moves on to the next promotion, wrapping round: with three entries, index 2 gives (2 + 1) %
    // 3 = 0. The empty check prevents a remainder by zero when a fetch has cleared the list
    // meanwhile.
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
        // Log and link come before onCPAdClosed, which moves CpInterIndex on to the next
        // promotion.
        logSimpleEvent("CP_Inter_" + promotion.id + "_Clicked");
        engine::Application::openURL(promotion.getLink());
    }
    onCPAdClosed();
}

} // namespace game
