// The premium thalers question: kind 1 asks and answers with the request's name and reference,
// any other kind only tells the user, a damaged request does nothing; the helper never takes
// the message.
#include "app/core/data/databuffer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/online/tests/recordbytes.h"
#include "app/online/thalers/premiumthalershelper.h"
#include "app/online/thalers/tests/thalerstestlinks.h"

#include <gtest/gtest.h>

namespace {

using onlinetest::ByteWriter;

SocketsMessage Routed467(const ByteWriter& payload) {
    SocketsMessage message(1000, payload.Buffer(), 1, 0);
    message.subType = 467;
    return message;
}

// The question about "Aldo" for 30 thalers and 2 of the second unit.
SocketsMessage Request(std::int32_t kind, std::int32_t reference) {
    return Routed467(ByteWriter().Text("Aldo").I32(30).I32(2).I32(reference).I32(kind));
}

TEST(PremiumThalersHelper, AnswersTheQuestionWithTheRequestsValue) {
    ProgramMessageManager messages(0);
    SetProgramMessageManager(&messages);
    struct Case {
        const char* name;
        std::int32_t kind;
        bool yes;
        bool sent;
        std::int32_t answer;
    };
    const Case cases[] = {
        {"No", 1, false, true, 1},
        {"Yes", 1, true, true, 2},
        {"kind 0", 0, true, false, 0},
        {"kind 2", 2, true, false, 0},
    };
    for (const Case& c : cases) {
        ThalersTestLinks links;
        links.answerYes = c.yes;
        PremiumThalersHelper helper(links.Premium());
        SocketsMessage message = Request(c.kind, -4711);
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
        SocketsMessage copy = out;
        DataBuffer& payload = copy.GetReadStream();
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(payload.Available()));
        payload.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        EXPECT_EQ(bytes, ByteWriter().Text("Aldo").Text("Fenna").I32(c.answer).I32(-4711).bytes)
            << c.name;
    }
    SetProgramMessageManager(nullptr);
}

TEST(PremiumThalersHelper, OtherMessagesAndDamagedRequestsSendNothing) {
    struct Case {
        const char* name;
        SocketsMessage message;
    };
    SocketsMessage other(1000, 1, 0);
    other.subType = 466;
    const Case cases[] = {
        {"another sub-type", other},
        {"a name of 101 characters",
         Routed467(ByteWriter().Text(std::string(101, 'n')).I32(30).I32(2).I32(9).I32(1))},
        {"a name longer than the payload", Routed467(ByteWriter().I32(500))},
        {"the kind cut short", Routed467(ByteWriter().Text("Aldo").I32(30).I32(2).I32(9))},
    };
    for (const Case& c : cases) {
        ThalersTestLinks links;
        PremiumThalersHelper helper(links.Premium());
        SocketsMessage message = c.message;
        EXPECT_FALSE(helper.PreHandle(message)) << c.name;
        EXPECT_TRUE(links.sent.empty()) << c.name;
        EXPECT_TRUE(links.questions.empty()) << c.name;
        EXPECT_TRUE(links.lines.empty()) << c.name << ": a damaged request is no answer";
    }
}

} // namespace
