#include "game/shell/QualityHandler.hpp"

#include "engine/platform/QualitySettings.hpp"
#include "engine/platform/SystemInfo.hpp"

namespace game {

void QualityHandler::awake() {
    deviceMem = returnMem();
    callMethod();
}

void QualityHandler::callMethod() {
    int mem = returnMem();
    engine::QualitySettings::setLevel(mem < deviceMemNeeded ? kLowPreset : kHighPreset, true);
}

int QualityHandler::returnMem() const { return engine::SystemInfo::systemMemoryMB(); }

} // namespace game
