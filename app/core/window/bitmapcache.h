#pragma once
// BitmapCache: the program's resource pictures, each loaded once on first demand and then
// handed out as the same Bitmap for every later request of its resource number or file.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/draw/bitmap.h"

class DirEntry;

class BitmapCache {
public:
    // An empty cache.
    BitmapCache() = default;
    BitmapCache(const BitmapCache&) = delete;
    BitmapCache& operator=(const BitmapCache&) = delete;

    // The bitmap of the resource number, loaded on the first request and kept until the cache
    // dies. A resource that cannot be loaded still gets its (empty) entry, so it is not looked
    // for again.
    Bitmap& Get(unsigned int resourceId);
    // The cached bitmap of the resource number, or null when it was never requested; loads
    // nothing.
    Bitmap* Find(unsigned int resourceId);
    // The number of resource numbers in the cache.
    std::size_t GetCount() const { return keys.size(); }
    // The picture of the file (BMP, JPEG or PNG by its extension), loaded on the first
    // request and kept like a resource; a file that does not load keeps an empty entry.
    Bitmap& GetFile(const DirEntry& path);

private:
    std::vector<std::unique_ptr<Bitmap>> bitmaps;
    std::vector<unsigned int> keys;
    std::map<std::string, std::unique_ptr<Bitmap>> files;
};
