/*
 * Shows the present moment in two time zones and keeps the two time pickers in step. ShowNow fills
 * all four pickers at opening and on refresh; after that OnCommand takes a change in one time
 * picker through ReadTime, the zone converter and WriteTime into the other. A write from code can
 * raise the same change message as typing, so each write is bracketed by the writing flag, which
 * OnCommand tests before it converts.
 */
#include "app/onlinedialogs/ctimezoneconverter.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "platform/controls/datetimepickcontrol.h"
#include "platform/controls/editcontrol.h"

#include <array>
#include <ctime>

namespace {

constexpr std::int32_t kConverterTitle = 2521;
constexpr std::array<std::pair<int, std::int32_t>, 2> kConverterCaptions = {{
    {CTimeZoneConverter::kLocalCaption, 2525},
    {CTimeZoneConverter::kOtherCaption, 2526},
}};

std::int64_t NowSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace

// Offsets count minutes west of UTC: with a local zone of -60 and another of 300 the difference is
// 360 minutes, so 18:30 here is 12:30 there.
CTimeZoneConverter::CTimeZoneConverter(plat::CWnd* parent, int otherOffset)
    : RZDialog(kTemplate, parent), converter(otherOffset) {}

plat::BOOL CTimeZoneConverter::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kConverterTitle).GetStr());
    for (const auto& [id, text] : kConverterCaptions)
        SetDlgItemText(id, GetUiMessageText(text).GetStr());
    ShowNow();
    GotoDlgCtrl(GetDlgItem(kOtherTime));
    // Zero tells the dialog manager to leave the focus on the picker chosen above; a nonzero
    // answer would let it set its own default focus.
    return 0;
}

void CTimeZoneConverter::ShowNow() {
    PackedDate date;
    PackedTime time;
    date.FromTime64(NowSeconds());
    time.FromTime64(NowSeconds());
    writing = true;
    WriteDate(kLocalDate, date);
    WriteTime(kLocalTime, time);
    // The conversion changes date and time in place, so the local pickers have to be written
    // before it and the other zone's after it.
    converter.ToOtherZone(date, time);
    WriteDate(kOtherDate, date);
    WriteTime(kOtherTime, time);
    writing = false;
}

bool CTimeZoneConverter::ReadTime(int picker, PackedDate& date, PackedTime& time) const {
    plat::SYSTEMTIME read{};
    if (plat::SendMessage(GetDlgItem(picker), plat::DTM_GETSYSTEMTIME, 0,
                          reinterpret_cast<plat::LPARAM>(&read)) != plat::GDT_VALID)
        return false;
    // The converter needs a day as well as a time, so today's local date goes with the picker's
    // hour and minute. Seconds are dropped: 14:05:40 is converted as 14:05:00.
    date.FromTime64(NowSeconds());
    time.SetFields(read.wHour, read.wMinute, 0, 0);
    return true;
}

void CTimeZoneConverter::WriteDate(int picker, const PackedDate& date) {
    plat::SYSTEMTIME shown{};
    shown.wYear = static_cast<std::uint16_t>(date.GetYear());
    shown.wMonth = static_cast<std::uint16_t>(date.GetMonth());
    shown.wDay = static_cast<std::uint16_t>(date.GetDay());
    plat::SendMessage(GetDlgItem(picker), plat::DTM_SETSYSTEMTIME, plat::GDT_VALID,
                      reinterpret_cast<plat::LPARAM>(&shown));
}

void CTimeZoneConverter::WriteTime(int picker, const PackedTime& time) {
    plat::SYSTEMTIME shown{};
    shown.wHour = static_cast<std::uint16_t>(time.GetHours());
    shown.wMinute = static_cast<std::uint16_t>(time.GetMinutes());
    plat::SendMessage(GetDlgItem(picker), plat::DTM_SETSYSTEMTIME, plat::GDT_VALID,
                      reinterpret_cast<plat::LPARAM>(&shown));
}

void CTimeZoneConverter::OnLocalTimeChanged() {
    PackedDate date;
    PackedTime time;
    if (!ReadTime(kLocalTime, date, time))
        return;
    converter.ToOtherZone(date, time);
    writing = true;
    // Only the time is written back; the date pickers keep the day that ShowNow gave them, even if
    // the shift passes midnight.
    WriteTime(kOtherTime, time);
    writing = false;
}

void CTimeZoneConverter::OnOtherTimeChanged() {
    PackedDate date;
    PackedTime time;
    if (!ReadTime(kOtherTime, date, time))
        return;
    converter.ToLocalZone(date, time);
    writing = true;
    WriteTime(kLocalTime, time);
    writing = false;
}

plat::BOOL CTimeZoneConverter::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    const unsigned code = CommandCode(wParam);
    // Writing one picker must not convert back into the one being edited.
    if (code == plat::EN_CHANGE && !writing && (id == kLocalTime || id == kOtherTime)) {
        if (id == kLocalTime)
            OnLocalTimeChanged();
        else
            OnOtherTimeChanged();
        // The change is fully handled here. Changes raised while writing is set fail the test
        // above and go on to the base class instead.
        return 1;
    }
    if (code == plat::BN_CLICKED && id == kRefresh) {
        ShowNow();
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

void RunTimeZoneConverter(plat::CWnd* parent, int otherOffset) {
    CTimeZoneConverter dialog(parent, otherOffset);
    dialog.DoModal();
}
