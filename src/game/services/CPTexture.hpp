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

    // The store page of the promoted app: the services settings' app-details address and the package.
    std::string getLink() const;
};

} // namespace game
