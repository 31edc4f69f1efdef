#include "game/shell/QualityHandler.hpp"

#include "engine/platform/QualitySettings.hpp"
#include "engine/platform/SystemInfo.hpp"

namespace game {

void QualityHandler::awake() {
    deviceMem = returnMem();
    callMethod();
}

void QualityHandler::callMethod() {
    // The player's own pick stands; a software rasteriser gets the preset it can draw at speed.
    if (engine::QualitySettings::chosenByPlayer()) return;
    int mem = returnMem();
    int preset = mem < deviceMemNeeded ? kLowPreset : kHighPreset;
    if (engine::QualitySettings::softwareRenderer()) preset = engine::QualitySettings::kSoftwarePreset;
    engine::QualitySettings::setLevel(preset, true);
}

int QualityHandler::returnMem() const { return engine::SystemInfo::systemMemoryMB(); }

} // namespace game
