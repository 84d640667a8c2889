/*
 * Looks pictures up by resource number in two parallel vectors, or by full path in a map, and
 * creates missing ones. Each bitmap has its own heap allocation, so returned references stay valid
 * while the containers grow.
 */
#include "app/core/window/bitmapcache.h"

#include "framework/base/direntry.h"

Bitmap* BitmapCache::Find(unsigned int resourceId) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == resourceId)
            return bitmaps[i].get();
    }
    return nullptr;
}

Bitmap& BitmapCache::Get(unsigned int resourceId) {
    if (Bitmap* known = Find(resourceId))
        return *known;
    bitmaps.push_back(std::make_unique<Bitmap>(resourceId));
    keys.push_back(resourceId);
    return *bitmaps.back();
}

Bitmap& BitmapCache::GetFile(const DirEntry& path) {
    // A new path gets a null pointer here, which marks it as not yet tried.
    std::unique_ptr<Bitmap>& entry = files[std::string(path.GetFull().GetStr())];
    if (!entry) {
        entry = std::make_unique<Bitmap>();
        if (entry->Load(path) != ERR_NONE)
            *entry = Bitmap();
    }
    return *entry;
}
