// The account texts record: its 32 bytes when empty, a newer writer's extra block bytes skipped,
// and the texts' limits.
#include "app/core/data/accounttexts.h"

#include "app/core/data/databuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void WriteText(DataBuffer& buffer, const std::string& text) {
    buffer.WriteString(SString(text.c_str()));
}

TEST(AccountTexts, AnEmptyRecordIs32Bytes) {
    DataBuffer buffer;
    AccountTexts().WriteTo(buffer);
    ASSERT_EQ(buffer.GetDataLength(), 32);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.GetData(), buffer.GetData() + 32),
              std::vector<std::uint8_t>(32, 0));
}

TEST(AccountTexts, RoundTripsAndSkipsWhatANewerWriterAddsToABlock) {
    DataBuffer buffer;
    buffer.WriteInt(-17);
    WriteText(buffer, "one");
    WriteText(buffer, "two");
    buffer.BeginBlock();
    buffer.WriteInt(123456);
    WriteText(buffer, "later field");
    buffer.EndBlock();
    WriteText(buffer, "three");
    WriteText(buffer, "four");
    WriteText(buffer, std::string(30, '5'));
    buffer.BeginBlock();
    buffer.WriteInt(9);
    buffer.EndBlock();
    buffer.WriteInt(0x77);
    buffer.Rewind();

    AccountTexts texts;
    ASSERT_TRUE(texts.ReadFrom(buffer));
    EXPECT_EQ(texts.value, -17);
    EXPECT_EQ(texts.text1, "one");
    EXPECT_EQ(texts.text2, "two");
    EXPECT_EQ(texts.text3, "three");
    EXPECT_EQ(texts.text4, "four");
    EXPECT_EQ(texts.text5.Len(), 30u);
    EXPECT_EQ(buffer.ReadInt(), 0x77);

    DataBuffer again;
    texts.WriteTo(again);
    again.Rewind();
    AccountTexts copy;
    ASSERT_TRUE(copy.ReadFrom(again));
    EXPECT_EQ(copy.text5, texts.text5);
    EXPECT_EQ(again.Available(), 0);
}

TEST(AccountTexts, RefusesTextsBeyondTheirLimits) {
    struct Case {
        const char* name;
        int field;
        std::size_t length;
        bool accepted;
    };
    for (const Case& c : {Case{"text 1 of 50", 1, 50, true}, Case{"text 1 of 51", 1, 51, false},
                          Case{"text 4 of 51", 4, 51, false}, Case{"text 5 of 30", 5, 30, true},
                          Case{"text 5 of 31", 5, 31, false}}) {
        DataBuffer buffer;
        buffer.WriteInt(1);
        for (int field = 1; field <= 5; ++field) {
            WriteText(buffer, std::string(field == c.field ? c.length : 1, 'x'));
            if (field == 2 || field == 5) {
                buffer.BeginBlock();
                buffer.EndBlock();
            }
        }
        buffer.Rewind();
        AccountTexts texts;
        EXPECT_EQ(texts.ReadFrom(buffer), c.accepted) << c.name;
    }
}

} // namespace
