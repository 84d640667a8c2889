#pragma once
// CAlphaImageList: one bitmap strip turned into three image lists of equal layout: the
// images as they are, a darker version for hot buttons and a grey version for disabled ones.
#include "framework/draw/geometry.h"
#include "platform/window/gdi.h"
#include "platform/window/imagelist.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CAlphaImageList {
public:
    // Kinds of list.
    static constexpr int Normal = 0;
    static constexpr int Hot = 1;
    static constexpr int Disabled = 2;

    // Three empty lists, size -1 x -1, count 0.
    CAlphaImageList();
    virtual ~CAlphaImageList();
    CAlphaImageList(const CAlphaImageList&) = delete;
    CAlphaImageList& operator=(const CAlphaImageList&) = delete;

    // Creates the lists for `count` images of width x height: with alpha 1 all three at 24 or
    // 32 bits (by the common-controls version), otherwise only the 16-colour normal list.
    // 1 on success, 0 on failure (size stays -1 x -1).
    int Create(int width, int height, int alpha, int count);
    // Adds the strip of the bitmap resource to every list in use, deriving the hot and grey
    // images; 1 when all adds succeeded, else 0.
    int AddBitmap(unsigned resourceId);
    // Draws one image at the point; state 0 normal, 1 hot, 2 disabled. The list's result.
    int Draw(plat::HDC dc, Point point, int state, int image);
    // The platform list of the kind; null for any other kind.
    plat::CImageList* GetImageList(int kind) const;
    // Makes `copy` a duplicate of the list of the kind; false for any other kind.
    bool GetImageList(int kind, plat::CImageList& copy) const;
    // Image width and height; -1 x -1 before a successful Create.
    Size GetSize() const { return Size(width, height); }
    // The count given to the last Create.
    int Count() const { return count; }
    // The colour depth: 4, 24 or 32 bits; 0 before Create.
    int GetDepth() const { return depth; }

    // The grey value of a pixel: trunc(sqrt(L / 255) * 255) with L its luminance.
    static int GreyOf(int red, int green, int blue);
    // A colour channel darkened: trunc((c / 255) ^ 1.4 * 255).
    static int DarkerOf(int channel);

protected:
    // The major version of the common-controls library; -1 when unknown.
    virtual int CommonControlsVersion() const;

private:
    void DestroyLists();
    bool AddDerived(const std::vector<std::uint8_t>& pixels, int bitmapWidth, int bitmapHeight,
                    int bytesPerPixel);
    int DrawEmbossed(plat::HDC dc, Point point, int image);

    std::array<std::unique_ptr<plat::CImageList>, 3> lists;
    int depth = 0;
    int width = -1;
    int height = -1;
    int count = 0;
};
