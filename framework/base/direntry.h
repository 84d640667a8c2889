#pragma once
// DirEntry: the file-path value of the whole system, held as device, folder path, base name
// and extension, parsed once from text and rebuilt on demand.
#include "framework/base/sstring.h"

// What a DirEntry is; the values are part of the interface.
enum DirEntryFlag : int {
    DirEntryDevice = 1,   // a bare device, as returned by GetDevice
    DirEntryAbsolute = 2, // a device followed by a separator, or a network name
    DirEntryRelative = 3, // no device, or a device without separator; as a constructor
                          // argument: the current folder
    DirEntryNone = 5,     // built from nothing or from an empty text
};

// A file or folder path. Only '/' separates folders: a backslash is an ordinary character of a
// name, as on Linux (paths stored by the Windows program are converted where they are read,
// with plat::FromWindowsPath). A text beginning with two separators is a network name
// (//server/share); a ';' ends the text. File system operations
// work on GetFull() and return false on failure.
class DirEntry {
public:
    // An empty entry with that flag; DirEntryRelative gives the current folder instead.
    DirEntry(DirEntryFlag flag = DirEntryNone);
    // Parses a text; an empty text gives an entry that is not valid (DirEntryNone).
    DirEntry(const SString& text);
    // As DirEntry(text); the two numbers have no effect.
    DirEntry(const SString& text, int, int);

    // The base name, plus "." and the extension when there is one.
    SString GetName() const { return name; }
    // The file name without extension.
    SString GetBase() const { return base; }
    // The text after the extension dot, without the dot.
    SString GetExtension() const { return extension; }
    // Whether the entry was built from a non-empty text.
    bool IsValid() const { return valid; }
    // What the entry is: device, absolute, relative or none.
    DirEntryFlag GetFlag() const { return flag; }

    // Device + path + name; withSlash appends a '/' unless the text ends with a separator.
    SString GetFull(bool withSlash = false) const;
    // GetFull() shortened to about n characters by replacing leading folders with "...".
    SString GetFullLimited(unsigned n) const;
    // The number of levels: device, each folder name and the name; 0 when not valid.
    int Level() const;
    // The n-th ancestor (0: a copy, 1: the folder of a file); not valid when n is out of range.
    DirEntry operator[](int n) const;
    // The folder of the entry (the entry itself, with a separator, when it names a folder).
    DirEntry GetPath() const;
    // The device alone, flagged DirEntryDevice.
    DirEntry GetDevice() const;
    // The volume label of the device; the device text with '/' when there is none to read.
    SString GetVolume() const;
    // The platform's drive type of the device: 0 undetermined, 1 no root folder, 2 removable,
    // 3 fixed, 4 remote, 5 CD-ROM, 6 RAM disk.
    unsigned GetDriveTypeA() const;
    // Whether the device is not a CD-ROM.
    bool CanWriteTo() const;
    // Whether base or extension is set and the base is not "..".
    bool HasLegalName() const;
    // Whether the entry is a device with at most one separator and no name.
    bool IsRoot() const;
    // Whether the device begins with "http:" (any case).
    bool IsHttp() const;
    // Whether the device begins with "ftp:" (any case).
    bool IsFtp() const;

    // Removes base and extension.
    void CutName();
    // Replaces the base name.
    void ChangeBase(const SString& newBase);
    // Replaces the extension; an empty one removes the dot.
    void ChangeExtension(const SString& newExtension);
    // Replaces the name, split into base and extension at its last '.'.
    void ChangeName(const SString& newName);
    // Takes device and path of from.GetPath() and the flag of `from`, keeping the own name.
    void ChangePath(const DirEntry& from);
    // Joins `other` to this path. An `other` with a device replaces this path when this path
    // leads to it; when neither leads to the other, only its name is joined.
    DirEntry& operator+=(const DirEntry& other);
    // A new entry: this path joined with `other`.
    DirEntry operator+(const DirEntry& other) const;
    // Makes the entry absolute; false (entry unchanged) when that fails.
    bool ToAbs();

    // Whether the full texts are equal apart from case and extra trailing separators.
    bool operator==(const DirEntry& other) const;
    // The negation of ==.
    bool operator!=(const DirEntry& other) const { return !(*this == other); }

    // Whether a file or folder of this name exists.
    bool Exists() const;
    // Whether a file (not a folder) of this name exists.
    bool IsExistingFile() const;
    // Deletes the file.
    bool Kill() const;
    // Copies the file to `dest`; with failIfExists an existing target is kept and false returned.
    bool CopyTo(const DirEntry& dest, bool failIfExists) const;
    // Moves the file to `dest`, or into `dest` when that is a folder; never replaces a file.
    bool MoveTo(const DirEntry& dest) const;
    // Creates every missing folder of the entry; withoutName leaves out a file name.
    bool MakeDir(bool withoutName = false) const;
    // Makes the entry the current folder; orParent then tries its folder.
    bool SetCWD(bool orParent = false) const;
    // A new empty file named after this entry plus a number, created here so that no other
    // process can take the name; in the temporary folder when the entry has no existing
    // folder. An entry that is not valid when no file could be created.
    DirEntry TempName() const;

private:
    // Replaces every part by those of `text`.
    void Parse(const SString& text);
    // Parses a network name (the text begins with two separators).
    void ParseNetworkName(const SString& text, const unsigned* separators, unsigned separatorCount,
                          unsigned lastSeparator, unsigned dot);
    // Rebuilds `name` from base and extension.
    void RebuildName();
    // Whether the entry names an existing folder.
    bool IsExistingFolder() const;

    SString device;    // drive ("C:"), "http:" or network share (//server/share); may be empty
    SString path;      // the folders with their separators as written, ending with one
    SString base;      // file name without extension
    SString extension; // text after the extension dot
    SString name;      // base, plus "." and extension when the extension is not empty
    DirEntryFlag flag = DirEntryNone;
    bool valid = false;
};
