#pragma once
#include "engine/ui/Graphic.hpp"

#include <string>

namespace engine {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A text label; `<b>…</b>` marks bold runs when richText is on.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 28;
    bool bold = false;
    bool richText = true;
    bool shadow = true;
    TextAlign alignment = TextAlign::MiddleCenter;
};

} // namespace engine
