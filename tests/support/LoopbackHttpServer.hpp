/*
 * Takes one connection at a time: reads the request head, counts it, waits while a hold is on,
 * looks the path up, sends the answer and closes. Tests reach the serving thread through state
 * under one mutex, and one condition variable wakes either side. As the lookup comes after the
 * hold, a test can hold, wait for the request to arrive, set its answer and then let go.
 */
#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for tests: serves fixed answers by path on a thread of its own,
// started by the constructor and stopped by the destructor.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/octet-stream";
    };

    LoopbackHttpServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port; getsockname below reads back which one, for
        // url() to use.
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The flag and the wake-up release a request that is being held, and the shutdown makes a
    // blocked accept return, so that join can finish.
    ~LoopbackHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void set(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_; }
    // While held, a request is read but its answer waits until the hold is let go.
    void hold(bool held) {
        {
            std::lock_guard lock(mutex_);
            held_ = held;
        }
        changed_.notify_all();
    }
    // Blocks until `n` requests have arrived.
    void waitForRequests(int n) {
        // Waits without a deadline. A held request keeps the next from being accepted, so the
        // count rises by at most one during a hold.
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return requests_ >= n; });
    }

private:
    void serve() {
        while (!stop_) {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string request;
            char buf[2048];
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, size_t(n));
            }
            {
                std::lock_guard lock(mutex_);
                // Changed under the mutex although atomic, so a waiter cannot miss the wake-up
                // between its check and its sleep.
                ++requests_;
            }
            changed_.notify_all();
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return !held_ || stop_; });
            }
            std::string path;
            // In "GET /a.png HTTP/1.0" the spaces are at 3 and 10, so the path is the 6 characters
            // from 4 on; a query string would stay part of it.
            if (auto sp = request.find(' '); sp != std::string::npos)
                path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
            Answer a{404, "not found", "text/plain"};
            {
                std::lock_guard lock(mutex_);
                if (auto it = answers_.find(path); it != answers_.end()) a = it->second;
            }
            std::string head = "HTTP/1.0 " + std::to_string(a.status) + " X\r\nContent-Type: " + a.contentType +
                               "\r\nContent-Length: " + std::to_string(a.body.size()) + "\r\nConnection: close\r\n\r\n";
            std::string out = head + a.body;
            size_t sent = 0;
            while (sent < out.size()) {
                // One send may take only part of the answer, hence the loop; MSG_NOSIGNAL turns a
                // client that has gone into an error here instead of a SIGPIPE.
                ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += size_t(n);
            }
            ::close(c);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    std::map<std::string, Answer> answers_;
};

} // namespace testing_support
