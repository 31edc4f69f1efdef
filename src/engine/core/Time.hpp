#pragma once

namespace engine {

// Frame time as the game sees it. Game time is stretched by the time scale; real time is not.
// One clock for the program: every scene, routine and component steps on the same frame.
class Time {
public:
    static float deltaTime() { return delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static float time() { return time_; }
    static float unscaledTime() { return unscaledTime_; }
    static float realtimeSinceStartup() { return unscaledTime_; }
    static float fixedDeltaTime() { return fixedDelta_; }
    static float timeScale() { return timeScale_; }
    // Setting the time scale also scales the fixed physics step, so a nearly stopped game still creeps.
    static void setTimeScale(float scale);
    static long frameCount() { return frame_; }
    static bool inFixedStep() { return inFixed_; }

    static constexpr float kBaseFixedStep = 1.0f / 50.0f;

    // Driven by the runtime.
    static void beginFrame(float realDelta);
    static void setInFixedStep(bool v) { inFixed_ = v; }
    static void reset();

private:
    static inline float delta_ = 0.0f;
    static inline float unscaledDelta_ = 0.0f;
    static inline float time_ = 0.0f;
    static inline float unscaledTime_ = 0.0f;
    static inline float timeScale_ = 1.0f;
    static inline float fixedDelta_ = kBaseFixedStep;
    static inline long frame_ = 0;
    static inline bool inFixed_ = false;
};

} // namespace engine
