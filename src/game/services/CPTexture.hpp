#pragma once
#include <memory>
#include <string>
#include <vector>

namespace game {

// A downloaded promotion picture, RGBA8 rows top first.
struct CPPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// One downloaded promotion: its picture, the promoted app and the promotion's short name.
struct CPTexture {
    std::shared_ptr<CPPicture> mTexture;
    std::string appPackage;
    std::string id;

    // The store page of the promoted app.
    std::string getLink() const;
    // The store's app-details address that getLink puts before the package (a build setting).
    static inline std::string StoreAppDetailsPrefix = "https://store.brakestorm.example/apps/details?id=";
};

} // namespace game
