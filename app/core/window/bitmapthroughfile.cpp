#include "app/core/window/bitmapthroughfile.h"

#include "framework/base/direntry.h"

namespace {

// Removes the temporary file when the copy is done, whichever way it ends.
class TemporaryFileGuard {
public:
    explicit TemporaryFileGuard(DirEntry path) : path(std::move(path)) {}
    ~TemporaryFileGuard() {
        if (path.IsValid())
            path.Kill();
    }
    TemporaryFileGuard(const TemporaryFileGuard&) = delete;
    TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;
    const DirEntry& Get() const { return path; }

private:
    DirEntry path;
};

} // namespace

Bitmap CopyBitmapThroughFile(const Bitmap& bitmap) {
    // TempName creates the file itself, so no other process can take the name in between.
    const TemporaryFileGuard file(DirEntry(SString("bitmapcopy.bmp")).TempName());
    if (!file.Get().IsValid())
        return Bitmap();
    Bitmap copy;
    if (bitmap.Save(file.Get()) != ERR_NONE || copy.Load(file.Get()) != ERR_NONE)
        return Bitmap();
    return copy;
}
