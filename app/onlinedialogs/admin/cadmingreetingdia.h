#pragma once
// CAdminGreetingDia: the server's greeting at log-on, in the default language and in a second
// one; the record changes only on OK.
#include "app/dialogs/rzdialog.h"
#include "app/online/staffrecords.h"

class CAdminGreetingDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 5232;
    static constexpr int kFirstLabel = 2140;
    static constexpr int kFirst = 2142;
    static constexpr int kSecondLabel = 2141;
    static constexpr int kSecond = 2143;

    CAdminGreetingDia(plat::CWnd* parent, GreetingRecord& greeting);

    plat::BOOL OnInitDialog() override;
    void OnOK() override;

private:
    GreetingRecord& greeting_;
};

// Runs the greeting dialog over the current frame; true on OK with the record edited.
bool RunGreetingDialog(GreetingRecord& greeting);
