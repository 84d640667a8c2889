#pragma once
// CTimeZoneConverter: converts a time of day between the user's own time zone and another
// player's, so that the two can make an appointment. Editing either time shows the other one,
// shifted by the whole hours between the zones; the dates are set once, when it opens.
#include "app/core/dates/packeddate.h"
#include "app/dialogs/rzdialog.h"

#include <cstdint>

class CTimeZoneConverter : public RZDialog {
public:
    static constexpr unsigned kTemplate = 25016;
    // Controls.
    static constexpr int kLocalDate = 2306;
    static constexpr int kLocalTime = 2308;
    static constexpr int kOtherDate = 2387;
    static constexpr int kOtherTime = 2307;
    static constexpr int kLocalCaption = 2369;
    static constexpr int kOtherCaption = 5103;
    static constexpr int kRefresh = 5172;

    // The dialog over the parent for another zone, in minutes west of UTC with daylight saving
    // included (the platform's convention for the local zone).
    CTimeZoneConverter(plat::CWnd* parent, int otherOffset);

    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    // Both dates and times from now.
    void ShowNow();
    // The time picker's hour and minute on today's local date; false when it holds no time.
    bool ReadTime(int picker, PackedDate& date, PackedTime& time) const;
    void WriteDate(int picker, const PackedDate& date);
    void WriteTime(int picker, const PackedTime& time);
    // The edited time converted into the other picker's.
    void OnLocalTimeChanged();
    void OnOtherTimeChanged();

    TimeZoneConverter converter;
    bool writing = false;
};

// Runs the converter modally over the parent for the other zone's offset.
void RunTimeZoneConverter(plat::CWnd* parent, int otherOffset);
