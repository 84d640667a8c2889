/*
 * Runs the learn and import dialogs, which share a base class for the range fields. Opening a
 * dialog copies the caller's range and a choice record into the controls; an accepted OK copies
 * them back through the references the dialog holds. The choice records are static and keep their
 * values between runs. The learn choice is also loaded from the tree settings before its dialog
 * and stored there after OK, when such settings exist.
 */
#include "app/panes/enginedialogs/booklearndialogs.h"

#include "app/core/texts/messagecatalog.h"
#include "app/db/database/database.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/settings/treeparams.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/spincontrol.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace {

constexpr int kRangeGamesText = 421;
constexpr int kRangeOkText = 3;
constexpr int kRangeCancelText = 1;
constexpr int kLearnCaptionText = 418;
constexpr int kImportCaptionText = 682;
constexpr int kOnlyMoveText = 25;
constexpr std::pair<int, int> kLearnTexts[] = {
    {CBookLearnGamesDia::kLearnGroup, 420}, {CBookLearnGamesDia::kWins, 176},
    {CBookLearnGamesDia::kLosses, 178},     {CBookLearnGamesDia::kWhite, 62},
    {CBookLearnGamesDia::kBlack, 63},       {CBookLearnGamesDia::kPlayer, 504}};
constexpr std::pair<int, int> kImportTexts[] = {{CBookSetTournLinesDia::kWhite, 935},
                                                {CBookSetTournLinesDia::kBlack, 936}};
// The four boxes that combine freely; Player excludes them.
constexpr int kLearnKinds[] = {CBookLearnGamesDia::kWins, CBookLearnGamesDia::kLosses,
                               CBookLearnGamesDia::kWhite, CBookLearnGamesDia::kBlack};

// The decimal number a field's text starts with; 0 for text that is no number.
int FieldNumber(plat::HWND field) {
    return std::atoi(plat::GetWindowText(field).c_str());
}

bool IsChecked(plat::HWND button) {
    return plat::SendMessage(button, plat::BM_GETCHECK, 0, 0) == plat::BST_CHECKED;
}

void SetChecked(plat::HWND button, bool on) {
    plat::SendMessage(button, plat::BM_SETCHECK, on ? plat::BST_CHECKED : plat::BST_UNCHECKED, 0);
}

} // namespace

// The static object is made on the first call and shared by later callers, so a change through the
// reference is seen by the next dialog.
BookLearnChoice& GetBookLearnChoice() {
    static BookLearnChoice choice;
    return choice;
}

BookImportChoice& GetBookImportChoice() {
    static BookImportChoice choice;
    return choice;
}

// Only references to the caller's numbers are kept, so from and to must outlive the dialog.
CBookRangeDialog::CBookRangeDialog(unsigned templateId, plat::CWnd* parent, int gameCount,
                                   int& from, int& to)
    : RZDialog(templateId, parent), gameCount(gameCount), from(from), to(to) {}

plat::BOOL CBookRangeDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    SetDlgItemText(kGamesLabel, GetPlainMessageText(kRangeGamesText).GetStr());
    SetDlgItemText(plat::IDOK, GetUiMessageText(kRangeOkText).GetStr());
    SetDlgItemText(plat::IDCANCEL, GetUiMessageText(kRangeCancelText).GetStr());
    // The two messages limit the up-down arrows to 1 .. gameCount; the numbers themselves are put
    // into the edit fields below.
    for (int spin : {kFromSpin, kToSpin})
        plat::SendMessage(GetDlgItem(spin), plat::UDM_SETRANGE32, 1,
                          static_cast<plat::LPARAM>(gameCount));
    SetDlgItemText(kFrom, std::to_string(from).c_str());
    SetDlgItemText(kTo, std::to_string(to).c_str());
    return 1;
}

void CBookRangeDialog::TakeRange() {
    from = FieldNumber(GetDlgItem(kFrom));
    to = FieldNumber(GetDlgItem(kTo));
}

CBookLearnGamesDia::CBookLearnGamesDia(plat::CWnd* parent, int gameCount, int& from, int& to,
                                       BookLearnChoice& choice)
    : CBookRangeDialog(kTemplate, parent, gameCount, from, to), choice(choice) {
    SetHelpContext(kHelpTopic);
}

// The base class runs first, since it sets up the range fields and the buttons; the captions and
// the stored choice are added after it.
plat::BOOL CBookLearnGamesDia::OnInitDialog() {
    CBookRangeDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kLearnCaptionText).GetStr());
    for (const auto& [id, text] : kLearnTexts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    Tick(kWins, choice.wins);
    Tick(kLosses, choice.losses);
    Tick(kWhite, choice.white);
    Tick(kBlack, choice.black);
    Tick(kPlayer, choice.player);
    SetDlgItemText(kName, choice.name.GetStr());
    return 1;
}

bool CBookLearnGamesDia::Ticked(int id) const {
    return IsChecked(GetDlgItem(id));
}

void CBookLearnGamesDia::Tick(int id, bool on) {
    SetChecked(GetDlgItem(id), on);
}

// Keeps Player and the four other boxes apart: a click on Player clears the four, a click on one
// of the four clears Player. BM_SETCHECK sends no BN_CLICKED of its own, so clearing a box doesn't
// come back here. The message still goes on to the base class, which also gets the clicks on OK
// and Cancel.
plat::BOOL CBookLearnGamesDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED) {
        const int id = CommandId(wParam);
        if (id == kPlayer)
            for (int kind : kLearnKinds)
                Tick(kind, false);
        for (int kind : kLearnKinds)
            if (id == kind)
                Tick(kPlayer, false);
    }
    return CBookRangeDialog::OnCommand(wParam, lParam);
}

void CBookLearnGamesDia::OnOK() {
    bool any = Ticked(kPlayer);
    for (int kind : kLearnKinds)
        any = any || Ticked(kind);
    // Returning without the base class's OnOK keeps the dialog open, now with Wins ticked, so that
    // a second OK goes through. Nothing has been written to the choice or the range yet.
    if (!any) {
        Tick(kWins, true);
        return;
    }
    choice.black = Ticked(kBlack);
    choice.white = Ticked(kWhite);
    choice.wins = Ticked(kWins);
    choice.losses = Ticked(kLosses);
    choice.player = Ticked(kPlayer);
    choice.name = SString(plat::GetWindowText(GetDlgItem(kName)).c_str());
    TakeRange();
    CBookRangeDialog::OnOK();
}

CBookSetTournLinesDia::CBookSetTournLinesDia(plat::CWnd* parent, int gameCount, int& from, int& to,
                                             BookImportChoice& choice)
    : CBookRangeDialog(kTemplate, parent, gameCount, from, to), choice(choice) {
    SetHelpContext(kHelpTopic);
}

plat::BOOL CBookSetTournLinesDia::OnInitDialog() {
    CBookRangeDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kImportCaptionText).GetStr());
    for (const auto& [id, text] : kImportTexts)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    SetDlgItemText(kOnlyMove,
                   ("!= " + std::string(GetPlainMessageText(kOnlyMoveText).GetStr())).c_str());
    // One of the two colour buttons is set from the stored colour, where a value other than 0
    // counts as Black.
    SetChecked(GetDlgItem(choice.colour != 0 ? kBlack : kWhite), true);
    SetChecked(GetDlgItem(kOnlyMove), choice.onlyMove);
    return 1;
}

void CBookSetTournLinesDia::OnOK() {
    TakeRange();
    choice.colour = IsChecked(GetDlgItem(kWhite)) ? 0 : 1;
    choice.onlyMove = IsChecked(GetDlgItem(kOnlyMove));
    CBookRangeDialog::OnOK();
}

// The values are matched to the members by position, so the order here must follow the declaration
// of BookLearnChoice; five of the members are bools and a swap would compile.
BookLearnChoice GetTreeLearnChoice(const TreeParams& tree) {
    return BookLearnChoice{tree.Wins, tree.Losses, tree.White, tree.Black, tree.Player, tree.Name};
}

void SetTreeLearnChoice(const BookLearnChoice& choice, TreeParams& tree) {
    tree.Wins = choice.wins;
    tree.Losses = choice.losses;
    tree.White = choice.white;
    tree.Black = choice.black;
    tree.Player = choice.player;
    tree.Name = choice.name;
}

bool AskLearnGames(int gameCount, int& from, int& to) {
    TreeParams* tree = GetTreeSettings();
    // This is a reference to the program's static record, not a copy. The tree settings overwrite
    // it when they exist; without them it still holds the values of the last OK.
    BookLearnChoice& choice = GetBookLearnChoice();
    if (tree)
        choice = GetTreeLearnChoice(*tree);
    // The switch and the parent are declared before the dialog and so are destroyed after it; they
    // stay in force for as long as the dialog exists.
    ResourceHandleSwitch resources;
    CurrentFrameParent parent;
    CBookLearnGamesDia dialog(parent.Get(), gameCount, from, to, choice);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    // The dialog has already written its choice into the static record, so after OK it only has to
    // be copied to the tree. A cancelled dialog returns above and leaves the tree settings as they
    // were.
    if (tree)
        SetTreeLearnChoice(choice, *tree);
    return true;
}

bool AskLearnGames(Database& database, int& from, int& to) {
    return AskLearnGames(database.GetGameCount(), from, to);
}

// Unlike the learn choice, the import choice isn't copied to the tree settings; the dialog writes
// straight into the program's static record.
bool AskImportAnalysis(Database& database, int& from, int& to) {
    ResourceHandleSwitch resources;
    CurrentFrameParent parent;
    CBookSetTournLinesDia dialog(parent.Get(), database.GetGameCount(), from, to,
                                 GetBookImportChoice());
    return dialog.DoModal() == plat::IDOK;
}
