/*
 * Turns three time-control periods into editable rows and the rows back into periods. The
 * constructor fills the rows first, second and final from the caller's array, OnInitDialog
 * prepares the controls and shows the rows, and a preset click overwrites them. DoDataExchange
 * moves values between rows and controls and checks the increments. After the dialog has ended
 * with OK, the caller fetches the result with GetTimeControl, which works from the rows alone and
 * so needs no window.
 */
#include "app/clocks/dialogs/tourndialog.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "app/clocks/dialogs/dialognumbers.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"

namespace {

constexpr unsigned kTournTemplate = 296;
// Period times are in hundredths of a second: 3600 * 100 for an hour, 60 * 100 for a minute.
constexpr std::int32_t kHundredthsPerHour = 360000;
constexpr std::int32_t kTournMinute = 6000;

// Catalog texts.
constexpr int kTournTitleText = 687;
constexpr int kMovesText = 72;
constexpr int kTournTimeText = 80;
constexpr int kTournIncrementText = 142;
constexpr int kHoursUnitText = 3333;
constexpr int kTournMinutesUnit = 3332;
constexpr int kTournSecondsUnit = 3331;
constexpr int kNoteText = 996;
constexpr int kHoursPresetText = 995;
constexpr int kMinutesPresetText = 993;
constexpr int kTournPresetGroupText = 218;

// Spins with their ranges.
struct Spin {
    int id;
    int low;
    int high;
};
// These ranges bind the spin controls. Typed hours, minutes and moves are not checked against
// them, so 75 typed as minutes gets through and is carried in RowTime.
constexpr Spin kSpins[] = {{1004, 0, 24},  {1005, 0, 59},  {1007, 1, 100}, {1019, 0, 24},
                           {1021, 0, 59},  {1023, 0, 100}, {1025, 0, 24},  {1027, 0, 59},
                           {1028, 0, 999}, {1033, 0, 999}, {1963, 0, 999}};
// Edits with their lengths.
constexpr std::pair<int, int> kEditLimits[] = {
    {CTournDialog::kHours1, 2},     {CTournDialog::kMinutes1, 2},    {CTournDialog::kMoves1, 3},
    {CTournDialog::kHours2, 2},     {CTournDialog::kMinutes2, 2},    {CTournDialog::kMoves2, 3},
    {CTournDialog::kFinalHours, 2}, {CTournDialog::kFinalMinutes, 2}};
constexpr std::pair<int, int> kLabels[] = {
    {1039, kMovesText},          {1035, kMovesText},         {1032, kTournTimeText},
    {1036, kTournTimeText},      {1040, kTournTimeText},     {5424, kHoursUnitText},
    {5425, kHoursUnitText},      {5426, kHoursUnitText},     {5427, kTournMinutesUnit},
    {5429, kTournMinutesUnit},   {5431, kTournMinutesUnit},  {5428, kTournSecondsUnit},
    {5430, kTournSecondsUnit},   {5432, kTournSecondsUnit},  {1703, kTournIncrementText},
    {1702, kTournIncrementText}, {1961, kTournIncrementText}};
// Kept apart from kLabels because these texts are fetched with GetUiMessageText instead of
// GetPlainMessageText.
constexpr std::pair<int, int> kGroups[] = {{1017, 138}, {1030, 139}, {1031, 140}};

// The preset rows: hours, minutes, moves and increment of the two periods, then hours,
// minutes and increment of the final period.
struct PresetRows {
    // The columns are the same in all three rows, so the increment is at index 3 even for the
    // final period, whose moves column is a filler that ApplyPreset skips.
    int values[3][4];
};
constexpr PresetRows kTournPresets[CTournDialog::kPresetCount] = {
    {{{2, 0, 40, 0}, {1, 0, 20, 0}, {0, 30, 0, 0}}},
    {{{1, 30, 40, 30}, {0, 0, 0, 0}, {0, 15, 0, 30}}},
    {{{1, 15, 40, 30}, {0, 0, 0, 0}, {0, 15, 0, 30}}},
    {{{0, 40, 40, 0}, {0, 40, 40, 0}, {0, 40, 0, 0}}},
    {{{0, 10, 40, 0}, {0, 10, 40, 0}, {0, 0, 0, 0}}},
    {{{0, 5, 40, 0}, {0, 5, 40, 0}, {0, 0, 0, 0}}}};
// Matched to kTournPresets by index. The trailing blank separates the number from the unit that
// OnInitDialog appends.
constexpr const char* kPresetNumbers[CTournDialog::kPresetCount] = {"2 ",  "90 ", "75 ",
                                                                    "40 ", "10 ", "5 "};

void FillRow(CTournDialog::Row& row, const TimeControl& period, bool withMoves) {
    const std::int32_t hours = period.time / kHundredthsPerHour;
    row.hours = std::to_string(hours);
    // Whole seconds left after the hours, as minutes: 540000 gives 1 hour and (5400 - 3600) / 60 =
    // 30. Leftover seconds are dropped, as are fractions of a second in the increment.
    row.minutes = std::to_string((period.time / 100 - hours * 3600) / 60);
    if (withMoves)
        row.moves = std::to_string(period.moves);
    row.increment = period.increment / 100;
}

// The time of a row in hundredths; minutes of 60 and more carry into the hours.
std::int32_t RowTime(const CTournDialog::Row& row) {
    const long long minutes = 60LL * LeadingDigits(row.hours) + LeadingDigits(row.minutes);
    // The product is formed in 64 bits and capped before the cast, so a huge number stays at
    // INT32_MAX instead of wrapping.
    return static_cast<std::int32_t>(std::min<long long>(minutes * kTournMinute, INT32_MAX));
}

std::int32_t Seconds(int seconds) {
    return static_cast<std::int32_t>(std::clamp<long long>(100LL * seconds, INT32_MIN, INT32_MAX));
}

bool MovesBased(const TimeControl& period) {
    return period.kind == TimeControl::Tournament;
}

} // namespace

CTournDialog::CTournDialog(plat::CWnd* parent, const TimeControl tournament[3])
    : RZChessDialog(kTournTemplate, parent) {
    SetHelpContext(kHelpContext);
    // Index of the period that may fill the final row: 0, 1 or 2, after the leading moves-based
    // periods. The second entry is examined only if the first is moves-based.
    int finalIndex = 0;
    if (MovesBased(tournament[0])) {
        FillRow(first, tournament[0], true);
        finalIndex = 1;
        if (MovesBased(tournament[1])) {
            FillRow(second, tournament[1], true);
            finalIndex = 2;
        }
    }
    const TimeControl& last = tournament[finalIndex];
    // Any other kind leaves the final row at its initial values.
    if (last.kind == TimeControl::Blitz || last.kind == TimeControl::BlitzIncrement)
        FillRow(final, last, false);
}

plat::BOOL CTournDialog::OnInitDialog() {
    RZChessDialog::OnInitDialog();
    for (const Spin& spin : kSpins)
        plat::SendMessage(GetDlgItem(spin.id), plat::UDM_SETRANGE32,
                          static_cast<plat::WPARAM>(spin.low),
                          static_cast<plat::LPARAM>(spin.high));
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kTournTitleText).GetStr());
    for (const auto& [id, text] : kLabels)
        SetDlgItemText(id, GetPlainMessageText(text).GetStr());
    for (const auto& [id, text] : kGroups)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    SetDlgItemText(1700, GetMessageText(kTournPresetGroupText).GetStr());
    for (const auto& [id, length] : kEditLimits)
        plat::SendMessage(GetDlgItem(id), plat::EM_LIMITTEXT, static_cast<plat::WPARAM>(length), 0);
    for (int index = 0; index < kPresetCount; ++index) {
        const int unit = index == 0 ? kHoursPresetText : kMinutesPresetText;
        SetDlgItemText(kFirstPreset + index,
                       (SString(kPresetNumbers[index]) + GetUiMessageText(unit)).GetStr());
    }
    SetDlgItemText(1720, GetMessageText(kNoteText).GetStr());
    // Zero means from members to controls, so the rows set by the constructor become visible.
    UpdateData(0);
    GotoDlgCtrl(GetDlgItem(kHours1));
    // Zero tells the dialog manager that the focus has been set here; a nonzero result would let
    // it choose the control itself.
    return 0;
}

// Replaces all three rows in the members first and then shows them, so nothing typed earlier
// survives in a row.
void CTournDialog::ApplyPreset(int index) {
    const PresetRows& preset = kTournPresets[index];
    Row* rows[3] = {&first, &second, &final};
    for (int row = 0; row < 3; ++row) {
        const int* values = preset.values[row];
        rows[row]->hours = std::to_string(values[0]);
        rows[row]->minutes = std::to_string(values[1]);
        if (row < 2)
            rows[row]->moves = std::to_string(values[2]);
        rows[row]->increment = values[3];
    }
    UpdateData(0);
}

plat::BOOL CTournDialog::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    // Relies on the preset buttons having consecutive ids. Other commands, OK and Cancel among
    // them, go to the base class.
    if (CommandCode(wParam) == plat::BN_CLICKED && id >= kFirstPreset &&
        id < kFirstPreset + kPresetCount) {
        ApplyPreset(id - kFirstPreset);
        return 1;
    }
    return RZChessDialog::OnCommand(wParam, lParam);
}

void CTournDialog::DoDataExchange(plat::CDataExchange* exchange) {
    plat::DDX_Text(exchange, kHours1, first.hours);
    plat::DDX_Text(exchange, kMinutes1, first.minutes);
    plat::DDX_Text(exchange, kMoves1, first.moves);
    plat::DDX_Text(exchange, kIncrement1, first.increment);
    // A range check must directly follow the exchange of its own field, since a refused value
    // sends the focus to the control exchanged last.
    plat::DDV_MinMaxInt(exchange, first.increment, 0, kMaxIncrement);
    plat::DDX_Text(exchange, kHours2, second.hours);
    plat::DDX_Text(exchange, kMinutes2, second.minutes);
    plat::DDX_Text(exchange, kMoves2, second.moves);
    plat::DDX_Text(exchange, kIncrement2, second.increment);
    plat::DDV_MinMaxInt(exchange, second.increment, 0, kMaxIncrement);
    plat::DDX_Text(exchange, kFinalHours, final.hours);
    plat::DDX_Text(exchange, kFinalMinutes, final.minutes);
    plat::DDX_Text(exchange, kFinalIncrement, final.increment);
    plat::DDV_MinMaxInt(exchange, final.increment, 0, kMaxIncrement);
}

void CTournDialog::GetTimeControl(TimeControl tournament[3]) {
    // One record is reused for all three periods, so whatever a step leaves unset carries over
    // from the one before. The order of the steps matters.
    TimeControl record;
    record.time = kTournMinute;
    record.increment = 0;
    record.moves = 10;
    record.kind = TimeControl::Tournament;
    if (LeadingInteger(first.moves) > 0)
        record.moves = LeadingInteger(first.moves);
    // Without a time the first period stays at one minute, and its increment is ignored.
    if (RowTime(first) > 0) {
        record.time = RowTime(first);
        record.increment = Seconds(first.increment);
    }
    tournament[0] = record;

    // The kind is not reset, so an empty second period is zeros marked Tournament.
    record.time = record.increment = record.moves = 0;
    if (RowTime(second) > 0 && LeadingInteger(second.moves) > 0) {
        record.moves = LeadingInteger(second.moves);
        record.time = RowTime(second);
        record.increment = Seconds(second.increment);
    }
    tournament[1] = record;

    // An increment alone is enough for a final period. With neither, the record is stored
    // unchanged and repeats the second: rows of 10 minutes for 40 moves give 60000 and 40 again.
    if (RowTime(final) > 0 || final.increment > 0) {
        record.moves = TimeControl::kRestOfGame;
        record.time = RowTime(final);
        record.increment = Seconds(final.increment);
        record.kind = record.increment != 0 ? TimeControl::BlitzIncrement : TimeControl::Blitz;
    }
    tournament[2] = record;
}

CTournDialog* CreateTournDialog(plat::CWnd* parent, const TimeControl tournament[3]) {
    // The caller owns the dialog and must expect null when memory runs out.
    return new (std::nothrow) CTournDialog(parent, tournament);
}
