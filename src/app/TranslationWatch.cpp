#include "app/TranslationWatch.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Text.hpp"
#include "game/menu/Language.hpp"

#include <algorithm>
#include <cctype>

namespace app {

bool TranslationWatch::open(std::string& error) {
    catalogues_.clear();
    for (const auto& l : game::Language::shipped()) {
        if (std::string(l.code) == "en") continue;
        engine::Translation::Catalogue c;
        std::string path = game::Language::cataloguePath(l.code);
        if (!engine::Translation::read(path, c, error)) return false;
        Shipped shipped{path, std::move(c), {}};
        static const std::regex name(R"(\{[0-9]+\})"), special(R"([.^$|()\[\]{}*+?\\])");
        for (const auto& [pattern, translation] : shipped.catalogue) {
            if (!std::regex_search(pattern, name)) continue;
            std::string expression;
            std::sregex_token_iterator part(pattern.begin(), pattern.end(), name, {-1, 0}), end;
            for (; part != end; ++part) {
                std::string piece = *part;
                expression += std::regex_match(piece, name) ? std::string("(.+)") : std::regex_replace(piece, special, R"(\$&)");
            }
            shipped.sentences.emplace_back(expression);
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
    return std::any_of(sentences.begin(), sentences.end(), [&](const std::regex& r) {
        std::smatch m;
        if (!std::regex_match(text, m, r)) return false;
        for (size_t i = 1; i < m.size(); ++i)
            if (!named(m[i].str())) return false;
        return true;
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
