#pragma once
// PremiumThalersHelper: sees every routed message before the lobby's own dispatch and answers
// the server's premium thalers question (467) with 468; it never takes a message.
#include "app/online/connection/socketsmessage.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>

class PremiumThalersHelper {
public:
    struct Links {
        std::function<int(const SocketsMessage&)> send;
        std::function<std::int32_t()> ownId;
        std::function<SString()> ownName;
        // A Yes/No question whose default answer (Enter) is No; true for Yes.
        std::function<bool(const SString&)> askYesNoDefaultNo;
        // An output line of the lobby with its colour code and font weight.
        std::function<void(const SString&, std::int16_t colour, std::int16_t weight)> outputLine;
    };

    explicit PremiumThalersHelper(Links links) : links_(std::move(links)) {}

    // Runs OnPremiumThalersRequest for routed 467; always false, so the dispatch goes on.
    bool PreHandle(SocketsMessage& message);
    // Asks the question of the request (or tells that the thalers do not suffice) and sends
    // the answer.
    void OnPremiumThalersRequest(SocketsMessage& message);
    // The question's text for the request's name and amounts.
    static SString QuestionText(const SString& name, std::int32_t firstAmount,
                                std::int32_t secondAmount);

private:
    Links links_;
};
