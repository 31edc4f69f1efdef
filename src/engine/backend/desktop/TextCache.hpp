#pragma once
#include "engine/ui/Text.hpp"

#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A laid-out, rasterised label.
struct TextBlock {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

// Renders labels with SDL_ttf (DejaVu Sans, bold runs from <b> markup), wrapped to a width, and keeps
// the textures while they are used.
class TextCache {
public:
    struct Request {
        std::string text;
        int pixelSize = 16;
        bool bold = false;
        bool rich = true;
        int wrapWidth = 0; // pixels; 0 = no wrapping
        int align = 1;     // 0 left, 1 centre, 2 right
    };

    TextCache() = default;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // False (with a log line) when the fonts cannot be opened; labels are then not drawn.
    bool init(const std::string& regularPath, const std::string& boldPath);
    const TextBlock* get(const Request& r, long frame);
    // The block of `r` shrunk until it fits a box of `boxW` x `boxH` pixels, to 55 % of its size at
    // most (a word wider than the box, or wrapped lines taller than it); `r.pixelSize` is left at the
    // size it was laid out at. A block still larger than the box is drawn past it.
    const TextBlock* fit(Request& r, int boxW, int boxH, long frame);
    static int smallestSize(int fullSize) { return std::max(6, fullSize * 55 / 100); }
    // Returns how many entries were freed.
    int collect(long frame);
    void clear();

    struct Run {
        std::string text;
        bool bold = false;
        SDL_Color color{255, 255, 255, 255};
    };
    // Splits `<b>`, `</b>`, `<color=#rrggbb>` and `</color>` markup into runs; other tags are dropped.
    static std::vector<Run> parse(const std::string& text, bool rich, bool bold);

private:
    TTF_Font* font(int px, bool bold);
    struct Entry {
        TextBlock block;
        long lastUsed = 0;
    };
    std::string regular_, bold_;
    bool ready_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> cache_;
};

} // namespace engine
