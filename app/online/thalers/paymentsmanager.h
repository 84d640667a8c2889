#pragma once
// PaymentsManager: the thalers account and payments of the lobby (routed messages 450-454 and
// 471-474). It asks for the account and shows it, proposes payments to other members and
// answers their proposals, sends the subscription extension and vouchers, and opens the web
// shop the server names. It reaches the lobby through its links.
#include "app/online/connection/socketsmessage.h"
#include "app/online/thalers/payment.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>
#include <string>

class PaymentsManager {
public:
    // What the manager needs of the lobby.
    struct Links {
        std::function<int(const SocketsMessage&)> send;
        std::function<std::int32_t()> ownId;
        std::function<SString()> ownName;
        std::function<SString(std::int32_t userId)> userName;
        std::function<bool()> isGuest;
        std::function<void(const SString&)> showInfo;
        // An output line of the lobby with its colour code and font weight.
        std::function<void(const SString&, std::int16_t colour, std::int16_t weight)> outputLine;
        // Opens a web address with the desktop's opener.
        std::function<bool(const std::string&)> openAddress;
        // Sets the nested-dispatch flag (server messages are handled while a dialog is open)
        // and answers its previous state; restored with the same call.
        std::function<bool(bool)> nestedDispatch;
        // The registered user's first and last name, organisation and computer name.
        std::function<void(SString&, SString&, SString&, SString&)> registeredUser;
        // The web site of the server's shop (its thalers page lies below "/shop/thalers").
        std::function<std::string()> shopSite;
    };

    explicit PaymentsManager(Links links) : links_(std::move(links)) {}

    // Asks the server for the own account (450).
    void RequestAccount();
    // Proposes a payment to the user through the proposal dialog; false for the own id, a
    // cancelled dialog or an amount of 0.
    bool OfferPayment(std::int32_t userId);
    // Asks the server to buy thalers (453); true.
    bool BuyThalers();
    // Whether the account may use thalers (not a guest).
    bool IsAvailable() const;
    // Extends the subscription for the price (471).
    void ExtendSubscription(std::int32_t price);
    // Submits a voucher code (473).
    void SubmitVoucher(const SString& code);
    // Takes the routed sub-types 451, 452, 454, 472 and 474; false for every other.
    bool Dispatch(SocketsMessage& message);
    // Sends the payment to the user (452).
    void SendPayment(const Payment& payment, std::int32_t userId);
    // Opens the thalers page of the shop's site for the program's language setting.
    bool OpenThalersPage(int language);

private:
    void OnAccount(DataBuffer& payload);
    void OnPayment(const SocketsMessage& message, DataBuffer& payload);
    void OnShop(DataBuffer& payload);
    void OnExtensionResult(DataBuffer& payload);
    void OnVoucherResult(DataBuffer& payload);
    SocketsMessage OwnRouted(RoutedType kind) const;
    void ShowInfo(const SString& text) const;

    Links links_;
};
