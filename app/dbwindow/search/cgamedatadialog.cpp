/*
 * Edits the game data part of a search mask as one page of the search dialog. ReadMask turns a
 * mask into values, WriteControls shows them, ReadControls takes them back and WriteMask turns
 * them into a mask again, so values is the station between mask and window. After a change by the
 * user ReportUse refreshes values and tells the search dialog whether the page restricts anything.
 * While the page fills its own controls the updating flag is set, so those changes are not taken
 * for the user's.
 */
#include "app/dbwindow/search/cgamedatadialog.h"

#include "app/chess/ecocode.h"
#include "app/db/search/gamesearchmask.h"
#include "app/dbwindow/search/csearchmask.h"
#include "app/dbwindow/search/searchpagecontrols.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/editcontrol.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

using searchpage::IsChecked;
using searchpage::ReadNumber;
using searchpage::SetChecked;

// The labels whose catalog texts replace the description's; the others keep its texts.
constexpr std::array<searchpage::Label, 7> kGameDataLabels = {{
    {1054, 62, true},
    {1055, 63, true},
    {1059, 68, true},
    {1060, 69, true},
    {CGameDataDialog::kYearOn, 70, true},
    {CGameDataDialog::kReset, 915, false},
    {1077, 244, false},
}};

// The radio buttons of the rating mode in the order of the page's index.
constexpr std::array<int, 4> kRatingRadios = {
    CGameDataDialog::kRatingNone, CGameDataDialog::kRatingOne, CGameDataDialog::kRatingBoth,
    CGameDataDialog::kRatingAverage};
// The mask's rating mode code of each index.
constexpr std::array<std::uint16_t, 4> kRatingCodes = {
    0, GameSearchMask::kEloOne, GameSearchMask::kEloBoth, GameSearchMask::kEloAverage};

// An absent name and an empty one look the same on the page.
std::string NameText(const std::optional<SString>& name) {
    return name ? name->GetStr() : "";
}

std::string EcoText(std::uint16_t code) {
    char text[16] = {};
    EcoCodeToText(code, text);
    return text;
}

// The code is tested bit by bit, with average before one and one before both, so a code with
// several bits still gives a single radio index. A code with none of them gives 0, the radio
// button for no rating.
int RatingIndex(std::uint16_t code) {
    if (code & GameSearchMask::kEloAverage)
        return 3;
    if (code & GameSearchMask::kEloOne)
        return 1;
    if (code & GameSearchMask::kEloBoth)
        return 2;
    return 0;
}

} // namespace

// Only values is filled here; the controls get it in OnInitDialog, once the window exists.
CGameDataDialog::CGameDataDialog(CSearchMask& dialog, GameSearchMask& mask)
    : RZDialog(kTemplate, nullptr), dialog(dialog) {
    updating = true;
    ReadMask(mask);
    updating = false;
}

plat::BOOL CGameDataDialog::OnInitDialog() {
    RZDialog::OnInitDialog();
    searchpage::SetLabels(*this, kGameDataLabels);
    plat::ShowWindow(GetDlgItem(kRepertoire), plat::SW_HIDE);
    searchpage::SetSpinRange(*this, 1009, 1600, 3000);
    searchpage::SetSpinRange(*this, 1011, 1600, 3000);
    searchpage::SetSpinRange(*this, 1015, 600, 4000);
    searchpage::SetSpinRange(*this, 1017, 600, 4000);
    searchpage::SetSpinRange(*this, 1019, 1, 500);
    searchpage::SetSpinRange(*this, 1021, 1, 500);
    WriteControls();
    GotoDlgCtrl(GetDlgItem(kWhiteLast));
    // Returning 0 tells the dialog manager that the focus has been set already; otherwise it would
    // move it to the default control.
    return 0;
}

// Numbers and opening codes are kept as text, just as the fields hold them, and are converted back
// only in WriteMask.
void CGameDataDialog::ReadMask(const GameSearchMask& source) {
    const PlayerCriterion& players = source.players;
    values.whiteLast = NameText(players.whiteLast);
    values.whiteFirst = NameText(players.whiteFirst);
    values.blackLast = NameText(players.blackLast);
    values.blackFirst = NameText(players.blackFirst);
    values.ignoreColours = players.ignoreColours != 0;
    values.tournament = source.tournament.GetStr();
    values.annotator = source.annotator.GetStr();
    values.yearOn = source.yearOn != 0;
    values.yearFrom = std::to_string(source.yearMin);
    values.yearTo = std::to_string(source.yearMax);
    values.movesOn = source.movesOn != 0;
    values.movesFrom = std::to_string(source.movesMin);
    values.movesTo = std::to_string(source.movesMax);
    values.ecoOn = source.ecoOn != 0;
    values.ecoFrom = EcoText(source.ecoMin);
    values.ecoTo = EcoText(source.ecoMax);
    values.ratingFrom = std::to_string(source.eloMin);
    values.ratingTo = std::to_string(source.eloMax);
    // With the rating switch off the stored mode is ignored, yet the two limits above are still
    // shown.
    values.ratingMode = source.eloOn ? RatingIndex(source.eloMode) : 0;
    values.whiteWins = (source.resultFlags & GameSearchMask::kResultWhiteWins) != 0;
    values.blackWins = (source.resultFlags & GameSearchMask::kResultBlackWins) != 0;
    values.draw = (source.resultFlags & GameSearchMask::kResultDraw) != 0;
    values.text = source.textOnly != 0;
    values.mate = source.mateOn != 0;
    values.stalemate = source.stalemateOn != 0;
    values.check = source.checkOn != 0;
}

// Works from values alone and does not ask the controls, so it writes the state of the last
// ReadControls. A range is written only while its switch is on; otherwise the switch is cleared
// and the target keeps its old limits.
void CGameDataDialog::WriteMask(GameSearchMask& target) {
    target.players.Set(SString(values.whiteLast.c_str()), SString(values.whiteFirst.c_str()),
                       SString(values.blackLast.c_str()), SString(values.blackFirst.c_str()),
                       values.ignoreColours, false);
    target.annotator = SString(values.annotator.c_str());
    target.tournament = SString(values.tournament.c_str());
    target.yearOn = values.yearOn;
    if (values.yearOn) {
        target.yearMin = ReadNumber(values.yearFrom);
        target.yearMax = ReadNumber(values.yearTo);
    }
    target.ecoOn = values.ecoOn;
    if (values.ecoOn) {
        target.ecoMin = EcoCodeFromText(values.ecoFrom.c_str(), false);
        target.ecoMax = EcoCodeFromText(values.ecoTo.c_str(), true);
        // A reversed range is narrowed to its first code: a minimum of 500 with a maximum of 300
        // becomes 500 to 500.
        if (target.ecoMax < target.ecoMin)
            target.ecoMax = target.ecoMin;
    }
    // The index chosen by the radio buttons selects the code, for example 2 gives kEloBoth. Index
    // 0 gives code 0, which switches the rating off and leaves the limits and the mode in the
    // target alone.
    const std::uint16_t ratingCode = kRatingCodes[static_cast<std::size_t>(values.ratingMode)];
    target.eloOn = ratingCode != 0;
    if (ratingCode != 0) {
        // Held at 32767 before the cast, since a typed 40000 would turn into -25536 in 16 bits.
        target.eloMin =
            static_cast<std::int16_t>(std::min<int>(ReadNumber(values.ratingFrom), 0x7FFF));
        target.eloMax =
            static_cast<std::int16_t>(std::min<int>(ReadNumber(values.ratingTo), 0x7FFF));
        target.eloMode = ratingCode;
    }
    target.movesOn = values.movesOn;
    if (values.movesOn) {
        target.movesMin =
            static_cast<std::int16_t>(std::min<int>(ReadNumber(values.movesFrom), 0x7FFF));
        target.movesMax =
            static_cast<std::int16_t>(std::min<int>(ReadNumber(values.movesTo), 0x7FFF));
    }
    // Built from nothing, so result bits the target held before do not survive.
    target.resultFlags =
        static_cast<std::uint16_t>((values.whiteWins ? GameSearchMask::kResultWhiteWins : 0) |
                                   (values.blackWins ? GameSearchMask::kResultBlackWins : 0) |
                                   (values.draw ? GameSearchMask::kResultDraw : 0));
    target.textOnly = values.text;
    target.mateOn = values.mate;
    target.stalemateOn = values.stalemate;
    target.checkOn = values.check;
}

// Setting a field's text raises EN_CHANGE at once. Without the updating flag OnEditChanged would
// tick the range switches and read half-filled controls back into values.
void CGameDataDialog::WriteControls() {
    if (!m_hWnd)
        return;
    // The old state is restored instead of false because Reset calls this with the flag already
    // set and needs it to stay set.
    const bool wasUpdating = updating;
    updating = true;
    SetDlgItemText(kWhiteLast, values.whiteLast);
    SetDlgItemText(kWhiteFirst, values.whiteFirst);
    SetDlgItemText(kBlackLast, values.blackLast);
    SetDlgItemText(kBlackFirst, values.blackFirst);
    SetChecked(*this, kIgnoreColours, values.ignoreColours);
    SetDlgItemText(kTournament, values.tournament);
    SetDlgItemText(kAnnotator, values.annotator);
    SetChecked(*this, kYearOn, values.yearOn);
    SetDlgItemText(kYearFrom, values.yearFrom);
    SetDlgItemText(kYearTo, values.yearTo);
    SetChecked(*this, kEcoOn, values.ecoOn);
    SetDlgItemText(kEcoFrom, values.ecoFrom);
    SetDlgItemText(kEcoTo, values.ecoTo);
    SetDlgItemText(kRatingFrom, values.ratingFrom);
    SetDlgItemText(kRatingTo, values.ratingTo);
    for (std::size_t index = 0; index < kRatingRadios.size(); ++index)
        SetChecked(*this, kRatingRadios[index], static_cast<int>(index) == values.ratingMode);
    SetChecked(*this, kMovesOn, values.movesOn);
    SetDlgItemText(kMovesFrom, values.movesFrom);
    SetDlgItemText(kMovesTo, values.movesTo);
    SetChecked(*this, kWhiteWins, values.whiteWins);
    SetChecked(*this, kBlackWins, values.blackWins);
    SetChecked(*this, kDraw, values.draw);
    SetChecked(*this, kText, values.text);
    SetChecked(*this, kMate, values.mate);
    SetChecked(*this, kStalemate, values.stalemate);
    SetChecked(*this, kCheck, values.check);
    updating = wasUpdating;
}

// Without a window values keeps what ReadMask put there.
void CGameDataDialog::ReadControls() {
    if (!m_hWnd)
        return;
    values.whiteLast = GetDlgItemText(kWhiteLast);
    values.whiteFirst = GetDlgItemText(kWhiteFirst);
    values.blackLast = GetDlgItemText(kBlackLast);
    values.blackFirst = GetDlgItemText(kBlackFirst);
    values.ignoreColours = IsChecked(*this, kIgnoreColours);
    values.tournament = GetDlgItemText(kTournament);
    values.annotator = GetDlgItemText(kAnnotator);
    values.yearOn = IsChecked(*this, kYearOn);
    values.yearFrom = GetDlgItemText(kYearFrom);
    values.yearTo = GetDlgItemText(kYearTo);
    values.ecoOn = IsChecked(*this, kEcoOn);
    values.ecoFrom = GetDlgItemText(kEcoFrom);
    values.ecoTo = GetDlgItemText(kEcoTo);
    values.ratingFrom = GetDlgItemText(kRatingFrom);
    values.ratingTo = GetDlgItemText(kRatingTo);
    // Starts from 0, so the mode is none when no radio button is checked.
    values.ratingMode = 0;
    for (std::size_t index = 0; index < kRatingRadios.size(); ++index)
        if (IsChecked(*this, kRatingRadios[index]))
            values.ratingMode = static_cast<int>(index);
    values.movesOn = IsChecked(*this, kMovesOn);
    values.movesFrom = GetDlgItemText(kMovesFrom);
    values.movesTo = GetDlgItemText(kMovesTo);
    values.whiteWins = IsChecked(*this, kWhiteWins);
    values.blackWins = IsChecked(*this, kBlackWins);
    values.draw = IsChecked(*this, kDraw);
    values.text = IsChecked(*this, kText);
    values.mate = IsChecked(*this, kMate);
    values.stalemate = IsChecked(*this, kStalemate);
    values.check = IsChecked(*this, kCheck);
}

// Limits count only through their switches, so a year left in a field with its switch off does not
// put the page in use. The ignore-colours check is not counted either.
bool CGameDataDialog::IsInUse() const {
    const bool named = !values.whiteLast.empty() || !values.whiteFirst.empty() ||
                       !values.blackLast.empty() || !values.blackFirst.empty() ||
                       !values.tournament.empty() || !values.annotator.empty();
    return named || values.yearOn || values.ecoOn || values.movesOn || values.whiteWins ||
           values.blackWins || values.draw || values.text || values.mate || values.stalemate ||
           values.check || values.ratingMode != 0;
}

// Reads the whole page whichever control changed, which is what keeps values ready for WriteMask.
void CGameDataDialog::ReportUse() {
    if (updating)
        return;
    ReadControls();
    dialog.SetGroupOn(CSearchMask::kCheckGameData, IsInUse());
}

// Puts the values of a default mask on the page. ReportUse does nothing while updating is set, so
// the group is switched off explicitly at the end.
void CGameDataDialog::Reset() {
    updating = true;
    ReadMask(GameSearchMask());
    WriteControls();
    updating = false;
    dialog.SetGroupOn(CSearchMask::kCheckGameData, false);
}

// Typing a limit ticks the switch of its range, so the user need not do both. ReportUse runs last
// in order to see the switch already ticked.
void CGameDataDialog::OnEditChanged(int id) {
    if (id == kYearFrom || id == kYearTo)
        SetChecked(*this, kYearOn, true);
    else if (id == kEcoFrom || id == kEcoTo)
        SetChecked(*this, kEcoOn, true);
    else if (id == kMovesFrom || id == kMovesTo)
        SetChecked(*this, kMovesOn, true);
    else if ((id == kRatingFrom || id == kRatingTo) && IsChecked(*this, kRatingNone)) {
        // WriteControls writes back every field, so the text just typed must be read into values
        // first or it would be replaced by the old one.
        ReadControls();
        // Index 2 is the radio button for both players. It is chosen only when the mode was none;
        // a mode picked by the user stays.
        values.ratingMode = 2;
        WriteControls();
    }
    ReportUse();
}

plat::BOOL CGameDataDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = static_cast<int>(wParam & 0xFFFF);
    const int code = static_cast<int>((wParam >> 16) & 0xFFFF);
    if (code == plat::EN_CHANGE) {
        // Changes made by the page itself are swallowed here, but still count as handled.
        if (!updating)
            OnEditChanged(id);
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kReset) {
        Reset();
        return 1;
    }
    // Covers the checks and radio buttons alike. OK and Cancel go on to the base class instead.
    if (code == plat::BN_CLICKED && id != plat::IDOK && id != plat::IDCANCEL) {
        ReportUse();
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

// Confirming on the page confirms the whole search dialog; the base version, which would end only
// the page, is not called.
void CGameDataDialog::OnOK() {
    dialog.OnOK();
}

void CGameDataDialog::OnCancel() {
    // Ends the search dialog too, with the result 0.
    dialog.EndDialog(0);
}
