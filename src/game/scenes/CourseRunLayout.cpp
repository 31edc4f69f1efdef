#include "game/scenes/CourseRunLayout.hpp"

#include "game/hud/WaveCounter.hpp"
#include "game/level/CourseRun.hpp"
#include "game/level/RunReplay.hpp"
#include "game/presentation/UiKit.hpp"
#include "game/scenes/GamePlayHudLayout.hpp"

namespace game {

namespace palette = ui::palette;

CourseRun* buildCourseRun(engine::Scene& scene, const GamePlayHudParts& hud, const StuntCourseData& course, int truckLook,
                          vehicle::ChaseCamera* chase) {
    auto* run = scene.createObject("CourseRun")->addComponent<CourseRun>();
    run->course = course.level;
    run->par = course.par;
    run->truckLook = truckLook;

    // The clock sits under the title, where an arena level counts its waves; it runs through the
    // countdown and pauses, so it is not part of the driving controls.
    auto* row = &hud.waveCounter->gameObject();
    auto* pill = ui::panel(row, "RunClock", {{0.5f, 0.5f}, {0, 0}, {220, 40}});
    run->clock = ui::label(pill, "ClockText", {{0.5f, 0.5f}, {0, 0}, {200, 40}}, CourseRun::clockText(0.0f), 26, true);
    run->clock->color = palette::gold;

    // The dialog's medal row takes the stars' place.
    GamePlayHud* h = hud.hud;
    auto* panel = h->LevelComplete->find("Panel");
    for (auto** star : {&h->star1, &h->star2, &h->star3}) {
        (*star)->parent()->find((*star)->name + "Slot")->setActive(false);
        *star = nullptr;
    }
    run->medalBadge = ui::image(panel, "MedalBadge", {{0.5f, 1.0f}, {-210, -150}, {96, 96}}, palette::muted, "circle");
    ui::image(&run->medalBadge->gameObject(), "Star", {{0.5f, 0.5f}, {0, 0}, {60, 60}}, palette::panel.withAlpha(0.55f), "star");
    run->resultMedal = ui::label(panel, "ResultMedal", {{0.5f, 1.0f}, {60, -122}, {420, 50}}, "", 38, true, engine::TextAlign::MiddleLeft);
    run->resultTime = ui::label(panel, "ResultTime", {{0.5f, 1.0f}, {60, -170}, {420, 40}}, "", 28, true, engine::TextAlign::MiddleLeft);
    run->resultBest = ui::label(panel, "ResultBest", {{0.5f, 1.0f}, {60, -208}, {420, 36}}, "", 24, false, engine::TextAlign::MiddleLeft);
    run->resultBest->color = palette::gold;

    // REPLAY beside the video offer, which moves over to make room.
    auto* replay = scene.createObject("RunReplay")->addComponent<RunReplay>();
    replay->run = run;
    replay->chase = chase;
    replay->dialog = h->LevelComplete;
    replay->controls = h->gamePlayUI;
    replay->truckLook = truckLook;
    if (auto* video = panel->find("DoubleCoins")) video->getComponent<engine::RectTransform>()->place({0.5f, 0.5f}, {-165, -78}, {300, 64});
    ui::button(panel, "ReplayRun", {{0.5f, 0.5f}, {165, -78}, {300, 64}}, "REPLAY", ui::ButtonStyle::Secondary, [replay] { replay->play(); });
    auto* caption = ui::panel(h->gameObject().find("TopSafeArea") ? h->gameObject().find("TopSafeArea") : &h->gameObject(), "ReplayCaption",
                              {{0.5f, 0.0f}, {0, 60}, {260, 56}});
    ui::label(caption, "Text", {{0.5f, 0.5f}, {0, 0}, {240, 50}}, "REPLAY", 32, true)->color = palette::gold;
    caption->setActive(false);
    replay->caption = caption;

    h->saveRun = [run] {
        if (engine::alive(run)) run->finish();
    };
    return run;
}

} // namespace game
