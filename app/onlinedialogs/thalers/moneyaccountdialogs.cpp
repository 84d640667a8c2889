/*
 * Runs three modal dialogs around one account: an overview, and from it a subscription extension
 * and a voucher entry. The overview passes its account and payments references on to the two inner
 * dialogs, which call the payments manager themselves and end with kAnswerYes once they have done
 * so; the overview then closes too. In the voucher dialog typing and a clipboard timer both feed
 * the same five fields, and both lead to one delayed check that sets the submit button and the
 * focus. InstallThalersDialogs places the entry points in the shared ThalersDialogs table.
 */
#include "app/onlinedialogs/thalers/moneyaccountdialogs.h"

#include "app/core/feedback/questions.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "app/online/thalers/paymentsmanager.h"
#include "app/online/thalers/thalersdialogs.h"
#include "app/online/thalers/vouchercode.h"
#include "app/onlinedialogs/thalers/paymentdialogs.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/clipboard.h"
#include "platform/controls/editcontrol.h"

#include <string>

namespace {

constexpr int kMsgOk = 2;
constexpr int kMsgBalance = 2594;
constexpr int kMsgThalers = 2609;
constexpr int kMsgSubscription = 3377;
constexpr int kMsgOverviewCaption = 2688;
constexpr int kMsgVoucher = 3376;
constexpr int kMsgExtend = 3378;
constexpr int kMsgShop = 2614;
constexpr int kMsgExtensionCaption = 3383;
constexpr int kMsgExtendQuestion = 3394;
constexpr int kMsgVoucherCaption = 3375;
// The inner dialogs end with this value only after they have called the payments manager, so the
// overview can tell a request made from a dialog merely closed.
constexpr int kAnswerYes = 6;

// The shared statics: balance, unit and, with a date, the subscription date.
void SetAccountTexts(plat::CDialog& dialog, const MoneyAccount& account, const PackedDate* date) {
    using C = MoneyAccountControls;
    dialog.SetDlgItemText(C::kBalanceLabel, (GetUiMessageText(kMsgBalance) + ":").GetStr());
    dialog.SetDlgItemText(C::kBalance, account.FormatBalance().GetStr());
    dialog.SetDlgItemText(C::kUnit, GetUiMessageText(kMsgThalers).GetStr());
    dialog.SetDlgItemText(plat::IDOK, GetUiMessageText(kMsgOk).GetStr());
    // The voucher dialog passes null here, and then neither date control is touched.
    if (!date)
        return;
    dialog.SetDlgItemText(C::kDateLabel, (GetUiMessageText(kMsgSubscription) + ":").GetStr());
    dialog.SetDlgItemText(C::kDate, date->ToText().GetStr());
}

// WM_COMMAND packs two 16-bit values: the control id low, the notification code high. With wParam
// 0x030013AE this gives 0x13AE, which is 5038, the first voucher field, and NotificationOf gives
// 0x0300, which is EN_CHANGE.
int CommandOf(plat::WPARAM wParam) {
    return static_cast<int>(wParam & 0xFFFF);
}

int NotificationOf(plat::WPARAM wParam) {
    return static_cast<int>((wParam >> 16) & 0xFFFF);
}

bool RunExtension(plat::CWnd* parent, const MoneyAccount& account, PaymentsManager& payments,
                  PackedDate date, std::int32_t price) {
    CMoneyAccountExtendSubDia dialog(parent, account, payments, date, price);
    return dialog.DoModal() == kAnswerYes;
}

bool RunVoucher(plat::CWnd* parent, const MoneyAccount& account, PaymentsManager& payments) {
    CMoneyAccountSubmitVoucherDia dialog(parent, account, payments);
    return dialog.DoModal() == kAnswerYes;
}

} // namespace

bool MoneyAccountControls::CanExtend(const MoneyAccount& account, std::int32_t extensionPrice) {
    // With a price of 50, a balance of 50 is enough and 49 is not. A price of 0 or less gives
    // false whatever the balance, so the button stays grey when there is no extension to buy.
    return extensionPrice > 0 && account.balance >= extensionPrice;
}

// The account and the payments manager are kept by reference and must outlive the dialog; the date
// and the price are copied.
CMoneyAccountDia::CMoneyAccountDia(plat::CWnd* parent, const MoneyAccount& account,
                                   PaymentsManager& payments, PackedDate subscriptionDate,
                                   std::int32_t extensionPrice)
    : RZDialog(kTemplate, parent), account_(account), payments_(payments),
      subscriptionDate_(subscriptionDate), extensionPrice_(extensionPrice) {
    SetHelpContext(MoneyAccountControls::kHelpTopic);
}

plat::BOOL CMoneyAccountDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    plat::SetWindowText(m_hWnd, GetPlainMessageText(kMsgOverviewCaption).GetStr());
    SetAccountTexts(*this, account_, &subscriptionDate_);
    SetDlgItemText(kVoucher, GetUiMessageText(kMsgVoucher).GetStr());
    SetDlgItemText(kExtend, GetUiMessageText(kMsgExtend).GetStr());
    SetDlgItemText(kShop, GetUiMessageText(kMsgShop).GetStr());
    plat::EnableWindow(GetDlgItem(kExtend),
                       MoneyAccountControls::CanExtend(account_, extensionPrice_) ? 1 : 0);
    return 1;
}

plat::BOOL CMoneyAccountDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    switch (CommandOf(wParam)) {
    case kVoucher:
        // The texts are written once, in OnInitDialog, so the overview closes after a request
        // instead of going on showing the balance from before it. If the inner dialog ends in
        // another way, the overview stays open.
        if (RunVoucher(this, account_, payments_))
            EndDialog(plat::IDOK);
        return 1;
    case kExtend:
        if (RunExtension(this, account_, payments_, subscriptionDate_, extensionPrice_))
            EndDialog(plat::IDOK);
        return 1;
    case kShop: {
        // Without frame settings the page is opened with language 0. This command leaves the
        // overview open.
        const FrameParams* frame = GetFrameSettings();
        payments_.OpenThalersPage(frame ? frame->language : 0);
        return 1;
    }
    default:
        return RZDialog::OnCommand(wParam, lParam);
    }
}

CMoneyAccountExtendSubDia::CMoneyAccountExtendSubDia(plat::CWnd* parent,
                                                     const MoneyAccount& account,
                                                     PaymentsManager& payments,
                                                     PackedDate subscriptionDate,
                                                     std::int32_t extensionPrice)
    : RZDialog(kTemplate, parent), account_(account), payments_(payments),
      subscriptionDate_(subscriptionDate), extensionPrice_(extensionPrice) {
    SetHelpContext(MoneyAccountControls::kHelpTopic);
}

plat::BOOL CMoneyAccountExtendSubDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    const SString caption = GetPlainMessageText(kMsgExtensionCaption);
    plat::SetWindowText(m_hWnd, caption.GetStr());
    SetDlgItemText(kTitle, caption.GetStr());
    SetAccountTexts(*this, account_, &subscriptionDate_);
    SetDlgItemText(kPriceUnit, GetUiMessageText(kMsgThalers).GetStr());
    SetDlgItemText(kPrice, std::to_string(extensionPrice_));
    SetDlgItemText(kExtend, GetUiMessageText(kMsgExtend).GetStr());
    plat::EnableWindow(GetDlgItem(kExtend),
                       MoneyAccountControls::CanExtend(account_, extensionPrice_) ? 1 : 0);
    return 1;
}

plat::BOOL CMoneyAccountExtendSubDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    if (CommandOf(wParam) != kExtend)
        return RZDialog::OnCommand(wParam, lParam);
    // The balance is tested again before the question, so the user is not asked about an extension
    // the account can't pay for. Answering no leaves the dialog open with nothing requested.
    if (MoneyAccountControls::CanExtend(account_, extensionPrice_) &&
        AskYesNo(GetUiMessageText(kMsgExtendQuestion), 0)) {
        payments_.ExtendSubscription(extensionPrice_);
        EndDialog(kAnswerYes);
    }
    return 1;
}

CMoneyAccountSubmitVoucherDia::CMoneyAccountSubmitVoucherDia(plat::CWnd* parent,
                                                             const MoneyAccount& account,
                                                             PaymentsManager& payments)
    : RZDialog(kTemplate, parent), account_(account), payments_(payments) {
    SetHelpContext(MoneyAccountControls::kHelpTopic);
}

plat::BOOL CMoneyAccountSubmitVoucherDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    const SString caption = GetPlainMessageText(kMsgVoucherCaption);
    plat::SetWindowText(m_hWnd, caption.GetStr());
    SetDlgItemText(kTitle, caption.GetStr());
    SetAccountTexts(*this, account_, nullptr);
    SetDlgItemText(kSubmit, GetUiMessageText(kMsgVoucher).GetStr());
    // Each field takes one group of the code at most, so a longer text can't be typed into a
    // single field.
    for (const int field : kFields)
        plat::SendMessage(GetDlgItem(field), plat::EM_LIMITTEXT, vouchercode::kGroupLength, 0);
    // The fields start empty, so submitting is off until OnCheck finds a complete code.
    plat::EnableWindow(GetDlgItem(kSubmit), 0);
    clipboard_.Start(
        Link(this, static_cast<Link::Function>(&CMoneyAccountSubmitVoucherDia::OnClipboard)),
        kClipboardInterval);
    return 1;
}

std::array<std::string, 5> CMoneyAccountSubmitVoucherDia::ReadFields() const {
    std::array<std::string, 5> groups;
    // The index into kFields is the group's place in the code. The ids are not in numeric order
    // (1004 is the third), so the loop has to go through the array and not count up from the first
    // id.
    for (std::size_t g = 0; g < kFields.size(); ++g)
        groups[g] = GetDlgItemText(kFields[g]);
    return groups;
}

plat::BOOL CMoneyAccountSubmitVoucherDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandOf(wParam);
    if (id == kSubmit) {
        // The groups are joined in field order and handed over before the dialog ends; the
        // kAnswerYes result closes the overview as well.
        payments_.SubmitVoucher(SString(vouchercode::Join(ReadFields()).c_str()));
        EndDialog(kAnswerYes);
        return 1;
    }
    // Only EN_CHANGE of the five fields is taken here; their other notifications, such as focus
    // changes, go on to the base class. While filling_ is set the change is swallowed without
    // scheduling a check.
    for (const int field : kFields)
        if (id == field && NotificationOf(wParam) == plat::EN_CHANGE) {
            if (!filling_)
                check_.Schedule(Link(this, static_cast<Link::Function>(
                                               &CMoneyAccountSubmitVoucherDia::OnCheck)),
                                0, kCheckDelay);
            return 1;
        }
    return RZDialog::OnCommand(wParam, lParam);
}

long CMoneyAccountSubmitVoucherDia::OnCheck(void*) {
    // The call comes delayed, so the window may be gone by then; without a handle there are no
    // fields to read.
    if (!m_hWnd)
        return 0;
    const std::array<std::string, 5> groups = ReadFields();
    const bool complete = vouchercode::IsComplete(groups);
    plat::EnableWindow(GetDlgItem(kSubmit), complete ? 1 : 0);
    // A complete code leaves the focus where it is.
    if (complete)
        return 0;
    // The result is an index into kFields, not a control id: 2 moves the focus to control 1004. A
    // negative result moves nothing.
    const int next = vouchercode::NextField(groups);
    if (next >= 0)
        GotoDlgCtrl(GetDlgItem(kFields[static_cast<std::size_t>(next)]));
    return 0;
}

long CMoneyAccountSubmitVoucherDia::OnClipboard(void*) {
    if (!m_hWnd)
        return 0;
    const auto groups = vouchercode::FromClipboard(Clipboard::PasteString().GetStr());
    // Without a code on the clipboard the timer is started again for another look. Once a code has
    // been found this method doesn't restart it, so later edits by the user are not overwritten
    // from here.
    if (!groups) {
        clipboard_.Start();
        return 0;
    }
    // Setting a field's text raises EN_CHANGE during the call. The flag keeps those five changes
    // from scheduling checks on a half-filled code, which could move the focus; one check is
    // scheduled below when all the groups are in place.
    filling_ = true;
    for (std::size_t g = 0; g < kFields.size(); ++g)
        SetDlgItemText(kFields[g], (*groups)[g]);
    filling_ = false;
    check_.Schedule(
        Link(this, static_cast<Link::Function>(&CMoneyAccountSubmitVoucherDia::OnCheck)), 0,
        kCheckDelay);
    return 0;
}

bool RunMoneyAccountDialog(const MoneyAccount& account, PaymentsManager& payments,
                           PackedDate subscriptionDate, std::int32_t extensionPrice) {
    // The parent and the resource switch are declared before the dialog, so they last through
    // DoModal and are destroyed after it.
    CurrentFrameParent parent;
    ResourceHandleSwitch resources;
    CMoneyAccountDia dialog(parent.Get(), account, payments, subscriptionDate, extensionPrice);
    dialog.DoModal();
    return true;
}

void InstallThalersDialogs() {
    // The table is taken by reference, so the assignments change the shared object. A second call
    // stores the same three functions again.
    ThalersDialogs& dialogs = ThalersDialogs::Get();
    dialogs.account = &RunMoneyAccountDialog;
    dialogs.proposal = &RunOfferPaymentDialog;
    dialogs.confirmation = &RunConfirmPaymentDialog;
}
