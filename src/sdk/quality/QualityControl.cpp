/*
 * Tracks two flags and logs each call. A start takes effect only after create; before it, running
 * is set to false, and the reset hook clears both.
 */
#include "sdk/quality/QualityControl.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/StaticReset.hpp"

namespace sdk::quality {
namespace {
bool created = false;
bool running = false;
engine::ResetHook resetHook([] { created = running = false; });
} // namespace

void QualityControl::create() {
    created = true;
    engine::log("QualityControl: create");
}

void QualityControl::start() {
    running = created;
    engine::log(created ? "QualityControl: start" : "QualityControl: start before create, ignored");
}

bool QualityControl::started() { return running; }

} // namespace sdk::quality
