#pragma once
// CAdminExtendSubscriptionDia: the days (1 to 155) and the reason (at most 250 characters) of
// an extension of a member's subscription; the caller's values change only on OK.
#include "app/dialogs/rzdialog.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <string>

class CAdminExtendSubscriptionDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 25118;
    static constexpr int kUserName = 1000;
    static constexpr int kReasonLabel = 2629;
    static constexpr int kReason = 2298;
    static constexpr int kDaysLabel = 2630;
    static constexpr int kDays = 2493;
    static constexpr int kDaysSpin = 2494;
    static constexpr int kLeastDays = 1;
    static constexpr int kMostDays = 155;
    static constexpr int kMaxReason = 250;

    CAdminExtendSubscriptionDia(plat::CWnd* parent, const SString& userName, std::int32_t& days,
                                SString& reason);

    plat::BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* exchange) override;
    void OnOK() override;

private:
    SString userName_;
    std::int32_t& days_;
    SString& reason_;
    int daysField_ = 0;
    std::string reasonField_;
};

// Runs the subscription dialog over the parent; true on OK, days and reason then the
// entered values.
bool RunExtendSubscriptionDialog(plat::CWnd* parent, std::int32_t& days, const SString& userName,
                                 SString& reason);
