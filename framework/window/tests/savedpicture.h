#pragma once
// SavedPicture: a window's picture as its screenshot holds it (child windows composed in),
// written to a PNG file and read back pixel by pixel, so that a picture test checks what the
// picture shows: the colour at a place, the pixels of a colour in a band, the ink of a row.
#include "platform/window/gdi.h"
#include "platform/window/imagecodec.h"
#include "platform/window/window.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class SavedPicture {
public:
    // Writes the window's picture to screenshots/<name> of the build folder and reads it back;
    // empty (0 x 0) when either fails.
    SavedPicture(plat::HWND hwnd, const std::string& name) {
        std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
        const std::string path = std::string(ARDENIX_SCREENSHOTS) + "/" + name;
        if (!plat::SaveWindowImage(hwnd, path) ||
            !plat::ReadImageFileSize(path.c_str(), width_, height_))
            return;
        const plat::HBITMAP bitmap = plat::LoadPngFile(path.c_str());
        if (!bitmap) {
            width_ = height_ = 0;
            return;
        }
        const plat::HDC dc = plat::CreateCompatibleDC(nullptr);
        const plat::HGDIOBJ old = plat::SelectObject(dc, bitmap);
        pixels_.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                pixels_.push_back(plat::GetPixel(dc, x, y));
        plat::SelectObject(dc, old);
        plat::DeleteDC(dc);
        plat::DeleteObject(bitmap);
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The colour at the point; 0xFFFFFFFF outside the picture.
    plat::COLORREF At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return 0xFFFFFFFFu;
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)];
    }
    // The pixels of the band from (left, top) to before (right, bottom), clipped to the
    // picture, that are of the colour (or, with `other`, of any other colour).
    int Count(plat::COLORREF colour, int left, int top, int right, int bottom,
              bool other = false) const {
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
            for (int x = std::max(left, 0); x < std::min(right, width_); ++x)
                if ((At(x, y) == colour) != other)
                    ++count;
        return count;
    }
    // The pixels of the band whose colour differs from the background's.
    int Ink(plat::COLORREF background, int left, int top, int right, int bottom) const {
        return Count(background, left, top, right, bottom, true);
    }
    // The pixels of the band other than its most common colour: 0 for a flat fill, as a
    // window shows that painted nothing.
    int Marks(int left, int top, int right, int bottom) const {
        std::map<plat::COLORREF, int> colours;
        int total = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
            for (int x = std::max(left, 0); x < std::min(right, width_); ++x, ++total)
                ++colours[At(x, y)];
        int most = 0;
        for (const auto& [colour, count] : colours)
            most = std::max(most, count);
        return total - most;
    }
    // The pixels of the band that differ between the two pictures.
    int Differing(const SavedPicture& other, int left, int top, int right, int bottom) const {
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
            for (int x = std::max(left, 0); x < std::min(right, width_); ++x)
                if (At(x, y) != other.At(x, y))
                    ++count;
        return count;
    }

    // For each of `rows` rows of the pitch from firstTop: whether its band between left and
    // right holds more than `least` pixels other than the band's first pixel (its background).
    std::vector<bool> InkedRows(int left, int right, int firstTop, int pitch, int rows,
                                int least = 0) const {
        std::vector<bool> inked;
        for (int row = 0; row < rows; ++row) {
            const int top = firstTop + row * pitch;
            inked.push_back(Ink(At(left, top), left, top, right, top + pitch) > least);
        }
        return inked;
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<plat::COLORREF> pixels_;
};
