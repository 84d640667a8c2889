/*
 * Runs a file dialog for opening or saving, built from a folder tree, a file list, a name field
 * and a list of file types. A folder picked in the tree becomes m_folder, and FillList then
 * gathers the matching names into m_names, from which the list draws its rows. Selecting rows
 * writes their names into the name field, and that field is what OnOK reads, whether it was typed
 * or filled. Accept decides if the text opens a folder, changes the pattern, is refused or is a
 * choice; Answer writes a choice into the caller's buffer and ends the exchange.
 */
#include "platform/dialogs/filedialog.h"

#include "platform/controls/buttoncontrol.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/listviewcontrol.h"
#include "platform/controls/staticcontrol.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fnmatch.h>
#include <system_error>

namespace plat {
namespace {

namespace fs = std::filesystem;

// The labels of the name field and the type list.
constexpr int IDC_FILE_NAME_LABEL = 1090;
constexpr int IDC_FILE_TYPES_LABEL = 1089;

// The dialog's layout in dialog units: the folder line, the tree beside the file list, the
// name field and the type list with OK and Cancel at their right. The tree is wide enough for
// the name of a folder seven levels below the root (a games folder in a home below /tmp).
DialogTemplate FileDialogTemplate(bool open, bool multiple) {
    DialogTemplate description;
    description.cx = 410;
    description.cy = 214;
    // With LVS_OWNERDATA the list stores no texts: it knows a row count and asks for each text
    // through OnNotify, so m_names must match what is shown.
    const DWORD listStyle = LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS | LVS_OWNERDATA |
                            (multiple ? 0 : LVS_SINGLESEL) | WS_BORDER | WS_TABSTOP;
    description.items = {
        {WC_STATIC, IDC_FILE_FOLDER, "", 7, 6, 396, 10, SS_LEFT},
        {WC_TREEVIEW, IDC_FILE_TREE, "", 7, 19, 190, 148,
         TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_TABSTOP |
             WS_BORDER},
        {WC_LISTVIEW, IDC_FILE_LIST, "", 201, 19, 202, 148, listStyle},
        {WC_STATIC, IDC_FILE_NAME_LABEL, "File &name:", 7, 175, 52, 10, SS_LEFT},
        {WC_EDIT, IDC_FILE_NAME, "", 62, 173, 284, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
        {WC_STATIC, IDC_FILE_TYPES_LABEL, "Files of &type:", 7, 193, 52, 10, SS_LEFT},
        {WC_COMBOBOX, IDC_FILE_TYPES, "", 62, 191, 284, 12, CBS_DROPDOWNLIST | WS_TABSTOP},
        {"Button", IDOK, open ? "&Open" : "&Save", 353, 172, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
        {"Button", IDCANCEL, "Cancel", 353, 190, 50, 14, WS_TABSTOP},
    };
    return description;
}

// The names of the folder's files (links to files included) that match the patterns, hidden
// files left out, sorted by name.
std::vector<std::string> MatchingFileNames(const std::string& folder, const std::string& patterns) {
    std::vector<std::string> names;
    std::error_code error;
    // The error codes take the place of exceptions: a folder that cannot be read gives an empty
    // list, and an error on the way ends it with the names found so far.
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        std::error_code kindError;
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || !it->is_regular_file(kindError))
            continue;
        if (FileNameMatches(name, patterns))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The names of a multiple choice typed as "a.pgn" "b.pgn"; empty when the text has no quotes.
std::vector<std::string> QuotedNames(const std::string& text) {
    // In "a.pgn" "b.pgn" the quotes of the first name stand at 0 and 6, which gives the five
    // characters from 1; the search goes on at 7. An empty pair adds nothing, and a quote that is
    // never closed ends the search.
    std::vector<std::string> names;
    std::size_t at = text.find('"');
    while (at != std::string::npos) {
        const std::size_t close = text.find('"', at + 1);
        if (close == std::string::npos)
            break;
        if (close > at + 1)
            names.push_back(text.substr(at + 1, close - at - 1));
        at = text.find('"', close + 1);
    }
    return names;
}

bool HasWildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// The folder as an absolute path without a closing separator ("/" stays).
std::string AbsoluteFolder(const fs::path& folder) {
    // "/tmp/a/../b/" is normalized to "/tmp/b/", which has no file name, and its parent is
    // "/tmp/b". The root also has no file name, hence the separate test.
    fs::path path = fs::absolute(folder).lexically_normal();
    if (!path.has_filename() && path != path.root_path())
        path = path.parent_path();
    return path.string();
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

} // namespace

// The filters are pairs of zero-ended texts, closed by one more zero. "Games\0*.pgn\0\0" gives the
// description "Games", then the pattern "*.pgn", and the next byte read is the closing zero.
std::vector<FileTypeFilter> ReadFileTypeFilters(const char* filters) {
    std::vector<FileTypeFilter> types;
    if (!filters)
        return types;
    while (*filters) {
        FileTypeFilter type;
        type.description = filters;
        filters += type.description.size() + 1;
        type.patterns = filters;
        filters += type.patterns.size() + 1;
        types.push_back(std::move(type));
        // An empty pattern means that the closing zero was already used up as the pattern's end,
        // so going on would read beyond the list.
        if (types.back().patterns.empty())
            break;
    }
    return types;
}

bool FileNameMatches(const std::string& name, const std::string& patterns) {
    std::size_t start = 0;
    // For "*.txt; *.pgn" the first round takes "*.txt" and the second " *.pgn", whose blank is
    // trimmed. The last pattern has no semicolon, so its end is the size, and the next start lies
    // past it and ends the loop.
    while (start <= patterns.size()) {
        const std::size_t end = std::min(patterns.find(';', start), patterns.size());
        std::string pattern = Trimmed(patterns.substr(start, end - start));
        // To fnmatch "*.*" would demand a dot, but in file dialogs it stands for all files,
        // including names such as "README".
        if (pattern == "*.*")
            pattern = "*";
        if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

CFileDialog::CFileDialog(BOOL openFileDialog, DWORD flags, CWnd* parent)
    : CCommonDialog(parent), m_bOpenFileDialog(openFileDialog) {
    m_ofn.Flags = flags;
    m_ofn.hwndOwner = parent ? parent->m_hWnd : nullptr;
}

CFileDialog::~CFileDialog() = default;

LONG_PTR CFileDialog::DoModal() {
    // An answer always ends with two zero bytes, so a smaller buffer could hold none.
    if (!m_ofn.lpstrFile || m_ofn.nMaxFile < 2)
        return -1;
    RegisterDialogClass();
    DialogTemplate description =
        FileDialogTemplate(m_bOpenFileDialog != 0, (m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0);
    // The caller's title wins when it is neither null nor empty.
    description.caption = m_ofn.lpstrTitle && *m_ofn.lpstrTitle ? m_ofn.lpstrTitle
                          : m_bOpenFileDialog                   ? "Open"
                                                                : "Save As";
    SetTemplate(description);
    return CDialog::DoModal();
}

BOOL CFileDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    const HWND list = GetDlgItem(IDC_FILE_LIST);
    RECT client{};
    GetClientRect(list, &client);
    LVCOLUMN column;
    column.mask = LVCF_WIDTH;
    column.cx = client.right - client.left;
    SendMessage(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));

    const HWND types = GetDlgItem(IDC_FILE_TYPES);
    const std::vector<FileTypeFilter> filters = ReadFileTypeFilters(m_ofn.lpstrFilter);
    for (const FileTypeFilter& type : filters)
        SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type.description.c_str()));
    if (!filters.empty()) {
        // The filter index counts from 1, the combo box from 0. With three types, 0 becomes 1 and
        // selects row 0, while 5 becomes 3 and selects row 2.
        const DWORD index = std::clamp<DWORD>(m_ofn.nFilterIndex, 1, filters.size());
        SendMessage(types, CB_SETCURSEL, index - 1, 0);
    }

    // The starting path: a folder, or a file whose folder is shown and whose name is proposed.
    const fs::path start(m_ofn.lpstrFile);
    fs::path folder;
    std::string name;
    if (!start.empty() && IsFolder(start)) {
        folder = start;
    } else if (!start.empty()) {
        folder = start.parent_path();
        name = start.filename().string();
    }
    // This covers an empty starting path, a bare file name and a folder that does not exist. A
    // proposed name is kept even when its folder is replaced.
    if (folder.empty() || !IsFolder(folder))
        folder = m_ofn.lpstrInitialDir && IsFolder(m_ofn.lpstrInitialDir)
                     ? fs::path(m_ofn.lpstrInitialDir)
                     : fs::current_path();
    SetDlgItemText(IDC_FILE_NAME, name);

    m_tree = std::make_unique<FolderTree>(GetDlgItem(IDC_FILE_TREE));
    m_tree->Fill();
    const std::string absolute = AbsoluteFolder(folder);
    // Selecting a folder in the tree can come back through OnNotify and show it. When the tree
    // cannot select it, or m_folder still differs afterwards, the folder is shown directly.
    if (!m_tree->SelectPath(absolute) || m_folder != absolute)
        ShowFolder(absolute);
    GotoDlgCtrl(GetDlgItem(IDC_FILE_NAME));
    // Zero tells the dialog that the focus was already set, here to the name field.
    return 0;
}

void CFileDialog::SetControlText(int id, const std::string& text) {
    if (m_hWnd)
        SetDlgItemText(id, text);
}

// The copy stops at the first zero byte, so after a choice of several files this is the folder
// alone.
std::string CFileDialog::GetPathName() const {
    return m_ofn.lpstrFile ? std::string(m_ofn.lpstrFile) : std::string();
}

void CFileDialog::ShowFolder(const std::string& folder) {
    // The folder is stored first because FillList reads its files from m_folder.
    m_folder = folder;
    SetDlgItemText(IDC_FILE_FOLDER, folder);
    FillList();
}

void CFileDialog::FillList() {
    // A pattern typed into the name field goes before the chosen file type. With neither, all
    // files are listed.
    std::string patterns = m_pattern;
    if (patterns.empty()) {
        const std::vector<FileTypeFilter> filters = ReadFileTypeFilters(m_ofn.lpstrFilter);
        const auto chosen = SendMessage(GetDlgItem(IDC_FILE_TYPES), CB_GETCURSEL, 0, 0);
        patterns = chosen >= 0 && static_cast<std::size_t>(chosen) < filters.size()
                       ? filters[static_cast<std::size_t>(chosen)].patterns
                       : std::string("*");
    }
    m_names = MatchingFileNames(m_folder, patterns);
    const HWND list = GetDlgItem(IDC_FILE_LIST);
    LVITEM none;
    // Row -1 addresses all rows. The old selection is dropped because its row numbers would now
    // mean other files.
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    SendMessage(list, LVM_SETITEMCOUNT, m_names.size(), 0);
    InvalidateRect(list, nullptr, 1);
}

std::vector<std::string> CFileDialog::SelectedNames() const {
    std::vector<std::string> names;
    const HWND list = GetDlgItem(IDC_FILE_LIST);
    // The search looks after the given row, so it starts at -1 to include row 0. The bound keeps a
    // row that the list still reports from reaching past m_names.
    for (auto row = SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
         row >= 0 && static_cast<std::size_t>(row) < m_names.size();
         row = SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))
        names.push_back(m_names[static_cast<std::size_t>(row)]);
    return names;
}

// The chosen files go into the name field: one name as it is, several in quotes.
void CFileDialog::TakeListSelection() {
    const std::vector<std::string> names = SelectedNames();
    // An empty selection leaves the name field alone, so clearing the list does not wipe a typed
    // name.
    if (names.empty())
        return;
    if (names.size() == 1) {
        SetDlgItemText(IDC_FILE_NAME, names[0]);
        return;
    }
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "\"" : " \"") + name + "\"";
    SetDlgItemText(IDC_FILE_NAME, text);
}

BOOL CFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The low word of wParam is the control, the next 16 bits its notification code.
    if ((wParam & 0xFFFF) != IDC_FILE_TYPES || ((wParam >> 16) & 0xFFFF) != CBN_SELCHANGE)
        return CCommonDialog::OnCommand(wParam, lParam);
    const auto chosen = SendMessage(GetDlgItem(IDC_FILE_TYPES), CB_GETCURSEL, 0, 0);
    m_ofn.nFilterIndex = chosen >= 0 ? static_cast<DWORD>(chosen) + 1 : 0;
    // A typed pattern would otherwise still win in FillList and the new type would have no effect.
    // OnTypeChange comes last, when the index and the list are already up to date.
    m_pattern.clear();
    FillList();
    OnTypeChange();
    return 1;
}

BOOL CFileDialog::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The tree object is made late in OnInitDialog, so notifications may arrive while it is still
    // null.
    if (m_tree && header->hwndFrom == m_tree->GetWindow()) {
        const auto* change = reinterpret_cast<const NMTREEVIEW*>(lParam);
        if (m_tree->OnExpanding(*change)) {
            *result = 0;
            return 1;
        }
        if (header->code == TVN_SELCHANGEDA && change->itemNew.hItem)
            ShowFolder(m_tree->PathOf(change->itemNew.hItem));
        return 0;
    }
    if (header->hwndFrom != GetDlgItem(IDC_FILE_LIST))
        return 0;
    if (header->code == LVN_GETDISPINFOA) {
        auto* cell = reinterpret_cast<NMLVDISPINFO*>(lParam);
        // A negative row turns into a huge number here and fails the bound check below.
        const auto row = static_cast<std::size_t>(cell->item.iItem);
        if ((cell->item.mask & LVIF_TEXT) && cell->item.pszText && cell->item.cchTextMax > 0 &&
            row < m_names.size()) {
            // One byte is kept for the ending zero: a 15-character name in a buffer of 10 is cut
            // to 9.
            const std::size_t n =
                std::min(m_names[row].size(), static_cast<std::size_t>(cell->item.cchTextMax - 1));
            std::memcpy(cell->item.pszText, m_names[row].data(), n);
            cell->item.pszText[n] = 0;
        }
        return 1;
    }
    if (header->code == LVN_ITEMCHANGED) {
        TakeListSelection();
        return 0;
    }
    // A double click counts only with a file selected. The name field is filled before OnOK, which
    // takes its text from there.
    if (header->code == NM_DBLCLK && !SelectedNames().empty()) {
        TakeListSelection();
        OnOK();
        return 1;
    }
    return 0;
}

BOOL CFileDialog::PreTranslateMessage(MSG* msg) {
    // Control characters such as Enter, Tab and Escape, and the delete character, stay with the
    // control that has the focus.
    if (msg->message != WM_CHAR || msg->wParam < 0x20 || msg->wParam == 0x7F)
        return 0;
    const HWND name = GetDlgItem(IDC_FILE_NAME);
    for (const int id : {IDC_FILE_TREE, IDC_FILE_LIST, IDOK, IDCANCEL})
        if (name && msg->hwnd == GetDlgItem(id)) {
            GotoDlgCtrl(name);
            // The message itself is sent on to the name field and 0 lets it be handled as usual,
            // so the first typed character is not lost.
            msg->hwnd = name;
            break;
        }
    return 0;
}

void CFileDialog::OnOK() {
    if (Accept(Trimmed(GetDlgItemText(IDC_FILE_NAME))))
        EndDialog(IDOK);
}

// Checks what the name field holds; true when the answer is written and the dialog may end.
bool CFileDialog::Accept(const std::string& typed) {
    if (typed.empty())
        return false;
    if (m_ofn.Flags & OFN_ALLOWMULTISELECT) {
        const std::vector<std::string> names = QuotedNames(typed);
        if (!names.empty()) {
            // All names are checked before anything is written, so one missing file leaves the
            // caller's buffer as it was.
            for (const std::string& name : names)
                if ((m_ofn.Flags & OFN_FILEMUSTEXIST) && !Exists(fs::path(m_folder) / name)) {
                    Refuse(name + "\nThe file does not exist.");
                    return false;
                }
            return Answer(m_folder, names);
        }
    }
    // A relative text counts from the shown folder: with "/home/games" shown, "../a.pgn" becomes
    // "/home/a.pgn".
    const fs::path typedPath(typed);
    const fs::path path =
        (typedPath.is_absolute() ? typedPath : fs::path(m_folder) / typedPath).lexically_normal();
    const fs::path folder = path.parent_path();
    if (HasWildcard(path.filename().string())) {
        // The pattern is set before the folder changes, so the fill that the change causes already
        // uses it. The fill after that is needed when the folder stays the same. The dialog
        // remains open, as a pattern is no choice.
        m_pattern = path.filename().string();
        if (IsFolder(folder) && folder.string() != m_folder && !m_tree->SelectPath(folder.string()))
            ShowFolder(folder.string());
        FillList();
        SetDlgItemText(IDC_FILE_NAME, m_pattern);
        return false;
    }
    if (IsFolder(path)) {
        const std::string opened = AbsoluteFolder(path);
        if (!m_tree->SelectPath(opened) || m_folder != opened)
            ShowFolder(opened);
        SetDlgItemText(IDC_FILE_NAME, "");
        return false;
    }
    // The folder is tested before the file, so that the message names the part that is missing.
    if ((m_ofn.Flags & OFN_PATHMUSTEXIST) && !IsFolder(folder)) {
        Refuse(path.string() + "\nThe folder does not exist.");
        return false;
    }
    if ((m_ofn.Flags & OFN_FILEMUSTEXIST) && !Exists(path)) {
        Refuse(path.string() + "\nThe file does not exist.");
        return false;
    }
    // Any answer but Yes returns to the dialog with the name still in the field.
    if (!m_bOpenFileDialog && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && Exists(path) &&
        GetUiService().MessageBox(m_hWnd, path.string() + " already exists.\nReplace it?",
                                  GetWindowText(m_hWnd), MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;
    return Answer(folder.string(), {path.filename().string()});
}

// Writes the answer into the file buffer: one path, or the folder and the names, each ended
// by a zero byte and the whole by a second one. False when it does not fit.
bool CFileDialog::Answer(const std::string& folder, const std::vector<std::string>& names) {
    // Needs at least one name. For "/g" and "a.pgn" the path has 8 characters, the name starts at
    // 8 - 5 = 3, and with its two zero bytes the answer takes 10.
    std::string answer;
    WORD nameOffset = 0;
    if (names.size() == 1) {
        const std::string path = (fs::path(folder) / names[0]).string();
        answer = path + '\0';
        nameOffset =
            static_cast<WORD>(std::min<std::size_t>(path.size() - names[0].size(), 0xFFFF));
    } else {
        answer = folder + '\0';
        for (const std::string& name : names)
            answer += name + '\0';
        // With several names the first one follows the folder's zero byte: after "/g" it starts at
        // 3.
        nameOffset = static_cast<WORD>(std::min<std::size_t>(folder.size() + 1, 0xFFFF));
    }
    answer += '\0';
    // The size includes the ending zeros, and the test comes before the copy, so a refused answer
    // changes nothing in the buffer.
    if (answer.size() > m_ofn.nMaxFile) {
        Refuse("The chosen file names are too long.");
        return false;
    }
    std::memcpy(m_ofn.lpstrFile, answer.data(), answer.size());
    m_ofn.nFileOffset = nameOffset;
    // The extension is that of the first name. In "/g/a.pgn" the dot is at 1 within the name, so
    // the offset is 3 + 1 + 1 = 5, the 'p'; without a dot it is 0.
    const std::size_t dot = names[0].rfind('.');
    m_ofn.nFileExtension =
        dot == std::string::npos
            ? 0
            : static_cast<WORD>(std::min<std::size_t>(nameOffset + dot + 1, 0xFFFF));
    const auto chosen = SendMessage(GetDlgItem(IDC_FILE_TYPES), CB_GETCURSEL, 0, 0);
    // The chosen type goes back counted from 1, and 0 says that none was selected.
    m_ofn.nFilterIndex = chosen >= 0 ? static_cast<DWORD>(chosen) + 1 : 0;
    return true;
}

void CFileDialog::Refuse(const std::string& text) {
    GetUiService().MessageBox(m_hWnd, text, GetWindowText(m_hWnd), MB_OK | MB_ICONWARNING);
}

} // namespace plat
