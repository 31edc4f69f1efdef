// libFuzzer target: any bytes as a cross-promotion picture (downloaded or a file) decode to RGBA8 of the
// size the picture says, or are refused with a reason before the decoder allocates more than the limits.
#include "engine/web/WebRequest.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto picture = engine::WebRequest::decodePicture(std::string(reinterpret_cast<const char*>(data), size));
    if (!picture.ok) {
        if (picture.error.empty()) std::abort();
        return 0;
    }
    if (picture.width <= 0 || picture.height <= 0 || picture.width > engine::WebRequest::kMaxPictureSide ||
        picture.height > engine::WebRequest::kMaxPictureSide ||
        picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4)
        std::abort();
    return 0;
}
