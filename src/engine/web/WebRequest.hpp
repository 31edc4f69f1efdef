#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a text download delivered; `error` says why when `ok` is false.
struct WebResponse {
    bool ok = false;
    long status = 0;
    std::string error;
    std::string body;
};

// A downloaded picture, decoded to RGBA8 rows (top row first).
struct WebPicture {
    bool ok = false;
    std::string error;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// Downloads over http or https on one worker thread; every completion is handed back through the main
// thread's post queue, so it runs at the start of a later frame. Other schemes, oversized answers and
// error statuses are refused with a reason.
class WebRequest {
public:
    struct Limits {
        size_t maxBytes = 1024 * 1024;
        long timeoutSeconds = 10;
    };
    static constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;
    static constexpr int kMaxPictureSide = 4096;
    static constexpr long kPictureTimeoutSeconds = 10;

    static void get(std::string url, Limits limits, std::function<void(WebResponse)> done);
    // At most 4 MiB and 4096x4096, 10 s; decoded with stb_image.
    static void getPicture(std::string url, std::function<void(WebPicture)> done);

    // http:// or https:// with a host and no control characters.
    static bool isWebAddress(std::string_view url);
    // Decodes a picture held in memory under the picture limits.
    static WebPicture decodePicture(const std::string& bytes);

    // Blocks until every transfer started so far has posted its completion (tests use it instead of
    // waiting on the clock).
    static void waitIdle();
};

} // namespace engine
