#include "app/dbwindow/search/selectdatabasedialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/core/window/dialoghost.h"
#include "app/db/database/database.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/db/manager/keyfiles.h"
#include "app/db/search/keykindname.h"

#include <array>

namespace {

// The key kinds the key dialog knows, in the order of its filters, with the third letter of
// their extension.
struct KeyKindLetter {
    std::uint64_t kind;
    char letter;
};
constexpr std::array<KeyKindLetter, 5> kKeyKinds{{
    {0x4, 'o'},
    {0x200000, 'n'},
    {0x400000, '1'},
    {0x800000, '2'},
    {0x1000000, '3'},
}};

// The folder's text followed by a separator unless it is empty or ends in one.
SString FolderPrefix(const SString& folder) {
    SString text = folder;
    if (text.Len() != 0 && text[text.Len() - 1] != '/' && text[text.Len() - 1] != '\\')
        text += "/";
    return text;
}

// Shows the database dialog for the choice of the database layers: the modes are the dialog's
// flags, a native database to open is chosen with the native kind's filter, and a new file
// comes back as typed with the extension of its kind, for its maker to make that kind.
bool ShowDatabaseFileChoice(int mode, int kind, const DirEntry& start, DirEntry& chosen) {
    const bool native = mode == DatabaseFileChoice::kOpenNative;
    const int flags = native ? DatabaseFileChoice::kOpenAny : mode;
    SelectDatabaseDialog dialog(GetDialogHost().ActiveFrame(), flags, start,
                                native && kind == DatabaseFileChoice::kAnyDatabase ? 1 : kind);
    const bool newFile = mode == DatabaseFileChoice::kNewFile;
    if (newFile && DatabaseKindExtension(kind).Len() != 0)
        dialog.SetDefaultExtension(DatabaseKindExtension(kind));
    if (!dialog.DoModal())
        return false;
    chosen = newFile ? DirEntry(dialog.GetFileName()) : dialog.Run();
    return true;
}

bool ShowKeyFileChoice(std::uint64_t keyKind, const SString& folder, SString& chosen) {
    SelectKeyFileDialog dialog(GetDialogHost().ActiveFrame(), keyKind, folder);
    if (!dialog.DoModal())
        return false;
    chosen = dialog.Run().GetFull();
    return true;
}

} // namespace

SelectDatabaseDialog::SelectDatabaseDialog(plat::HWND parent, int flags, const DirEntry& start,
                                           int kind)
    : FileDialog(parent, flags) {
    SetTitle(GetPlainMessageText(kTitleMessage));
    const bool open = (flags & 1) != 0;
    for (const DatabaseFileChoice::Filter& filter : DatabaseFileChoice::DatabaseFilters(open, kind))
        AddFilter(SString(filter.description.c_str()), SString(filter.patterns.c_str()));
    if (!open) {
        SetDefaultExtension(SString("rzh"));
        SetFileName(start.GetFull());
        return;
    }
    SString extension;
    SetFileName(DatabaseFileChoice::OpeningPreset(start, extension, kind));
    SetDefaultExtension(extension);
}

DirEntry SelectDatabaseDialog::Run() {
    return DatabaseFileChoice::RepairedPath(FileDialog::Run(), WasFilterTypeChanged(),
                                            GetSelectedFilterPattern());
}

bool SelectDatabaseDialog::IsDatabaseExtension(const SString& extension) {
    return DatabaseFileChoice::IsDatabaseExtension(extension);
}

SelectKeyFileDialog::SelectKeyFileDialog(plat::HWND parent, std::uint64_t keyKind,
                                         const SString& folder)
    : FileDialog(parent, OpenFile) {
    for (const KeyKindLetter& entry : kKeyKinds)
        if (entry.kind == keyKind)
            kindLetter = entry.letter;
    SString extension("ck");
    extension += kindLetter;
    SetDefaultExtension(extension);
    SetFileName(FolderPrefix(folder) + "*." + extension);
    for (const KeyKindLetter& entry : kKeyKinds) {
        SString pattern("*.ck");
        pattern += entry.letter;
        AddFilter(GetKeyKindName(entry.kind, true) + " (" + pattern + ")", pattern);
    }
}

void InstallFileSelectionDialogs() {
    DatabaseFileChoice::BindDialog(&ShowDatabaseFileChoice);
    BindKeyFileDialog(&ShowKeyFileChoice);
}
