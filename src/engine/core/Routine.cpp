/*
 * Drives nested coroutines as a chain: the root's promise links to its child, that child's to the
 * next, and the innermost one holds the wait to test. An awaiter records the wait in the promise;
 * step tests it and hands a ready handle to resumeChain, which also carries finished children back
 * into their parents.
 */
#include "engine/core/Routine.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

#include <exception>

namespace engine {

// Returning normally takes the coroutine to its final suspend point, so a failed routine counts as
// done and a parent awaiting it carries on. The rethrow only recovers the exception's type.
void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("routine stopped by an error: ") + e.what());
    } catch (...) {
        Log::error("routine stopped by an unknown error");
    }
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = kind;
    // With frame 10 stored here, a nextFrame wait is ready from frame 11 on.
    p.frame = Time::frameCount();
    switch (kind) {
    case Routine::WaitKind::GameSeconds: p.target = double(Time::time()) + amount; break;
    case Routine::WaitKind::RealSeconds: p.target = double(Time::unscaledTime()) + amount; break;
    case Routine::WaitKind::Until: p.until = std::move(until); break;
    default: break;
    }
}

namespace {
void destroyChain(Routine::Handle h) {
    while (h) {
        // The link lives in the frame about to be destroyed, so it is read first.
        // Routine::await_suspend released the child's handle, which leaves this chain to free it.
        auto child = h.promise().child;
        h.promise().child = {};
        h.destroy();
        h = child;
    }
}
} // namespace

RoutineRunner::~RoutineRunner() { destroyChain(root_); }

bool RoutineRunner::done() const { return !root_ || root_.done(); }

bool RoutineRunner::waitsForEndOfFrame() const { return !done() && innermost().promise().wait == Routine::WaitKind::EndOfFrame; }

Routine::Handle RoutineRunner::innermost() const {
    auto h = root_;
    while (h && h.promise().child) h = h.promise().child;
    return h;
}

// Resumes h; whenever a child finishes, its parent goes on at once in the same step.
void RoutineRunner::resumeChain(Routine::Handle h) {
    h.promise().wait = Routine::WaitKind::None;
    h.promise().until = nullptr; // a met condition lets go of what it captured
    h.resume();
    // The finished root is kept, since done() still reads it; the destructor frees it.
    while (h.done() && h != root_) {
        // find the parent of h
        auto parent = root_;
        while (parent.promise().child != h) parent = parent.promise().child;
        h.destroy();
        parent.promise().child = {};
        h = parent;
        h.promise().wait = Routine::WaitKind::None;
        h.resume();
    }
    // A freshly awaited child starts running immediately, like a routine started from code.
    auto child = h.promise().child;
    if (!h.done() && child && !child.done() && child.promise().wait == Routine::WaitKind::None) resumeChain(child);
}

bool RoutineRunner::begin() {
    if (done()) return false;
    resumeChain(root_);
    return !done();
}

void RoutineRunner::step(bool phaseEndOfFrame) {
    if (done()) return;
    auto h = innermost();
    auto& p = h.promise();
    bool ready = false;
    switch (p.wait) {
    case Routine::WaitKind::None: ready = !phaseEndOfFrame; break;
    case Routine::WaitKind::GameSeconds: ready = !phaseEndOfFrame && double(Time::time()) >= p.target; break;
    case Routine::WaitKind::RealSeconds: ready = !phaseEndOfFrame && double(Time::unscaledTime()) >= p.target; break;
    case Routine::WaitKind::NextFrame: ready = !phaseEndOfFrame && Time::frameCount() > p.frame; break;
    case Routine::WaitKind::EndOfFrame: ready = phaseEndOfFrame; break;
    case Routine::WaitKind::Until: ready = !phaseEndOfFrame && (!p.until || p.until()); break;
    case Routine::WaitKind::Child: ready = false; break;
    }
    if (ready) resumeChain(h);
}

} // namespace engine
