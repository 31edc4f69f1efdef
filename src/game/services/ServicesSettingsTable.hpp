#pragma once
// Every scene setting of the services layer, written once. Each list entry names the field (the same
// name in services.json and on the component), its built-in value and the component it is set on;
// numbers also have a SettingRange of the same name. ServicesSettings generates its fields, its load
// and its applyTo from these lists.

// X(name, builtIn, Component)
#define BS_SERVICES_SWITCHES(X)                                                                                  \
    X(EnableLogs, true, CSUtility)                                                                               \
    X(EnableTestMode, true, CSUtility)                                                                           \
    X(GetValuesFromKestrel, true, CSUtility)                                                                     \
    X(UseTrippleIDs, true, CSUtility)                                                                            \
    X(DoubleBannerAds, false, CSUtility)                                                                         \
    X(EnableOpenAds, true, CSUtility)                                                                            \
    X(EnableCrossPromo, true, CSUtility)                                                                         \
    X(EnableCrossPromoIcon, true, CSUtility)                                                                     \
    X(EnableBannerOnInit, false, CSUtility)                                                                      \
    X(EnableRewardedInterestitial, false, CSUtility)                                                             \
    X(EnableQualityControl, false, CSUtility)                                                                    \
    X(EnableInAppReview, true, CSOrchardPlayReviewManager)                                                       \
    X(ShowMultipleOpenAds, true, CSOpenAds)                                                                      \
    X(isBannerAdaptive, true, CSBanners)

// X(type, name, builtIn, Component)
#define BS_SERVICES_NUMBERS(X)                                                                                   \
    X(int, CrossPromoCount, 2, CSUtility)                                                                        \
    X(int, adTimerInter, 30, CSUtility)                                                                          \
    X(int, UserReviewLevelNo, 5, CSUtility)                                                                      \
    X(float, maxWaitToShowOpenAd, 7.0f, CSOpenAds)

// X(name, builtIn, Component)
#define BS_SERVICES_TEXTS(X)                                                                                     \
    X(SplashSceneName, "Splash", CSUtility)                                                                      \
    X(MainMenuSceneName, "MainMenu", CSUtility)                                                                  \
    X(SDK_CP_Data, "", CSUtility)

// X(name): the unit identifiers under "unitIds", High, Med, Low of each format, all on CSUtility.
#define BS_SERVICES_UNIT_IDS(X)                                                                                  \
    X(OpenAdIDHigh) X(OpenAdIDMed) X(OpenAdIDLow)                                                                \
    X(SimpleBannerIdHigh) X(SimpleBannerIdMed) X(SimpleBannerIdLow)                                              \
    X(BigBannerIdHigh) X(BigBannerIdMed) X(BigBannerIdLow)                                                       \
    X(InterestitialIdHigh) X(InterestitialIdMed) X(InterestitialIdLow)                                           \
    X(RewardedVideoIdHigh) X(RewardedVideoIdMed) X(RewardedVideoIdLow)                                           \
    X(RewardedInterestitialIdHigh) X(RewardedInterestitialIdMed) X(RewardedInterestitialIdLow)
