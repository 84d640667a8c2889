#pragma once
// CHtmlTextFile: an HTML page buffer with the page's own files: one page file per language,
// named "F" + the page name + the language, a folder for the files written beside the page,
// a temporary folder of its own when the owner has no folder, and the clean-up of all of them
// when the object goes.
#include "app/core/files/direntrylist.h"
#include "app/html/generalhtmlbuffer.h"
#include "framework/base/direntry.h"

class CHtmlTextFile : public CGeneralHTMLBuffer {
public:
    // Entries the side file list holds before it grows.
    static constexpr std::int32_t kSideFileCapacity = 100;
    // Languages whose page files are removed with the object.
    static constexpr int kLanguages = 8;

    // A page without an owner's file: its files go to its temporary folder.
    CHtmlTextFile();
    // A page whose files go beside the owner's file.
    explicit CHtmlTextFile(const DirEntry& itemEntry);
    // Deletes the side files and the side folder of a temporary page, the language page
    // files, and the output folder when it is empty.
    virtual ~CHtmlTextFile();
    CHtmlTextFile(const CHtmlTextFile&) = delete;
    CHtmlTextFile& operator=(const CHtmlTextFile&) = delete;

    SString GetName() const { return name; }
    void SetName(const SString& newName) { name = newName; }
    // The process-wide serial number of this page (the first page gets 1).
    int GetSerial() const { return serial; }

    // True when the page's files go to its temporary folder (the owner's folder is not used).
    bool IsTemporary() const { return useTempFolder; }
    // Binds the page to the owner's file; its files go beside that file.
    void SetItemEntry(const DirEntry& entry) { itemEntry = entry; }

    // The owner's folder; the temporary folder when a flag is set or the owner has none.
    DirEntry GetOutputFolder() const;
    // The page file of the language in the folder: "F" + name + language + ".htm"; the name
    // becomes the tick count when it is still empty.
    DirEntry GetPageFile(const DirEntry& folder, int lang);
    // The page file of the language in the output folder.
    DirEntry GetLanguagePageFile(int lang);
    // The page file of the language in the temporary folder, which is created when missing.
    DirEntry GetTempPageFile(int lang);
    // The side folder's name: the owner's base name + ".html", or "T" + name + "_Files".
    DirEntry GetSideFolderName();
    // The side folder in the output folder, created when nothing of that name exists.
    DirEntry GetSideFolder();
    // Writes the text as the language's page file, in the temporary folder when the output
    // folder cannot be written; `wanted` receives the file first chosen. An empty entry when
    // nothing could be written.
    DirEntry CreateOutputFile(const SString& text, int lang, DirEntry& wanted);

    // Files the owner wrote beside the page.
    DirEntryList sideFiles{kSideFileCapacity};
    // Set by the owner: the page's files go to the temporary folder.
    bool useTempFolder = false;
    // Set by the owner: the owner's file does not name the side folder.
    bool noItemName = false;

protected:
    // The folder "Temp" in the program's NoGames folder, which holds the pages' temporary
    // folders (the system's temporary folder when the program's folders are not known).
    static DirEntry TemporaryPagesFolder();

private:
    // The folder "Temp/<serial>" in the program's NoGames folder.
    DirEntry GetTempFolder() const;
    // Sets the name to the tick count when it is empty.
    void EnsureName();
    // Replaces the file by the text; false when it cannot be written.
    static bool WritePage(const DirEntry& file, const SString& text);
    // Removes the folder when it is empty.
    static bool RemoveDirectoryA(const DirEntry& folder);

    SString name;
    int serial;
    DirEntry itemEntry;
};
