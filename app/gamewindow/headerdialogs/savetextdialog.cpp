/*
 * Lets the user edit a text item's titles, tournament, annotator and round on copies, and writes
 * them back on OK. One title field serves all edited languages: whenever the language changes, the
 * field's text is parked in an array and the next title is shown. The tournament, annotator and
 * round live in a working header that the library choice and the tournament editor also change.
 * Cancelling drops the copies, so the item stays as it was.
 */
#include "app/gamewindow/headerdialogs/savetextdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/libraries/libmanager.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/dialogs/entry/rzfigedit.h"
#include "app/editor/rzbasetextitem.h"
#include "app/gamewindow/headerdialogs/edittournamentdialog.h"
#include "app/gamewindow/headerdialogs/recordfields.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/editcontrol.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kTextHelp = 506;
constexpr int kTextDialogTitle = 1342;
// The language names are consecutive catalog texts: index 0 reads text 917 and index 5 reads text
// 922.
constexpr int kFirstLanguageText = 917;
// Given to both ChooseFromList and GetItem, so that the chosen index is looked up in the same list
// it came from.
constexpr int kTournamentKind = 2;
constexpr int kTextAnnotatorLimit = 45;

// Captions; the fourth caption the item's dialog has (text 175) names no field of this
// layout and stays hidden.
constexpr std::array<DialogCaption, 5> kTextCaptions = {{
    {1281, 1344, false},
    {1282, 68, false},
    {1280, 40, false},
    {CSaveTextDialog::kRoundKnown, 433, false},
    {CSaveTextDialog::kDetails, 10, false},
}};
// Bounds the spin's steps; OnOK applies its own wider limit of 255 to a typed round.
constexpr std::array<SpinRange, 1> kTextSpins = {{{1287, 1, 99}}};

} // namespace

CSaveTextDialog::CSaveTextDialog(plat::CWnd* parent, RZBaseTextItem& item, RzgDatabase* database)
    : RZDialog(1202, parent), item(item), database(database) {
    SetHelpContext(kTextHelp);
    const ChessParams* chess = GetChessSettings();
    // The value indexes the titles array, so it is forced into 0 to 5: a setting of 8 opens the
    // dialog at language 5, and missing settings at language 0.
    language = std::clamp(chess ? chess->LangChoice[0] : 0, 0, kEditedLanguages - 1);
}

CSaveTextDialog::~CSaveTextDialog() {
    // The edit object is created in OnInitDialog and owned here; it is still null if the dialog
    // never opened, which delete accepts.
    delete titleEdit;
}

plat::BOOL CSaveTextDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    std::string caption = GetUiMessageText(kTextDialogTitle, true).GetStr();
    if (database)
        caption += std::string(" ") + database->GetMainFilePath().GetBase().GetStr();
    plat::SetWindowText(m_hWnd, caption);
    SetDialogCaptions(*this, kTextCaptions);
    plat::ShowWindow(GetDlgItem(1279), plat::SW_HIDE);
    const plat::HWND list = GetDlgItem(kLanguage);
    for (int index = 0; index < kEditedLanguages; ++index) {
        // Copies each title before the title field is filled, since ShowLanguage and OnOK work on
        // this array and not on the item.
        titles[static_cast<std::size_t>(index)] = item.GetTitle(index);
        const SString name = GetUiMessageText(kFirstLanguageText + index, true);
        plat::SendMessage(list, plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(name.GetStr()));
    }
    plat::SendMessage(list, plat::CB_SETCURSEL, static_cast<plat::WPARAM>(language), 0);
    // From here on the tournament and annotator are shown from this copy, and the helpers change
    // the copy alone.
    working = item.header;
    titleEdit = new RZFigEdit;
    titleEdit->Attach(GetDlgItem(kTitle));
    titleEdit->SetPointFont(RZFigEdit::kDefaultPointSize, true);
    titleEdit->enterInsertsLineBreak = false;
    // The link calls OnConfirm, so the title field's action confirms the dialog as OK does. The
    // handler pointer is taken through FigEditHelper, the base of this dialog that leads to
    // LinkHdl.
    titleEdit->actionLink = Link(static_cast<LinkHdl*>(static_cast<FigEditHelper*>(this)),
                                 static_cast<Link::Function>(&CSaveTextDialog::OnConfirm));
    plat::SetWindowText(titleEdit->m_hWnd, titles[static_cast<std::size_t>(language)].GetStr());
    SetDlgItemText(kTournament, working.tournament.GetTitle().GetStr());
    SetDlgItemText(kAnnotator, working.annotator.Name.GetStr());
    // This limits what the user can type; a longer name already set from the record stays whole in
    // the field.
    plat::SendMessage(GetDlgItem(kAnnotator), plat::EM_LIMITTEXT, kTextAnnotatorLimit, 0);
    SetSpinRanges(*this, kTextSpins);
    // Round 0 means unknown: the field then offers 1 with a clear box, and OK stores 0 again
    // unless the user ticks the box or types a round.
    const int round = working.GetRound();
    SetDlgItemText(kRound, round != 0 ? std::to_string(round) : "1");
    CheckButton(GetDlgItem(kRoundKnown), round != 0);
    // Cleared only after the round field is filled, because setting its text raises the same
    // change notification as typing and would tick the round's box.
    initialising = false;
    OnEditChange(&titleEdit);
    return 1;
}

// Parks the field's text under the old language before switching; the other order would store it
// under the wrong one. Passing the current language simply saves the field, which OnOK relies on.
// A selection of -1 is clamped to language 0.
void CSaveTextDialog::ShowLanguage(int shown) {
    titles[static_cast<std::size_t>(language)] =
        SString(plat::GetWindowText(titleEdit->m_hWnd).c_str());
    language = std::clamp(shown, 0, kEditedLanguages - 1);
    plat::SetWindowText(titleEdit->m_hWnd, titles[static_cast<std::size_t>(language)].GetStr());
}

plat::BOOL CSaveTextDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    if (id == kLanguage && code == plat::CBN_SELCHANGE) {
        ShowLanguage(
            static_cast<int>(plat::SendMessage(GetDlgItem(kLanguage), plat::CB_GETCURSEL, 0, 0)));
        return 1;
    }
    if (id == kRound && code == plat::EN_CHANGE) {
        // A round typed by the user is taken as known, so its box is ticked for them.
        if (!initialising)
            CheckButton(GetDlgItem(kRoundKnown), true);
        return 1;
    }
    if (id == kTitle && code == plat::EN_CHANGE) {
        OnEditChange(&titleEdit);
        return 1;
    }
    if (id == kChoose && code == plat::BN_CLICKED) {
        ChooseTournament();
        return 1;
    }
    if (id == kDetails && code == plat::BN_CLICKED) {
        EditTournamentDetails();
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

// Offers the database's tournaments, starting from the text in the field, and loads the chosen
// record into the working header. Without a database or its libraries nothing happens, and a
// negative index leaves the field and the header alone.
void CSaveTextDialog::ChooseTournament() {
    if (database == nullptr || !database->libraries)
        return;
    const std::string text = GetDlgItemText(kTournament);
    const std::int32_t index =
        database->libraries->ChooseFromList(kTournamentKind, SString(text.c_str()), m_hWnd);
    if (index < 0)
        return;
    database->libraries->GetItem(kTournamentKind, index, working.tournament);
    SetDlgItemText(kTournament, working.tournament.GetTitle().GetStr());
}

void CSaveTextDialog::EditTournamentDetails() {
    // The typed title goes into the record first, so the editor opens with what the field shows;
    // the field is rewritten only if the editor was confirmed.
    working.tournament.SetTitle(SString(GetDlgItemText(kTournament).c_str()));
    if (EditTournament(this, working.tournament))
        SetDlgItemText(kTournament, working.tournament.GetTitle().GetStr());
}

long CSaveTextDialog::OnConfirm(void*) {
    OnOK();
    return 0;
}

void CSaveTextDialog::OnOK() {
    // The title on screen is not in the array yet; without this call the last edits to the current
    // language would be lost.
    ShowLanguage(language);
    for (int index = 0; index < kEditedLanguages; ++index)
        item.SetTitle(titles[static_cast<std::size_t>(index)], index);
    // The field's text is read again here because the user may have typed over a chosen or edited
    // tournament.
    working.tournament.SetTitle(SString(GetDlgItemText(kTournament).c_str()));
    working.annotator.SetName(SString(GetDlgItemText(kAnnotator).c_str()));
    const bool roundKnown = IsButtonChecked(GetDlgItem(kRoundKnown));
    // Clamping keeps the value within the byte SetRound takes: 300 is stored as 255 instead of
    // wrapping to 44. A clear box stores 0, whatever the field says.
    const int round = roundKnown ? std::clamp(NumberOfText(GetDlgItemText(kRound)), 0, 255) : 0;
    working.SetRound(static_cast<std::uint8_t>(round));
    item.header = working;
    EndDialog(plat::IDOK);
}

bool EditTextItemHeader(RZBaseTextItem& item, RzgDatabase* database) {
    // Declared before the dialog, the switch and the frame both outlive it and are released after
    // the modal loop has ended.
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    CSaveTextDialog dialog(frame.Get(), item, database);
    return dialog.DoModal() == plat::IDOK;
}
