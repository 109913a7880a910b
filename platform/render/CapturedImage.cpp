/*
 * Reads pixels from a captured frame, fills it from bottom-up rows and saves it as a PNG. Pixels
 * take four bytes and rows have no padding, which the index, the copy and the PNG stride all rely
 * on.
 */
#include "platform/render/CapturedImage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <stb/stb_image_write.h>

namespace bh {

Color CapturedImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // In an image 4 wide, pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

void CapturedImage::setFromBottomUp(int w, int h, const std::uint8_t* rows) {
    width = w;
    height = h;
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    rgba.resize(stride * static_cast<std::size_t>(h));
    // With h = 3, row 0 is filled from source row 2.
    for (int y = 0; y < h; ++y)
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * stride,
                    rows + static_cast<std::size_t>(h - 1 - y) * stride, stride);
}

std::string CapturedImage::writePng(const std::string& path) const {
    if (empty()) return path + ": nothing was captured to write";
    std::error_code ec;
    const auto dir = std::filesystem::path(path).parent_path();
    // The error code is not read: if the folder is missing, the write below fails and reports it.
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
        return path + ": cannot write the PNG (" + std::strerror(errno) + ")";
    return {};
}

}  // namespace bh
