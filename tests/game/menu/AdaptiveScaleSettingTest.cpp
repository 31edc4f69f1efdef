#include "engine/Runtime.hpp"
#include "engine/platform/QualitySettings.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/menu/DesktopSettings.hpp"

#include <gtest/gtest.h>

using game::DesktopSettings;

namespace {

class AdaptiveScaleSettingTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }
    void TearDown() override {
        engine::QualitySettings::setSoftwareRenderer(false);
        engine::Prefs::deleteAll();
        engine::Runtime::reset();
    }
    // A new run on the same saves: the engine forgets, the prefs stay.
    static void restart() { engine::Runtime::reset(); }
};

TEST_F(AdaptiveScaleSettingTest, IsASoftwareRasterisersDefaultUntilThePlayerSavesAChoice) {
    for (bool software : {false, true}) {
        restart();
        engine::Prefs::deleteAll();
        engine::QualitySettings::setSoftwareRenderer(software);
        DesktopSettings::applySaved(false);
        EXPECT_EQ(DesktopSettings::adaptiveScale(), software);
        // Saved the other way, it holds after a restart on the same renderer.
        DesktopSettings::setAdaptiveScale(!software);
        restart();
        EXPECT_EQ(DesktopSettings::adaptiveScale(), software) << "not applied yet";
        DesktopSettings::applySaved(false);
        EXPECT_EQ(DesktopSettings::adaptiveScale(), !software);
        EXPECT_EQ(engine::Prefs::getInt(DesktopSettings::kAdaptiveScale), software ? 0 : 1);
    }
}

} // namespace
