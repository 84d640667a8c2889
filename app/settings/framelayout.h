#pragma once
// Layout files: settings files of the configuration store with the extension "lay" or
// "rzlay" ("Default.lay" is kept in "Default.rzlay"). Each kind of frame window keeps its
// placement and bars in its own group, named after the frame followed by "Frame"
// ("MainFrame"). The keys, stored in key order by the store:
//   "ComboBar"  bool (type 1)  the combo bar was visible             default false
//   "Maxim"     bool (type 1)  maximised or showing its full screen  default true
//   "Rect"      rect (type 17) left, top, right, bottom, 32-bit LE   default: the frame's own
//   "StatBar"   bool (type 1)  the status bar was visible            default true
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "framework/draw/geometry.h"

// The placement record of one frame window in a layout file.
class FrameLayout {
public:
    // Smallest width and height a frame is stored with.
    static constexpr int kMinStoredSize = 300;

    // The defaults of a missing group, with the frame's own default rectangle.
    explicit FrameLayout(const CRectangle& defaultRect = CRectangle(0, 0, 0, 0))
        : rect(defaultRect) {}

    // Empties the frame's group of the layout file at the path and writes the four keys, the
    // rectangle widened to at least 300 x 300 from the same left and top. Answers whether
    // the file was written.
    bool Save(const DirEntry& path, const SString& frameName) const;
    // Reads the frame's group; a missing file, group or key leaves the field as it was (the
    // store falls back to an older text file of the same name).
    void Load(const DirEntry& path, const SString& frameName);
    // The rectangle moved into the work area, keeping its size, and shrunk only where it is
    // larger than the work area; so a frame stored on a screen that no longer exists
    // reopens whole and reachable.
    static CRectangle FitIntoWorkArea(const CRectangle& rect, const CRectangle& workArea);
    // The group name of a frame: its name followed by "Frame".
    static SString GroupName(const SString& frameName);

    CRectangle rect;
    bool maximized = true;
    bool statusBarVisible = true;
    bool comboBarVisible = false;
};

// The layout files of a folder.
class LayoutFiles {
public:
    // Whether the path's extension, in lower case, is "lay" or "rzlay".
    static bool IsLayoutFile(const DirEntry& path);
    // Deletes every layout file directly in the folder (subfolders are not entered); a file
    // that vanished meanwhile is skipped. Answers false when a file could not be deleted.
    static bool DeleteLayoutFiles(const DirEntry& folder);
    // Deletes the one file and its binary form ("Default.lay" and "Default.rzlay"); a
    // missing file is no failure. Answers false when one could not be deleted.
    static bool DeleteLayoutFile(const DirEntry& path);
};
