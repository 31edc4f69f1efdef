#pragma once
#include "sdk/ads/AdPosition.hpp"
#include "sdk/ads/AdSize.hpp"

#include <array>
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Text;
}

namespace sdk::ads {

// What the local network puts on screen: widgets in the kept-across-scenes part of the object tree,
// above every game canvas, in a plain grey look marked "Test advert".
class AdOverlay {
public:
    AdOverlay() = default;
    // A full-screen advert: a tap on the body runs onClick, the close control runs onClose. With
    // `backCloses` the back key (Escape, gamepad B) works the close control too, and the game under the
    // advert does not see that press.
    static AdOverlay fullScreen(const std::string& title, const std::string& unitId, std::function<void()> onClick,
                                std::function<void()> onClose, bool backCloses);
    // A banner strip at its anchor.
    static AdOverlay banner(const AdSize& size, AdPosition position, const std::string& unitId);
    // The consent form with Accept and Decline.
    // Accept, Decline, and Not now (also Escape / gamepad B), which answers nothing.
    static AdOverlay consentForm(std::function<void()> onAccept, std::function<void()> onDecline, std::function<void()> onNotNow);
    // A small note that closes itself after `seconds` of real time.
    static AdOverlay note(const std::string& name, const std::string& text, double seconds);

    bool shown() const;
    // A banner strip moved to a top left corner in screen points and drawn at `scale`.
    void place(float x, float y, float scale);
    // The strip's (or the whole overlay's) rectangle in screen points: x, y of the top left, width,
    // height; zeros while nothing is shown.
    std::array<float, 4> screenRect() const;
    // Writes into the line under the title (a countdown, for example).
    void setStatus(const std::string& text);
    void remove();

private:
    engine::GameObject* root_ = nullptr;
    engine::Text* status_ = nullptr;
    unsigned epoch_ = 0;
};

} // namespace sdk::ads
