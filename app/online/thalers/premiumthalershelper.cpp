/*
 * Answers the server's premium question while the message continues to the normal dispatch.
 * PreHandle filters by type and sub-type, the handler rejects a damaged request, then either
 * prints a notice or asks the user, and only the asking path sends a reply.
 */
#include "app/online/thalers/premiumthalershelper.h"

#include "app/core/log/programlog.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/records/premiumthalers.h"

namespace {

constexpr std::int32_t kMsgPremium = 3317;
constexpr std::int32_t kMsgCounterpart = 1889;
constexpr std::int32_t kMsgThalers = 2609;
constexpr std::int32_t kMsgSecondAmount = 3318;
constexpr std::int32_t kMsgSecondUnit = 995;
constexpr std::int16_t kNoticeColour = 10;
constexpr std::int16_t kBold = 700;

} // namespace

bool PremiumThalersHelper::PreHandle(SocketsMessage& message) {
    if (message.Type() == MessageType::UserData &&
        message.Routed() == RoutedType::PremiumThalersRequest)
        OnPremiumThalersRequest(message);
    return false;
}

// With amounts 5 and 3 the text runs: label 3317, label 1889, the name, "5" and label 2609, then
// label 3318, "3" and label 995.
SString PremiumThalersHelper::QuestionText(const SString& name, std::int32_t firstAmount,
                                           std::int32_t secondAmount) {
    return GetUiMessageText(kMsgPremium) + ": " + GetUiMessageText(kMsgCounterpart) + ": " + name +
           ", " + SString(firstAmount) + " " + GetUiMessageText(kMsgThalers) + ", " +
           GetUiMessageText(kMsgSecondAmount) + ": " + SString(secondAmount) + " " +
           GetUiMessageText(kMsgSecondUnit);
}

void PremiumThalersHelper::OnPremiumThalersRequest(SocketsMessage& message) {
    const RZRequestPremiumThalers request(message);
    if (!request.IsValid()) {
        LogAdd(SString("Damaged premium thalers request ignored"));
        return;
    }
    // Any kind but kAskUser gets the notice, and no reply is sent.
    if (request.requestKind != RZRequestPremiumThalers::kAskUser) {
        if (links_.outputLine)
            links_.outputLine(SString("Not enough thalers"), kNoticeColour, kBold);
        return;
    }
    const SString question = QuestionText(request.itemName, request.amountA, request.amountB);
    // A missing question link counts as No, so the server still gets an answer.
    const bool yes = links_.askYesNoDefaultNo && links_.askYesNoDefaultNo(question);
    // The request's name and reference go back unchanged beside the choice.
    const RZPremiumThalersData answer(request.itemName, links_.ownName(), request.requestRef,
                                      yes ? RZPremiumThalersData::kYes : RZPremiumThalersData::kNo);
    SocketsMessage out(RoutedType::PremiumThalers, links_.ownId(), 1);
    answer.WritePayload(out.GetStream());
    links_.send(out);
}
