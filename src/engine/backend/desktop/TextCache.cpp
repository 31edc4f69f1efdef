#include "engine/backend/desktop/TextCache.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>

namespace engine {
namespace {
// Takes a name, #rrggbb or #rrggbbaa: "#ff8000" gives 255, 128, 0 at full alpha. Unknown names,
// short values and digits that make std::stoi throw all end as white, so the label is still drawn.
SDL_Color parseColor(const std::string& v) {
    static const std::map<std::string, SDL_Color> names{
        {"white", {255, 255, 255, 255}}, {"black", {0, 0, 0, 255}},     {"red", {255, 60, 50, 255}},
        {"green", {80, 220, 80, 255}},   {"yellow", {255, 215, 40, 255}}, {"orange", {255, 150, 30, 255}},
        {"blue", {80, 150, 255, 255}},   {"grey", {160, 160, 160, 255}},  {"gray", {160, 160, 160, 255}}};
    if (auto it = names.find(v); it != names.end()) return it->second;
    if (v.size() >= 7 && v[0] == '#') {
        auto hex = [&](size_t i) { return Uint8(std::stoi(v.substr(i, 2), nullptr, 16)); };
        try {
            return {hex(1), hex(3), hex(5), Uint8(v.size() >= 9 ? hex(7) : 255)};
        } catch (...) {
        }
    }
    return {255, 255, 255, 255};
}

struct Piece {
    std::string text;
    bool bold;
    SDL_Color color;
    int x;
};
struct Line {
    std::vector<Piece> pieces;
    int width = 0;
};
} // namespace

TextCache::~TextCache() {
    clear();
    for (auto& [_, f] : fonts_) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

bool TextCache::init(const std::string& regularPath, const std::string& boldPath) {
    if (TTF_Init() != 0) {
        Log::error(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
        return false;
    }
    // Set before the fonts are tried, so the destructor shuts SDL_ttf down even when init returns
    // false below.
    ready_ = true;
    regular_ = regularPath;
    bold_ = boldPath;
    if (!font(16, false)) return false;
    if (!font(16, true)) bold_ = regular_;
    return true;
}

TTF_Font* TextCache::font(int px, bool bold) {
    auto key = std::make_pair(px, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? bold_ : regular_).c_str(), px);
    if (!f) Log::error("text: cannot open font " + (bold ? bold_ : regular_) + ": " + TTF_GetError());
    // A failed open is stored as null too, so it is logged once per size and weight and not on
    // every lookup.
    fonts_[key] = f;
    return f;
}

std::vector<TextCache::Run> TextCache::parse(const std::string& text, bool rich, bool bold) {
    std::vector<Run> runs;
    std::vector<SDL_Color> colours{{255, 255, 255, 255}};
    int boldDepth = 0;
    Run cur{{}, bold, colours.back()};
    // Closes the current run in the style it began with, so tags call it before they change the
    // style: "a<b>b</b>" gives a plain "a" and a bold "b". Empty runs are dropped.
    auto push = [&] {
        if (!cur.text.empty()) runs.push_back(cur);
        cur.text.clear();
        cur.bold = bold || boldDepth > 0;
        cur.color = colours.back();
    };
    for (size_t i = 0; i < text.size();) {
        if (rich && text[i] == '<') {
            size_t end = text.find('>', i);
            if (end != std::string::npos) {
                std::string tag = text.substr(i + 1, end - i - 1);
                bool known = true;
                if (tag == "b")
                    push(), ++boldDepth;
                else if (tag == "/b")
                    push(), boldDepth = std::max(0, boldDepth - 1);
                else if (tag.rfind("color=", 0) == 0)
                    push(), colours.push_back(parseColor(tag.substr(6)));
                else if (tag == "/color") {
                    push();
                    // The bottom colour stays, so a surplus closing tag cannot empty the stack
                    // that back() reads.
                    if (colours.size() > 1) colours.pop_back();
                } else if (tag == "i" || tag == "/i" || tag.rfind("size=", 0) == 0 || tag == "/size")
                    ; // drawn plain
                else
                    known = false;
                // An unknown tag is not skipped: its < is copied as ordinary text, as is one
                // without a closing >.
                if (known) {
                    cur.bold = bold || boldDepth > 0;
                    cur.color = colours.back();
                    i = end + 1;
                    continue;
                }
            }
        }
        cur.text += text[i++];
    }
    push();
    return runs;
}

const TextBlock* TextCache::get(const Request& r, long frame) {
    if (!ready_ || r.text.empty()) return nullptr;
    int px = std::clamp(r.pixelSize, 4, 256);
    std::string key = r.text + '\x1f' + std::to_string(px) + (r.bold ? "b" : "r") + (r.rich ? "m" : "p") +
                      std::to_string(r.wrapWidth) + ':' + std::to_string(r.align);
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame;
        return it->second.block.texture ? &it->second.block : nullptr;
    }
    // The entry exists before the layout, so a label that fails below stays cached with texture 0
    // and later calls return null at once. Inserts into an unordered_map do not move its elements,
    // so a returned block stays valid until collect or clear removes it.
    Entry& e = cache_[key];
    e.lastUsed = frame;

    // Break runs into words and lay them into lines.
    std::vector<Line> lines(1);
    auto width = [&](const std::string& s, bool b) {
        int w = 0, h = 0;
        if (TTF_Font* f = font(px, b)) TTF_SizeUTF8(f, s.c_str(), &w, &h);
        return w;
    };
    for (auto& run : parse(r.text, r.rich, r.bold)) {
        size_t i = 0;
        while (i < run.text.size()) {
            if (run.text[i] == '\n') {
                lines.emplace_back();
                ++i;
                continue;
            }
            // A word takes its trailing blanks along; blanks at the start of a run form a word of
            // their own, so each pass moves forward.
            size_t j = i;
            while (j < run.text.size() && run.text[j] != ' ' && run.text[j] != '\n') ++j;
            while (j < run.text.size() && run.text[j] == ' ') ++j;
            std::string word = run.text.substr(i, j - i);
            i = j;
            int w = width(word, run.bold);
            Line& line = lines.back();
            std::string trimmed = word.substr(0, word.find_last_not_of(' ') + 1);
            // Trailing blanks may hang over the edge: with a wrap width of 100 and 60 used, a word
            // of 39 still fits even if its blank takes it to 45. The first word of a line is
            // placed however wide it is, which avoids an empty line before it.
            if (r.wrapWidth > 0 && line.width > 0 && line.width + width(trimmed, run.bold) > r.wrapWidth) {
                lines.emplace_back();
            }
            // Fetched again, because emplace_back may have moved the lines and left the earlier
            // reference dangling.
            Line& target = lines.back();
            // Neighbouring words of one style are joined, so they are rendered in a single call.
            if (!target.pieces.empty() && target.pieces.back().bold == run.bold &&
                std::equal(&target.pieces.back().color.r, &target.pieces.back().color.r + 4, &run.color.r)) {
                target.pieces.back().text += word;
            } else {
                target.pieces.push_back({word, run.bold, run.color, target.width});
            }
            target.width += w;
        }
    }
    TTF_Font* base = font(px, r.bold);
    if (!base) return nullptr;
    int skip = TTF_FontLineSkip(base);
    int blockW = 1;
    for (auto& l : lines) {
        // Trailing blanks do not count for alignment.
        if (!l.pieces.empty()) {
            auto& last = l.pieces.back();
            std::string t = last.text.substr(0, last.text.find_last_not_of(' ') + 1);
            l.width = last.x + width(t, last.bold);
        }
        blockW = std::max(blockW, l.width);
    }
    int blockH = std::max(1, skip * int(lines.size()));
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, blockW, blockH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, 0);
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        int offset = r.align == 0 ? 0 : r.align == 1 ? (blockW - l.width) / 2 : blockW - l.width;
        for (auto& p : l.pieces) {
            TTF_Font* f = font(px, p.bold);
            if (!f || p.text.empty()) continue;
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, p.text.c_str(), p.color);
            if (!s) continue;
            // Copies colour and alpha unchanged. Blending onto the clear block would multiply the
            // colour by its alpha here, and again when the quad is drawn.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect dst{offset + p.x, int(li) * skip, s->w, s->h};
            SDL_BlitSurface(s, nullptr, block, &dst);
            SDL_FreeSurface(s);
        }
    }
    glGenTextures(1, &e.block.texture);
    glBindTexture(GL_TEXTURE_2D, e.block.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Surface rows may be padded, so GL is told their real length in pixels. The setting is global
    // and goes back to 0 for other uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, block->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, blockW, blockH, 0, GL_BGRA, GL_UNSIGNED_BYTE, block->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.block.width = blockW;
    e.block.height = blockH;
    SDL_FreeSurface(block);
    return &e.block;
}

int TextCache::collect(long frame) {
    int freed = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A label last used in frame 100 survives frame 190 and goes in frame 191.
        if (frame - it->second.lastUsed > 90) {
            if (it->second.block.texture) glDeleteTextures(1, &it->second.block.texture);
            it = cache_.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    return freed;
}

void TextCache::clear() {
    for (auto& [_, e] : cache_)
        if (e.block.texture) glDeleteTextures(1, &e.block.texture);
    cache_.clear();
}

const TextBlock* TextCache::fit(Request& r, int boxW, int boxH, long frame) {
    const TextBlock* block = get(r, frame);
    const int fullSize = r.pixelSize;
    while (block && (block->width > boxW || block->height > boxH) && r.pixelSize > smallestSize(fullSize)) {
        Request smaller = r;
        smaller.pixelSize = std::max(6, r.pixelSize * 9 / 10);
        const TextBlock* b = get(smaller, frame);
        if (!b) break;
        r.pixelSize = smaller.pixelSize;
        block = b;
    }
    return block;
}

} // namespace engine
