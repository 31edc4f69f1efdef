#pragma once
#include "engine/web/PictureBudget.hpp"

#include <cstddef>
#include <functional>
#include <memory>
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

// Downloads over http or https. Each lane has its own worker thread running several transfers at once,
// so slow picture hosts never hold up the remote settings. Every completion is handed back through the
// main thread's post queue, so it runs at the start of a later frame; pictures are decoded on the
// worker. Other schemes, oversized answers and error statuses are refused with a reason.
class WebRequest {
public:
    enum class Lane { Settings, Pictures };
    struct Limits {
        size_t maxBytes = 1024 * 1024;
        long timeoutSeconds = 10;
    };
    static constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;
    static constexpr int kMaxPictureSide = 4096;
    // What one decode may allocate, judged from the header: a 4096x4096 RGBA8 picture.
    static constexpr size_t kMaxPictureDecodeBytes = size_t(64) << 20;
    static constexpr long kPictureTimeoutSeconds = 10;
    // Transfers a lane runs at the same time; more wait in its queue.
    static constexpr int kTransfersPerLane = 4;

    static void get(std::string url, Limits limits, std::function<void(WebResponse)> done, Lane lane = Lane::Settings);
    // On the pictures lane: at most 4 MiB and 4096x4096, 10 s; PNG or JPEG. With a budget, the decoded
    // picture's bytes are taken from it before decoding (a picture that does not fit is refused).
    static void getPicture(std::string url, std::function<void(WebPicture)> done, std::shared_ptr<PictureBudget> budget = {});
    // Reads and decodes a picture file at once, under the same limits; the completion runs at the start
    // of the next frame, so the same run gets it on the same frame on any machine.
    static void readPicture(std::string path, std::function<void(WebPicture)> done, std::shared_ptr<PictureBudget> budget = {});

    // http:// or https:// with a host and no blanks or control characters.
    static bool isWebAddress(std::string_view url);
    // Decodes a picture held in memory under the picture limits, refused from its header when its decode
    // would take more than kMaxPictureDecodeBytes (a 16-bit picture is decoded at 16 bits, then narrowed)
    // or more than `budget` has left.
    static WebPicture decodePicture(const std::string& bytes, PictureBudget* budget = nullptr);

    // Blocks until every transfer started so far (on one lane, or on all) has posted its completion
    // (tests use it instead of waiting on the clock).
    static void waitIdle();
    static void waitIdle(Lane lane);
    // Transfers queued or running on a lane.
    static int pending(Lane lane);
    // Aborts every queued and running transfer at once, without completions, and stops the workers
    // (they start again on the next request). Returns how many transfers were aborted. Called at quit.
    static int shutdown();
};

} // namespace engine
