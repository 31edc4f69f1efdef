/*
 * Answers a screenshot request with a log line and false, writing no file.
 */
#include "engine/backend/headless/HeadlessBackend.hpp"

#include "engine/core/Log.hpp"

namespace engine {

bool HeadlessBackend::screenshot(const std::string& path) {
    Log::info("screenshot " + path + " skipped: headless runs draw nothing");
    return false;
}

} // namespace engine
