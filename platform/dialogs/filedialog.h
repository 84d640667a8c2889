#pragma once
// The platform's open and save dialog (GetOpenFileName, the class library's CFileDialog): a
// dialog of the layer with a folder tree, the list of the chosen folder's files that match the
// chosen type, a file-name field, a type list, OK and Cancel.
//
// - The record m_ofn says what it shows and receives what was chosen: the filter list (pairs
//   of zero-ended description and pattern list, "*.pgn;*.rzh", closed by an empty string), the
//   1-based filter index, the file buffer (the starting path in; the answer out) with its
//   size, the title and the flags.
// - The starting path's folder is the folder shown first (the working folder when it has
//   none); its name part fills the name field.
// - OK with a folder's name opens that folder; with a pattern ("*.txt") the list shows what
//   matches it; otherwise the path is checked by the flags and written into the file buffer.
//   With multiple selection and several files chosen in the list, the buffer receives the
//   folder, a zero byte, each name followed by a zero byte, and a second zero byte.
// - A character typed while the folder tree, the file list or a button holds the focus goes
//   into the name field, which takes the focus (its text selected, so the typed name replaces
//   a name taken from the list): what the user types is always the name. Alt with a letter
//   still works as the letter's mnemonic.
// - An answer that does not fit the buffer is refused with a message; the dialog stays open.
// - A new type in the type list calls OnTypeChange after m_ofn.nFilterIndex follows it.
#include "platform/dialogs/commondialog.h"
#include "platform/dialogs/foldertree.h"

#include <memory>
#include <string>
#include <vector>

namespace plat {

// Flags of the dialog (OPENFILENAME::Flags).
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_SHAREAWARE = 0x00004000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

// The controls of the file dialog.
constexpr int IDC_FILE_LIST = 1120;   // the folder's files (a list view)
constexpr int IDC_FILE_TREE = 1121;   // the folder tree
constexpr int IDC_FILE_FOLDER = 1091; // the shown folder's path
constexpr int IDC_FILE_TYPES = 1136;  // the type list
constexpr int IDC_FILE_NAME = 1152;   // the file-name field

// What the file dialog shows and what it answers.
struct OPENFILENAME {
    HWND hwndOwner = nullptr;
    const char* lpstrFilter = nullptr; // pairs of zero-ended texts, closed by an empty one
    char* lpstrCustomFilter = nullptr; // not used by the layer
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 1;         // 1-based; 0 counts as the first
    char* lpstrFile = nullptr;      // the starting path in, the answer out
    DWORD nMaxFile = 0;             // the bytes of lpstrFile
    char* lpstrFileTitle = nullptr; // not used by the layer
    DWORD nMaxFileTitle = 0;
    const char* lpstrInitialDir = nullptr; // the folder when lpstrFile names none
    const char* lpstrTitle = nullptr;      // the window title; null: "Open" or "Save As"
    DWORD Flags = 0;
    WORD nFileOffset = 0;              // where the name starts in the answer
    WORD nFileExtension = 0;           // where the extension starts in the answer (0: none)
    const char* lpstrDefExt = nullptr; // not used by the layer: callers add extensions
};

// One type of the filter list.
struct FileTypeFilter {
    std::string description;
    std::string patterns;
};
// The types of a filter list; an empty list for null.
std::vector<FileTypeFilter> ReadFileTypeFilters(const char* filters);
// Whether the file name matches one pattern of the list (case-insensitive; "*.*" matches
// every name).
bool FileNameMatches(const std::string& name, const std::string& patterns);

class CFileDialog : public CCommonDialog {
public:
    // An open dialog (else a save dialog) with the flags over the parent; the caller points
    // m_ofn's buffers at its own before DoModal.
    CFileDialog(BOOL openFileDialog, DWORD flags, CWnd* parent = nullptr);
    ~CFileDialog() override;

    // Runs the dialog; IDOK when a file was chosen (its path is in the file buffer), IDCANCEL
    // when cancelled, -1 when the dialog could not be made or the record has no file buffer.
    LONG_PTR DoModal() override;
    // The first path of the answer (the folder after a multiple selection).
    std::string GetPathName() const;
    // Sets the text of a control of the dialog while it runs.
    void SetControlText(int id, const std::string& text);
    // Called after the user chose another type.
    virtual void OnTypeChange() {}

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Turns a character typed outside the name field to the name field.
    BOOL PreTranslateMessage(MSG* msg) override;

    OPENFILENAME m_ofn;
    BOOL m_bOpenFileDialog;

    // The folder shown now.
    const std::string& GetFolder() const { return m_folder; }
    // The names the file list shows now.
    const std::vector<std::string>& GetListedNames() const { return m_names; }

private:
    void ShowFolder(const std::string& folder);
    void FillList();
    void TakeListSelection();
    std::vector<std::string> SelectedNames() const;
    bool Accept(const std::string& typed);
    bool Answer(const std::string& folder, const std::vector<std::string>& names);
    void Refuse(const std::string& text);

    std::string m_folder;
    std::string m_pattern; // a pattern typed into the name field; empty: the type's
    std::vector<std::string> m_names;
    std::unique_ptr<FolderTree> m_tree;
};

} // namespace plat
