#include "app/TranslationWatch.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Text.hpp"
#include "game/menu/Language.hpp"

#include <algorithm>
#include <cctype>
#include <functional>

namespace app {

namespace {
// The literal runs of a pattern around its names ({1}, {2} ...): "{1}: {2}" gives "", ": ", "".
std::vector<std::string> literalsAround(const std::string& pattern) {
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < pattern.size();) {
        size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
        bool name = close != std::string::npos && close > i + 1 &&
                    std::all_of(pattern.begin() + long(i) + 1, pattern.begin() + long(close), [](unsigned char c) { return std::isdigit(c); });
        if (name) {
            pieces.emplace_back();
            i = close + 1;
        } else {
            pieces.back() += pattern[i++];
        }
    }
    return pieces;
}

// Whether text[at..] reads as pieces[i], a name, pieces[i + 1], ... with every name (at least one
// character) accepted by `named`; tries each place a literal run could end a name.
bool matchesFrom(const std::string& text, size_t at, const std::vector<std::string>& pieces, size_t i,
                 const std::function<bool(const std::string&)>& named) {
    if (text.compare(at, pieces[i].size(), pieces[i]) != 0) return false;
    at += pieces[i].size();
    if (i + 1 == pieces.size()) return at == text.size();
    const std::string& next = pieces[i + 1];
    for (size_t end = at + 1; end <= text.size(); ++end) {
        if (text.compare(end, next.size(), next) != 0) continue;
        if (named(text.substr(at, end - at)) && matchesFrom(text, end, pieces, i + 1, named)) return true;
    }
    return false;
}
} // namespace

bool TranslationWatch::open(std::string& error) {
    catalogues_.clear();
    for (const auto& l : game::Language::shipped()) {
        if (std::string(l.code) == "en") continue;
        engine::Translation::Catalogue c;
        std::string path = game::Language::cataloguePath(l.code);
        if (!engine::Translation::read(path, c, error)) return false;
        Shipped shipped{path, std::move(c), {}};
        for (const auto& [pattern, translation] : shipped.catalogue) {
            std::vector<std::string> pieces = literalsAround(pattern);
            if (pieces.size() > 1) shipped.sentences.push_back(std::move(pieces));
        }
        catalogues_.push_back(std::move(shipped));
    }
    return true;
}

void TranslationWatch::add(const std::string& text) {
    if (seen_.find(text) != seen_.end()) return;
    if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); })) seen_.insert(text);
}

void TranslationWatch::look(bool hiddenToo) {
    auto read = [&](engine::GameObject* root) {
        if (!engine::alive(root) || (!hiddenToo && !root->activeInHierarchy())) return;
        for (auto* t : root->getComponentsInChildren<engine::Text>(hiddenToo))
            if (!t->text.empty() && (hiddenToo || t->color.a > 0.0f)) add(t->text);
    };
    if (auto* s = engine::SceneManager::activeScene())
        for (auto* r : s->roots()) read(r);
    for (auto* r : engine::SceneManager::persistentScene().roots()) read(r);
}

bool TranslationWatch::Shipped::has(const std::string& text) const {
    if (engine::Translation::lookup(catalogue, text)) return true;
    // Each name put in is itself a text of the catalogue or one word (a key's name).
    auto named = [&](const std::string& name) { return name.find(' ') == std::string::npos || engine::Translation::lookup(catalogue, name); };
    return std::any_of(sentences.begin(), sentences.end(), [&](const std::vector<std::string>& pieces) {
        return matchesFrom(text, 0, pieces, 0, named);
    });
}

std::string TranslationWatch::untranslated() const {
    auto quoted = [](const std::string& t) {
        std::string q;
        for (char c : t) q += c == '"' ? std::string("\\\"") : c == '\n' ? std::string("\\n") : std::string(1, c);
        return q;
    };
    std::string out;
    for (const auto& shipped : catalogues_) {
        std::string missing;
        for (const auto& t : seen_)
            if (!shipped.has(t)) missing += "\nmsgid \"" + quoted(t) + "\"\nmsgstr \"\"\n";
        if (!missing.empty()) out += (out.empty() ? "" : "\n") + shipped.path + " has no translation of:" + missing;
    }
    return out;
}

} // namespace app
