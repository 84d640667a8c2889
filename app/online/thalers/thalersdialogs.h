#pragma once
// The thalers dialogs the payments manager runs, installed by the program's windows (or a
// test's script); each is cancelled when none is installed.
#include "app/core/dates/packeddate.h"
#include "app/online/thalers/moneyaccount.h"
#include "app/online/thalers/payment.h"

#include <functional>

class PaymentsManager;

struct ThalersDialogs {
    // The account overview with the subscription date and extension price; its buttons reach
    // the manager (extension, voucher, shop). Its answer is not used.
    std::function<bool(const MoneyAccount&, PaymentsManager&, PackedDate subscriptionDate,
                       std::int32_t extensionPrice)>
        account;
    // The payment proposal to the named user over the request, changed in place; true when it
    // ended with OK and an amount above 0.
    std::function<bool(PaymentRequest&, const SString& name)> proposal;
    // The confirmation of a proposed payment with its title and prompt; true when confirmed.
    std::function<bool(const Payment&, const SString& title, const SString& prompt)> confirmation;

    // The installed answers.
    static ThalersDialogs& Get();
};
