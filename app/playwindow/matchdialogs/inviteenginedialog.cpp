/*
 * Lets the user pick one installed engine and its settings in a modal dialog, working on a private
 * copy of the caller's record. OnInitDialog fills the list box and the controls, the book buttons
 * change the copy at once, and OnOK moves the remaining controls into members before the window
 * ends. RunInviteEngineDialog then has ApplyToSpec merge copy, members and chosen engine into the
 * caller's record, which a cancelled dialog never reaches. The list box position doubles as the
 * index into the engine list, so both must hold the same engines in the same order.
 */
#include "app/playwindow/matchdialogs/inviteenginedialog.h"

#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/panes/bookdialogs/choosebookfile.h"
#include "app/panes/enginedialogs/bookoptionsdialog.h"
#include "app/panes/enginedialogs/installedenginefolders.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/controls/spincontrol.h"
#include "platform/window/window.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The caption, the labels and the book text of an engine without book.
constexpr const char* kInviteCaption = "Invite Engine";
constexpr const char* kInviteNoBook = "no book";
constexpr const char* kHashLabelText = "Hash size (MB)";
constexpr const char* kEloLabelText = "Elo:";
// The highest Elo the edit takes.
constexpr int kMaxElo = 9999;

// The physical memory in KB.
std::uint64_t PhysicalMemoryKB() {
    // sysconf answers -1 for a value it can't give; the result is then 0, which HashLimitMB turns
    // into a limit of 1 MB.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / 1024;
}

bool IsLeftOut(const std::vector<SString>* leftOut, const SString& name) {
    return leftOut != nullptr &&
           std::find(leftOut->begin(), leftOut->end(), name) != leftOut->end();
}

// Empty or non-numeric text gives 0, and reading stops at the first character that is no digit:
// "128 MB" gives 128.
int EditNumber(const std::string& text) {
    return std::atoi(text.c_str());
}

} // namespace

// The left-out names are kept as a pointer, not copied, so the caller's vector must outlive the
// dialog.
CInviteEngineDialog::CInviteEngineDialog(plat::CWnd* parent,
                                         const ChessEngine64::EngineSpec& engineSpec,
                                         const std::vector<SString>* leftOut, int variant,
                                         bool showElo, bool lowerHashLimit)
    : RZDialog(379, parent), working(engineSpec), leftOut(leftOut), variant(variant),
      showElo(showElo), lowerHashLimit(lowerHashLimit) {
    // The window handle is read when the chooser runs, because no window exists yet during
    // construction.
    chooseBook = [this](SString& path, int bookVariant) {
        SString folder;
        return ChooseBookFile(m_hWnd, path, folder, bookVariant, false);
    };
    editBookOptions = EditBookOptions;
}

// Fractions are cut at each step: 16777216 KB gives 13107 MB, and 10485 MB with the lower limit.
// The result stays within 1 to 32767, so the spin range is valid even when the memory is unknown.
int CInviteEngineDialog::HashLimitMB(std::uint64_t memoryKB, bool lowerHashLimit) {
    auto limit = static_cast<std::uint64_t>(static_cast<double>(memoryKB) * 0.8 / 1024);
    if (lowerHashLimit)
        limit = static_cast<std::uint64_t>(static_cast<double>(limit) * 0.8);
    // The spin works in 16 bits.
    return static_cast<int>(std::clamp<std::uint64_t>(limit, 1, 0x7FFF));
}

// Negative text counts as 0. The largest limit, 32767 MB, is 33553408 KB and fits the 32-bit
// result.
std::uint32_t CInviteEngineDialog::HashKBFor(int textMB, int limitMB) {
    return static_cast<std::uint32_t>(std::clamp(textMB, 0, limitMB)) * 1024u;
}

plat::BOOL CInviteEngineDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, kInviteCaption);
    SetDlgItemText(kHashLabel, kHashLabelText);
    SetDlgItemText(kEloLabel, kEloLabelText);
    // A list set beforehand is kept, but it is pruned and filtered by variant just like the
    // installed one.
    if (!engines)
        engines = std::make_unique<EngineList>(false, false, InstalledEngineFolders());
    engines->Prune(false);
    engines->KeepVariant(variant);
    const plat::HWND list = GetDlgItem(kEngineList);
    for (int i = 0; i < engines->Count(); ++i) {
        const SString name = engines->GetName(i);
        if (!IsLeftOut(leftOut, name))
            plat::SendMessage(list, plat::LB_ADDSTRING, 0,
                              reinterpret_cast<plat::LPARAM>(name.GetStr()));
    }
    // The names withheld from the list box must leave the engine list too; otherwise a selected
    // row would index a different engine in ShowSpec and ApplyToSpec.
    if (leftOut != nullptr)
        for (const SString& name : *leftOut)
            engines->RemoveByName(name);
    // Written before ShowSpec, which replaces it only when the record has a rating above 0.
    SetDlgItemText(kElo, std::to_string(kDefaultElo));
    hashLimitMB = HashLimitMB(PhysicalMemoryKB(), lowerHashLimit);
    plat::SendMessage(GetDlgItem(kHashSpin), plat::UDM_SETRANGE32, 1, hashLimitMB);
    plat::SendMessage(GetDlgItem(kEloSpin), plat::UDM_SETRANGE32, 0, kMaxElo);
    CheckButton(GetDlgItem(kParameters), working.HasParameters());
    // Editing parameters belongs to the engine dialogs; here the choice keeps what the engine
    // record has.
    plat::EnableWindow(GetDlgItem(kParametersButton), 0);
    ShowSpec();
    // The hidden edit keeps its text and OnOK still reads it, so the record then takes its own
    // rating or the default of 2500.
    if (!showElo)
        for (int id : {kEloLabel, kElo, kEloSpin})
            plat::ShowWindow(GetDlgItem(id), plat::SW_HIDE);
    return 1;
}

void CInviteEngineDialog::ShowSpec() {
    SetDlgItemText(kHash, std::to_string(working.HashKB / 1024));
    // The exact name is tried first, then the prefix search, then the first engine. With an empty
    // list the index stays -1, which selects nothing.
    int index = working.Name.Len() > 0 ? engines->FindByName(working.Name) : -1;
    if (index < 0 && working.Name.Len() > 0)
        index = engines->FindByPrefix(working.Name);
    if (index < 0 && engines->Count() > 0)
        index = 0;
    plat::SendMessage(GetDlgItem(kEngineList), plat::LB_SETCURSEL, index, 0);
    if (working.Elo > 0)
        SetDlgItemText(kElo, std::to_string(working.Elo));
    CheckButton(GetDlgItem(kTablebases), working.WithEndgame);
    UpdateBookName();
}

void CInviteEngineDialog::UpdateBookName() {
    const bool book = working.WithBook && working.Book.Len() > 0;
    SString name(kInviteNoBook);
    if (book) {
        const std::string path = working.Book.GetStr();
        // Only the part after the last slash is shown: "/books/main.bin" becomes "main.bin".
        // Without a slash, npos + 1 wraps to 0 and the whole text is kept.
        name = SString(path.substr(path.find_last_of('/') + 1).c_str());
    }
    SetDlgItemText(kBookName, name.GetStr());
}

plat::BOOL CInviteEngineDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED) {
        switch (CommandId(wParam)) {
        case kBook:
            OnBook();
            return 1;
        case kBookOptions:
            OnBookOptions();
            return 1;
        default:
            break;
        }
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void CInviteEngineDialog::OnBook() {
    // The chooser edits a separate path, so cancelling it leaves the record's book alone;
    // confirming also switches the book on.
    SString path = working.Book;
    if (chooseBook && chooseBook(path, variant)) {
        working.Book = path;
        working.WithBook = true;
    }
    UpdateBookName();
    plat::BringWindowToTop(m_hWnd);
}

void CInviteEngineDialog::OnBookOptions() {
    // The editor works on settings copied out of the record, and they go back only when it
    // confirms.
    ChessEngine64::EngineBookOptions options;
    working.ApplyBookSettings(options);
    std::uint8_t useBook = working.WithBook ? 1 : 0;
    if (editBookOptions && editBookOptions(useBook, options)) {
        working.WithBook = useBook != 0;
        working.TakeBookSettings(options);
    }
    UpdateBookName();
    plat::BringWindowToTop(m_hWnd);
}

void CInviteEngineDialog::OnOK() {
    // Everything is read while the controls exist, since ApplyToSpec runs after the modal loop has
    // ended.
    selected =
        static_cast<int>(plat::SendMessage(GetDlgItem(kEngineList), plat::LB_GETCURSEL, 0, 0));
    hashMB = EditNumber(GetDlgItemText(kHash));
    elo = EditNumber(GetDlgItemText(kElo));
    tablebases = IsButtonChecked(GetDlgItem(kTablebases));
    keepParameters = IsButtonChecked(GetDlgItem(kParameters));
    EndDialog(plat::IDOK);
}

void CInviteEngineDialog::ApplyToSpec(ChessEngine64::EngineSpec& target) const {
    bool keep = keepParameters;
    if (selected >= 0 && selected < engines->Count()) {
        // The whole copy goes in first, carrying the book choices along; the lines below then
        // overwrite what belongs to the selected engine.
        target.Assign(working);
        // Parameters fit one engine only, so another path or ini file drops them even if the box
        // is checked.
        if (engines->GetPath(selected) != working.Path ||
            engines->GetIniPath(selected) != working.Ini)
            keep = false;
        target.Title = target.Name = engines->GetName(selected);
        target.Path = engines->GetPath(selected);
        target.Ini = engines->GetIniPath(selected);
        target.Author = engines->GetAuthor(selected);
        target.HashKB = HashKBFor(hashMB, hashLimitMB);
        // A negative number would become a huge unsigned rating, hence the floor of 0.
        target.Elo = static_cast<std::uint32_t>(std::max(elo, 0));
        target.WithEndgame = tablebases;
        target.UpdateType64();
    }
    // This also applies when no engine was selected: the target keeps its other fields but loses
    // its parameters if the box is unchecked.
    if (!keep)
        target.ClearParameters();
    target.RefreshVariants();
}

bool RunInviteEngineDialog(plat::CWnd* parent, ChessEngine64::EngineSpec& engineSpec,
                           const std::vector<SString>* leftOut, int variant, bool showElo,
                           bool lowerHashLimit) {
    ResourceHandleSwitch resources;
    CInviteEngineDialog dialog(parent, engineSpec, leftOut, variant, showElo, lowerHashLimit);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    dialog.ApplyToSpec(engineSpec);
    return true;
}
