#pragma once
#include "sdk/analytics/DependencyStatus.hpp"
#include "sdk/analytics/RemoteConfig.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

// The layer's remote settings and analytics: once per run, after the consent step, it registers defaults
// built from the current settings, fetches and activates the remote values, copies them into the
// facade and the advert components, and starts the app-open start-up flow. One per run: the remote
// values are fetched and activated once, and the facade and the adverts read the same ones.
class CSKestrel {
public:
    std::optional<sdk::analytics::ConfigDefaults> defaults;
    bool _KestrelOkToUse = false;
    static inline std::unique_ptr<CSKestrel> _Instance;

    static CSKestrel* Instance();
    bool canUseKestrel() const { return _KestrelOkToUse; }
    void InitializeKestrel();

    void logSimpleEvent(const std::string& eventName);
    void logParameterizedEvent(const std::string& eventName, const std::string& parameterName,
                               const std::string& parameterValue);

    int64_t getRemoteLong(const std::string& key, int64_t DefaultValue);
    bool getRemoteValuebool(const std::string& key, bool DefaultValue);
    double getValueDouble(const std::string& key, double DefaultValue);
    std::string getValueString(const std::string& key, const std::string& DefaultValue);
    void addCustomRemoteValuesToDefaults(const std::function<void(sdk::analytics::ConfigDefaults&)>& customRemoteValuesFuntion);

    // The remote settings took too long: start-up goes on with the defaults.
    void fetchTimedOut();

private:
    // Custom events need the switch on and the service ready; says which is missing.
    bool mayLogCustomEvent() const;
    void onDependencies(sdk::analytics::DependencyStatus status);
    void buildDefaults();
    void fetchAndApply();
    void applyRemoteValues(bool continueStartUp);
    bool fetchSettled_ = false;
    void startOpenAdFlow();
};

} // namespace game
