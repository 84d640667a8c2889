#include "framework/base/direntry.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/base/filestat.h"
#include "platform/system/clock.h"
#include "platform/system/filesystem.h"

namespace {

constexpr unsigned NoPosition = StringNotFound;
constexpr std::size_t MaxCurrentFolder = 509; // longest current folder taken
constexpr std::size_t MaxFullPath = 512;      // ToAbs fails from this length on
constexpr int TempNameTries = 99;             // numbered names tried before the fallback

// Only '/' separates: on Linux a backslash is an ordinary character of a name.
bool IsSeparator(char c) {
    return c == '/';
}

std::string_view View(const SString& s) {
    return {s.GetStr(), s.Len()};
}

SString FromStd(const std::string& s) {
    return SString(s.c_str());
}

bool EndsWithSeparator(const SString& s) {
    return s.Len() > 0 && IsSeparator(s[s.Len() - 1]);
}

// The first separator at or after `from`, or NoPosition.
unsigned FindSeparator(const SString& s, unsigned from) {
    for (unsigned i = from; i < s.Len(); ++i)
        if (IsSeparator(s[i]))
            return i;
    return NoPosition;
}

// `s` cut at the first occurrence of `c`.
SString CutAt(const SString& s, char c) {
    const unsigned pos = s.Search(c);
    return pos == NoPosition ? s : s.Copy(0, pos);
}

// The device text with a '/' added (unless it ends with one): the root the platform asks for.
std::string DeviceRoot(const SString& device) {
    std::string root(View(device));
    if (root.empty() || root.back() != '/')
        root += '/';
    return root;
}

} // namespace

DirEntry::DirEntry(DirEntryFlag flag) : flag(flag) {
    if (flag != DirEntryRelative)
        return;
    const std::string current = plat::GetCurrentDirectory();
    if (!current.empty() && current.size() <= MaxCurrentFolder)
        Parse(FromStd(current));
}

DirEntry::DirEntry(const SString& text) {
    Parse(text);
}

DirEntry::DirEntry(const SString& text, int, int) {
    Parse(text);
}

// One scan notes the separators, the first ':' and the extension dot; a ';' ends the text.
// A separator forgets the dot, and a second dot right behind a dot that begins a name
// (".." at the start or after a separator or ':') leaves no dot, so ".." has no extension.
void DirEntry::Parse(const SString& text) {
    device = path = base = extension = name = SString();
    flag = DirEntryNone;
    valid = false;

    unsigned separators[4] = {};
    unsigned separatorCount = 0;
    unsigned lastSeparator = NoPosition;
    unsigned firstColon = NoPosition;
    unsigned dot = NoPosition;
    unsigned end = text.Len();
    for (unsigned i = 0; i < end; ++i) {
        const char c = text[i];
        if (c == ';') {
            end = i;
        } else if (IsSeparator(c)) {
            if (separatorCount < 4)
                separators[separatorCount++] = i;
            lastSeparator = i;
            dot = NoPosition;
        } else if (c == ':') {
            if (firstColon == NoPosition)
                firstColon = i;
        } else if (c == '.') {
            const bool dotBeginsName =
                dot != NoPosition && dot + 1 == i &&
                (dot == 0 || IsSeparator(text[dot - 1]) || text[dot - 1] == ':');
            dot = dotBeginsName ? NoPosition : i;
        }
    }
    if (end == 0)
        return;
    valid = true;
    const SString cut = text.Copy(0, end);

    if (end >= 2 && IsSeparator(cut[0u]) && IsSeparator(cut[1u])) {
        ParseNetworkName(cut, separators, separatorCount, lastSeparator, dot);
        RebuildName();
        return;
    }

    unsigned rest = end;
    if (dot != NoPosition) {
        extension = cut.Copy(dot + 1);
        rest = dot;
    }
    if (lastSeparator != NoPosition) {
        base = cut.Copy(lastSeparator + 1, rest - lastSeparator - 1);
        rest = lastSeparator + 1;
    } else if (firstColon != NoPosition && firstColon < rest) {
        base = cut.Copy(firstColon + 1, rest - firstColon - 1);
        rest = firstColon + 1;
    } else {
        base = cut.Copy(0, rest);
        rest = 0;
    }
    if (firstColon == NoPosition || firstColon >= rest) {
        path = cut.Copy(0, rest);
        flag = DirEntryRelative;
    } else {
        device = cut.Copy(0, firstColon + 1);
        path = cut.Copy(firstColon + 1, rest - firstColon - 1);
        flag = path.Len() > 0 && IsSeparator(path[0u]) ? DirEntryAbsolute : DirEntryRelative;
    }
    RebuildName();
}

// //server/share is the device; a dot at the very end stays part of the base.
void DirEntry::ParseNetworkName(const SString& text, const unsigned* separators,
                                unsigned separatorCount, unsigned lastSeparator, unsigned dot) {
    flag = DirEntryAbsolute;
    if (separatorCount < 4) {
        device = text;
        return;
    }
    device = text.Copy(0, separators[3]);
    unsigned rest = text.Len();
    if (dot != NoPosition && dot + 1 < rest) {
        extension = text.Copy(dot + 1);
        rest = dot;
    }
    base = text.Copy(lastSeparator + 1, rest - lastSeparator - 1);
    path = text.Copy(separators[3], lastSeparator + 1 - separators[3]);
}

void DirEntry::RebuildName() {
    name = base;
    if (extension.Len() > 0) {
        name += '.';
        name += extension;
    }
}

SString DirEntry::GetFull(bool withSlash) const {
    SString full = device;
    full += path;
    full += name;
    if (withSlash && !EndsWithSeparator(full))
        full += '/';
    return full;
}

// Folders are dropped from the first separator on, one at a time, until the text fits;
// "/..." then marks the gap.
SString DirEntry::GetFullLimited(unsigned n) const {
    SString full = GetFull();
    unsigned p = 0;
    unsigned limit = n;
    const unsigned first = FindSeparator(full, 0);
    if (first != NoPosition) {
        p = first;
        limit = n + 2;
    }
    bool erased = false;
    while (full.Len() > limit && p < full.Len()) {
        const unsigned next = FindSeparator(full, p + 1);
        full.Erase(p, next == NoPosition ? 1 : next - p);
        erased = true;
    }
    if (erased) {
        full.Insert(SString("/..."), p);
    }
    return full;
}

int DirEntry::Level() const {
    if (!valid)
        return 0;
    int levels = (device.Len() > 0 ? 1 : 0) + (name.Len() > 0 ? 1 : 0);
    bool inFolderName = false;
    for (unsigned i = 0; i < path.Len(); ++i) {
        const bool separator = IsSeparator(path[i]);
        if (!separator && !inFolderName)
            ++levels;
        inFolderName = !separator;
    }
    return levels;
}

// For C:/a/b/f.txt: [1] is C:/a/b/, [2] C:/a/, [3] C:/.
DirEntry DirEntry::operator[](int n) const {
    const int levels = Level();
    if (n < 0 || n >= levels)
        return DirEntry();
    if (n == 0)
        return *this;
    if (device.Len() > 0 && n >= levels - 1) {
        const bool rooted = path.Len() > 0 && IsSeparator(path[0u]);
        return DirEntry(rooted ? device + "/" : device);
    }
    DirEntry ancestor(*this);
    if (name.Len() > 0) {
        ancestor.CutName();
        --n;
    }
    const SString& folders = ancestor.path;
    unsigned end = folders.Len();
    while (n > 0) {
        unsigned nameEnd = end;
        while (nameEnd > 0 && IsSeparator(folders[nameEnd - 1]))
            --nameEnd;
        if (nameEnd == 0) { // the walk ran out of folder names
            ancestor.path =
                folders.Len() > 0 && IsSeparator(folders[0u]) ? SString("/") : SString();
            return ancestor;
        }
        end = nameEnd;
        while (end > 0 && !IsSeparator(folders[end - 1]))
            --end;
        --n;
    }
    ancestor.path = folders.Copy(0, end);
    return ancestor;
}

DirEntry DirEntry::GetPath() const {
    if (name.Len() > 0 && IsExistingFolder())
        return DirEntry(GetFull(true));
    DirEntry folder(*this);
    folder.CutName();
    return folder;
}

DirEntry DirEntry::GetDevice() const {
    DirEntry result;
    result.device = device;
    result.flag = DirEntryDevice;
    result.valid = valid;
    return result;
}

SString DirEntry::GetVolume() const {
    const std::string root = DeviceRoot(device);
    std::string label;
    std::string fileSystem;
    return FromStd(plat::GetVolumeInformation(root, label, fileSystem) ? label : root);
}

unsigned DirEntry::GetDriveTypeA() const {
    return plat::GetDriveType(DeviceRoot(device));
}

bool DirEntry::CanWriteTo() const {
    return GetDriveTypeA() != plat::DRIVE_CDROM;
}

bool DirEntry::HasLegalName() const {
    return name.Len() > 0 && base != "..";
}

bool DirEntry::IsRoot() const {
    const bool shortPath = path.Len() == 0 || (path.Len() == 1 && IsSeparator(path[0u]));
    return valid && device.Len() > 0 && name.Len() == 0 && shortPath;
}

bool DirEntry::IsHttp() const {
    return View(device.Lower()).starts_with("http:");
}

bool DirEntry::IsFtp() const {
    return View(device.Lower()).starts_with("ftp:");
}

void DirEntry::CutName() {
    base = extension = name = SString();
}

void DirEntry::ChangeBase(const SString& newBase) {
    base = newBase;
    RebuildName();
}

void DirEntry::ChangeExtension(const SString& newExtension) {
    extension = newExtension;
    RebuildName();
}

void DirEntry::ChangeName(const SString& newName) {
    const unsigned dot = newName.SearchFromEnd('.');
    if (dot == NoPosition) {
        base = newName;
        extension = SString();
    } else {
        base = newName.Copy(0, dot);
        extension = newName.Copy(dot + 1);
    }
    RebuildName();
}

void DirEntry::ChangePath(const DirEntry& from) {
    const DirEntry folder = from.GetPath();
    device = folder.device;
    path = folder.path;
    flag = from.flag;
    valid = GetFull().Len() > 0;
}

// An `other` with a device replaces this path when this path leads to it, changes nothing
// when it leads to this path, and otherwise only its name is joined.
DirEntry& DirEntry::operator+=(const DirEntry& other) {
    SString a = GetFull();
    SString b = other.GetFull();
    if (other.device.Len() > 0) {
        const SString lowerA = a.Lower();
        const SString lowerB = b.Lower();
        if (View(lowerB).starts_with(View(lowerA))) {
            *this = other;
            return *this;
        }
        if (View(lowerA).starts_with(View(lowerB)))
            return *this;
        b = other.GetName();
    }
    if (b.Len() == 0 || !IsSeparator(b[0u])) {
        if (a.Len() > 0 && !EndsWithSeparator(a) && b.Len() > 0)
            a += '/';
    } else if (EndsWithSeparator(a)) {
        b = b.Copy(1);
    }
    Parse(a + b);
    return *this;
}

DirEntry DirEntry::operator+(const DirEntry& other) const {
    DirEntry joined(GetFull());
    joined += other;
    return joined;
}

bool DirEntry::ToAbs() {
    const std::string full = plat::GetFullPathName(View(GetFull()));
    if (full.empty() || full.size() >= MaxFullPath)
        return false;
    Parse(FromStd(full));
    return true;
}

bool DirEntry::operator==(const DirEntry& other) const {
    const SString lowerA = GetFull().Lower();
    const SString lowerB = other.GetFull().Lower();
    std::string_view shorter = View(lowerA);
    std::string_view longer = View(lowerB);
    if (shorter.size() > longer.size())
        std::swap(shorter, longer);
    if (!longer.starts_with(shorter))
        return false;
    const std::string_view extra = longer.substr(shorter.size());
    return extra.find_first_not_of('/') == std::string_view::npos;
}

bool DirEntry::Exists() const {
    const FileStat stat(*this);
    return stat.IsKind(KindFile) || stat.IsKind(KindDir);
}

bool DirEntry::IsExistingFile() const {
    return FileStat(*this).IsKind(KindFile);
}

bool DirEntry::IsExistingFolder() const {
    const FileStat stat(*this);
    return stat.GetError() == FSysErrorNone && stat.GetKind() == KindDir;
}

bool DirEntry::Kill() const {
    return plat::DeleteFile(View(GetFull()));
}

bool DirEntry::CopyTo(const DirEntry& dest, bool failIfExists) const {
    return plat::CopyFile(View(GetFull()), View(dest.GetFull()), failIfExists);
}

// The platform move never replaces an existing target, so a file that appears after the
// check below is not overwritten either.
bool DirEntry::MoveTo(const DirEntry& dest) const {
    if (!FileStat(*this).IsKind(KindFile))
        return false;
    DirEntry target(dest);
    if (dest.IsExistingFolder())
        target += DirEntry(name);
    if (target.Exists())
        return false;
    return plat::MoveFile(View(GetFull()), View(target.GetFull()));
}

// Finds the highest missing ancestor, then creates the folders from there downwards.
bool DirEntry::MakeDir(bool withoutName) const {
    const int first = withoutName && name.Len() > 0 ? 1 : 0;
    const int levels = Level();
    int lastMissing = first - 1;
    for (int i = first; i < levels && !(*this)[i].IsExistingFolder(); ++i)
        lastMissing = i;
    for (int i = lastMissing; i >= first; --i)
        if (!plat::CreateDirectory(View((*this)[i].GetFull())))
            return false;
    return true;
}

bool DirEntry::SetCWD(bool orParent) const {
    if (plat::SetCurrentDirectory(View(GetFull())))
        return true;
    return orParent && plat::SetCurrentDirectory(View(GetPath().GetFull()));
}

// The name is the entry's base (or "RZ") followed by the tick count, counted up on each
// collision. Each candidate is created exclusively, so a name that another process takes
// between a check and the creation is never handed out twice.
DirEntry DirEntry::TempName() const {
    DirEntry temp(*this);
    SString prefix = base;
    SString wantedExtension = extension;
    if (temp.IsExistingFolder()) {
        temp = DirEntry(temp.GetFull(true));
        prefix = wantedExtension = SString();
    }
    if (!temp.GetPath().Exists())
        temp.device = temp.path = SString();
    if (temp.GetPath().GetFull().Len() == 0) {
        SString text = FromStd(plat::GetTempPath()) + prefix;
        if (wantedExtension.Len() > 0)
            text += SString(".") + wantedExtension;
        temp = DirEntry(text);
    }
    SString stem = CutAt(CutAt(temp.base, '*'), '?');
    if (stem.Len() == 0)
        stem = "RZ";
    if (temp.extension.Len() == 0)
        temp.extension = "tmp";

    std::uint32_t number = plat::GetTickCount();
    for (int i = 0; i < TempNameTries; ++i, ++number) {
        temp.ChangeBase(stem + SString(static_cast<unsigned>(number)));
        const plat::NewFile made = plat::CreateNewFile(View(temp.GetFull()));
        if (made == plat::NewFile::Created)
            return temp;
        if (made == plat::NewFile::Failed)
            break; // the folder takes no new file: fall back to the temporary folder
    }
    const std::string unique =
        plat::GetTempFileName(plat::GetTempPath(), "RZ", View(temp.extension));
    return unique.empty() ? DirEntry() : DirEntry(FromStd(unique));
}
