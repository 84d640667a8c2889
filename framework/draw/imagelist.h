#pragma once
// ImageList: a value over a shared image list of equally sized images, so that tool bars,
// command sets and list controls pass one list around while exactly one of them deletes it.
#include "framework/draw/bitmap.h"
#include "framework/draw/color.h"
#include "platform/window/imagelist.h"

class OutputDevice;

// A shared, reference-counted image list.
class ImageList {
public:
    // Holds nothing.
    ImageList() = default;
    // Holds and owns the list.
    explicit ImageList(plat::CImageList* list);
    // Shares the other's record and takes its owns flag.
    ImageList(const ImageList& other);
    // Shares the other's record; nothing when both share one already.
    ImageList& operator=(const ImageList& other);
    // Lets go of the record; the last holder deletes an owned list.
    ~ImageList();

    // Holds the list without owning it (the caller keeps it).
    void SetAsWrap(plat::CImageList* list);
    // The held list; a value without record first gets a new, empty, owned list.
    plat::CImageList* GetPCImageList();
    // The number of images.
    int Count();
    // Adds the bitmap with `transparent` as mask colour.
    void Add(const Bitmap& bitmap, const Color& transparent);
    // Adds the bitmap without mask.
    void Add(const Bitmap& bitmap);
    // Adds the icon resource of aResHandle; nothing without a resource module.
    void AddIcon(unsigned id);
    // The image as a bitmap; empty when the value holds nothing or the index is out of range.
    Bitmap GetBitmap(int index, OutputDevice* reference) const;

    // The module icons are loaded from; set when the main frame is registered.
    static const void* aResHandle;

private:
    struct Record;
    void Delete();
    // The list to add to, created with the flags and image size when there is none.
    plat::CImageList& Prepare(int width, int height, unsigned flags);

    Record* record = nullptr;
    bool owns = false;
};
