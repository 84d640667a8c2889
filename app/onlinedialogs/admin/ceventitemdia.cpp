/*
 * Edits one calendar entry in place through a modal dialog. OnInitDialog spreads the entry over
 * the controls, with the start moved to the display zone, and OnOK gathers everything again, moves
 * the start back and writes the entry. Only the two minute fields use the data exchange, which
 * must succeed before OnOK touches the entry; the other values are read straight from their
 * controls. The room is held in roomId_ meanwhile, so a cancelled dialog changes nothing in the
 * entry.
 */
#include "app/onlinedialogs/admin/ceventitemdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/groupitem.h"
#include "app/online/lobbybase/lobbyinquiry.h"
#include "app/onlinewin/calendar/eventcalendaritem.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/controls/datetimepickcontrol.h"
#include "platform/controls/spincontrol.h"
#include "platform/system/clock.h"

#include <string>

namespace {

// The languages of the two texts: the default one and German.
constexpr std::int32_t kDefaultLanguage = 7;
constexpr std::int32_t kSecondLanguage = 1;
// The entry's further word that carries the pattern of playing days.
constexpr std::size_t kPatternWord = 0;
constexpr int kPatternDays = 32;
// The order is that of the kind buttons: the value at index i belongs to the button kFirstKind +
// i. The last of the kKinds buttons has no value here, so the table must stay one shorter than
// kKinds.
constexpr std::int32_t kEventKinds[] = {100, 200, 300, 400, 500, 600};
constexpr std::int32_t kCurrentRoomInquiry = 5;

struct FlagBox {
    int id;
    std::int32_t bit;
};
constexpr FlagBox kFlagBoxes[] = {{CEventItemDia::kWeekly, CEventItemDia::kWeeklyBit},
                                  {CEventItemDia::kDaily, CEventItemDia::kDailyBit},
                                  {CEventItemDia::kInGreeting, CEventItemDia::kInGreetingBit},
                                  {CEventItemDia::kTopEvent, CEventItemDia::kTopEventBit}};

void ShowPicker(plat::HWND picker, const plat::SYSTEMTIME& value) {
    plat::SendMessage(picker, plat::DTM_SETSYSTEMTIME, plat::GDT_VALID,
                      reinterpret_cast<plat::LPARAM>(&value));
}

plat::SYSTEMTIME ReadPicker(plat::HWND picker) {
    plat::SYSTEMTIME value{};
    plat::SendMessage(picker, plat::DTM_GETSYSTEMTIME, 0, reinterpret_cast<plat::LPARAM>(&value));
    return value;
}

// Asks the lobby for the room's record and falls back to "Unknown" when the question goes
// unanswered. The cast relies on this inquiry answering with a GroupItem.
SString EventRoomName(std::int32_t roomId) {
    LobbyInquiry inquiry(EventCalendarItem::kRoomInquiry, 0, roomId);
    if (inquiry.Ask() && inquiry.answer)
        return static_cast<const GroupItem*>(inquiry.answer)->name;
    return SString("Unknown");
}

} // namespace

CEventItemDia::CEventItemDia(plat::CWnd* parent, EventCalendarItem& entry, std::int32_t zoneOffset)
    : RZChessDialog(kTemplate, parent), entry_(entry), zoneOffset_(zoneOffset),
      roomId_(entry.roomId) {}

// Day 0 is the lowest bit and the leftmost character, so the pattern 5 (bits 0 and 2) gives "101"
// followed by 29 zeros. PatternWord reads the text in the same order.
SString CEventItemDia::PatternText(std::uint32_t pattern) {
    std::string text;
    for (int day = 0; day < kPatternDays; ++day)
        text += (pattern >> day) & 1u ? '1' : '0';
    return SString(text.c_str());
}

std::uint32_t CEventItemDia::PatternWord(const SString& text) {
    std::uint32_t word = 0;
    // Characters other than "1" count as zero and a short text leaves the remaining days clear.
    // Positions beyond the word wrap round, so a "1" at position 33 sets bit 1; the remainder also
    // keeps the shift below 32, where it is defined.
    for (int k = 0; k < text.Len(); ++k)
        if (text.GetStr()[k] == '1')
            word |= 1u << (k % kPatternDays);
    return word;
}

int CEventItemDia::KindIndex(std::int32_t kind) {
    // The search covers the six listed kinds: 300 gives index 2, while an unlisted 350 falls
    // through to index 6.
    for (int index = 0; index < kKinds - 1; ++index)
        if (kEventKinds[index] == kind)
            return index;
    return kKinds - 1;
}

std::int32_t CEventItemDia::KindOfIndex(int index) {
    // Index 2 gives 300. The last button and any index outside the table give 0, so an entry of an
    // unlisted kind is stored as 0 if its button stays ticked.
    return index >= 0 && index < kKinds - 1 ? kEventKinds[index] : 0;
}

plat::BOOL CEventItemDia::OnInitDialog() {
    beforeField_ = entry_.minutesBefore;
    afterField_ = entry_.minutesAfter;
    RZChessDialog::OnInitDialog();
    plat::SendMessage(GetDlgItem(kBeforeSpin), plat::UDM_SETRANGE32, 0, kMostBefore);
    plat::SendMessage(GetDlgItem(kAfterSpin), plat::UDM_SETRANGE32, 0, kMostAfter);
    CheckButton(GetDlgItem(kFirstKind + KindIndex(entry_.kind)), true);
    // The conversion works on copies, so the entry keeps its stored start until OK. Date and time
    // are converted together because a zone shift can cross midnight and change the day.
    PackedDate date = entry_.date;
    PackedTime time = entry_.time;
    TimeZoneConverter(zoneOffset_).ToOtherZone(date, time);
    plat::SYSTEMTIME start{};
    start.wYear = static_cast<std::uint16_t>(date.GetYear());
    start.wMonth = static_cast<std::uint16_t>(date.GetMonth());
    start.wDay = static_cast<std::uint16_t>(date.GetDay());
    start.wHour = static_cast<std::uint16_t>(time.GetHours());
    start.wMinute = static_cast<std::uint16_t>(time.GetMinutes());
    start.wSecond = static_cast<std::uint16_t>(time.GetSeconds());
    // Both pickers receive the complete start, though OnOK later takes only the date from the
    // first and only the clock time from the second.
    ShowPicker(GetDlgItem(kStartDate), start);
    ShowPicker(GetDlgItem(kStartTime), start);
    SetDlgItemText(kDefaultText, entry_.GetTitle(kDefaultLanguage).GetStr());
    SetDlgItemText(kSecondText, entry_.GetTitle(kSecondLanguage).GetStr());
    for (const FlagBox& box : kFlagBoxes)
        CheckButton(GetDlgItem(box.id), (entry_.status & box.bit) != 0);
    ShowRoom();
    SetDlgItemText(kPattern,
                   PatternText(static_cast<std::uint32_t>(entry_.words[kPatternWord])).GetStr());
    return 1;
}

plat::BOOL CEventItemDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandId(wParam) == kSetRoom && CommandCode(wParam) == plat::BN_CLICKED) {
        SetRoom();
        return 1;
    }
    return RZChessDialog::OnCommand(wParam, lParam);
}

void CEventItemDia::ShowRoom() {
    SetDlgItemText(kRoomTitle, EventRoomName(roomId_).GetStr());
}

// Takes over the room the lobby reports as current. Without an answer the earlier choice stays,
// and the entry itself learns of a new room only in OnOK.
void CEventItemDia::SetRoom() {
    LobbyInquiry inquiry(kCurrentRoomInquiry, 0);
    if (!inquiry.Ask() || !inquiry.answer)
        return;
    roomId_ = static_cast<const GroupItem*>(inquiry.answer)->roomId;
    ShowRoom();
}

void CEventItemDia::DoDataExchange(plat::CDataExchange* exchange) {
    plat::DDX_Text(exchange, kBefore, beforeField_);
    plat::DDV_MinMaxInt(exchange, beforeField_, 0, kMostBefore);
    plat::DDX_Text(exchange, kAfter, afterField_);
    plat::DDV_MinMaxInt(exchange, afterField_, 0, kMostAfter);
}

void CEventItemDia::OnOK() {
    // Minutes out of their ranges keep the dialog open with the platform's message.
    if (!UpdateData(1))
        return;
    const plat::SYSTEMTIME day = ReadPicker(GetDlgItem(kStartDate));
    const plat::SYSTEMTIME clock = ReadPicker(GetDlgItem(kStartTime));
    PackedDate date;
    date.SetFields(day.wDay, day.wMonth, day.wYear);
    PackedTime time;
    time.SetFields(clock.wHour, clock.wMinute, clock.wSecond, 0);
    // The fields were read in the display zone, so this undoes the conversion of OnInitDialog.
    // Both must use the same zoneOffset_, or opening and confirming an unchanged entry would move
    // its start.
    TimeZoneConverter(zoneOffset_).ToLocalZone(date, time);
    time.SetFields(time.GetHours(), time.GetMinutes(), 0, time.GetHundredths());
    entry_.date = date;
    entry_.time = time;
    entry_.SetTitle(kDefaultLanguage,
                    SString(plat::GetWindowText(GetDlgItem(kDefaultText)).c_str()));
    entry_.SetTitle(kSecondLanguage, SString(plat::GetWindowText(GetDlgItem(kSecondText)).c_str()));
    entry_.minutesAfter = afterField_;
    entry_.minutesBefore = beforeField_;
    // Each box sets or clears its own bit. With a status of 0x12 and only the daily box ticked,
    // 0x2 is cleared, 0x8 is set and the unlisted 0x10 stays, which gives 0x18.
    for (const FlagBox& box : kFlagBoxes)
        entry_.status = IsButtonChecked(GetDlgItem(box.id)) ? entry_.status | box.bit
                                                            : entry_.status & ~box.bit;
    // The kind starts at 0, which is also what remains when no kind button is ticked.
    entry_.kind = 0;
    for (int index = 0; index < kKinds; ++index)
        if (IsButtonChecked(GetDlgItem(kFirstKind + index)))
            entry_.kind = KindOfIndex(index);
    entry_.roomId = roomId_;
    entry_.words[kPatternWord] = static_cast<std::int32_t>(
        PatternWord(SString(plat::GetWindowText(GetDlgItem(kPattern)).c_str())));
    EndDialog(plat::IDOK);
}

bool RunEventItemDialog(EventCalendarItem& entry) {
    ResourceHandleSwitch resources;
    CurrentFrameParent parent;
    CEventItemDia dialog(parent.Get(), entry, EventCalendarItem::GetZoneOffset());
    return dialog.DoModal() == plat::IDOK;
}
