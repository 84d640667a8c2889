// The premium thalers question: status 1 asks and answers with the request's name and value,
// any other status only tells the user; the helper never takes the message.
#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/thalers/premiumthalers.h"
#include "app/online/thalers/premiumthalershelper.h"
#include "app/online/thalers/tests/thalerstestlinks.h"

#include <gtest/gtest.h>

namespace {

SocketsMessage Request(std::int32_t status, std::int32_t value) {
    SocketsMessage message(1000, 1, 0);
    message.subType = 467;
    RZRequestPremiumThalers request;
    request.name = "Aldo";
    request.firstAmount = 30;
    request.secondAmount = 2;
    request.value = value;
    request.status = status;
    request.Write(message.GetStream());
    return message;
}

TEST(PremiumThalersHelper, AnswersTheQuestionWithTheRequestsValue) {
    ProgramMessageManager messages(0);
    SetProgramMessageManager(&messages);
    struct Case {
        const char* name;
        std::int32_t status;
        bool yes;
        bool sent;
        std::int32_t answer;
    };
    const Case cases[] = {
        {"No", 1, false, true, 1},
        {"Yes", 1, true, true, 2},
        {"status 0", 0, true, false, 0},
        {"status 2", 2, true, false, 0},
    };
    for (const Case& c : cases) {
        ThalersTestLinks links;
        links.answerYes = c.yes;
        PremiumThalersHelper helper(links.Premium());
        SocketsMessage message = Request(c.status, -4711);
        EXPECT_FALSE(helper.PreHandle(message)) << c.name;
        ASSERT_EQ(links.sent.size(), c.sent ? 1u : 0u) << c.name;
        if (!c.sent) {
            EXPECT_EQ(links.lines, std::vector<std::string>{"Not enough thalers"}) << c.name;
            EXPECT_EQ(links.colours.back(), 10) << c.name;
            EXPECT_TRUE(links.questions.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(links.questions.size(), 1u) << c.name;
        EXPECT_EQ(links.questions[0],
                  std::string(PremiumThalersHelper::QuestionText(SString("Aldo"), 30, 2).GetStr()));
        EXPECT_NE(links.questions[0].find("Aldo, 30 "), std::string::npos) << c.name;
        const SocketsMessage& out = links.sent[0];
        EXPECT_EQ(out.subType, 468);
        EXPECT_EQ(out.userId, ThalersTestLinks::kOwnId);
        EXPECT_EQ(out.value, 1);
        RZPremiumThalersData answer;
        SocketsMessage copy = out;
        ASSERT_TRUE(answer.Read(copy.GetReadStream()));
        EXPECT_EQ(std::string(answer.name.GetStr()), "Aldo");
        EXPECT_EQ(std::string(answer.ownName.GetStr()), "Fenna");
        EXPECT_EQ(answer.answer, c.answer) << c.name;
        EXPECT_EQ(answer.value, -4711) << c.name;
    }
    SetProgramMessageManager(nullptr);
}

TEST(PremiumThalersHelper, OtherMessagesAndDamagedRequestsSendNothing) {
    ThalersTestLinks links;
    PremiumThalersHelper helper(links.Premium());
    SocketsMessage other(1000, 1, 0);
    other.subType = 466;
    EXPECT_FALSE(helper.PreHandle(other));
    SocketsMessage damaged(1000, 1, 0);
    damaged.subType = 467;
    damaged.GetStream().WriteInt(500);
    EXPECT_FALSE(helper.PreHandle(damaged));
    EXPECT_TRUE(links.sent.empty());
    EXPECT_TRUE(links.questions.empty());
}

} // namespace
