#pragma once
#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Button;
class Graphic;
class Scene;

// Routes pointer input to buttons: the topmost graphic under the pointer takes the click, and a click
// reaches a button only when that graphic belongs to it.
class UiEvents {
public:
    // Widgets in draw order (back to front) of the active and kept scenes.
    static std::vector<Graphic*> drawOrder();
    // The button that a click at this viewport position (0..1, origin top left) would press, if any.
    static Button* buttonAt(glm::vec2 viewportPos);
    // The same against a draw order taken once for several questions.
    static Button* buttonAt(glm::vec2 viewportPos, const std::vector<Graphic*>& order);
    // Handles this frame's pointer edges: press look on down, click on up over the same button.
    static void process();
    static void reset();
};

} // namespace engine
