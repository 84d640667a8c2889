#pragma once
// The program's dialogs for choosing a database file and a key file: file dialogs with the
// database filters in their fixed order, the starting name built from the start folder or file,
// and a database answer repaired to a database extension. Bound at start as the dialogs the
// layers without windows ask through.
#include "app/dialogs/filedialog.h"

#include <cstdint>

class SelectDatabaseDialog : public FileDialog {
public:
    // The catalog text of the title.
    static constexpr std::int32_t kTitleMessage = 50640;

    // The dialog over the parent (may be null). flags are the file dialog's (bit 0 set: open;
    // clear: the save rules, exactly 2 a save dialog); start is a folder or a file; kind 0 any
    // database, 11 the database a game is saved into, else a database kind code.
    SelectDatabaseDialog(plat::HWND parent, int flags, const DirEntry& start, int kind);
    // The chosen path with a database extension: an extension of no database becomes rzh,
    // after a change of the file type one the type offers, one shorter than 3 characters rzh.
    // Only after DoModal answered true.
    DirEntry Run() override;
    // Whether the extension (any case) is one of a database the program reads.
    static bool IsDatabaseExtension(const SString& extension);
};

class SelectKeyFileDialog : public FileDialog {
public:
    // An open dialog over the parent (may be null) for key files of the key kind (4, 0x200000,
    // 0x400000, 0x800000 or 0x1000000; another kind starts on "*.ck"), starting in the folder.
    // The five key kinds' filters are offered in their fixed order.
    SelectKeyFileDialog(plat::HWND parent, std::uint64_t keyKind, const SString& folder);
    // The third letter of the default extension ('o' for cko); 0 for an unknown kind.
    char GetKindLetter() const { return kindLetter; }

private:
    char kindLetter = 0;
};

// Binds the two dialogs as the database layers' choices of a database file and a key file.
void InstallFileSelectionDialogs();
