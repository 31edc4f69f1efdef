#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace sdk::ads {

// A list of handlers for one advert event; subscribing returns a token that removes the handler again.
template <class... Args> class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    int add(Handler h) {
        handlers_.emplace_back(next_, std::move(h));
        return next_++;
    }
    void remove(int token) {
        std::erase_if(handlers_, [token](auto& p) { return p.first == token; });
    }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }
    void raise(Args... args) const {
        auto copy = handlers_;
        for (auto& [_, h] : copy)
            if (h) h(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 1;
};

} // namespace sdk::ads
