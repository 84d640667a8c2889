/*
 * Edits a tournament record through a set of members that mirror the controls. OnInitDialog
 * unpacks the record into these members and WriteControls shows them; on each change of a watched
 * field or list, OnCommand reads the controls back, ticks the matching box and writes everything
 * again. OnOK reads a last time, and StoreIntoTournament packs the members into the record. The
 * tables below are tied together by position, and the initialising flag keeps the dialog's own
 * writes from being taken for the user's.
 */
#include "app/gamewindow/headerdialogs/edittournamentdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/gamewindow/headerdialogs/recordfields.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kTournamentHelp = 8;
constexpr int kTournamentTitle = 1319;

// The text fields in the order of the dialog's texts, with their length limits.
constexpr std::array<int, 7> kTournamentTexts = {
    CEditTournamentDialog::kTitle,   CEditTournamentDialog::kPlace, CEditTournamentDialog::kYear,
    CEditTournamentDialog::kMonth,   CEditTournamentDialog::kDay,   CEditTournamentDialog::kRounds,
    CEditTournamentDialog::kCategory};
// Matched to the list above by position: the title takes 39 characters, the year 4, the category
// 2.
constexpr std::array<int, 7> kTournamentLimits = {39, 29, 4, 3, 2, 3, 2};
// The boxes in the order of the dialog's known flags.
constexpr std::array<int, 7> kTournamentBoxes = {
    CEditTournamentDialog::kYearKnown,   CEditTournamentDialog::kMonthKnown,
    CEditTournamentDialog::kDayKnown,    CEditTournamentDialog::kCountryKnown,
    CEditTournamentDialog::kRoundsKnown, CEditTournamentDialog::kCategoryKnown,
    CEditTournamentDialog::kKindKnown};
// What ticks each box: a field's change or a list's choice.
constexpr std::array<int, 7> kTournamentBoxSources = {
    CEditTournamentDialog::kYear,   CEditTournamentDialog::kMonth,
    CEditTournamentDialog::kDay,    CEditTournamentDialog::kCountry,
    CEditTournamentDialog::kRounds, CEditTournamentDialog::kCategory,
    CEditTournamentDialog::kKind};
// Places in the two box tables and in known; 0 to 2 are year, month and day. Whoever reorders the
// tables must change these numbers too.
constexpr std::size_t kTournamentCountryBox = 3;
constexpr std::size_t kTournamentRoundsBox = 4;
constexpr std::size_t kTournamentCategoryBox = 5;
constexpr std::size_t kTournamentKindBox = 6;

// The tempo buttons in their group's order, with the speed bit each stands for.
constexpr std::array<int, 4> kTempoButtons = {
    CEditTournamentDialog::kBlitz, CEditTournamentDialog::kRapid, CEditTournamentDialog::kNormal,
    CEditTournamentDialog::kCorrespondence};
// Normal has no bit of its own: a type without a speed bit means normal.
constexpr std::array<std::uint16_t, 4> kTempoBits = {0x20, 0x40, 0, 0x80};
// The low five bits of the type hold the kind code, clear of the speed bits.
constexpr std::uint16_t kKindMask = 0x1F;

// The position plus 1 is the stored kind code, so "tourn" at position 2 is code 3. Another order
// would give stored records another meaning.
constexpr std::array<const char*, 8> kKindNames = {"game", "match", "tourn", "swiss",
                                                   "team", "k.o.",  "simul", "schev"};

constexpr std::array<DialogCaption, 16> kTournamentCaptions = {{
    {1219, 1318, false},
    {1217, 175, false},
    {CEditTournamentDialog::kYearKnown, 70, false},
    {CEditTournamentDialog::kMonthKnown, 429, false},
    {CEditTournamentDialog::kDayKnown, 430, false},
    {CEditTournamentDialog::kCountryKnown, 1323, false},
    {CEditTournamentDialog::kRoundsKnown, 1321, false},
    {CEditTournamentDialog::kCategoryKnown, 1322, false},
    {CEditTournamentDialog::kKindKnown, 1324, false},
    {CEditTournamentDialog::kBlitz, 1952, false},
    {CEditTournamentDialog::kRapid, 2691, false},
    {CEditTournamentDialog::kNormal, 3502, false},
    {CEditTournamentDialog::kCorrespondence, 1466, false},
    {CEditTournamentDialog::kFirstFlag, 1320, false},
    {CEditTournamentDialog::kSecondFlag, 2685, false},
    {5206, 80, false},
}};

// Month and day start at 0, the value that means unknown in a packed date.
constexpr std::array<SpinRange, 5> kTournamentSpins = {
    {{1213, 0, 4000}, {1214, 0, 12}, {1006, 0, 31}, {1008, 0, 255}, {1211, 0, 30}}};

// Returns a place in kTempoButtons. The bits are tested in turn and the first one set decides, so
// 0x60 gives 0, blitz.
int TempoOfType(std::uint16_t type) {
    if (type & 0x20)
        return 0;
    if (type & 0x40)
        return 1;
    if (type & 0x80)
        return 3;
    return 2;
}

} // namespace

CEditTournamentDialog::CEditTournamentDialog(plat::CWnd* parent, RZTournament& tournament)
    : RZDialog(885, parent), tournament(tournament) {
    SetHelpContext(kTournamentHelp);
}

plat::BOOL CEditTournamentDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetUiMessageText(kTournamentTitle, true).GetStr());
    SetDialogCaptions(*this, kTournamentCaptions);
    for (std::size_t field = 0; field < kTournamentTexts.size(); ++field)
        plat::SendMessage(GetDlgItem(kTournamentTexts[field]), plat::EM_LIMITTEXT,
                          static_cast<plat::WPARAM>(kTournamentLimits[field]), 0);
    SetSpinRanges(*this, kTournamentSpins);
    // Filled before WriteControls selects an entry by its index; that index has to equal the kind
    // code minus 1.
    for (const char* name : kKindNames)
        plat::SendMessage(GetDlgItem(kKind), plat::CB_ADDSTRING, 0,
                          reinterpret_cast<plat::LPARAM>(name));
    NationList::Fill(GetDlgItem(kCountry));

    texts[0] = tournament.Title.GetStr();
    texts[1] = tournament.Place.GetStr();
    const std::uint32_t date = tournament.Date;
    // Year, month and day of the packed number: 1023136 gives 1998, 5 and 0, so the year and month
    // boxes are ticked and the day box is not.
    const std::array<std::uint32_t, 3> parts = {date / 512, (date / 32) % 16, date % 32};
    for (std::size_t part = 0; part < 3; ++part) {
        texts[part + 2] = std::to_string(parts[part]);
        known[part] = parts[part] != 0;
    }
    country = NationList::EntryOfNation(static_cast<std::int32_t>(tournament.Country));
    known[kTournamentCountryBox] = tournament.Country != 0;
    known[kTournamentRoundsBox] = tournament.Rounds > 0;
    // Unknown rounds, like an unknown category below, show as an empty field, while an unknown
    // part of the date shows as 0.
    texts[5] = known[kTournamentRoundsBox] ? std::to_string(tournament.Rounds) : "";
    known[kTournamentCategoryBox] = tournament.Category != 0;
    texts[6] = known[kTournamentCategoryBox] ? std::to_string(tournament.Category) : "";
    // Type 0x43 holds code 3, which selects entry 2, and its bit 0x40 makes the tempo rapid. Code
    // 0 and the codes above 8 have no entry and give -1.
    const int kindCode = tournament.Type & kKindMask;
    known[kTournamentKindBox] = kindCode >= 1 && kindCode <= 8;
    kind = known[kTournamentKindBox] ? kindCode - 1 : -1;
    tempo = TempoOfType(tournament.Type);
    // Both low bits must be set: options 3 tick the first flag, options 1 or 2 do not.
    firstFlag = (tournament.Options & 3) == 3;
    secondFlag = (tournament.Options & 4) != 0;

    // Until here the change notices raised by filling the controls were ignored. WriteControls
    // raises the flag again for its own writes and puts back the value it finds, so it is cleared
    // first.
    initialising = false;
    WriteControls();
    plat::SetFocus(GetDlgItem(kTitle));
    return 0;
}

void CEditTournamentDialog::WriteControls() {
    // Setting an edit field's text sends EN_CHANGE at once. Without the flag OnCommand would read
    // controls not yet written back into the members, tick boxes nobody touched and call this
    // method again.
    const bool wasInitialising = std::exchange(initialising, true);
    for (std::size_t field = 0; field < kTournamentTexts.size(); ++field)
        SetDlgItemText(kTournamentTexts[field], texts[field]);
    for (std::size_t box = 0; box < kTournamentBoxes.size(); ++box)
        CheckButton(GetDlgItem(kTournamentBoxes[box]), known[box]);
    // An index of -1 clears the selection of a list.
    plat::SendMessage(GetDlgItem(kCountry), plat::CB_SETCURSEL, static_cast<plat::WPARAM>(country),
                      0);
    plat::SendMessage(GetDlgItem(kKind), plat::CB_SETCURSEL, static_cast<plat::WPARAM>(kind), 0);
    for (std::size_t button = 0; button < kTempoButtons.size(); ++button)
        CheckButton(GetDlgItem(kTempoButtons[button]), tempo == static_cast<int>(button));
    CheckButton(GetDlgItem(kFirstFlag), firstFlag);
    CheckButton(GetDlgItem(kSecondFlag), secondFlag);
    initialising = wasInitialising;
}

void CEditTournamentDialog::ReadControls() {
    for (std::size_t field = 0; field < kTournamentTexts.size(); ++field)
        texts[field] = GetDlgItemText(kTournamentTexts[field]);
    for (std::size_t box = 0; box < kTournamentBoxes.size(); ++box)
        known[box] = IsButtonChecked(GetDlgItem(kTournamentBoxes[box]));
    // CB_GETCURSEL gives -1 when nothing is selected, the same value the members use for no
    // choice.
    country = static_cast<int>(plat::SendMessage(GetDlgItem(kCountry), plat::CB_GETCURSEL, 0, 0));
    kind = static_cast<int>(plat::SendMessage(GetDlgItem(kKind), plat::CB_GETCURSEL, 0, 0));
    // If no tempo button is ticked, the tempo keeps its former value.
    for (std::size_t button = 0; button < kTempoButtons.size(); ++button)
        if (IsButtonChecked(GetDlgItem(kTempoButtons[button])))
            tempo = static_cast<int>(button);
    firstFlag = IsButtonChecked(GetDlgItem(kFirstFlag));
    secondFlag = IsButtonChecked(GetDlgItem(kSecondFlag));
}

plat::BOOL CEditTournamentDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const unsigned code = CommandCode(wParam);
    if (!initialising && (code == plat::EN_CHANGE || code == plat::CBN_SELCHANGE)) {
        // The place of the changed control is also the place of its box: typing a month finds
        // place 1 and ticks kMonthKnown. Title and place have no box, so their changes go to the
        // base class.
        const auto source = std::find(kTournamentBoxSources.begin(), kTournamentBoxSources.end(),
                                      CommandId(wParam));
        if (source != kTournamentBoxSources.end()) {
            // Reading comes first because it overwrites known with the state of the boxes; a flag
            // set before it would be lost. It also picks up the new text, which WriteControls then
            // writes back unchanged.
            ReadControls();
            known[static_cast<std::size_t>(source - kTournamentBoxSources.begin())] = true;
            WriteControls();
            return 1;
        }
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void CEditTournamentDialog::OnOK() {
    // The controls are read before the dialog ends; storing afterwards needs only the members.
    ReadControls();
    EndDialog(plat::IDOK);
    StoreIntoTournament();
}

// The inverse of the unpacking in OnInitDialog. An unticked box stores 0 for its value, whatever
// its field or list still shows.
void CEditTournamentDialog::StoreIntoTournament() {
    tournament.SetTitle(SString(texts[0].c_str()));
    tournament.SetPlace(SString(texts[1].c_str()));
    // A ticked box without a selected country also stores 0.
    tournament.Country = static_cast<std::uint16_t>(
        known[kTournamentCountryBox] && country >= 0 ? NationList::NationOfEntry(country) : 0);
    // Clamped to the width of the stored number, so the cast cannot wrap.
    tournament.Rounds = static_cast<std::uint16_t>(
        known[kTournamentRoundsBox] ? std::clamp(NumberOfText(texts[5]), 0, 0xFFFF) : 0);
    tournament.Category = static_cast<std::uint8_t>(
        known[kTournamentCategoryBox] ? std::clamp(NumberOfText(texts[6]), 0, 0xFF) : 0);
    const int kindCode = known[kTournamentKindBox] && kind >= 0 ? kind + 1 : 0;
    // Kind entry 2 with tempo 1 gives 3 | 0x40 = 0x43. The clamp keeps the index within the four
    // tempo bits.
    tournament.Type = static_cast<std::uint16_t>(
        kindCode | kTempoBits[static_cast<std::size_t>(std::clamp(tempo, 0, 3))]);
    // Flags 0 to 2 go with texts 2 to 4, in the order year, month, day.
    tournament.Date =
        PackedDateOfFields({known[0], known[1], known[2]}, {texts[2], texts[3], texts[4]});
    tournament.SetOptionBits01(firstFlag);
    tournament.SetOptionBit2(secondFlag);
}

bool EditTournament(plat::CWnd* parent, RZTournament& tournament) {
    // Both helpers are declared before the dialog and so last until it is gone; the frame is used
    // only when no parent is given.
    ResourceHandleSwitch resources;
    CurrentFrameParent frame;
    CEditTournamentDialog dialog(parent ? parent : frame.Get(), tournament);
    return dialog.DoModal() == plat::IDOK;
}
