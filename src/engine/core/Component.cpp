#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

#include <algorithm>

namespace engine {

Component::~Component() = default;

struct Component::ResumeScope {
    Component& c;
    explicit ResumeScope(Component& comp) : c(comp) { ++c.resuming_; }
    ~ResumeScope() {
        if (--c.resuming_ == 0) c.stopped_.clear();
    }
};

void Component::retire(std::vector<std::unique_ptr<RoutineRunner>>::iterator first,
                       std::vector<std::unique_ptr<RoutineRunner>>::iterator last) {
    if (resuming_ > 0)
        for (auto it = first; it != last; ++it) stopped_.push_back(std::move(*it));
    routines_.erase(first, last);
}

Transform& Component::transform() const { return owner_->transform; }
Scene& Component::scene() const { return owner_->scene(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!owner_ || destroyed_ || !awoken_ || !owner_->activeInHierarchy()) return;
    if (on && !live_) {
        live_ = true;
        onEnable();
        owner_->scene().awaitsStart(this);
    } else if (!on && live_) {
        live_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return owner_ && enabled_ && awoken_ && !destroyed_ && owner_->activeInHierarchy();
}

int Component::startRoutine(Routine routine) {
    if (!routine.valid() || destroyed_ || !owner_ || !owner_->activeInHierarchy()) return 0;
    auto runner = std::make_unique<RoutineRunner>(routine.release());
    int id = nextRoutineId_++;
    runner->setId(id);
    auto* raw = runner.get();
    routines_.push_back(std::move(runner));
    owner_->scene().routineStarted(this);
    ResumeScope scope(*this);
    raw->begin();
    // The routine may have stopped every routine (or itself) while running.
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](auto& r) { return r.get() == raw; });
    if (it != routines_.end() && (*it)->done()) retire(it, it + 1);
    return id;
}

void Component::stopRoutine(int id) {
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](auto& r) { return r->id() == id; });
    if (it != routines_.end()) retire(it, it + 1);
}

void Component::stopAllRoutines() { retire(routines_.begin(), routines_.end()); }

void Component::stepRoutines(bool endOfFramePhase) {
    if (routines_.empty()) return;
    // The after-frame pass resumes only routines waiting for it; most wait for time to pass.
    if (endOfFramePhase && std::none_of(routines_.begin(), routines_.end(), [](auto& r) { return r->waitsForEndOfFrame(); })) return;
    // Step the routines that existed before this pass; ones started during it wait for the next. The
    // list stays in the order of the ids, so the next one due is the first with a higher id than the
    // last one stepped (one stopped meanwhile is simply gone), and no copy of the list is needed.
    const int firstStartedDuring = nextRoutineId_;
    int last = 0;
    ResumeScope scope(*this);
    for (;;) {
        auto it = std::find_if(routines_.begin(), routines_.end(), [last](auto& r) { return r->id() > last; });
        if (it == routines_.end() || (*it)->id() >= firstStartedDuring) break;
        last = (*it)->id();
        (*it)->step(endOfFramePhase);
        if (destroyed_ || !owner_->activeInHierarchy()) return;
    }
    // Most passes end none: only then is the list sorted into running and ended (which takes a buffer).
    auto firstDone = std::find_if(routines_.begin(), routines_.end(), [](auto& r) { return r->done(); });
    if (firstDone == routines_.end()) return;
    auto done = std::stable_partition(firstDone, routines_.end(), [](auto& r) { return !r->done(); });
    retire(done, routines_.end());
}

} // namespace engine
