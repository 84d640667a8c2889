// The lobby's inquiries: asked of the program's inquiry list, answered only by a final answer.
#include "app/online/lobbybase/lobbyinquiry.h"

#include "app/core/events/inquirylist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Answers every lobby inquiry with the given answer code and a marked value.
class CodedAnswer : public InquiryResponder {
public:
    explicit CodedAnswer(std::int32_t code) : code_(code) {}
    std::int32_t Answer(void* query) override {
        auto* inquiry = static_cast<GlobalInquiry*>(query);
        if (inquiry->inquiryClass != LobbyInquiry::kInquiryClass)
            return NoAnswer;
        inquiry->firstText = "answered";
        return code_;
    }

private:
    std::int32_t code_;
};

TEST(LobbyInquiryTest, CarriesItsKindValueAndArgumentInTheLobbyClass) {
    const LobbyInquiry inquiry(7, 3301, 12);
    EXPECT_EQ(inquiry.inquiryClass, 100);
    EXPECT_EQ(inquiry.kind, 7);
    EXPECT_EQ(inquiry.value, 3301);
    EXPECT_EQ(inquiry.argument, 12);
}

TEST(LobbyInquiryTest, OnlyAFinalAnswerCountsAsAnswered) {
    const InquiryList inquiries;
    LobbyInquiry unheard(1, 0);
    EXPECT_FALSE(unheard.Ask()) << "nobody answers";
    for (const std::int32_t code :
         {InquiryResponder::NoAnswer, 1, InquiryResponder::FinalAnswer, 3}) {
        const CodedAnswer responder(code);
        LobbyInquiry inquiry(1, 0);
        EXPECT_EQ(inquiry.Ask(), code == InquiryResponder::FinalAnswer) << code;
        EXPECT_EQ(std::string(inquiry.firstText.GetStr()), "answered") << code;
    }
}

} // namespace
