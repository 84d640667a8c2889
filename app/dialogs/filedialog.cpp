/*
 * Wraps the platform's file dialog around buffers that FileDialogData owns. The setters fill these
 * buffers, DoModal points the dialog's record at them, and after the run the getters take the
 * answer from the same file buffer and filter index. A change of file type during the run comes
 * back through RZFileDialog::OnTypeChange. The host is told of the dialog from construction to
 * destruction, not just while it is on the screen.
 */
#include "app/dialogs/filedialog.h"

#include "app/core/window/dialoghost.h"
#include "app/dialogs/rzdialog.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Tells the frame-window manager that a dialog opens or closes over the window.
void TrackFileDialog(plat::HWND parent, bool open) {
    GetDialogHost().DialogOpened(parent, open);
}

// The overwrite prompt is set for both kinds, though the platform acts on it only when saving. The
// path must exist only when opening.
plat::DWORD PlatformFlags(bool save, bool multiple, bool shareAware) {
    plat::DWORD flags = plat::OFN_OVERWRITEPROMPT | plat::OFN_HIDEREADONLY | plat::OFN_ENABLESIZING;
    if (!save)
        flags |= plat::OFN_PATHMUSTEXIST;
    if (multiple)
        flags |= plat::OFN_ALLOWMULTISELECT;
    if (shareAware)
        flags |= plat::OFN_SHAREAWARE;
    return flags;
}

// The pieces of a pattern list: each pattern but "*.*" reduced to what follows its last dot.
std::vector<std::string> PatternExtensions(const std::string& patterns) {
    // "*.pgn;*.rzh" gives "pgn" and "rzh". A pattern without a dot is kept whole, because rfind's
    // npos plus 1 wraps to 0.
    std::vector<std::string> extensions;
    std::size_t start = 0;
    while (start <= patterns.size()) {
        const std::size_t end = std::min(patterns.find(';', start), patterns.size());
        const std::string pattern = patterns.substr(start, end - start);
        if (pattern != "*.*")
            extensions.push_back(pattern.substr(pattern.rfind('.') + 1));
        start = end + 1;
    }
    return extensions;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first so that std::equal cannot run past the end of b. The casts keep
    // chars above 127 from reaching tolower as negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

// Only the reference is stored here, since the FileDialogData is still being constructed when it
// passes itself in.
RZFileDialog::RZFileDialog(FileDialogData& data, bool open, plat::DWORD flags, plat::CWnd* parent)
    : plat::CFileDialog(open ? 1 : 0, flags, parent), data(data) {}

void RZFileDialog::OnTypeChange() {
    // Set before the early return, so a type without a usable extension still counts as a change.
    data.typeChanged = true;
    const std::string patterns = data.FilterPatterns(m_ofn.nFilterIndex).GetStr();
    // Only the first pattern of the type counts: with "*.PGN;*.rzh" chosen, the starting name
    // "game.rzh" becomes "game.pgn".
    const std::string first = patterns.substr(0, patterns.find(';'));
    SString extension(first.substr(first.rfind('.') + 1).c_str());
    if (extension.Len() == 0 || first.find('.') == std::string::npos)
        return;
    extension.ToLower();
    // The name the dialog opened with, not what the user typed since, gets the extension.
    DirEntry path(data.FileText());
    path.ChangeExtension(extension);
    SString name = path.GetName();
    // A starting name that is itself a pattern is rebuilt whole, so "*.rzh" becomes "*.pgn".
    if (name.Len() != 0 && name[0u] == '*')
        name = SString("*.") + extension;
    SetControlText(plat::IDC_FILE_NAME, name.GetStr());
}

// The extra byte in the file buffer leaves room for a closing zero after a text of full length.
// Two zero bytes are an empty filter list. The dialog is the last member, so the buffers exist
// before it is built.
FileDialogData::FileDialogData(bool save, bool multiple, bool shareAware, plat::CWnd* parent)
    : file(FileChars + 1, '\0'), filter(2, '\0'), save(save), multiple(multiple),
      dialog(*this, !save, PlatformFlags(save, multiple, shareAware), parent) {}

SString FileDialogData::FilterPatterns(std::uint32_t index) const {
    const std::vector<plat::FileTypeFilter> types = plat::ReadFileTypeFilters(filter.data());
    // Index 0 has to be caught before the subtraction below, where it would wrap around.
    if (index == 0 || index > types.size())
        return SString();
    return SString(types[index - 1].patterns.c_str());
}

FileDialog::FileDialog(plat::HWND owner, int options) {
    parent.m_hWnd = owner;
    TrackFileDialog(owner, true);
    // An exact comparison, not a bit test: SaveFile combined with MultipleSelection, 0x102, gives
    // an open dialog with multiple selection.
    const bool save = options == SaveFile;
    data = std::make_unique<FileDialogData>(save, !save && (options & MultipleSelection),
                                            !save && (options & ShareAware),
                                            owner ? &parent : nullptr);
}

FileDialog::~FileDialog() {
    // The platform dialog goes first, while the parent object it was given still exists, and then
    // the host hears of the close.
    data.reset();
    TrackFileDialog(parent.m_hWnd, false);
}

void FileDialog::SetFileName(const SString& name) {
    const std::string text = name.GetStr();
    if (text.find(".*.") != std::string::npos)
        return;
    const std::size_t n = std::min(text.size(), FileDialogData::FileChars);
    // Zeroing everything removes the rest of a longer earlier name and leaves the copied text
    // terminated, as at most 2000 of the 2001 bytes are written.
    std::fill(data->file.begin(), data->file.end(), '\0');
    std::memcpy(data->file.data(), text.data(), n);
}

void FileDialog::AddFilter(const SString& description, const SString& patterns) {
    // Drop the closing empty text, append the pair, close the list again.
    std::string& list = data->filter;
    while (!list.empty() && list.back() == '\0')
        list.pop_back();
    // The separator is needed only after an earlier pair. On an empty list it would put a zero
    // byte at the front, which reads as the end of the list.
    if (!list.empty())
        list += '\0';
    list += description.GetStr();
    list += '\0';
    list += patterns.GetStr();
    list += '\0';
    list += '\0';
}

void FileDialog::AddFilterForExtension(const SString& description, const SString& extension) {
    const SString label =
        description.Len() != 0 ? description + " (*." + extension + ")" : extension + "-Format";
    AddFilter(label, SString("*.") + extension);
}

void FileDialog::SetTitle(const SString& text) {
    data->title = std::string(text.GetStr()).substr(0, FileDialogData::TitleChars);
}

void FileDialog::SetAskToReplace(bool ask) {
    // Changes the record's flags directly, so it has to be called before DoModal to affect that
    // run.
    plat::DWORD& flags = data->dialog.m_ofn.Flags;
    flags = ask ? (flags | plat::OFN_OVERWRITEPROMPT) : (flags & ~plat::OFN_OVERWRITEPROMPT);
}

bool FileDialog::DoModal() {
    if (!DialogsAllowed())
        return false;
    plat::OPENFILENAME& record = data->dialog.m_ofn;
    // The pointers are taken anew for each run because adding a filter or setting a title may move
    // the strings' storage. No filter may be added while the dialog is open.
    record.lpstrFilter = data->filter.data();
    // Each run starts on the first filter; the platform writes the user's choice back here for
    // FilterPatterns to look up.
    record.nFilterIndex = 1;
    record.lpstrFile = data->file.data();
    record.nMaxFile = FileDialogData::FileChars;
    // With a null title the platform shows its own standard one.
    record.lpstrTitle = data->title.empty() ? nullptr : data->title.c_str();
    record.nFileOffset = 0;
    record.nFileExtension = 0;
    return data->dialog.DoModal() == plat::IDOK;
}

// With the default "pgn" and a filter "*.rzh", "game" becomes "game.pgn", "game.RZH" is kept, and
// "game.v2" becomes "game.v2.pgn", since an extension that is not offered is treated as part of
// the name.
SString FileDialog::GetFileName() const {
    const DirEntry path(data->FileText());
    if (defaultExtension.Len() == 0)
        return path.GetFull();
    const std::string extension = path.GetExtension().GetStr();
    if (extension.empty() || extension.find('*') != std::string::npos) {
        DirEntry completed = path;
        completed.ChangeExtension(defaultExtension);
        return completed.GetFull();
    }
    for (const auto& [description, patterns] : GetFilters())
        for (const std::string& piece : PatternExtensions(patterns.GetStr()))
            if (piece.find('*') == std::string::npos && SameIgnoringCase(piece, extension))
                return path.GetFull();
    std::string text = data->FileText().GetStr();
    // Closing dots are removed so that only one dot stands before the appended extension.
    while (!text.empty() && text.back() == '.')
        text.pop_back();
    return SString(text.c_str()) + "." + defaultExtension;
}

// A multiple selection arrives as the folder, then each name, all zero-terminated, with an empty
// text at the end: "games", "a.pgn", "b.pgn" gives "games/a.pgn" and "games/b.pgn". A single file
// arrives as one full path with nothing after it.
void FileDialog::GetSelectedFiles(DirEntryList& list) const {
    const char* at = data->file.data();
    const char* end = at + data->file.size();
    const std::string first(at);
    at += first.size() + 1;
    bool added = false;
    while (at < end && *at) {
        const std::string name(at);
        list.Add(DirEntry(SString((first + "/" + name).c_str())), 0);
        added = true;
        at += name.size() + 1;
    }
    if (!added)
        list.Add(DirEntry(SString(first.c_str())), 0);
}

SString FileDialog::GetSelectedFilterPattern() const {
    return data->FilterPatterns(data->dialog.m_ofn.nFilterIndex);
}

std::vector<std::pair<SString, SString>> FileDialog::GetFilters() const {
    std::vector<std::pair<SString, SString>> filters;
    for (const plat::FileTypeFilter& type : plat::ReadFileTypeFilters(data->filter.data()))
        filters.emplace_back(SString(type.description.c_str()), SString(type.patterns.c_str()));
    return filters;
}

SelectFileDialog::SelectFileDialog(plat::HWND parent, int options, const DirEntry& path)
    : FileDialog(parent, options) {
    // The folder is made before the dialog runs so that there is a place to open in. The result of
    // MakeDir is not checked.
    const DirEntry folder = path.GetPath();
    if (!folder.Exists())
        folder.MakeDir(false);
    SetFileName(path.GetFull());
}
