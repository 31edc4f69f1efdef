// libFuzzer target: any bytes as the services settings (--config) give settings, the built-in ones
// for whatever the file gets wrong, never a crash.
#include "FuzzInput.hpp"
#include "engine/core/Log.hpp"
#include "game/services/ServicesSettings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto path = fuzz::scratch("fuzz-services") / "services.json";
    fuzz::writeFile(path, data, size);
    auto settings = game::ServicesSettings::load(path.string());
    (void)settings.resolvedRemoteAddress();
    engine::Log::clearCapture();
    return 0;
}
