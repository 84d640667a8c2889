#pragma once
// The dialogs of a payment between members: the proposal, in which the user names the amount
// (clamped to 0 .. 1000 behind a spin of 0 .. 100) and the reason, and the confirmation of a
// payment another member proposed.
#include "app/dialogs/rzdialog.h"
#include "app/online/thalers/payment.h"

class CMoneyOfferPaymentDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 25043;
    static constexpr int kHelpTopic = 542;
    static constexpr int kReason = 5134;
    static constexpr int kAmountLabel = 5135;
    static constexpr int kAmount = 5136;
    static constexpr int kAmountSpin = 5137;
    static constexpr int kReasonLabel = 5006;
    static constexpr int kUnit = 5145;
    static constexpr int kPicture = 5132;

    CMoneyOfferPaymentDia(plat::CWnd* parent, PaymentRequest& request, const SString& name);
    plat::BOOL OnInitDialog() override;
    // Takes the fields: the amount clamped, and the reason.
    void OnOK() override;

private:
    PaymentRequest& request_;
    SString name_;
};

class CConfirmPaymentDia : public RZDialog {
public:
    static constexpr unsigned kTemplate = 25051;
    static constexpr int kPrompt = 5138;
    static constexpr int kAmountLabel = 5140;
    static constexpr int kReasonLabel = 5006;
    static constexpr int kAmount = 5141;
    static constexpr int kReason = 5143;

    CConfirmPaymentDia(plat::CWnd* parent, const Payment& payment, const SString& title,
                       const SString& prompt);
    plat::BOOL OnInitDialog() override;

private:
    const Payment& payment_;
    SString title_;
    SString prompt_;
};

// Runs the proposal over the current frame; true on OK with an amount above 0.
bool RunOfferPaymentDialog(PaymentRequest& request, const SString& name);
// Runs the confirmation over the current frame; true when confirmed.
bool RunConfirmPaymentDialog(const Payment& payment, const SString& title, const SString& prompt);
