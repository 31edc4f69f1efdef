#pragma once
// Small PNG files made in memory for download tests.
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

namespace testing_support {

inline std::string pngBytes(int width, int height, unsigned char red = 200) {
    std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4, 255);
    // Only the first of each four bytes changes: the default pixel is 200, 255, 255, 255.
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red;
    std::string out;
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size_t(size)); },
                           &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

} // namespace testing_support
