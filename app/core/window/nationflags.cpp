#include "app/core/window/nationflags.h"

#include "framework/draw/imagelist.h"
#include "framework/draw/outputdevice.h"
#include "framework/draw/region.h"
#include "framework/draw/virtualdevice.h"

#include <memory>

namespace {

// The flag image lists, made on first use and kept until FreeFlagImages.
std::unique_ptr<ImageList> largeFlags;
std::unique_ptr<ImageList> smallFlags;

// A picture of the size that is transparent everywhere: it keeps the place of a missing
// flag picture, so that every later nation keeps its own index in the list.
Bitmap TransparentPicture(int size) {
    VirtualDevice device(static_cast<plat::HDC>(nullptr));
    device.SetOutputSize(Size(size, size), false);
    device.Erase(Color(ColorMagenta), CRectangle(0, 0, size, size));
    return device.GetBitmap(Point(0, 0), Size(size, size));
}

// The list of one size with the pictures of all nations, loaded on first use.
ImageList& FlagList(bool small) {
    std::unique_ptr<ImageList>& list = small ? smallFlags : largeFlags;
    if (list != nullptr)
        return *list;
    list = std::make_unique<ImageList>();
    const unsigned base = small ? SmallFlagResourceBase : LargeFlagResourceBase;
    const int size = small ? SmallFlagSize : LargeFlagSize;
    for (int nation = 0; nation < NationCount; ++nation) {
        Bitmap picture(base + unsigned(nation));
        Size got = picture.GetSize();
        list->Add(got.Width() == size && got.Height() == size ? picture : TransparentPicture(size));
    }
    return *list;
}

// The nation's index in the flag lists; numbers outside the table count as 0.
int FlagIndex(const Nation& nation) {
    const std::int32_t number = nation.GetNation();
    return number >= 0 && number < NationCount ? number : 0;
}

// The nation's picture of the list drawn at (0, 0) of a memory device like the given one.
Bitmap FlagBitmap(const Nation& nation, OutputDevice* device, bool small) {
    const int size = small ? SmallFlagSize : LargeFlagSize;
    std::unique_ptr<VirtualDevice> memory =
        device != nullptr ? std::make_unique<VirtualDevice>(*device)
                          : std::make_unique<VirtualDevice>(static_cast<plat::HDC>(nullptr));
    memory->SetOutputSize(Size(size, size), false);
    memory->DrawBitmap(Point(0, 0), FlagList(small).GetBitmap(FlagIndex(nation), memory.get()),
                       255);
    return memory->GetBitmap(Point(0, 0), Size(size, size));
}

} // namespace

Bitmap GetSmallFlag(const Nation& nation, OutputDevice* device) {
    return FlagBitmap(nation, device, true);
}

Bitmap GetFlagBitmap(const Nation& nation, OutputDevice* device) {
    return FlagBitmap(nation, device, false);
}

Bitmap GetFlagBitmapWithColor(const Nation& nation, const Color& background, bool small) {
    const Bitmap flag = small ? GetSmallFlag(nation) : GetFlagBitmap(nation);
    const Size size = flag.GetSize();
    VirtualDevice memory(static_cast<plat::HDC>(nullptr));
    memory.SetOutputSize(size, false);
    memory.Erase(background, CRectangle(0, 0, size.Width(), size.Height()));
    memory.DrawBitmapTransparent(Point(0, 0), flag, Color(ColorMagenta));
    return memory.GetBitmap(Point(0, 0), size);
}

void DrawFlagCell(const Nation& nation, OutputDevice& device, const CRectangle& rect,
                  const Color& background) {
    nation.DrawFlag(device, rect, background);
}

void Nation::DrawFlag(OutputDevice& device, const CRectangle& rect, const Color& background) const {
    const Nation& nation = *this;
    if (FlagIndex(nation) == 0 || !device.InitDevice())
        return;
    const Region previous = device.GetClipRegion();
    Region narrowed = previous;
    narrowed.Intersect(rect);
    device.ChangeClipRegion(narrowed);
    device.Erase(background, rect);
    const Size cell = rect.GetSize();
    const Point at(rect.Left() + (cell.Width() - SmallFlagSize) / 2,
                   rect.Top() + (cell.Height() - SmallFlagSize) / 2);
    device.DrawBitmap(at, GetFlagBitmapWithColor(nation, background, true), 255);
    device.ChangeClipRegion(previous);
}

void FreeFlagImages() {
    largeFlags.reset();
    smallFlags.reset();
}
