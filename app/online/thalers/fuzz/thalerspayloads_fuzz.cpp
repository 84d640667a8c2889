// The thalers payloads: the input's first byte picks the routed sub-type (the account 451, a
// payment 452, the shop 454, the extension 472 and voucher 474 answers, the premium question
// 467) or the voucher dialog's clipboard text; the rest is the payload. Records that read are
// written back; a shop address that is opened must be a web address.
#include "app/core/data/databuffer.h"
#include "app/online/thalers/moneyaccount.h"
#include "app/online/thalers/payment.h"
#include "app/online/thalers/paymentsmanager.h"
#include "app/online/thalers/premiumthalershelper.h"
#include "app/online/thalers/shopaddress.h"
#include "app/online/thalers/thalersdialogs.h"
#include "app/online/thalers/vouchercode.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr RoutedType kSubTypes[] = {
    RoutedType::MoneyAccount,  RoutedType::Payment,
    RoutedType::Shop,          RoutedType::SubscriptionExtensionResult,
    RoutedType::VoucherResult, RoutedType::PremiumThalersRequest};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::uint8_t pick = data[0] % 7;
    if (pick == 6) {
        const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
        if (const auto groups = vouchercode::FromClipboard(text))
            if (!vouchercode::IsComplete(*groups))
                std::abort();
        return 0;
    }
    ThalersDialogs::Get().confirmation = [](const Payment& payment, const SString&,
                                            const SString&) { return payment.amount > 0; };
    ThalersDialogs::Get().account = [](const MoneyAccount& account, PaymentsManager&, PackedDate,
                                       std::int32_t) {
        DataBuffer written;
        account.Write(written);
        return true;
    };
    PaymentsManager::Links links;
    links.send = [](const SocketsMessage&) { return 1; };
    links.ownId = [] { return 12; };
    links.ownName = [] { return SString("Fenna"); };
    links.userName = [](std::int32_t) { return SString("Aldo"); };
    links.isGuest = [] { return false; };
    links.openAddress = [](const std::string& address) {
        if (!shopaddress::IsWebAddress(address))
            std::abort();
        return true;
    };
    PaymentsManager payments(links);
    SocketsMessage message(kSubTypes[pick], 77, 0);
    message.GetStream().Write(data + 1, static_cast<std::int32_t>(size - 1));
    if (message.Routed() == RoutedType::PremiumThalersRequest) {
        PremiumThalersHelper::Links premiumLinks;
        premiumLinks.send = links.send;
        premiumLinks.ownId = links.ownId;
        premiumLinks.ownName = links.ownName;
        premiumLinks.askYesNoDefaultNo = [](const SString&) { return false; };
        PremiumThalersHelper premium(premiumLinks);
        premium.PreHandle(message);
    } else {
        payments.Dispatch(message);
    }
    ThalersDialogs::Get() = ThalersDialogs();
    return 0;
}
