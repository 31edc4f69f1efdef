#pragma once
#include <coroutine>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// A timed routine on C++20 coroutines. Start it with Component::startRoutine; it runs at once up to its
// first wait and is then resumed by the engine after `update` (or after the frame, for endOfFrame()).
class Routine {
public:
    enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double target = 0.0;
        long frame = 0;
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;
        bool failed = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return bool(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine inside another runs it as a child; the parent continues when it finishes.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = release();
    }
    void await_resume() const noexcept {}

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    Routine::WaitKind kind;
    double amount = 0.0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Game seconds, stretched by the time scale.
inline WaitAwaiter seconds(double s) { return {Routine::WaitKind::GameSeconds, s, {}}; }
// Real seconds, ignoring the time scale.
inline WaitAwaiter realSeconds(double s) { return {Routine::WaitKind::RealSeconds, s, {}}; }
inline WaitAwaiter nextFrame() { return {Routine::WaitKind::NextFrame, 0.0, {}}; }
// After every component's lateUpdate and onGUI of this frame.
inline WaitAwaiter endOfFrame() { return {Routine::WaitKind::EndOfFrame, 0.0, {}}; }
// Checked once a frame after update. GCC 12 copies a temporary of a co_await expression bitwise and
// destroys both copies, so a temporary condition must own nothing (capture values, references or
// `this`); bind a condition that owns something (a shared pointer, a string) to a named variable first.
template <class F> WaitAwaiter until(F&& condition) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "until(): a temporary condition must own nothing; name it first (see Routine.hpp)");
    return {Routine::WaitKind::Until, 0.0, std::function<bool()>(std::forward<F>(condition))};
}

// A running routine owned by a component. Stepping resumes the innermost child whose wait is over.
class RoutineRunner {
public:
    explicit RoutineRunner(Routine::Handle h) : root_(h) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs to the first wait. Returns false when already finished.
    bool begin();
    // phaseEndOfFrame: true in the after-frame pass (only endOfFrame waits resume there).
    void step(bool phaseEndOfFrame);
    bool done() const;
    // Waiting for the end of the frame, the only wait the after-frame pass resumes.
    bool waitsForEndOfFrame() const;
    int id() const { return id_; }
    void setId(int id) { id_ = id; }

private:
    Routine::Handle innermost() const;
    void resumeChain(Routine::Handle h);
    Routine::Handle root_;
    int id_ = 0;
};

} // namespace engine
