#pragma once
#include "engine/backend/Backend.hpp"

namespace engine {

// No window and no sound device: input comes from scripts, playback is tracked by the audio system.
class HeadlessBackend : public Backend {
public:
    bool screenshot(const std::string& path) override;
};

} // namespace engine
