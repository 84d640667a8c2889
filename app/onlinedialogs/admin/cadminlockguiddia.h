#pragma once
// CAdminLockGuidDia: the days (-1 lifts the lock, at most 60) and the remarks (at most 250
// characters) of a lock on a client installation or an address, over the lock record that the
// caller sends on OK. Only the days and remarks change, and only on OK.
#include "app/dialogs/rzdialog.h"
#include "app/online/staffrecords.h"
#include "framework/base/sstring.h"

#include <string>

class CAdminLockGuidDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 5279;
    static constexpr int kCaption = 2024;
    static constexpr int kUserName = 1000;
    static constexpr int kRemarksLabel = 2496;
    static constexpr int kRemarks = 2298;
    static constexpr int kDaysLabel = 2497;
    static constexpr int kDays = 2493;
    static constexpr int kDaysSpin = 2494;
    static constexpr int kLeastDays = -1;
    static constexpr int kMostDays = 60;
    static constexpr int kMaxRemarks = 250;

    CAdminLockGuidDia(plat::CWnd* parent, TimeLockedItem& lock, const SString& caption);

    plat::BOOL OnInitDialog() override;
    void DoDataExchange(plat::CDataExchange* exchange) override;
    void OnOK() override;

private:
    TimeLockedItem& lock_;
    SString caption_;
    int days_ = 0;
    std::string remarks_;
};

// Runs the lock dialog over the parent; true on OK, the record's days and remarks then
// replaced.
bool RunLockDialog(plat::CWnd* parent, TimeLockedItem& lock, const SString& caption);
