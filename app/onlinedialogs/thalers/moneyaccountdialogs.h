#pragma once
// The thalers account dialogs: the overview (balance, subscription date, the extension, the
// voucher entry and the shop's thalers page), the subscription extension and the voucher entry,
// whose five fields take a code typed or pasted from the clipboard.
#include "app/core/dates/packeddate.h"
#include "app/core/window/deferredcall.h"
#include "app/dialogs/rzdialog.h"
#include "app/online/thalers/moneyaccount.h"
#include "framework/base/link.h"
#include "framework/window/timer.h"

#include <array>
#include <cstdint>

class PaymentsManager;

// The controls the account dialogs share.
struct MoneyAccountControls {
    static constexpr int kPicture = 5132;
    static constexpr int kBalanceLabel = 5129;
    static constexpr int kBalance = 5128;
    static constexpr int kUnit = 5145;
    static constexpr int kDateLabel = 5130;
    static constexpr int kDate = 5131;
    static constexpr int kHelpTopic = 541;
    // Whether the subscription can be extended: a price above 0 that the balance covers.
    static bool CanExtend(const MoneyAccount& account, std::int32_t extensionPrice);
};

class CMoneyAccountDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 25042;
    static constexpr int kExtend = 102;
    static constexpr int kVoucher = 103;
    static constexpr int kShop = 104;

    CMoneyAccountDia(plat::CWnd* parent, const MoneyAccount& account, PaymentsManager& payments,
                     PackedDate subscriptionDate, std::int32_t extensionPrice);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    const MoneyAccount& account_;
    PaymentsManager& payments_;
    PackedDate subscriptionDate_;
    std::int32_t extensionPrice_;
};

class CMoneyAccountExtendSubDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 25113;
    static constexpr int kExtend = 102;
    static constexpr int kTitle = 5042;
    static constexpr int kPrice = 5133;
    static constexpr int kPriceUnit = 5146;

    CMoneyAccountExtendSubDia(plat::CWnd* parent, const MoneyAccount& account,
                              PaymentsManager& payments, PackedDate subscriptionDate,
                              std::int32_t extensionPrice);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    const MoneyAccount& account_;
    PaymentsManager& payments_;
    PackedDate subscriptionDate_;
    std::int32_t extensionPrice_;
};

class CMoneyAccountSubmitVoucherDia : public RZDialog, public LinkHdl {
public:
    static constexpr unsigned kTemplate = 25112;
    static constexpr int kSubmit = 103;
    static constexpr int kTitle = 5041;
    // The five code fields in code order.
    static constexpr std::array<int, 5> kFields = {5038, 5039, 1004, 1005, 5040};
    // The wait before a change is checked, and between looks at the clipboard.
    static constexpr std::uint32_t kCheckDelay = 10;
    static constexpr unsigned long kClipboardInterval = 453;

    CMoneyAccountSubmitVoucherDia(plat::CWnd* parent, const MoneyAccount& account,
                                  PaymentsManager& payments);
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    // The joined code checked: the submit button and the focus follow it.
    long OnCheck(void*);
    // A look at the clipboard for a code of 25 or 29 characters.
    long OnClipboard(void*);
    std::array<std::string, 5> ReadFields() const;

    const MoneyAccount& account_;
    PaymentsManager& payments_;
    DeferredCall check_;
    Timer clipboard_;
    bool filling_ = false;
};

// Runs the overview over the current frame; always true.
bool RunMoneyAccountDialog(const MoneyAccount& account, PaymentsManager& payments,
                           PackedDate subscriptionDate, std::int32_t extensionPrice);
// Installs the thalers dialogs for the payments manager.
void InstallThalersDialogs();
