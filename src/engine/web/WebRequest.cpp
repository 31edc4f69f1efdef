#include "engine/web/WebRequest.hpp"

#include "engine/core/MainThread.hpp"
#include "engine/core/StaticReset.hpp"

#include <curl/curl.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {
namespace {

struct Job {
    std::string url;
    WebRequest::Limits limits;
    std::function<void(WebResponse)> done;
};

// One transfer at a time keeps the worker simple; the game downloads a handful of small files.
class Worker {
public:
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void push(Job job) {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            thread_ = std::thread([this] { run(); });
        }
        jobs_.push_back(std::move(job));
        wake_.notify_all();
    }

    void waitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

    // Results of transfers begun before a reset are dropped.
    void forget() { ++generation_; }

private:
    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (stop_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                busy_ = true;
            }
            unsigned gen = generation_;
            WebResponse response = transfer(job.url, job.limits);
            auto done = std::move(job.done);
            MainThread::post([this, gen, done = std::move(done), response = std::move(response)]() mutable {
                if (gen == generation_ && done) done(std::move(response));
            });
            {
                std::lock_guard lock(mutex_);
                busy_ = false;
            }
            idle_.notify_all();
        }
    }

    struct Sink {
        std::string* body;
        size_t max;
        bool tooBig = false;
    };
    static size_t write(char* data, size_t size, size_t count, void* user) {
        auto* sink = static_cast<Sink*>(user);
        size_t n = size * count;
        if (sink->body->size() + n > sink->max) {
            sink->tooBig = true;
            return 0;
        }
        sink->body->append(data, n);
        return n;
    }

    static WebResponse transfer(const std::string& url, const WebRequest::Limits& limits) {
        WebResponse r;
        CURL* curl = curl_easy_init();
        if (!curl) {
            r.error = "could not start a transfer";
            return r;
        }
        Sink sink{&r.body, limits.maxBytes};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.timeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Worker::write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        CURLcode rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
        curl_easy_cleanup(curl);
        if (sink.tooBig || rc == CURLE_FILESIZE_EXCEEDED) {
            r.error = "refused: the answer is larger than " + std::to_string(limits.maxBytes) + " bytes";
        } else if (rc != CURLE_OK) {
            r.error = curl_easy_strerror(rc);
        } else if (r.status >= 400) {
            r.error = "HTTP " + std::to_string(r.status);
        } else {
            r.ok = true;
            return r;
        }
        r.body.clear();
        return r;
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::thread thread_;
    std::atomic<unsigned> generation_{0};
    bool busy_ = false;
    bool stop_ = false;
};

Worker& worker() {
    static Worker w;
    return w;
}

engine::ResetHook resetHook([] { worker().forget(); });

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

void WebRequest::get(std::string url, Limits limits, std::function<void(WebResponse)> done) {
    if (!isWebAddress(url)) {
        WebResponse r;
        r.error = "refused: not an http or https address";
        MainThread::post([done = std::move(done), r = std::move(r)]() mutable {
            if (done) done(std::move(r));
        });
        return;
    }
    worker().push({std::move(url), limits, std::move(done)});
}

WebPicture WebRequest::decodePicture(const std::string& bytes) {
    WebPicture p;
    if (bytes.size() > kMaxPictureBytes) {
        p.error = "refused: the picture is larger than 4 MiB";
        return p;
    }
    auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
        p.error = "refused: not a picture that can be decoded";
        return p;
    }
    if (w > kMaxPictureSide || h > kMaxPictureSide) {
        p.error = "refused: the picture is " + std::to_string(w) + "x" + std::to_string(h) + ", more than 4096x4096";
        return p;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) {
        p.error = std::string("refused: the picture does not decode (") + stbi_failure_reason() + ")";
        return p;
    }
    p.ok = true;
    p.width = w;
    p.height = h;
    p.rgba.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return p;
}

void WebRequest::getPicture(std::string url, std::function<void(WebPicture)> done) {
    get(std::move(url), {kMaxPictureBytes, kPictureTimeoutSeconds}, [done = std::move(done)](WebResponse r) {
        if (!done) return;
        if (!r.ok) {
            WebPicture p;
            p.error = r.error;
            done(std::move(p));
            return;
        }
        done(decodePicture(r.body));
    });
}

void WebRequest::waitIdle() { worker().waitIdle(); }

} // namespace engine
