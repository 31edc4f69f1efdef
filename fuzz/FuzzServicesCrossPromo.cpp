// libFuzzer target: any bytes as the cross-promotion data give parsed lists or a reason, never a crash.
#include "game/services/CPData.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto parsed = game::parseCrossPromotion(text, error);
    if (!parsed && error.empty()) std::abort(); // a refusal must say why
    if (parsed)
        for (const auto* list : {&parsed->iconAdsdata, &parsed->InterstatialAdsdata})
            for (const auto& app : *list) (void)game::isPackageIdentifier(app.package);
    return 0;
}
