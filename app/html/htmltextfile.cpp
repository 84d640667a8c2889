/*
 * Chooses where a page's files go, writes them and removes them again. GetOutputFolder decides
 * between the owner's folder and the numbered temporary folder, and the paths of the language
 * pages and the side folder are worked out from it on each call. A change of the flags, the name
 * or the owner's file therefore also changes where the destructor looks for files to remove.
 */
#include "app/html/htmltextfile.h"

#include "app/core/system/systeminfo.h"
#include "platform/system/clock.h"
#include "platform/system/filesystem.h"

#include <atomic>
#include <filesystem>
#include <fstream>

namespace {

// Atomic, so pages made on different threads get different numbers and with them different
// temporary folders.
int NextSerial() {
    static std::atomic<int> counter{0};
    return ++counter;
}

// The NoGames folder, or the system's temporary folder when the program's folders are not
// known.
DirEntry NoGamesFolder() {
    if (const SystemInfo* info = GetSystemInfo())
        return info->GetNoGamesFolder();
    return DirEntry(SString(plat::GetTempPath().c_str()));
}

DirEntry Folder(DirEntry folder, const SString& name) {
    SString text = folder.GetFull(true);
    text += name;
    text += "/";
    return DirEntry(text);
}

} // namespace

CHtmlTextFile::CHtmlTextFile() : serial(NextSerial()) {}

CHtmlTextFile::CHtmlTextFile(const DirEntry& itemEntry)
    : serial(NextSerial()), itemEntry(itemEntry) {}

CHtmlTextFile::~CHtmlTextFile() {
    if (useTempFolder || noItemName) {
        // The files go before their folder, because RemoveDirectoryA leaves a folder that still
        // holds something.
        sideFiles.DeleteFiles();
        RemoveDirectoryA(GetSideFolder());
    }
    for (int lang = 0; lang < kLanguages; ++lang) {
        const DirEntry page = GetLanguagePageFile(lang);
        if (page.IsExistingFile())
            page.Kill();
    }
    // Comes last, when the page files are gone; an owner's folder that holds other files stays.
    RemoveDirectoryA(GetOutputFolder());
}

bool CHtmlTextFile::RemoveDirectoryA(const DirEntry& folder) {
    std::error_code error;
    const std::filesystem::path path(plat::ToLinuxPath(folder.GetFull().GetStr()));
    // Both calls report through the error code and do not throw, which matters in the destructor.
    // For a missing folder is_empty gives false, and remove is not called.
    return std::filesystem::is_empty(path, error) && std::filesystem::remove(path, error);
}

void CHtmlTextFile::EnsureName() {
    // Stored once, so later calls build the same file names although the tick count moves on.
    if (name.Len() == 0)
        name += static_cast<unsigned long>(plat::GetTickCount());
}

DirEntry CHtmlTextFile::TemporaryPagesFolder() {
    return Folder(NoGamesFolder(), "Temp");
}

DirEntry CHtmlTextFile::GetTempFolder() const {
    SString serialText;
    serialText += serial;
    return Folder(TemporaryPagesFolder(), serialText);
}

DirEntry CHtmlTextFile::GetOutputFolder() const {
    if (!useTempFolder && !noItemName && itemEntry.IsValid()) {
        const DirEntry folder = itemEntry.GetPath();
        if (folder.IsValid() && folder.GetFull().Len() != 0)
            return folder;
    }
    return GetTempFolder();
}

DirEntry CHtmlTextFile::GetPageFile(const DirEntry& folder, int lang) {
    EnsureName();
    SString file("F");
    file += name;
    // The name "Game" and language 2 give "FGame2.htm".
    file += lang;
    file += ".htm";
    SString text = folder.GetFull(true);
    text += file;
    return DirEntry(text);
}

DirEntry CHtmlTextFile::GetLanguagePageFile(int lang) {
    return GetPageFile(GetOutputFolder(), lang);
}

DirEntry CHtmlTextFile::GetTempPageFile(int lang) {
    const DirEntry folder = GetTempFolder();
    if (!folder.Exists())
        folder.MakeDir();
    return GetPageFile(folder, lang);
}

DirEntry CHtmlTextFile::GetSideFolderName() {
    EnsureName();
    // An owner's base name "Open" gives "Open.html"; without one, the page name 500 gives
    // "T500_Files".
    if (!useTempFolder && !noItemName && itemEntry.GetBase().Len() != 0) {
        SString folder = itemEntry.GetBase();
        folder += ".html";
        return DirEntry(folder);
    }
    SString folder("T");
    folder += name;
    folder += "_Files";
    return DirEntry(folder);
}

DirEntry CHtmlTextFile::GetSideFolder() {
    const DirEntry folder = Folder(GetOutputFolder(), GetSideFolderName().GetName());
    if (!folder.Exists())
        folder.MakeDir();
    return folder;
}

DirEntry CHtmlTextFile::CreateOutputFile(const SString& text, int lang, DirEntry& wanted) {
    // Set before the attempt, so the caller can compare it with the result and see that the
    // temporary folder was used.
    wanted = GetLanguagePageFile(lang);
    if (WritePage(wanted, text))
        return wanted;
    const DirEntry fallback = GetTempPageFile(lang);
    // When the output folder is already the temporary one, both paths are equal and a second
    // attempt is left out.
    if (fallback != wanted && WritePage(fallback, text))
        return fallback;
    return DirEntry();
}

bool CHtmlTextFile::WritePage(const DirEntry& file, const SString& text) {
    // The folder is made first, since opening a stream for writing creates the file but not its
    // folder.
    if (!file.CanWriteTo() || !file.GetPath().MakeDir())
        return false;
    if (file.Exists())
        file.Kill();
    std::ofstream out(plat::ToLinuxPath(file.GetFull().GetStr()),
                      std::ios::binary | std::ios::trunc);
    out.write(text.GetStr(), static_cast<std::streamsize>(text.Len()));
    // Closed before the test, so that a failure to write the last buffered bytes also counts.
    out.close();
    return static_cast<bool>(out);
}
