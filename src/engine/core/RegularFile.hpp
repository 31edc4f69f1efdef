#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Every file the game reads or keeps goes through here, so that a FIFO, a device or a folder in its
// place is refused with a message instead of hanging or crashing the game, and a file it keeps in the
// data folder is never written through a symbolic link planted there (a link's target is never
// truncated or appended to).
class RegularFile {
public:
    // Follow: files the player or the package may link in (level tables, settings, profiles).
    // Refuse: files the game itself writes in its data folder (save, log, analytics, consent, cache).
    enum class Links { Follow, Refuse };

    // The whole file, or empty with `error` (naming the file) when it is missing, not a regular file,
    // a refused link or larger than `maxBytes`.
    static std::optional<std::string> read(const std::string& path, size_t maxBytes, std::string& error,
                                           Links links = Links::Follow);
    // A descriptor appending to `path` (created 0644 when missing), never through a link; -1 with
    // `error` otherwise.
    static int openAppend(const std::string& path, std::string& error);
    // Writes `text` to a fresh file beside `path` and renames it over `path`: a reader sees the old
    // file or the new one, and a link at `path` is replaced, not followed.
    static bool replace(const std::string& path, std::string_view text, std::string& error);
    // Empty when `path` is absent or a regular file (not a link, with Links::Refuse); otherwise why
    // the game does not use it. For files opened by a library that takes only a name.
    static std::string refusal(const std::string& path, Links links = Links::Refuse);
};

} // namespace engine
