/*
 * Sends thalers requests as routed messages and handles the replies, which Dispatch hands to a
 * handler chosen by sub-type. Handlers read their fields in wire order and report through a
 * dialog, a text, an opened address or another message. No payment is remembered between messages:
 * its state travels in the Payment record, which goes back with only the kind changed. The links
 * send, ownId, ownName, userName and isGuest are called without a check and must be set.
 */
#include "app/online/thalers/paymentsmanager.h"

#include "app/core/data/databuffer.h"
#include "app/core/log/programlog.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/thalers/moneyaccount.h"
#include "app/online/thalers/shopaddress.h"
#include "app/online/thalers/thalersdialogs.h"
#include "app/online/thalers/thalerstexts.h"

namespace {

constexpr std::int32_t kMsgReportedPayment = 2624;
constexpr std::int32_t kMsgProposesPayment = 2625;
constexpr std::int32_t kMsgPaymentTitle = 2626;
constexpr std::int32_t kMsgDeclined = 2972;
constexpr std::int32_t kMsgProposerNotice = 2973;
constexpr std::int32_t kMsgExtended = 3379;
constexpr std::int32_t kMsgExtensionFailed = 3380;
constexpr std::int32_t kMsgVoucherUnknown = 3430;
// The texts of voucher results 1 to 7.
constexpr std::int32_t kVoucherTexts[] = {3379, 3382, 3381, 3386, 3387, 3388, 3397};
constexpr std::int16_t kOutputColour = 14;
constexpr std::int16_t kOutputWeight = 700;
constexpr std::int32_t kShopTextLimit = 500;

// Sets the nested-dispatch flag for its lifetime.
class NestedDispatch {
public:
    // Turns the flag on and keeps the previous state, so a dialog opened inside another one does
    // not switch it off early when it closes. An unset function makes the guard do nothing.
    explicit NestedDispatch(const std::function<bool(bool)>& set) : set_(set) {
        if (set_)
            saved_ = set_(true);
    }
    ~NestedDispatch() {
        if (set_)
            set_(saved_);
    }
    // A copy would restore the flag a second time.
    NestedDispatch(const NestedDispatch&) = delete;
    NestedDispatch& operator=(const NestedDispatch&) = delete;

private:
    // Held by reference, so the function must outlive the guard; here it is a member of links_.
    const std::function<bool(bool)>& set_;
    bool saved_ = false;
};

} // namespace

SocketsMessage PaymentsManager::OwnRouted(RoutedType kind) const {
    return SocketsMessage(kind, links_.ownId(), 1);
}

void PaymentsManager::ShowInfo(const SString& text) const {
    if (links_.showInfo)
        links_.showInfo(text);
}

void PaymentsManager::RequestAccount() {
    SocketsMessage message = OwnRouted(RoutedType::MoneyAccountRequest);
    message.GetStream().WriteString(links_.ownName());
    links_.send(message);
}

bool PaymentsManager::OfferPayment(std::int32_t userId) {
    if (userId == links_.ownId())
        return false;
    const SString name = links_.userName(userId);
    PaymentRequest request;
    request.amount = PaymentRequest::kDefaultAmount;
    const auto& dialog = ThalersDialogs::Get().proposal;
    bool confirmed = false;
    {
        // The guard covers only the dialog: it ends with this block, before the amount is checked
        // and the proposal sent.
        NestedDispatch nested(links_.nestedDispatch);
        // An unset dialog leaves confirmed false, so nothing is proposed.
        confirmed = dialog && dialog(request, name);
    }
    // The proposal's one range: an amount outside it, or 0, is never sent.
    request.amount = PaymentRequest::ClampAmount(request.amount);
    // After clamping, -3 is 0 and is refused here, while 2500 goes out as 1000.
    if (!confirmed || request.amount <= 0)
        return false;
    SendPayment(Payment::Proposal(request, links_.ownName(), name), userId);
    return true;
}

bool PaymentsManager::BuyThalers() {
    // These stay empty when the link is unset, and are still written so that the five texts keep
    // their places.
    SString first, last, organisation, computer;
    if (links_.registeredUser)
        links_.registeredUser(first, last, organisation, computer);
    SocketsMessage message = OwnRouted(RoutedType::ShopRequest);
    DataBuffer& out = message.GetStream();
    out.WriteString(links_.ownName());
    out.WriteString(first);
    out.WriteString(last);
    out.WriteString(organisation);
    out.WriteString(computer);
    links_.send(message);
    return true;
}

bool PaymentsManager::IsAvailable() const {
    return !links_.isGuest();
}

void PaymentsManager::ExtendSubscription(std::int32_t price) {
    SocketsMessage message = OwnRouted(RoutedType::SubscriptionExtension);
    message.GetStream().WriteInt(price);
    message.GetStream().WriteInt(0);
    message.GetStream().WriteString(links_.ownName());
    links_.send(message);
}

void PaymentsManager::SubmitVoucher(const SString& code) {
    SocketsMessage message = OwnRouted(RoutedType::Voucher);
    message.GetStream().WriteString(code);
    message.GetStream().WriteInt(0);
    message.GetStream().WriteString(links_.ownName());
    links_.send(message);
}

void PaymentsManager::SendPayment(const Payment& payment, std::int32_t userId) {
    links_.send(payment.ToMessage(links_.ownId(), userId));
}

// True means the sub-type belongs to the manager, even when the handler then ignores a damaged
// payload.
bool PaymentsManager::Dispatch(SocketsMessage& message) {
    // The sub-type counts only in a UserData message, so the type is tested first.
    if (message.Type() != MessageType::UserData)
        return false;
    switch (message.Routed()) {
    case RoutedType::MoneyAccount:
        OnAccount(message.GetReadStream());
        return true;
    case RoutedType::Payment:
        OnPayment(message, message.GetReadStream());
        return true;
    case RoutedType::Shop:
        OnShop(message.GetReadStream());
        return true;
    case RoutedType::SubscriptionExtensionResult:
        OnExtensionResult(message.GetReadStream());
        return true;
    case RoutedType::VoucherResult:
        OnVoucherResult(message.GetReadStream());
        return true;
    default:
        return false;
    }
}

void PaymentsManager::OnAccount(DataBuffer& payload) {
    MoneyAccount account;
    if (!account.Read(payload)) {
        LogAdd(SString("Damaged thalers account ignored"));
        return;
    }
    // The date and the price follow the account directly in the stream, so they can be read only
    // after the account was read whole.
    const PackedDate subscriptionDate(static_cast<std::uint32_t>(payload.ReadInt()));
    const std::int32_t extensionPrice = payload.ReadInt();
    const auto& dialog = ThalersDialogs::Get().account;
    if (!dialog)
        return;
    NestedDispatch nested(links_.nestedDispatch);
    dialog(account, *this, subscriptionDate, extensionPrice);
}

void PaymentsManager::OnPayment(const SocketsMessage& message, DataBuffer& payload) {
    Payment payment;
    if (!payment.Read(payload)) {
        LogAdd(SString("Damaged payment ignored"));
        return;
    }
    // In an arriving message userId is the sender, so answers go back to it.
    const std::int32_t senderId = message.userId;
    switch (payment.kind) {
    case PaymentKind::kProposal: {
        const SString title = GetMessageText(kMsgPaymentTitle);
        const SString prompt =
            links_.userName(senderId) + " " + GetMessageText(kMsgProposesPayment) + ":";
        const auto& dialog = ThalersDialogs::Get().confirmation;
        // Without a dialog the proposal is declined, so the proposer still gets an answer.
        const bool confirmed = dialog && dialog(payment, title, prompt);
        // Copying the record returns the amount, texts and date as received; only the kind
        // differs.
        Payment answer = payment;
        answer.kind = confirmed ? PaymentKind::kConfirmed : PaymentKind::kDeclined;
        SendPayment(answer, senderId);
        break;
    }
    // The proposer receives this after the other side agreed, and returns the record as kind 20
    // without asking again.
    case PaymentKind::kConfirmed: {
        Payment answer = payment;
        answer.kind = PaymentKind::kProposerAnswer;
        SendPayment(answer, senderId);
        break;
    }
    // The two parties keep their places in the record, so to is the member who declined.
    case PaymentKind::kDeclined:
        ShowInfo(payment.to + " " + GetMessageText(kMsgDeclined));
        break;
    case PaymentKind::kProposerNotice:
        ShowInfo(payment.from + " " + GetMessageText(kMsgProposerNotice));
        break;
    case PaymentKind::kCompleted:
        if (links_.outputLine)
            links_.outputLine(GetMessageText(kMsgReportedPayment) + ": " + payment.Describe(),
                              kOutputColour, kOutputWeight);
        break;
    // Kinds without a case, 20 among them, are dropped silently.
    default:
        break;
    }
}

void PaymentsManager::OnShop(DataBuffer& payload) {
    SString shop, coin;
    // An empty coin is accepted, an empty shop address is not.
    if (!thalers::ReadText(payload, kShopTextLimit, shop) ||
        !thalers::ReadText(payload, kShopTextLimit, coin) || shop.Len() == 0)
        return;
    const std::string address =
        shopaddress::ForServerShop(shop.GetStr(), links_.ownName().GetStr(), coin.GetStr());
    if (address.empty()) {
        LogAdd(SString("Shop address that is no web address ignored"));
        return;
    }
    if (links_.openAddress)
        links_.openAddress(address);
}

bool PaymentsManager::OpenThalersPage(int language) {
    const std::string site = links_.shopSite ? links_.shopSite() : std::string();
    const std::string address =
        shopaddress::ForThalersPage(site, language, links_.ownName().GetStr());
    // The opener runs only for a usable address, and its own result is returned.
    return !address.empty() && links_.openAddress && links_.openAddress(address);
}

void PaymentsManager::OnExtensionResult(DataBuffer& payload) {
    // Results other than 1 and 2 show nothing.
    const std::int32_t result = payload.ReadInt();
    if (result == 1)
        ShowInfo(GetMessageText(kMsgExtended));
    else if (result == 2)
        ShowInfo(GetMessageText(kMsgExtensionFailed));
}

void PaymentsManager::OnVoucherResult(DataBuffer& payload) {
    const std::int32_t result = payload.ReadInt();
    // Result 1 is at index 0, so result 3 gives text 3381. The texts are not in numeric order, and
    // the range test keeps the index inside the table.
    if (result >= 1 && result <= 7)
        ShowInfo(GetMessageText(kVoucherTexts[result - 1]));
    else
        ShowInfo(GetMessageText(kMsgVoucherUnknown));
}
