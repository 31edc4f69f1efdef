#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The cut from the driving view to the garage camera for a wave intro, and back: the interface and the
// driving cameras make way, and the rear view comes back only if it was on.
class GarageCut {
public:
    void enter(engine::GameObject* canvas, engine::GameObject* mainCamera, engine::GameObject* backCamera, engine::GameObject* garageCamera);
    void leave();

private:
    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* mainCamera_ = nullptr;
    engine::GameObject* backCamera_ = nullptr;
    engine::GameObject* garageCamera_ = nullptr;
    bool backCameraWasOn_ = false;
};

} // namespace game
