#pragma once

namespace sdk::quality {

// The app's native quality-control component: reached only by its two static calls, which log.
class QualityControl {
public:
    static void create();
    static void start();
    static bool started();
};

} // namespace sdk::quality
