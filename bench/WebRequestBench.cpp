#include "engine/web/WebRequest.hpp"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <chrono>
#include <thread>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A host that takes connections and never answers, so a transfer to it hangs.
struct SilentHost {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    SilentHost() {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 64);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~SilentHost() { ::close(fd); }
};

// Quitting while a picture and the remote settings hang: the time shutdown() takes to abort both
// transfers and stop the lanes (target: well under 0.5 s; a transfer's own timeout is 10 s).
void BM_ShutdownWithHangingTransfers(benchmark::State& state) {
    SilentHost host;
    std::string url = "http://127.0.0.1:" + std::to_string(host.port) + "/a.png";
    for (auto _ : state) {
        state.PauseTiming();
        engine::WebRequest::getPicture(url, [](engine::WebPicture) {});
        engine::WebRequest::get(url, {}, [](engine::WebResponse) {});
        // Long enough for both to be connected and waiting on the host.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine::WebRequest::shutdown());
    }
}
BENCHMARK(BM_ShutdownWithHangingTransfers)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
