// libFuzzer target: any bytes as the stored consent answer (ad-consent.json in the data folder) give an
// answer or none, never a crash; recording an answer afterwards replaces whatever was there.
#include "FuzzInput.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Application.hpp"
#include "sdk/ads/ConsentInformation.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using sdk::ads::ConsentInformation;
    const auto& dir = fuzz::scratch("fuzz-consent");
    engine::Application::setDataDir(dir.string());
    fuzz::writeFile(ConsentInformation::storePath(), data, size);
    (void)ConsentInformation::storedAnswer();
    ConsentInformation::recordAnswer(size % 2 == 0);
    if (ConsentInformation::storedAnswer() != (size % 2 == 0)) std::abort();
    engine::Log::clearCapture();
    return 0;
}
