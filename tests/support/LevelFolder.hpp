#pragma once
// A data folder of the test's own in place of the game's: a copy of the shipped level tables, which the
// test may change, set as the game's data folder while it lives.
#include "engine/platform/Application.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace game::testing {

class LevelFolder {
public:
    explicit LevelFolder(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        std::filesystem::copy(std::filesystem::path(engine::Application::assetsDir()) / "levels", root_ / "levels",
                              std::filesystem::copy_options::recursive);
        engine::Application::setAssetsDir(root_.string());
    }
    ~LevelFolder() {
        engine::Application::setAssetsDir("");
        std::filesystem::remove_all(root_);
    }
    LevelFolder(const LevelFolder&) = delete;
    LevelFolder& operator=(const LevelFolder&) = delete;

    // A file of the folder, "levels/arena/level04.json".
    std::string path(const std::string& file) const { return (root_ / file).string(); }
    void write(const std::string& file, const std::string& text) const { std::ofstream(root_ / file, std::ios::trunc) << text; }
    void remove(const std::string& file) const { std::filesystem::remove_all(root_ / file); }

private:
    std::filesystem::path root_;
};

} // namespace game::testing
