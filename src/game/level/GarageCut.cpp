#include "game/level/GarageCut.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

using engine::show;

void GarageCut::enter(engine::GameObject* canvas, engine::GameObject* mainCamera, engine::GameObject* backCamera,
                      engine::GameObject* garageCamera) {
    canvas_ = canvas;
    mainCamera_ = mainCamera;
    backCamera_ = backCamera;
    garageCamera_ = garageCamera;
    show(canvas_, false);
    backCameraWasOn_ = engine::alive(backCamera_) && backCamera_->activeSelf();
    if (backCameraWasOn_) show(backCamera_, false);
    show(mainCamera_, false);
    show(garageCamera_, true);
}

void GarageCut::leave() {
    show(canvas_, true);
    if (backCameraWasOn_) {
        show(backCamera_, true);
        backCameraWasOn_ = false;
    }
    show(mainCamera_, true);
    show(garageCamera_, false);
}

} // namespace game
