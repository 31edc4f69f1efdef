#include "engine/web/WebRequest.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/core/StaticReset.hpp"

#include <curl/curl.h>
#include <fmt/format.h>

// The system's shared stb: it reads more formats than PNG and JPEG and larger sides than 4096, so
// decodePicture checks both itself before the decoder sees the bytes.
#include <stb/stb_image.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <mutex>
#include <thread>

namespace engine {
namespace {

// Results of transfers queued before a reset are dropped; the marker is taken when a job is queued.
std::atomic<unsigned> generation{0};

struct Job {
    std::string url;
    WebRequest::Limits limits;
    // Counter value at the time of the request. complete() has it compared on the main thread, so
    // a reset between queueing and delivery still drops the callback.
    unsigned generation = 0;
    // Runs on the worker with what arrived and gives back what the main thread runs.
    std::function<std::function<void()>(WebResponse)> finish;
};

// Collects the body of one transfer. curl holds a raw pointer to it, so it must stay at one
// address until the easy handle is gone.
struct Sink {
    std::string body;
    size_t max = 0;
    bool tooBig = false;
};

// Called by curl for each chunk. Returning less than was offered makes curl abort, which bounds
// answers that do not announce their length. With max at 1000 and 900 bytes held, a chunk of 100
// is kept and one of 101 ends the transfer.
size_t write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    if (sink->body.size() + n > sink->max) {
        sink->tooBig = true;
        return 0;
    }
    sink->body.append(data, n);
    return n;
}

WebResponse readFile(const std::string& path, size_t maxBytes) {
    WebResponse r;
    std::string error;
    if (auto body = RegularFile::read(path, maxBytes, error)) {
        r.body = std::move(*body);
        r.ok = true;
    } else {
        std::error_code ec;
        bool tooLarge = std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > maxBytes;
        r.error = tooLarge ? "refused: the answer is larger than " + std::to_string(maxBytes) + " bytes" : error;
    }
    return r;
}

// tooBig is tested before rc because an abort from write() arrives as a general curl write error,
// whose text would hide the reason.
WebResponse outcome(CURL* easy, CURLcode rc, Sink& sink, const WebRequest::Limits& limits) {
    WebResponse r;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (sink.tooBig || rc == CURLE_FILESIZE_EXCEEDED) {
        r.error = "refused: the answer is larger than " + std::to_string(limits.maxBytes) + " bytes";
    } else if (rc != CURLE_OK) {
        r.error = curl_easy_strerror(rc);
    } else if (r.status >= 400) {
        // curl counts a 404 as a successful transfer unless told otherwise, so error statuses are
        // sorted out here and their body is not passed on.
        r.error = "HTTP " + std::to_string(r.status);
    } else {
        r.ok = true;
        r.body = std::move(sink.body);
    }
    return r;
}

// One lane: a queue and a worker thread that runs up to kTransfersPerLane transfers at once on one
// multi handle, so a hanging host only holds its own transfer. Stopping wakes the worker at once.
class LaneWorker {
public:
    ~LaneWorker() { stop(); }

    void push(Job job) {
        std::lock_guard lock(mutex_);
        // Starts the worker on the first push and again on the first one after stop(), since
        // join() leaves the thread not joinable. multi_ must exist before the thread does, because
        // run() uses it.
        if (!thread_.joinable()) {
            static std::once_flag once;
            std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
            multi_ = curl_multi_init();
            stop_ = false;
            thread_ = std::thread([this] { run(); });
        }
        queue_.push_back(std::move(job));
        // Without this a job could sit in the queue for the full 1000 ms of the worker's poll.
        curl_multi_wakeup(multi_);
    }

    // A job leaves queue_ and enters running_ under one lock, so it is never missing from both
    // counts. Calling this from a finish function would hang, as that job still counts as running.
    void waitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
    }

    int pending() {
        std::lock_guard lock(mutex_);
        return int(queue_.size()) + running_;
    }

    // The lock is let go before join(), because the worker needs it to see stop_ or to end a
    // complete() in progress. Once the thread is gone, what is still counted was aborted: 3 queued
    // and 4 running give 7.
    int stop() {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) return 0;
            stop_ = true;
            curl_multi_wakeup(multi_);
        }
        thread_.join();
        std::lock_guard lock(mutex_);
        int aborted = int(queue_.size()) + running_;
        queue_.clear();
        running_ = 0;
        curl_multi_cleanup(multi_);
        multi_ = nullptr;
        // Frees a waitIdle() caller whose jobs have just been dropped.
        idle_.notify_all();
        return aborted;
    }

private:
    struct Active {
        CURL* easy = nullptr;
        Job job;
        Sink sink;
    };

    // Each round fills free slots, lets curl move data, delivers what finished and then sleeps.
    // The active list and its easy handles belong to this thread alone, so mutex_ is held only for
    // the queue, the count and the stop flag.
    void run() {
        // A list keeps its entries in place while others are added or erased, which the sink
        // pointers given to curl rely on.
        std::list<Active> active;
        for (;;) {
            std::vector<Job> taken;
            // Something finished: free slots may take queued jobs without waiting.
            bool finished = false;
            {
                std::lock_guard lock(mutex_);
                if (stop_) break;
                // Jobs taken in this round count too: with 3 active and 2 queued, one is taken and
                // the other waits.
                while (!queue_.empty() && int(active.size() + taken.size()) < WebRequest::kTransfersPerLane) {
                    taken.push_back(std::move(queue_.front()));
                    queue_.pop_front();
                    ++running_;
                }
            }
            for (auto& job : taken) {
                auto& a = active.emplace_back();
                a.job = std::move(job);
                a.sink.max = a.job.limits.maxBytes;
                a.easy = start(a);
                curl_multi_add_handle(multi_, a.easy);
            }
            int still = 0;
            curl_multi_perform(multi_, &still);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                for (auto it = active.begin(); it != active.end(); ++it) {
                    if (it->easy != msg->easy_handle) continue;
                    // Must come before the clean-up: it queries the handle and empties the sink,
                    // and msg is no longer valid once the handle is removed.
                    WebResponse r = outcome(it->easy, msg->data.result, it->sink, it->job.limits);
                    curl_multi_remove_handle(multi_, it->easy);
                    curl_easy_cleanup(it->easy);
                    Job job = std::move(it->job);
                    active.erase(it);
                    complete(job, std::move(r));
                    finished = true;
                    break;
                }
            }
            // A wake-up (new job, stop) ends the wait early.
            curl_multi_poll(multi_, nullptr, 0, finished ? 0 : 1000, nullptr);
        }
        // Reached only through stop(). These transfers get no completion and stay in running_,
        // which is how stop() can count them.
        for (auto& a : active) {
            curl_multi_remove_handle(multi_, a.easy);
            curl_easy_cleanup(a.easy);
        }
    }

    static CURL* start(Active& a) {
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, a.job.url.c_str());
        // The first list covers the given address, the second the places a redirect may lead to,
        // which isWebAddress() has not seen.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, a.job.limits.timeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Refuses early when the server announces a larger size; write() handles the other
        // answers.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(a.job.limits.maxBytes));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &a.sink);
        return curl;
    }

    // finish runs on the worker without the lock, so a slow decode does not hold up push(). The
    // post comes before the count drops, so the completion is already in the main thread's queue
    // when waitIdle() returns.
    void complete(Job& job, WebResponse response) {
        auto onMain = job.finish ? job.finish(std::move(response)) : std::function<void()>();
        unsigned gen = job.generation;
        MainThread::post([gen, onMain = std::move(onMain)] {
            if (gen == generation && onMain) onMain();
        });
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        idle_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    // Jobs taken from the queue whose completion has not been posted yet.
    int running_ = 0;
    std::thread thread_;
    CURLM* multi_ = nullptr;
    bool stop_ = false;
};

LaneWorker& lane(WebRequest::Lane which) {
    static LaneWorker settings, pictures;
    return which == WebRequest::Lane::Settings ? settings : pictures;
}

engine::ResetHook resetHook([] { ++generation; });

// finish runs on the caller's thread, but its result is still posted, so a refusal reaches the
// callback in the same way as a download.
void refuse(std::string error, std::function<std::function<void()>(WebResponse)> finish) {
    WebResponse r;
    r.error = std::move(error);
    auto onMain = finish(std::move(r));
    MainThread::post([onMain = std::move(onMain)] {
        if (onMain) onMain();
    });
}

std::function<std::function<void()>(WebResponse)> decodeThen(std::function<void(WebPicture)> done,
                                                              std::shared_ptr<PictureBudget> budget) {
    return [done = std::move(done), budget = std::move(budget)](WebResponse r) -> std::function<void()> {
        if (!done) return {};
        WebPicture p;
        if (r.ok) p = WebRequest::decodePicture(r.body, budget.get());
        else p.error = std::move(r.error);
        return [done, p = std::move(p)]() mutable { done(std::move(p)); };
    };
}

// Width and height from a PNG's IHDR or a JPEG's frame header; false for anything else.
bool headerSize(const std::string& b, int& w, int& h) {
    // char may be signed, and a negative value would spoil the shifts below.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
    auto be16 = [&](size_t i) { return (unsigned(byte(i)) << 8) | byte(i + 1); };
    auto be32 = [&](size_t i) { return (be16(i) << 16) | be16(i + 2); };
    if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && b.compare(12, 4, "IHDR") == 0) {
        unsigned width = be32(16), height = be32(20);
        // A width above the int range could turn negative and slip under the side limit. The cap
        // of 2^30 is still far too large to pass.
        w = int(std::min(width, 1u << 30));
        h = int(std::min(height, 1u << 30));
        return true;
    }
    if (b.size() < 4 || byte(0) != 0xff || byte(1) != 0xd8) return false;
    size_t i = 2;
    while (i + 9 < b.size()) {
        if (byte(i) != 0xff) return false;
        unsigned marker = byte(i + 1);
        if (marker == 0xff) {
            ++i;
            continue;
        }
        // The JPEG markers c0 to cf are frame headers, except for c4, c8 and cc.
        bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            h = int(be16(i + 5));
            w = int(be16(i + 7));
            return true;
        }
        // The stored length includes its own two bytes but not the marker: a segment of length 16
        // at index 2 puts the next marker at 20.
        i += 2 + be16(i + 2);
    }
    return false;
}

// Every chunk a PNG declares fits in the file. The system's decoder grows its buffer to a chunk's
// declared length before it reads a byte of it (found by fuzzing: 83 bytes asked for 2 GiB), so a
// picture whose chunks claim more than it holds is refused first.
bool pngChunksFit(const std::string& b) {
    auto be32 = [&](size_t i) {
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(b[i + k]);
        return v;
    };
    for (size_t i = 8; i + 8 <= b.size();) {
        uint32_t length = be32(i);
        if (length > b.size() - i - 8) return false; // the data (the check word may be cut, as decoders allow)
        if (b.compare(i + 4, 4, "IEND") == 0) break;
        i += 12 + size_t(length);
    }
    return true;
}

// Every Huffman table a JPEG defines holds at most 256 codes. The system's decoder writes one past its
// table for more (found by fuzzing), so such a picture is refused before it gets there. Every 0xFF 0xC4
// in the file is taken as a table definition: in coded data a 0xFF is always followed by 0 or a restart.
bool jpegTablesFit(const std::string& b) {
    auto byte = [&](size_t i) -> unsigned { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0u; };
    for (size_t at = b.find("\xff\xc4"); at != std::string::npos; at = b.find("\xff\xc4", at + 2)) {
        long left = long((byte(at + 2) << 8) | byte(at + 3)) - 2;
        size_t i = at + 4;
        while (left > 0 && i < b.size()) {
            unsigned codes = 0;
            for (size_t k = 1; k <= 16; ++k) codes += byte(i + k);
            if (codes > 256) return false;
            i += 17 + codes;
            left -= long(17 + codes);
        }
    }
    return true;
}

} // namespace

bool WebRequest::isWebAddress(std::string_view url) {
    std::string lower(url.substr(0, 8));
    for (auto& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    size_t schemeEnd = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
    if (schemeEnd == 0 || url.size() <= schemeEnd || url[schemeEnd] == '/') return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

void WebRequest::get(std::string url, Limits limits, std::function<void(WebResponse)> done, Lane which) {
    auto finish = [done = std::move(done)](WebResponse r) -> std::function<void()> {
        if (!done) return {};
        return [done, r = std::move(r)]() mutable { done(std::move(r)); };
    };
    if (!isWebAddress(url)) {
        refuse("refused: not an http or https address", std::move(finish));
        return;
    }
    lane(which).push({std::move(url), limits, generation.load(), std::move(finish)});
}

WebPicture WebRequest::decodePicture(const std::string& bytes, PictureBudget* budget) {
    WebPicture p;
    if (bytes.size() > kMaxPictureBytes) {
        p.error = "refused: the picture is larger than 4 MiB";
        return p;
    }
    auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // The header says by how much a side is too long, before the decoder reads any of it.
    if (headerSize(bytes, w, h) && (w > kMaxPictureSide || h > kMaxPictureSide)) {
        p.error = "refused: the picture is " + std::to_string(w) + "x" + std::to_string(h) + ", more than 4096x4096";
        return p;
    }
    // The decoder takes any run of 0xFF before the start-of-image mark as a JPEG.
    size_t mark = bytes.find_first_not_of('\xff');
    bool jpeg = mark != 0 && mark != std::string::npos && bytes[mark] == '\xd8';
    bool png = bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
    if (png && !pngChunksFit(bytes)) {
        p.error = "refused: the picture does not decode (a chunk longer than the file)";
        return p;
    }
    if (jpeg && !jpegTablesFit(bytes)) {
        p.error = "refused: the picture does not decode (a Huffman table of more than 256 codes)";
        return p;
    }
    if (!(png || jpeg) || !stbi_info_from_memory(data, len, &w, &h, &channels) || w <= 0 || h <= 0) {
        p.error = "refused: not a PNG or JPEG picture";
        return p;
    }
    if (w > kMaxPictureSide || h > kMaxPictureSide) {
        p.error = "refused: the picture is " + std::to_string(w) + "x" + std::to_string(h) + ", more than 4096x4096";
        return p;
    }
    // What the decode costs, from the header: the RGBA8 picture kept, and for a 16-bit picture the
    // decoder's own 16-bit copy it is narrowed from.
    const size_t kept = size_t(w) * size_t(h) * 4;
    const size_t cost = kept * (stbi_is_16_bit_from_memory(data, len) ? 3 : 1);
    if (cost > kMaxPictureDecodeBytes) {
        p.error = "refused: decoding the " + std::to_string(w) + "x" + std::to_string(h) + " picture would take " +
                  std::to_string(cost >> 20) + " MiB, more than " + std::to_string(kMaxPictureDecodeBytes >> 20);
        return p;
    }
    if (budget && !budget->take(cost)) {
        p.error = fmt::format("refused: the pictures already take {:.1f} of {:.1f} MiB", double(budget->used()) / (1 << 20),
                              double(budget->total()) / (1 << 20));
        return p;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) {
        if (budget) budget->giveBack(cost);
        p.error = std::string("refused: the picture does not decode (") + stbi_failure_reason() + ")";
        return p;
    }
    if (budget) budget->giveBack(cost - kept);
    p.ok = true;
    p.width = w;
    p.height = h;
    p.rgba.assign(pixels, pixels + kept);
    stbi_image_free(pixels);
    return p;
}

void WebRequest::getPicture(std::string url, std::function<void(WebPicture)> done, std::shared_ptr<PictureBudget> budget) {
    auto finish = decodeThen(std::move(done), std::move(budget));
    if (!isWebAddress(url)) {
        refuse("refused: not an http or https address", std::move(finish));
        return;
    }
    lane(Lane::Pictures).push({std::move(url), {kMaxPictureBytes, kPictureTimeoutSeconds}, generation.load(), std::move(finish)});
}

void WebRequest::readPicture(std::string path, std::function<void(WebPicture)> done, std::shared_ptr<PictureBudget> budget) {
    auto finish = decodeThen(std::move(done), std::move(budget));
    if (path.empty()) {
        refuse("refused: no file named", std::move(finish));
        return;
    }
    // The game's own pictures are a few kilobytes: read them here, so that a run with the same inputs
    // gets them on the same frame, whatever the load on the machine. The completion still waits for
    // the next frame, like a download's.
    unsigned queuedIn = generation.load();
    auto onMain = finish(readFile(path, kMaxPictureBytes));
    MainThread::post([onMain = std::move(onMain), queuedIn] {
        if (onMain && queuedIn == generation.load()) onMain();
    });
}

void WebRequest::waitIdle() {
    lane(Lane::Settings).waitIdle();
    lane(Lane::Pictures).waitIdle();
}

void WebRequest::waitIdle(Lane which) { lane(which).waitIdle(); }

int WebRequest::pending(Lane which) { return lane(which).pending(); }

// A lane that has not been used returns 0 from stop(), so a quit without open downloads logs
// nothing.
int WebRequest::shutdown() {
    int aborted = lane(Lane::Settings).stop() + lane(Lane::Pictures).stop();
    if (aborted > 0) Log::info("downloads: " + std::to_string(aborted) + " unfinished transfer(s) aborted at quit");
    return aborted;
}

} // namespace engine
