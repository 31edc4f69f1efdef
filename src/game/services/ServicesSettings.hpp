#pragma once
#include "game/services/ServicesSettingsTable.hpp"

#include <string>

namespace game {

class CSUtility;
class CSBanners;
class CSOpenAds;
class CSOrchardPlayReviewManager;

// The scene settings of the services objects, read from services.json (--config for another file).
// A missing file or entry keeps the built-in value, which matches the shipped file; numbers are kept
// inside their SettingRange.
struct ServicesSettings {
#define BS_SWITCH(name, builtIn, Component) bool name = builtIn;
#define BS_NUMBER(type, name, builtIn, Component) type name = builtIn;
#define BS_TEXT(name, builtIn, Component) std::string name = builtIn;
#define BS_UNIT_ID(name) std::string name;
    BS_SERVICES_SWITCHES(BS_SWITCH)
    BS_SERVICES_NUMBERS(BS_NUMBER)
    BS_SERVICES_TEXTS(BS_TEXT)
    BS_SERVICES_UNIT_IDS(BS_UNIT_ID)
#undef BS_SWITCH
#undef BS_NUMBER
#undef BS_TEXT
#undef BS_UNIT_ID
    // Addresses of the build.
    std::string remoteSettingsAddress;
    std::string storeAppDetailsPrefix = "https://store.brakestorm.example/apps/details?id=";
    std::string developerPage;
    std::string privacyPolicy;
    std::string terms;
    // The shipped cross-promotion data (relative paths from assets/), the default of SDK_CP_Data.
    std::string crossPromotionFile;

    // The file of this run's settings: the one chosen (--config, handed down by the program), else
    // assets/config/services.json.
    static std::string defaultPath();
    static void setChosenPath(std::string path);
    // At most 1 MiB; out-of-range numbers are clamped with a log line naming the key.
    static ServicesSettings load(const std::string& path);
    // The settings of this run, read from defaultPath() once.
    static const ServicesSettings& shared();
    // A relative remote-settings path is taken from the assets folder.
    std::string resolvedRemoteAddress() const;

    // Sets every setting of the table that belongs to that component.
    void applyTo(CSUtility& cs) const;
    void applyTo(CSBanners& banners) const;
    void applyTo(CSOpenAds& openAds) const;
    void applyTo(CSOrchardPlayReviewManager& review) const;

private:
    template <class Component> void applyTable(Component& target) const;
};

} // namespace game
