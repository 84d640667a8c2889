/*
 * Passes one platform image list around through counted copies and fills it with bitmaps and
 * icons. Both ways of adding go through Prepare, which makes the record, the list object and the
 * platform list behind it as far as each is still absent. GetPCImageList makes the first two only,
 * so a list it hands out may not be created yet. Assignment, wrapping and destruction let go of
 * the old record through Delete.
 */
#include "framework/draw/imagelist.h"

#include "platform/system/resources.h"
#include "platform/window/imagecodec.h"

#include <string>

// The list shared among copies and its count of further holders.
struct ImageList::Record {
    plat::CImageList* list = nullptr;
    // Zero means a single holder. With three copies the count is 2; two calls of Delete lower it
    // to 0 and the third frees the record.
    int owners = 0;
};

const void* ImageList::aResHandle = nullptr;

namespace {

constexpr int InitialImages = 1;
constexpr int GrowImages = 2;
constexpr int IconSize = 32;

} // namespace

ImageList::ImageList(plat::CImageList* list) : record(new Record{list, 0}), owns(true) {}

ImageList::ImageList(const ImageList& other) : record(other.record), owns(other.owns) {
    if (record != nullptr)
        ++record->owners;
}

ImageList& ImageList::operator=(const ImageList& other) {
    // Two values that both hold nothing end here too.
    if (record == other.record)
        return *this;
    if (other.record != nullptr)
        ++other.record->owners;
    Delete();
    record = other.record;
    owns = other.owns;
    return *this;
}

ImageList::~ImageList() {
    Delete();
}

void ImageList::Delete() {
    if (record == nullptr)
        return;
    if (record->owners <= 0) {
        // A wrapped list stays with its caller; only the record is freed.
        if (owns)
            delete record->list;
        delete record;
    } else {
        --record->owners;
    }
    record = nullptr;
}

void ImageList::SetAsWrap(plat::CImageList* list) {
    Delete();
    record = new Record{list, 0};
    owns = false;
}

plat::CImageList* ImageList::GetPCImageList() {
    if (record == nullptr) {
        record = new Record{new plat::CImageList, 0};
        owns = true;
    }
    return record->list;
}

int ImageList::Count() {
    plat::CImageList* list = GetPCImageList();
    // The list is null after SetAsWrap(nullptr), which counts as no images.
    return list == nullptr ? 0 : list->GetImageCount();
}

plat::CImageList& ImageList::Prepare(int width, int height, unsigned flags) {
    if (record == nullptr)
        record = new Record;
    if (record->list == nullptr) {
        record->list = new plat::CImageList;
        owns = true;
    }
    // The first image fixes size and flags; once the list is created, those of later calls have no
    // effect.
    if (!record->list->IsCreated()) {
        record->list->Create(width, height, flags, InitialImages, GrowImages);
        if (flags & plat::ILC_MASK)
            record->list->SetBkColor(plat::CLR_NONE);
    }
    return *record->list;
}

void ImageList::Add(const Bitmap& bitmap, const Color& transparent) {
    Size size = bitmap.GetSize();
    Prepare(size.Width(), size.Height(), plat::ILC_COLORDDB | plat::ILC_MASK)
        .Add(bitmap.GetHBitmap(), plat::COLORREF(static_cast<unsigned long>(transparent)));
}

void ImageList::Add(const Bitmap& bitmap) {
    Size size = bitmap.GetSize();
    Prepare(size.Width(), size.Height(), plat::ILC_COLORDDB)
        .Add(bitmap.GetHBitmap(), static_cast<plat::HBITMAP>(nullptr));
}

// Icons are the resource tree's "icons/<id>.png" images.
void ImageList::AddIcon(unsigned id) {
    if (aResHandle == nullptr)
        return;
    std::string root = plat::GetResourceFolder();
    if (root.empty())
        return;
    std::string path = root + "/icons/" + std::to_string(id) + ".png";
    plat::HBITMAP icon = plat::LoadPngFile(path.c_str());
    if (icon == nullptr)
        return;
    // The image list copies the pixels, so the loaded bitmap can be deleted right after.
    Prepare(IconSize, IconSize, plat::ILC_COLORDDB).Add(icon, plat::CLR_NONE);
    plat::DeleteObject(icon);
}

Bitmap ImageList::GetBitmap(int index, OutputDevice* reference) const {
    if (record == nullptr || record->list == nullptr)
        return Bitmap();
    plat::HBITMAP image = record->list->GetImageBitmap(index, 0);
    Bitmap result(image);
    plat::DeleteObject(image);
    return result;
}
