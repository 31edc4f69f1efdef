#include "engine/platform/Translation.hpp"

#include "engine/core/StaticReset.hpp"

#include <cctype>
#include <fstream>
#include <utility>
#include <vector>

namespace engine {
namespace {
struct State {
    std::string language = "en";
    Translation::Catalogue catalogue;
};
State& st() {
    static State s;
    return s;
}
ResetHook resetHook([] { st() = State{}; });

// The string of one quoted .po line ("...", with C escapes) appended to `out`; false when malformed.
bool unquote(std::string_view line, std::string& out) {
    size_t a = line.find('"'), b = line.rfind('"');
    if (a == std::string_view::npos || b <= a) return false;
    for (size_t i = a + 1; i < b; ++i) {
        char c = line[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= b) return false;
        switch (line[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        default: return false;
        }
    }
    return true;
}
} // namespace

bool Translation::read(const std::string& path, Catalogue& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string id, str, line;
    std::string* into = nullptr;
    bool fuzzy = false, haveEntry = false;
    int number = 0;
    auto finish = [&] {
        if (haveEntry && !fuzzy && !id.empty() && !str.empty()) out[id] = str;
        id.clear(), str.clear(), into = nullptr, fuzzy = false, haveEntry = false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string_view l = line;
        if (l.empty()) {
            finish();
        } else if (l.rfind("#,", 0) == 0) {
            fuzzy = l.find("fuzzy") != std::string_view::npos;
        } else if (l[0] == '#') {
        } else if (l.rfind("msgid ", 0) == 0) {
            if (haveEntry && into == &str) finish();
            haveEntry = true;
            into = &id;
            if (!unquote(l.substr(6), id)) break;
        } else if (l.rfind("msgstr ", 0) == 0 && into == &id) {
            into = &str;
            if (!unquote(l.substr(7), str)) break;
        } else if (l[0] == '"' && into) {
            if (!unquote(l, *into)) break;
        } else {
            error = path + ":" + std::to_string(number) + ": not a line of a catalogue";
            return false;
        }
    }
    if (!in.eof()) {
        error = path + ":" + std::to_string(number) + ": a quoted text that does not close or has an unknown escape";
        return false;
    }
    finish();
    return true;
}

void Translation::use(std::string language, Catalogue catalogue) {
    st().language = std::move(language);
    st().catalogue = std::move(catalogue);
}

const std::string& Translation::language() { return st().language; }

std::optional<std::string> Translation::lookup(const Catalogue& catalogue, const std::string& text) {
    if (auto it = catalogue.find(text); it != catalogue.end()) return it->second;
    std::string pattern;
    std::vector<std::string> numbers;
    for (size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            pattern += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        numbers.push_back(text.substr(i, end - i));
        pattern += "{n}";
        i = end;
    }
    if (numbers.empty()) return std::nullopt;
    auto it = catalogue.find(pattern);
    if (it == catalogue.end()) return std::nullopt;
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < it->second.size();) {
        if (it->second.compare(i, 3, "{n}") == 0 && next < numbers.size()) {
            out += numbers[next++];
            i += 3;
        } else {
            out += it->second[i++];
        }
    }
    return out;
}

std::string Translation::format(const std::string& pattern, const std::vector<std::string>& args) {
    const std::string translated = of(pattern);
    std::string out;
    for (size_t i = 0; i < translated.size();) {
        size_t n = translated[i] == '{' && i + 2 < translated.size() && translated[i + 2] == '}' ? size_t(translated[i + 1] - '1') : args.size();
        if (n < args.size()) {
            out += args[n];
            i += 3;
        } else {
            out += translated[i++];
        }
    }
    return out;
}

std::string Translation::of(const std::string& text) {
    if (st().catalogue.empty()) return text;
    return lookup(st().catalogue, text).value_or(text);
}

} // namespace engine
