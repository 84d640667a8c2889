/*
 * Edits a blitz control as four texts that stand between the caller's periods and the dialog's
 * edits. The constructor turns hundredths of a second into whole minutes and seconds, and
 * DoDataExchange carries the texts to the edits and back. A preset button rewrites the texts
 * through the same exchange. GetTimeControl parses the texts, not the edits, so the edits must
 * have been read into them with UpdateData(1) before it is called.
 */
#include "app/clocks/dialogs/blitzdialog.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

#include "app/clocks/dialogs/dialognumbers.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/shell/shellversion.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

namespace {

constexpr unsigned kTemplate = 290;
// Periods count in hundredths of a second: 5 minutes are 30000.
constexpr int kHundredthsPerMinute = 6000;
// Characters a user can type into an edit, enough for the spins' upper end of 999.
constexpr int kMaxField = 3;

// Catalog texts.
constexpr int kTitleText = 141;
constexpr int kTimeText = 80;
constexpr int kIncrementText = 142;
constexpr int kBonusText = 574;
constexpr int kBonusIncrementText = 575;
constexpr int kInMinutesText = 991;
constexpr int kInSecondsText = 992;
constexpr int kPresetGroupText = 218;
constexpr int kSecondsUnitText = 3331;
constexpr int kMinutesUnitText = 3332;

struct Preset {
    int id;
    int minutes;
    int increment; // seconds; -1 for the whole-minute presets, which clear the bonus too
};

// Both the captions and the click handling run over this table, so a new preset needs just a row
// here and a button with its id.
constexpr Preset kPresets[] = {
    {CBlitzDialog::kFiveMinutes, 5, -1},        {CBlitzDialog::kTenMinutes, 10, -1},
    {CBlitzDialog::kTwentyFiveMinutes, 25, -1}, {CBlitzDialog::kSixtyMinutes, 60, -1},
    {CBlitzDialog::kFourPlusTwo, 4, 2},         {CBlitzDialog::kTwoPlusTwelve, 2, 12},
    {CBlitzDialog::kFifteenPlusTen, 15, 10},    {CBlitzDialog::kNinetyPlusThirty, 90, 30}};

// The cast of a null pointer gives null, so a missing shell version counts as no tournament
// version, like one of another class.
bool TournamentVersion() {
    const auto* edition = dynamic_cast<const QuarnShellVersion*>(GetShellVersion());
    return edition != nullptr && edition->IsTournamentVersion();
}

std::string Number(int value) {
    return std::to_string(value);
}

void SetSpinRange(plat::HWND spin, int low, int high) {
    plat::SendMessage(spin, plat::UDM_SETRANGE32, static_cast<plat::WPARAM>(low),
                      static_cast<plat::LPARAM>(high));
}

// The row 4, 2 gives "4", the minutes unit, "+2" and the seconds unit; the row 5, -1 stops after
// the minutes unit.
std::string PresetCaption(const Preset& preset) {
    SString caption = SString(preset.minutes) + GetUiMessageText(kMinutesUnitText);
    if (preset.increment >= 0)
        caption += SString("+") + SString(preset.increment) + GetUiMessageText(kSecondsUnitText);
    return caption.GetStr();
}

} // namespace

CBlitzDialog::CBlitzDialog(plat::CWnd* parent, const TimeControl blitz[2])
    : RZChessDialog(kTemplate, parent) {
    SetHelpContext(kHelpContext);
    // A tournament control is not converted: the fields start at 4 minutes plus 2 seconds without
    // a bonus, and blitz[1] is not read.
    if (blitz[0].kind == TimeControl::Tournament) {
        minutes = "4";
        increment = "2";
        bonusMinutes = "0";
        bonusIncrement = "0";
        return;
    }
    // Integer division drops what is left of a minute or second: a time of 45000 shows as 7
    // minutes, and reading the fields back gives 42000.
    minutes = Number(blitz[0].time / kHundredthsPerMinute);
    increment = Number(blitz[0].increment / 100);
    bonusMinutes = Number(blitz[1].time / kHundredthsPerMinute);
    bonusIncrement = Number(blitz[1].increment / 100);
}

plat::BOOL CBlitzDialog::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kTitleText).GetStr());
    const SString blank(" ");
    SetDlgItemText(kMinutesLabel, (GetMessageText(kTimeText) + blank +
                                   GetMessageText(kInMinutesText) + SString(":"))
                                      .GetStr());
    SetDlgItemText(kIncrementLabel, (GetMessageText(kIncrementText) + blank +
                                     GetMessageText(kInSecondsText) + SString(" :"))
                                        .GetStr());
    SetDlgItemText(kBonusMinutesLabel, (GetMessageText(kBonusText) + blank +
                                        GetMessageText(kInMinutesText) + SString(":"))
                                           .GetStr());
    SetDlgItemText(kBonusIncrementLabel, (GetMessageText(kBonusIncrementText) + blank +
                                          GetMessageText(kInSecondsText) + SString(":"))
                                             .GetStr());
    for (const Preset& preset : kPresets)
        SetDlgItemText(preset.id, PresetCaption(preset));
    SetDlgItemText(kPresetGroup, GetPlainMessageText(kPresetGroupText).GetStr());
    SetSpinRange(GetDlgItem(kMinutesSpin), 1, 999);
    // Negative increments belong to the tournament version; GetTimeControl applies the same
    // distinction when it chooses the kind.
    SetSpinRange(GetDlgItem(kIncrementSpin), TournamentVersion() ? -999 : 0, 999);
    SetSpinRange(GetDlgItem(kBonusMinutesSpin), 0, 999);
    SetSpinRange(GetDlgItem(kBonusIncrementSpin), 0, 999);
    GotoDlgCtrl(GetDlgItem(kMinutes));
    for (int edit : {kMinutes, kIncrement, kBonusMinutes, kBonusIncrement})
        plat::SendMessage(GetDlgItem(edit), plat::EM_LIMITTEXT, kMaxField, 0);
    // The texts set by the constructor reach the edits here. The 0 returned below tells the dialog
    // manager to leave the focus on the minutes edit chosen above.
    UpdateData(0);
    return 0;
}

plat::BOOL CBlitzDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandCode(wParam) == plat::BN_CLICKED)
        for (const Preset& preset : kPresets)
            if (CommandId(wParam) == preset.id) {
                // Fetches what the user has typed first. A preset with an increment leaves the
                // bonus alone, and the write-back below would otherwise replace a freshly typed
                // bonus with the older text.
                UpdateData(1);
                minutes = Number(preset.minutes);
                // The marker -1 becomes an increment of 0; the test below still needs the original
                // value to decide about the bonus.
                increment = Number(std::max(preset.increment, 0));
                if (preset.increment < 0) {
                    bonusMinutes = "0";
                    bonusIncrement = "0";
                }
                UpdateData(0);
                return 1;
            }
    return RZChessDialog::OnCommand(wParam, lParam);
}

void CBlitzDialog::DoDataExchange(plat::CDataExchange* exchange) {
    plat::DDX_Text(exchange, kMinutes, minutes);
    plat::DDX_Text(exchange, kIncrement, increment);
    plat::DDX_Text(exchange, kBonusMinutes, bonusMinutes);
    plat::DDX_Text(exchange, kBonusIncrement, bonusIncrement);
}

// With "4" and "2" the game period becomes 24000 and 200 with the kind BlitzIncrement; with "5"
// and "0" it becomes 30000 and 0 with the kind Blitz. Text without a leading number counts as 0.
void CBlitzDialog::GetTimeControl(TimeControl blitz[2]) {
    const long long gameMinutes = LeadingInteger(minutes);
    const int perMove = LeadingInteger(increment);
    const bool incrementCounts = TournamentVersion() ? perMove != 0 : perMove > 0;
    auto hundredths = [](long long value, int unit) {
        // The product is formed in 64 bits, because an int of minutes times 6000 can pass the
        // 32-bit range; the clamp then holds it at that range's ends.
        const long long result = value * unit;
        return static_cast<std::int32_t>(std::clamp<long long>(result, INT32_MIN, INT32_MAX));
    };
    blitz[0].time = hundredths(gameMinutes, kHundredthsPerMinute);
    blitz[0].increment = hundredths(perMove, 100);
    blitz[0].moves = TimeControl::kRestOfGame;
    blitz[0].kind = incrementCounts ? TimeControl::BlitzIncrement : TimeControl::Blitz;
    blitz[1].time = hundredths(LeadingInteger(bonusMinutes), kHundredthsPerMinute);
    blitz[1].increment = hundredths(LeadingInteger(bonusIncrement), 100);
    blitz[1].moves = TimeControl::kRestOfGame;
    // The bonus period has this kind even when both its fields are 0.
    blitz[1].kind = TimeControl::TimeOdds;
}

// Gives null when there is no memory for the dialog, so the caller has to test the result.
CBlitzDialog* CreateBlitzDialog(plat::CWnd* parent, const TimeControl blitz[2]) {
    return new (std::nothrow) CBlitzDialog(parent, blitz);
}
