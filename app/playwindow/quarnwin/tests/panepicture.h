#pragma once
// Reads what a pane's picture shows: the box of its drawing, that is every pixel that differs
// from the colour of the picture's top left corner (the pane's background).
#include "framework/window/tests/controlfixture.h"
#include "platform/window/gdi.h"
#include "platform/window/imagecodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quarntest {

struct DrawnBox {
    int left = 0;
    int top = 0;
    int right = -1; // the last column drawn; below left when nothing is
    int bottom = -1;
    int pixels = 0;
};

inline DrawnBox DrawnBoxOf(const Window& window) {
    const Size size = window.GetOutputSizePixel();
    const plat::COLORREF background = HostWindowTest::Pixel(window, 0, 0);
    DrawnBox box{size.Width(), size.Height(), -1, -1, 0};
    for (int y = 0; y < size.Height(); ++y)
        for (int x = 0; x < size.Width(); ++x)
            if (HostWindowTest::Pixel(window, x, y) != background) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
                ++box.pixels;
            }
    return box;
}

// The pane draws at its small size, and once made large its drawing reaches past the small
// size in the directions given: it was laid out and painted again at the new size.
inline void ExpectDrawingFollowsTheSize(const DrawnBox& small, const Size& smallSize,
                                        const DrawnBox& large, bool wider, bool taller) {
    EXPECT_GT(small.pixels, 20) << "nothing drawn at the small size";
    EXPECT_GT(large.pixels, small.pixels) << "the large picture shows less";
    if (wider)
        EXPECT_GE(large.right, smallSize.Width()) << "the drawing stays as narrow as before";
    if (taller)
        EXPECT_GE(large.bottom, smallSize.Height()) << "the drawing stays as low as before";
}

// The pixels of a saved picture, row by row: what the window showed with every window inside it.
inline std::vector<plat::COLORREF> SavedPicture(const std::string& path) {
    int width = 0;
    int height = 0;
    std::vector<plat::COLORREF> pixels;
    if (!plat::ReadImageFileSize(path.c_str(), width, height))
        return pixels;
    const plat::HBITMAP bitmap = plat::LoadPngFile(path.c_str());
    const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
    plat::SelectObject(dc, bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(plat::GetPixel(dc, x, y));
    plat::DeleteDC(dc);
    plat::DeleteObject(bitmap);
    return pixels;
}

// The pixels two pictures of one size show apart; all of the larger when the sizes differ.
inline std::size_t DifferingPixels(const std::vector<plat::COLORREF>& first,
                                   const std::vector<plat::COLORREF>& second) {
    if (first.size() != second.size())
        return std::max(first.size(), second.size());
    std::size_t differing = 0;
    for (std::size_t k = 0; k < first.size(); ++k)
        differing += first[k] != second[k] ? 1 : 0;
    return differing;
}

} // namespace quarntest
