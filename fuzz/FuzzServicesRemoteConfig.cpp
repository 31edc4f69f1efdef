// libFuzzer target: any bytes as the fetched remote settings: fetch from a file address, activate, and
// read every value as each type. Nothing may crash; bad documents leave the defaults in place.
#include "FuzzInput.hpp"
#include "RemoteConfigRound.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzz::scratch("fuzz-remote");
    std::filesystem::remove(dir / "remote-config-cache.json");
    fuzz::writeFile(dir / "remote.json", data, size);
    fuzz::remoteConfigRound(dir, (dir / "remote.json").string());
    return 0;
}
