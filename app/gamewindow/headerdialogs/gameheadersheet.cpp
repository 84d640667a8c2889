/*
 * Carries a game header through a two-page modal sheet and back. RunGameHeaderSheet builds a
 * working header, each page copies its share into plain values, and the controls are filled from
 * those values once a page is displayed. On OK a displayed page reads its controls back into the
 * values while the windows still exist; after DoModal has returned, StoreToHeader writes the
 * values of both pages into the caller's header. The first page also holds a reference to the
 * second, because its reset button reloads both. A file-wide flag refuses a second sheet while one
 * is running.
 */
#include "app/gamewindow/headerdialogs/gameheadersheet.h"

#include "app/chess/ecocode.h"
#include "app/chess/position.h"
#include "app/core/dates/packeddate.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/rzfiledatabase.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/members/filerzg.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/entryfonts.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/gamewindow/headerdialogs/editsourcedialog.h"
#include "app/gamewindow/headerdialogs/edittournamentdialog.h"
#include "app/gamewindow/headerdialogs/recordfields.h"
#include "app/gamewindow/headerdialogs/teamsettingsdialog.h"
#include "app/looks/chessmen/figurinefonts.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string>

namespace {

// Catalog texts.
constexpr std::int32_t kGameDataText = 459;
constexpr std::int32_t kPlayersAndResultText = 1316;
constexpr std::int32_t kAnnotatorAndTeamsText = 1328;

// Set for the whole run of RunGameHeaderSheet, which returns false at once when it finds it set.
bool sheetOpen = false;

// Parallel to kEvaluationTexts: the entry number in the list is the index into both. Entry 1 shows
// "+-" and stands for glyph 18, and entry 0 is the blank one with glyph 0. A new entry has to go
// into both tables at the same place.
constexpr std::array<int, 14> kEvaluationGlyphs = {0,  18, 16,  14, 11,  13, 15,
                                                   17, 19, 146, 44, 132, 36, 40};
constexpr std::array<const char*, 14> kEvaluationTexts = {"    ", "+-",   "\xB1", "\xB2", "=",
                                                          "\xF7", "\xB3", "\xB5", "-+",   "N",
                                                          "\xB0", "\x84", "\x83", "\x82"};
// The order carries meaning: a button's index is 2 minus the stored result. White's win is index 0
// and result 2, the draw is 1 and 1, Black's win is index 2 and result 0.
constexpr std::array<int, 3> kResultButtons = {CSaveDialog::kWhiteWins, CSaveDialog::kDraw,
                                               CSaveDialog::kBlackWins};
// The five figurine edits with their length limits.
constexpr std::array<int, 5> kNameEdits = {CSaveDialog::kWhiteLast, CSaveDialog::kWhiteFirst,
                                           CSaveDialog::kBlackLast, CSaveDialog::kBlackFirst,
                                           CSaveDialog::kTournament};
// Matched by index to kNameEdits, so last names take 30 characters, first names 20 and the title
// 39.
constexpr std::array<int, 5> kNameLimits = {30, 20, 30, 20, 39};
// A number field: its box, edit, spin, limit and range.
struct NumberField {
    int known;
    int edit;
    int spin;
    // The limit caps the number of characters typed, while low and high set the range of the spin
    // control.
    int limit;
    int low;
    int high;
};
// The position in this table is also the index into Values::numbers and Values::known. Loading and
// storing rely on it by number: 0 to 2 are year, month and day, 3 and 4 the ratings, 5 and 6 round
// and subround. Reordering the rows means changing those indices too.
constexpr std::array<NumberField, 7> kNumberFields = {{
    {CSaveDialog::kYearKnown, CSaveDialog::kYear, 1129, 4, 1000, 2400},
    {CSaveDialog::kMonthKnown, CSaveDialog::kMonth, 1130, 2, 1, 12},
    {CSaveDialog::kDayKnown, CSaveDialog::kDay, 1132, 2, 1, 31},
    {CSaveDialog::kWhiteEloKnown, CSaveDialog::kWhiteElo, 1144, 4, 100, 4000},
    {CSaveDialog::kBlackEloKnown, CSaveDialog::kBlackElo, 1145, 4, 100, 4000},
    {CSaveDialog::kRoundKnown, CSaveDialog::kRound, 1146, 3, 0, 999},
    {CSaveDialog::kSubroundKnown, CSaveDialog::kSubround, 1147, 3, 0, 999},
}};
constexpr int kEcoLimit = 6;

constexpr std::array<DialogCaption, 14> kCaptions = {{
    {1119, 62, false},
    {1120, 63, false},
    {1124, 68, false},
    {CSaveDialog::kEcoKnown, 836, true},
    {CSaveDialog::kWhiteEloKnown, 118, true},
    {CSaveDialog::kBlackEloKnown, 119, true},
    {CSaveDialog::kRoundKnown, 433, true},
    {CSaveDialog::kSubroundKnown, 434, true},
    {1152, 244, false},
    {CSaveDialog::kYearKnown, 70, true},
    {CSaveDialog::kMonthKnown, 429, true},
    {CSaveDialog::kDayKnown, 430, true},
    {CSaveDialog::kDetails, 1317, false},
    {CSaveDialog::kReset, 915, false},
}};
// The draw button's caption, with the one-half sign of the code page.
constexpr const char* kDrawCaption = "\xBD&-\xBD";
// The second page's captions.
constexpr std::array<DialogCaption, 7> kSecondCaptions = {{
    {1126, 69, false},
    {1128, 1329, false},
    {1143, 1330, false},
    {1000, 117, false},
    {CSaveDialog2::kWhiteDetails, 1317, false},
    {CSaveDialog2::kBlackDetails, 1317, false},
    {CSaveDialog2::kSourceDetails, 1317, false},
}};

std::string Number(int value) {
    return std::to_string(value);
}

} // namespace

// The page's values between the header and the controls: texts, boxes, result and entry.
struct CSaveDialog::Values {
    // In the order of kNameEdits.
    std::array<std::string, 5> names;
    // Kept as text, not as numbers, because a field may show a value while its box is unchecked.
    std::array<std::string, 7> numbers;
    std::array<bool, 7> known{};
    std::string eco;
    bool ecoKnown = false;
    // An index into kResultButtons, or -1 when no result button is checked.
    int resultButton = -1;
    int evaluation = -1;
};

int CSaveDialog::EvaluationGlyph(int entry) {
    // An entry outside the table, such as the -1 a list without a selection reports, gives 0.
    return entry >= 0 && entry < 14 ? kEvaluationGlyphs[static_cast<std::size_t>(entry)] : 0;
}

// Loading here only fills the values, since no control exists yet; OnInitDialog writes them to the
// window later. The partner page must outlive this one.
CSaveDialog::CSaveDialog(const GameHeader& working, int variant, RZFileDatabase* database,
                         CSaveDialog2& partner)
    : RZPropertyPage(347), working(working), variant(variant), database(database), partner(partner),
      values(std::make_unique<Values>()) {
    SetTitle(GetUiMessageText(kPlayersAndResultText, true));
    LoadFromHeader(working);
}

CSaveDialog::~CSaveDialog() {
    // The page owns the edit objects it creates in OnInitDialog. If it was never displayed, the
    // pointers are still null and deleting them does nothing.
    for (RZFigEdit* edit : edits)
        delete edit;
}

// Fills the values from the header and, if the page is on display, the controls as well. It serves
// both the constructor and the reset button. In the number fields a stored 0 means unknown and
// leaves the box unchecked.
void CSaveDialog::LoadFromHeader(const GameHeader& header) {
    updating = true;
    Values& v = *values;
    v.names = {header.whitePlayer.GetLastName().GetStr(),
               header.whitePlayer.GetFirstName().GetStr(),
               header.blackPlayer.GetLastName().GetStr(),
               header.blackPlayer.GetFirstName().GetStr(), header.tournament.GetTitle().GetStr()};
    // The whole record is kept, not just the title on the page, so that the fields seen only in
    // the details dialog survive until StoreToHeader.
    tournament = header.tournament;
    const PackedDate today;
    std::int32_t date = header.GetDate();
    // A header with neither a date nor a game number starts with today's date, all three boxes
    // checked. A numbered game without a date keeps its boxes unchecked.
    if (date == 0 && header.gameNumber == 0)
        date = static_cast<std::int32_t>(today.GetWord());
    // The date is packed as year * 512 + month * 32 + day. For 17 May 2024 that is 1036465:
    // divided by 512 it gives 2024, divided by 32 and taken modulo 16 it gives 5, and modulo 32 it
    // gives 17.
    const std::array<int, 3> parts = {date / 512, (date / 32) % 16, date % 32};
    const std::array<int, 3> todays = {static_cast<int>(today.GetWord() / 512),
                                       static_cast<int>((today.GetWord() / 32) % 16),
                                       static_cast<int>(today.GetWord() % 32)};
    for (std::size_t part = 0; part < 3; ++part) {
        v.known[part] = parts[part] != 0;
        // An unknown part shows today's number beside its unchecked box, so the user can accept it
        // by checking the box.
        v.numbers[part] = Number(parts[part] != 0 ? parts[part] : todays[part]);
    }
    // The ECO code is shown only for variant 0; StoreToHeader has the same condition and leaves
    // the code of other variants alone.
    v.ecoKnown = header.GetEcoWord() != 0 && variant == 0;
    v.eco = v.ecoKnown ? header.GetEcoText().GetStr() : "";
    const std::array<int, 4> rest = {header.GetWhiteElo(), header.GetBlackElo(), header.GetRound(),
                                     header.GetSubRound()};
    for (std::size_t field = 0; field < rest.size(); ++field) {
        v.known[field + 3] = rest[field] != 0;
        v.numbers[field + 3] = rest[field] != 0 ? Number(rest[field]) : "";
    }
    std::uint8_t result = 3;
    std::uint8_t evaluation = 0;
    std::uint8_t qualifier = 0;
    header.GetResultInfo(result, evaluation, qualifier);
    v.evaluation = 0;
    // An evaluation counts only when the game has no result, which is code 3. A glyph that is not
    // in the table leaves the blank entry 0 selected.
    if (result == 3)
        for (std::size_t entry = 1; entry < kEvaluationGlyphs.size(); ++entry)
            if (kEvaluationGlyphs[entry] == evaluation && evaluation != 0)
                v.evaluation = static_cast<int>(entry);
    // Result 2 becomes button 0, 1 becomes 1 and 0 becomes 2; result 3 checks none.
    v.resultButton = result <= 2 ? 2 - result : -1;
    if (shown)
        WriteControls();
    updating = false;
}

void CSaveDialog::OnOK() {
    // A page the user never opened has no controls to read, so the values loaded from the header
    // must stand. Clearing the flag afterwards keeps later calls away from windows that are about
    // to go.
    if (shown)
        ReadControls();
    shown = false;
}

// Works from the values alone, because the runner calls it after the sheet has closed. Header
// fields that neither page handles keep what the caller had in them.
void CSaveDialog::StoreToHeader(GameHeader& header) {
    const Values& v = *values;
    header.whitePlayer = RZPlayer(SString(v.names[0].c_str()), SString(v.names[1].c_str()));
    header.blackPlayer = RZPlayer(SString(v.names[2].c_str()), SString(v.names[3].c_str()));
    // The title comes from the page's field and the rest of the record from the load or the
    // details dialog, so the title is set before the record is copied.
    tournament.SetTitle(SString(v.names[4].c_str()));
    header.tournament = tournament;
    // The boxes go along with the texts because an unchecked part still holds a number, namely
    // today's.
    header.SetDate(static_cast<std::int32_t>(PackedDateOfFields(
        {v.known[0], v.known[1], v.known[2]}, {v.numbers[0], v.numbers[1], v.numbers[2]})));
    if (variant == 0)
        header.SetEcoWord(v.ecoKnown ? EcoCodeFromText(v.eco.c_str(), false) : 0);
    // An unchecked field is stored as 0, the same value that LoadFromHeader reads as unknown.
    const auto known = [&](std::size_t field) {
        return v.known[field] ? NumberOfText(v.numbers[field]) : 0;
    };
    // Clamping comes before the narrowing casts so that a large number cannot wrap: a round of 300
    // is stored as 255, where a bare cast would give 44.
    header.SetWhiteElo(static_cast<std::uint16_t>(std::clamp(known(3), 0, 0xFFFF)));
    header.SetBlackElo(static_cast<std::uint16_t>(std::clamp(known(4), 0, 0xFFFF)));
    header.SetRoundAndSubRound(static_cast<std::uint8_t>(std::clamp(known(5), 0, 255)),
                               static_cast<std::uint8_t>(std::clamp(known(6), 0, 255)));
    // A chosen evaluation is stored with result 3, so the two never stand together. With the blank
    // entry the button decides: button 0 gives 2 - 0 = 2, and no button gives 3. If the list
    // reported no selection (-1), neither branch runs and the header's result stays as it was.
    if (v.evaluation > 0)
        header.SetResultInfo(3, static_cast<std::uint8_t>(EvaluationGlyph(v.evaluation)), 0);
    else if (v.evaluation == 0)
        header.SetResultInfo(static_cast<std::uint8_t>(v.resultButton < 0 ? 3 : 2 - v.resultButton),
                             0, 0);
}

plat::BOOL CSaveDialog::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    // Filling the edits raises EN_CHANGE, which OnCommand would otherwise take for typing. The
    // flag stays set until the controls hold their first values.
    updating = true;
    const plat::HWND list = GetDlgItem(kEvaluation);
    // The font is a member because WM_SETFONT does not hand over ownership: the list goes on using
    // the handle, so the font has to live as long as the list.
    if (MakePointFont(listFont, GetFigurineFace(), 85))
        plat::SendMessage(list, plat::WM_SETFONT,
                          reinterpret_cast<plat::WPARAM>(listFont.GetSafeHandle()), 1);
    for (const char* text : kEvaluationTexts)
        plat::SendMessage(list, plat::CB_ADDSTRING, 0, reinterpret_cast<plat::LPARAM>(text));
    // The edit objects must be attached before WriteControls runs, since it writes through their
    // windows.
    for (std::size_t index = 0; index < kNameEdits.size(); ++index) {
        edits[index] = new RZFigEdit;
        edits[index]->Attach(GetDlgItem(kNameEdits[index]));
        edits[index]->SetPointFont(RZFigEdit::kDefaultPointSize, true);
        edits[index]->enterInsertsLineBreak = false;
        edits[index]->SetLimitText(static_cast<plat::UINT>(kNameLimits[index]));
    }
    for (const NumberField& field : kNumberFields) {
        plat::SendMessage(GetDlgItem(field.edit), plat::EM_LIMITTEXT,
                          static_cast<plat::WPARAM>(field.limit), 0);
        plat::SendMessage(GetDlgItem(field.spin), plat::UDM_SETRANGE32,
                          static_cast<plat::WPARAM>(field.low), field.high);
    }
    plat::SendMessage(GetDlgItem(kEco), plat::EM_LIMITTEXT, kEcoLimit, 0);
    SetDialogCaptions(*this, kCaptions);
    SetDlgItemText(kDraw, kDrawCaption);
    for (int id : {1201, 1202, 1203})
        plat::ShowWindow(GetDlgItem(id), plat::SW_HIDE);
    // The sheet stores only on OK: its Apply button is off.
    if (plat::CPropertySheet* sheet = GetSheet())
        plat::EnableWindow(sheet->GetDlgItem(plat::ID_APPLY_NOW), 0);
    EnableByDatabase();
    // From here on LoadFromHeader also refreshes the controls, and OnOK reads them.
    shown = true;
    WriteControls();
    // Runs the same handler as a user's change once for each name edit, now that the texts are in
    // place.
    for (RZFigEdit*& edit : edits)
        OnEditChange(&edit);
    updating = false;
    return 1;
}

// Limits the fields by the kind of database. No database or a native one allows everything, a PGN
// database everything but the tournament details, and any other kind also loses month, day, round
// and subround. The year stays enabled in each case.
void CSaveDialog::EnableByDatabase() {
    const bool open = !database || database->AsRzgDatabase();
    const bool pgn = database && database->AsPgnDatabase();
    for (int id :
         {kRoundKnown, kRound, kSubroundKnown, kSubround, kMonthKnown, kMonth, kDayKnown, kDay})
        plat::EnableWindow(GetDlgItem(id), open || pgn ? 1 : 0);
    plat::EnableWindow(GetDlgItem(kDetails), open ? 1 : 0);
}

void CSaveDialog::WriteControls() {
    const Values& v = *values;
    for (std::size_t index = 0; index < kNameEdits.size(); ++index)
        plat::SetWindowText(edits[index] ? edits[index]->m_hWnd : GetDlgItem(kNameEdits[index]),
                            v.names[index]);
    // The text goes in before the box is set, so the box ends up as stored even if the text change
    // had checked it.
    for (std::size_t field = 0; field < kNumberFields.size(); ++field) {
        SetDlgItemText(kNumberFields[field].edit, v.numbers[field]);
        CheckButton(GetDlgItem(kNumberFields[field].known), v.known[field]);
    }
    SetDlgItemText(kEco, v.eco);
    CheckButton(GetDlgItem(kEcoKnown), v.ecoKnown);
    for (std::size_t button = 0; button < kResultButtons.size(); ++button)
        CheckButton(GetDlgItem(kResultButtons[button]), v.resultButton == static_cast<int>(button));
    plat::SendMessage(GetDlgItem(kEvaluation), plat::CB_SETCURSEL,
                      static_cast<plat::WPARAM>(v.evaluation), 0);
}

// The counterpart of WriteControls: it replaces the page's values with what the controls hold, so
// it may run only while the windows exist.
void CSaveDialog::ReadControls() {
    Values& v = *values;
    for (std::size_t index = 0; index < kNameEdits.size(); ++index)
        v.names[index] = plat::GetWindowText(edits[index] ? edits[index]->m_hWnd
                                                          : GetDlgItem(kNameEdits[index]));
    for (std::size_t field = 0; field < kNumberFields.size(); ++field) {
        v.numbers[field] = GetDlgItemText(kNumberFields[field].edit);
        v.known[field] = IsButtonChecked(GetDlgItem(kNumberFields[field].known));
    }
    v.eco = GetDlgItemText(kEco);
    v.ecoKnown = IsButtonChecked(GetDlgItem(kEcoKnown));
    // Starts from no result, so that three unchecked buttons leave -1 and not the button read
    // earlier.
    v.resultButton = -1;
    for (std::size_t button = 0; button < kResultButtons.size(); ++button)
        if (IsButtonChecked(GetDlgItem(kResultButtons[button])))
            v.resultButton = static_cast<int>(button);
    v.evaluation =
        static_cast<int>(plat::SendMessage(GetDlgItem(kEvaluation), plat::CB_GETCURSEL, 0, 0));
}

plat::BOOL CSaveDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    // The name edits are handled before the updating test, so their helper also sees texts set by
    // the program. For the other edits such a change is swallowed and checks no box.
    if (code == plat::EN_CHANGE) {
        for (std::size_t index = 0; index < kNameEdits.size(); ++index)
            if (id == kNameEdits[index]) {
                OnEditChange(&edits[index]);
                return 1;
            }
        if (updating)
            return 1;
        // Typing into a field marks it as known.
        for (const NumberField& field : kNumberFields)
            if (id == field.edit)
                CheckButton(GetDlgItem(field.known), true);
        if (id == kEco)
            CheckButton(GetDlgItem(kEcoKnown), true);
        return 1;
    }
    // Evaluation and result exclude each other: choosing in the list clears the three buttons, and
    // clicking a button, below, puts the list back to its blank entry. Setting the selection by
    // message raises no CBN_SELCHANGE, so the two branches do not trigger each other.
    if (id == kEvaluation && code == plat::CBN_SELCHANGE && !updating) {
        for (int button : kResultButtons)
            CheckButton(GetDlgItem(button), false);
        return 1;
    }
    if (code == plat::BN_CLICKED && !updating &&
        std::find(kResultButtons.begin(), kResultButtons.end(), id) != kResultButtons.end()) {
        plat::SendMessage(GetDlgItem(kEvaluation), plat::CB_SETCURSEL, 0, 0);
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kDetails) {
        EditTournamentDetails();
        return 1;
    }
    // Reset loads an empty game header into both pages, since each holds its own share of the
    // values. The caller's header is not touched, and cancelling the sheet still discards the
    // reset.
    if (code == plat::BN_CLICKED && id == kReset) {
        GameHeader empty;
        empty.record.kindWord = HeaderRecord::KindGame;
        empty.tournament.Date = PackedDate().GetWord();
        LoadFromHeader(empty);
        partner.LoadFromHeader(empty);
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

void CSaveDialog::EditTournamentDetails() {
    // All controls are read first because WriteControls later rewrites all of them; without this,
    // whatever was typed since the last read would be replaced by older values.
    ReadControls();
    tournament.SetTitle(SString(values->names[4].c_str()));
    // When the dialog is cancelled the fields on the page stay as they are, and the record has
    // only taken over the title typed there.
    if (EditTournament(nullptr, tournament)) {
        values->names[4] = tournament.Title.GetStr();
        updating = true;
        WriteControls();
        updating = false;
    }
    plat::SetFocus(edits[4] ? edits[4]->m_hWnd : GetDlgItem(kTournament));
    if (plat::CPropertySheet* sheet = GetSheet())
        plat::BringWindowToTop(sheet->m_hWnd);
}

// ---- CSaveDialog2 ----

CSaveDialog2::CSaveDialog2(RZFileDatabase* database) : RZPropertyPage(113), database(database) {
    SetTitle(GetUiMessageText(kAnnotatorAndTeamsText, true));
}

// Keeps full copies of the teams and the source, of which the page shows only the names; the
// "Details" dialogs edit the rest. The texts follow the order of kTextFields: annotator, White's
// team, Black's team, source.
void CSaveDialog2::LoadFromHeader(const GameHeader& header) {
    whiteTeam = header.whiteTeam;
    blackTeam = header.blackTeam;
    source = header.source;
    texts = {header.annotator.Name.GetStr(), whiteTeam.Name.GetStr(), blackTeam.Name.GetStr(),
             source.Name.GetStr()};
    // Before the page is displayed there are no controls to fill, and OnInitDialog writes the
    // texts then.
    if (shown)
        WriteTexts();
}

void CSaveDialog2::WriteTexts() {
    for (std::size_t index = 0; index < kTextFields.size(); ++index)
        SetDlgItemText(kTextFields[index], texts[index]);
}

void CSaveDialog2::ReadTexts() {
    for (std::size_t index = 0; index < kTextFields.size(); ++index)
        texts[index] = GetDlgItemText(kTextFields[index]);
}

void CSaveDialog2::OnOK() {
    // As on the first page, a page that was never opened keeps its loaded texts instead of reading
    // controls it does not have.
    if (shown)
        ReadTexts();
    shown = false;
}

// Puts the names from the texts into the kept records and then copies the records whole, so that
// details edited in the dialogs reach the header. The annotator has only its name here and is set
// directly.
void CSaveDialog2::StoreToHeader(GameHeader& header) {
    header.annotator.SetName(SString(texts[0].c_str()));
    source.SetName(SString(texts[3].c_str()));
    header.source = source;
    whiteTeam.SetName(SString(texts[1].c_str()));
    blackTeam.SetName(SString(texts[2].c_str()));
    // A team without a name is no team: number, season flag and year of none.
    for (RZTeam* team : {&whiteTeam, &blackTeam})
        if (team->Name.Len() == 0) {
            // This has to follow the SetName calls, since the test is on the name just typed, and
            // precede the copies into the header. Clearing a team's name therefore also drops the
            // number, season and year it was loaded with.
            team->Number = 0;
            team->Season = 0;
            team->Year = kNoTeamYear;
        }
    header.whiteTeam = whiteTeam;
    header.blackTeam = blackTeam;
}

plat::BOOL CSaveDialog2::OnInitDialog() {
    RZPropertyPage::OnInitDialog();
    shown = true;
    SetDialogCaptions(*this, kSecondCaptions);
    WriteTexts();
    for (int id : {1204, 1205})
        plat::ShowWindow(GetDlgItem(id), plat::SW_HIDE);
    return 1;
}

plat::BOOL CSaveDialog2::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    if (CommandCode(wParam) == plat::BN_CLICKED &&
        (id == kWhiteDetails || id == kBlackDetails || id == kSourceDetails)) {
        EditDetails(id);
        return 1;
    }
    return RZPropertyPage::OnCommand(wParam, lParam);
}

void CSaveDialog2::EditDetails(int button) {
    // Reading all four texts first protects the other fields, because WriteTexts puts back all of
    // them after a confirmed dialog.
    ReadTexts();
    if (button == kSourceDetails) {
        source.SetName(SString(texts[3].c_str()));
        if (EditSource(nullptr, source)) {
            texts[3] = source.Name.GetStr();
            WriteTexts();
        }
    } else {
        // A reference to the record and one to its text let a single branch serve both teams;
        // index 1 is White's text and index 2 Black's.
        const bool white = button == kWhiteDetails;
        RZTeam& team = white ? whiteTeam : blackTeam;
        std::string& text = texts[white ? 1 : 2];
        team.SetName(SString(text.c_str()));
        if (EditTeam(team)) {
            text = team.Name.GetStr();
            WriteTexts();
        }
    }
    if (plat::CPropertySheet* sheet = GetSheet())
        plat::BringWindowToTop(sheet->m_hWnd);
}

// ---- The runner ----

bool IsGameHeaderSheetOpen() {
    return sheetOpen;
}

// The pages load from the working header but store into the caller's, and only after OK. With copy
// off the working header starts almost empty, yet the caller's header is not cleared: fields
// outside the two pages keep their values.
bool RunGameHeaderSheet(GameHeader& header, int variant, RZFileDatabase* database, bool copy,
                        const SString& caption) {
    if (sheetOpen)
        return false;
    sheetOpen = true;
    GameHeader working;
    working.record.kindWord = HeaderRecord::KindGame;
    if (copy) {
        working = header;
        working.record.kindWord = HeaderRecord::KindGame;
    } else {
        // Of the caller's header only the ECO code is carried over, and only for variant 0. Result
        // 3 makes the first page open with no result button checked.
        if (variant == 0)
            working.SetEcoWord(header.GetEcoWord());
        working.SetDate(static_cast<std::int32_t>(PackedDate().GetWord()));
        working.SetResult(3);
    }
    bool confirmed = false;
    {
        ResourceHandleSwitch resources;
        CurrentFrameParent frame;
        // The second page is created first because the first one keeps a reference to it, and both
        // come before the sheet that shows them. It needs an explicit load, while the first page
        // loads in its constructor.
        CSaveDialog2 second(database);
        second.LoadFromHeader(working);
        CSaveDialog first(working, variant, database, second);
        RZPropertySheet sheet(frame.Get());
        sheet.m_psh.pszCaption = caption.GetStr();
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        // By the time DoModal returns, the displayed pages have read their controls in OnOK, so
        // storing needs no window.
        if (sheet.DoModal() == plat::IDOK) {
            first.StoreToHeader(header);
            second.StoreToHeader(header);
            // A Chess960 game saved in a native database is classified by its start position.
            RzgDatabase* native = database ? database->AsRzgDatabase() : nullptr;
            // Runs after the first page has stored, which leaves the ECO word alone unless the
            // variant is 0. Without a native database or its game file, no code is derived from
            // the start position.
            if (native && variant == Variant::kChess960 && native->gameFile)
                header.SetEcoFromKey(native->gameFile->GetStartPositionKey(working));
            confirmed = true;
        }
    }
    sheetOpen = false;
    return confirmed;
}

// Always starts from a copy of the caller's header, as does the replace form below; only the
// append form leaves that choice to its caller.
bool AskGameHeader(GameHeader& header, int variant, RZFileDatabase* database) {
    return RunGameHeaderSheet(header, variant, database, true,
                              GetUiMessageText(kGameDataText, true));
}

namespace {

SString TargetCaption(int text, RZFileDatabase* database) {
    std::string caption = GetUiMessageText(text, true).GetStr();
    // The first letter is raised, so "append" becomes "Append -> " followed by the path. The cast
    // to unsigned char is needed because toupper is undefined for negative values, which letters
    // above 127 can have as plain char.
    if (!caption.empty())
        caption[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[0])));
    caption += " -> ";
    // Without a database the caption ends after the arrow.
    if (database)
        caption += database->GetMainFilePath().GetFullLimited(45).GetStr();
    return SString(caption.c_str());
}

} // namespace

bool AskGameHeaderToAppend(GameHeader& header, int variant, RZFileDatabase* database, bool copy) {
    return RunGameHeaderSheet(header, variant, database, copy, TargetCaption(50, database));
}

bool AskGameHeaderToReplace(GameHeader& header, int variant, RZFileDatabase* database) {
    return RunGameHeaderSheet(header, variant, database, true, TargetCaption(52, database));
}
