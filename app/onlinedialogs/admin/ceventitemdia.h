#pragma once
// CEventItemDia: the administrators' editor of one event calendar entry: its texts in the
// default and the second language, its start (shown and taken in the calendar's zone, the
// seconds cleared), the minutes it is announced before and after, its four flags, its kind,
// its room and the 32-day pattern of playing days.
#include "app/dialogs/rzframedialog.h"

#include <cstdint>

class EventCalendarItem;

class CEventItemDia : public RZChessDialog {
public:
    static constexpr unsigned kTemplate = 25102;
    static constexpr int kDefaultText = 2142;
    static constexpr int kSecondText = 2143;
    static constexpr int kStartDate = 25096;
    static constexpr int kStartTime = 25097;
    static constexpr int kBefore = 1007;
    static constexpr int kBeforeSpin = 1008;
    static constexpr int kAfter = 1009;
    static constexpr int kAfterSpin = 1010;
    static constexpr int kPattern = 2646;
    static constexpr int kRoomTitle = 2490;
    static constexpr int kSetRoom = 2491;
    static constexpr int kWeekly = 2492;
    static constexpr int kDaily = 2493;
    static constexpr int kInGreeting = 2494;
    static constexpr int kTopEvent = 2495;
    // The kind buttons: tournament, simul, relay, media, training, chat, other.
    static constexpr int kFirstKind = 2496;
    static constexpr int kKinds = 7;
    // The flag bits the check boxes change; the entry's other bits are kept.
    static constexpr std::int32_t kWeeklyBit = 0x2;
    static constexpr std::int32_t kInGreetingBit = 0x4;
    static constexpr std::int32_t kDailyBit = 0x8;
    static constexpr std::int32_t kTopEventBit = 0x100;
    static constexpr int kMostBefore = 1440;
    static constexpr int kMostAfter = 720;

    // The editor over the entry, whose start it shows in the zone minutes west of UTC.
    CEventItemDia(plat::CWnd* parent, EventCalendarItem& entry, std::int32_t zoneOffset);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void DoDataExchange(plat::CDataExchange* exchange) override;
    void OnOK() override;

    // The pattern of playing days as 32 characters, "1" for a playing day.
    static SString PatternText(std::uint32_t pattern);
    // The word of a typed pattern: every "1" at position i sets bit i mod 32.
    static std::uint32_t PatternWord(const SString& text);
    // The kind button of an entry's kind (the last, "Other", for unknown kinds) and back.
    static int KindIndex(std::int32_t kind);
    static std::int32_t KindOfIndex(int index);

private:
    void ShowRoom();
    void SetRoom();

    EventCalendarItem& entry_;
    std::int32_t zoneOffset_;
    std::int32_t roomId_ = 0;
    int beforeField_ = 0;
    int afterField_ = 0;
};

// Runs the editor over the current frame on the entry; true on OK with the entry edited.
bool RunEventItemDialog(EventCalendarItem& entry);
