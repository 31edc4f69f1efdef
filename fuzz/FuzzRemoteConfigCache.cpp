// libFuzzer target: any bytes as the remote settings cache left in the data folder by an earlier run:
// the start-up fetch reads it (as fresh whatever its age), activates and reads every value. A cache
// that cannot be used is passed over for the fetch, never a crash.
#include "FuzzInput.hpp"
#include "RemoteConfigRound.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzz::scratch("fuzz-remote-cache");
    fuzz::writeFile(dir / "remote-config-cache.json", data, size);
    fuzz::remoteConfigRound(dir, (dir / "missing-remote.json").string());
    return 0;
}
