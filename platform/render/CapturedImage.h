#pragma once
// A frame read back from the screen: RGBA8, top row first (as image files and the screen's own
// coordinates have it), ready to check pixels or to save as a PNG.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"

namespace bh {

struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return rgba.empty(); }
    // The pixel at x, y from the top left (black beyond the edges).
    Color at(int x, int y) const;
    // Fills from GL's bottom-up rows.
    void setFromBottomUp(int width, int height, const std::uint8_t* rows);
    // Writes a PNG; returns "" or the message naming the file.
    std::string writePng(const std::string& path) const;
};

}  // namespace bh
