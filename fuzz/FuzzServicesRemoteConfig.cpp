// libFuzzer target: any bytes as the fetched remote settings: fetch from a file address, activate, and
// read every value as each type. Nothing may crash; bad documents leave the defaults in place.
#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/platform/Application.hpp"
#include "sdk/analytics/RemoteConfig.hpp"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace sdk::analytics;

// Runs one input through the whole settings path. The callbacks capture locals by reference, which
// holds because the function returns only once both have run; otherwise it aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    // The process id in the name keeps fuzz workers that run side by side from overwriting each
    // other's files.
    static const fs::path dir = fs::temp_directory_path() / ("fuzz-remote-" + std::to_string(::getpid()));
    static bool setup = [] {
        engine::Log::setEcho(false);
        fs::create_directories(dir);
        engine::Application::setDataDir(dir.string());
        return true;
    }();
    (void)setup;
    // Removed before each input, so that a result depends on this input alone and not on settings
    // cached from an earlier one.
    fs::remove(dir / "remote-config-cache.json");
    auto file = dir / "remote.json";
    {
        // The inner block closes the stream, and so flushes it, before the fetch is asked to read
        // the file.
        std::ofstream f(file, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    bool defaultsSet = false, fetched = false, activated = false;
    RemoteConfig::SetDefaultsAsync({{"SDKEnableLogs", true}, {"maxWaitToShowOpenAd", 7}}, [&] { defaultsSet = true; });
    RemoteConfig::setAddress(file.string());
    RemoteConfig::FetchAsync(std::chrono::seconds(0), [&](FetchStatus) { fetched = true; });
    // Up to 2000 rounds with a sleep of at least 200 microseconds each, so a missing callback
    // costs roughly 0.4 s or more before the abort.
    for (int i = 0; i < 2000 && !fetched; ++i) {
        engine::MainThread::drain();
        if (!fetched) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    RemoteConfig::ActivateAsync([&](bool) { activated = true; });
    for (int i = 0; i < 2000 && !activated; ++i) {
        engine::MainThread::drain();
        if (!activated) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!fetched || !activated) std::abort(); // a continuation that never comes hangs the start-up
    for (const char* key : {"SDKEnableLogs", "maxWaitToShowOpenAd", "anything"}) {
        auto v = RemoteConfig::GetValue(key);
        (void)v.BooleanValue();
        (void)v.LongValue();
        (void)v.DoubleValue();
        (void)v.StringValue();
    }
    engine::Log::clearCapture();
    return 0;
}
