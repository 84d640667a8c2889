/*
 * Stores and restores a frame window's placement through the configuration store, fits rectangles
 * into a work area, and finds or deletes layout files on disk. Saving and loading derive the same
 * group name from the frame's name, so several kinds of frame can share one file. Loading copies
 * the stored rectangle as it is; fitting it to the present screen is a separate static step that
 * changes no stored state. The file helpers convert paths to Linux form before they touch the disk
 * and report failure only for files that remain.
 */
#include "app/settings/framelayout.h"

#include "app/settings/rzconfig.h"
#include "platform/system/filesystem.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Gives the extension in lower case, so that "Default.LAY" and "Default.lay" are treated alike.
std::string LowerExtension(const DirEntry& path) {
    const SString extension = path.GetExtension();
    std::string text(extension.GetStr(), extension.Len());
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 can be in a plain char.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Moves one axis [low, high) into [areaLow, areaHigh), shrinking it only when it is longer.
// Computed wide, so that edges read from a damaged file cannot overflow.
void FitAxis(int& low, int& high, int areaLow, int areaHigh) {
    const std::int64_t area = std::max<std::int64_t>(0, std::int64_t{areaHigh} - areaLow);
    // An inverted axis (high below low) counts as length 0. Capping the length at the area also
    // keeps the upper bound of the clamp below from falling under its lower bound, which
    // std::clamp requires.
    const std::int64_t length = std::min(std::max<std::int64_t>(0, std::int64_t{high} - low), area);
    // With the area 0 to 1920, an axis 1500 to 2300 has length 800, so its start is clamped to
    // 1120 and its end becomes 1920. An axis -50 to 3000 is cut to length 1920 and starts at 0.
    const std::int64_t moved = std::clamp<std::int64_t>(low, areaLow, areaLow + area - length);
    low = static_cast<int>(moved);
    high = static_cast<int>(moved + length);
}

} // namespace

SString FrameLayout::GroupName(const SString& frameName) {
    return frameName + SString("Frame");
}

bool FrameLayout::Save(const DirEntry& path, const SString& frameName) const {
    // Works on a copy, so the minimum size affects the file but not the live rectangle. Left 100
    // and right 250 are stored as 100 and 400.
    CRectangle stored = rect;
    if (std::int64_t{stored.Right()} - stored.Left() < kMinStoredSize)
        stored.Right() = static_cast<int>(std::int64_t{stored.Left()} + kMinStoredSize);
    if (std::int64_t{stored.Bottom()} - stored.Top() < kMinStoredSize)
        stored.Bottom() = static_cast<int>(std::int64_t{stored.Top()} + kMinStoredSize);
    RZConfig config(path);
    config.ResetGroup(GroupName(frameName));
    config.WriteRect(SString("Rect"), stored);
    config.WriteBool(SString("Maxim"), maximized);
    config.WriteBool(SString("StatBar"), statusBarVisible);
    config.WriteBool(SString("ComboBar"), comboBarVisible);
    return config.Save();
}

void FrameLayout::Load(const DirEntry& path, const SString& frameName) {
    RZConfig config(path);
    // A group that cannot be opened ends the load only when the store is not in its fallback; in
    // the fallback the keys below are still tried.
    if (!config.OpenGroup(GroupName(frameName)) && !config.IsFallback())
        return;
    config.ReadRect(SString("Rect"), rect);
    config.ReadBool(SString("Maxim"), maximized);
    config.ReadBool(SString("StatBar"), statusBarVisible);
    config.ReadBool(SString("ComboBar"), comboBarVisible);
}

CRectangle FrameLayout::FitIntoWorkArea(const CRectangle& rect, const CRectangle& workArea) {
    int left = rect.Left();
    int right = rect.Right();
    int top = rect.Top();
    int bottom = rect.Bottom();
    // The axes are independent: a frame too wide but not too tall loses width and keeps its
    // height.
    FitAxis(left, right, workArea.Left(), workArea.Right());
    FitAxis(top, bottom, workArea.Top(), workArea.Bottom());
    return CRectangle(left, top, right, bottom);
}

bool LayoutFiles::IsLayoutFile(const DirEntry& path) {
    const std::string extension = LowerExtension(path);
    return extension == "lay" || extension == "rzlay";
}

bool LayoutFiles::DeleteLayoutFiles(const DirEntry& folder) {
    const std::string linuxFolder = plat::ToLinuxPath(folder.GetFull().GetStr());
    std::vector<plat::FindData> entries;
    if (!plat::ListFolder(linuxFolder, entries))
        return true; // no folder, no layout files
    // One failure does not stop the loop; the remaining files are still tried and the failure is
    // kept for the answer.
    bool ok = true;
    for (const plat::FindData& entry : entries) {
        if (entry.attributes & plat::FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const std::string full = linuxFolder + "/" + entry.name;
        if (!IsLayoutFile(DirEntry(SString(full.c_str()))))
            continue;
        plat::FindData stillThere;
        // A failed delete counts only if the file can still be found, so one removed by another
        // process after the listing is no error.
        if (!plat::DeleteFile(full) && plat::FindFile(full, stillThere))
            ok = false;
    }
    return ok;
}

bool LayoutFiles::DeleteLayoutFile(const DirEntry& path) {
    bool ok = true;
    // Both paths are worked out before the first deletion. Should they name the same file, the
    // second pass finds nothing and the answer stays true.
    for (const DirEntry& file : {path, RZConfig(path).GetFilePath(true)}) {
        const std::string linuxPath = plat::ToLinuxPath(file.GetFull().GetStr());
        plat::FindData found;
        if (plat::FindFile(linuxPath, found) && !plat::DeleteFile(linuxPath))
            ok = false;
    }
    return ok;
}
