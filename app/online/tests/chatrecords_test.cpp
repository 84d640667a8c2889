// Chat lines: their payload byte for byte, what a received line takes from the message header,
// the reading limits, the prefix, the recipients of an answer; the chat codes with their names
// and pictures; channel lists and value triples.
#include "app/core/texts/messagecatalog.h"
#include "app/online/channellist.h"
#include "app/online/chatcodes.h"
#include "app/online/chatstreamdata.h"
#include "app/online/tests/payloadfixture.h"
#include "app/online/tests/recordbytes.h"
#include "framework/draw/virtualdevice.h"
#include "framework/draw/zwdrawdata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using onlinetest::Bytes;
using onlinetest::BytesOf;
using onlinetest::ByteWriter;

// The ids come out in the array's own order and are not sorted here, so a comparison checks order
// as well as content: one answer below is expected as {14, 13, 20}.
std::vector<std::int32_t> Ids(const SortedLONGArr& ids) {
    std::vector<std::int32_t> values;
    for (std::int32_t k = 0; k < ids.GetCount(); ++k)
        values.push_back(*ids.At(k));
    return values;
}

// The head of a chat line's payload up to the sender name.
ByteWriter LineHead(const std::string& text, std::uint32_t flags, std::int32_t recipientCount) {
    // The weight 400 and colour 15 are fixed, and the last two words, the context id and the
    // auxiliary value, are zero. A caller adds the sender name and, with the recipients flag, a
    // second count followed by the ids.
    ByteWriter bytes;
    bytes.Text(text).U16(400).U16(15).U16(0).U16(0);
    bytes.I32(static_cast<std::int32_t>(flags)).I32(recipientCount).I32(0).I32(0);
    return bytes;
}

// The sender's id alone decides: 1 is the server, 4711 is not. The ping mark needs the whole text
// to be "ping", so "ping!" does not get it.
TEST(ChatLine, IsAServerLineExactlyWhenUserOneSendsIt) {
    const RZChatStreamData fromServer("Welcome", 1, 0);
    EXPECT_TRUE(fromServer.IsFromServer());
    const RZChatStreamData fromUser("ping", 4711, 0);
    EXPECT_FALSE(fromUser.IsFromServer());
    EXPECT_EQ(fromUser.isPing, 1);
    EXPECT_EQ(RZChatStreamData("ping!", 4711, 0).isPing, 0);

    // A line read with the server flag set and sent on by a user loses it.
    ClientChatData copy("x", 1, 0);
    // Only the text is handed on. The sender is the new user 12, so nothing of the old line's
    // origin can come along.
    copy = ClientChatData(copy.GetText(), 12, 0);
    EXPECT_FALSE(copy.IsFromServer());
}

TEST(ChatLine, WritesTheGoldenBytesAndReadsThemBackWithTheHeadersIds) {
    RZChatStreamData line("Hi [EMO_WINK]", 4711, 815);
    line.weight = 700;
    line.colour = 12;
    // This count is independent of the list below, which gets two ids. The payload therefore holds
    // 3 in its head and 2 in front of the ids, and a mix-up of the two would change the bytes.
    line.recipientCount = 3;
    line.contextId = 66;
    line.auxValue = 9;
    line.senderName = "Ilse";
    // The kind shows in the bytes as the flag word 0x10000, and it goes with the list of ids after
    // the sender name.
    line.SetKind(RZStreamData::kToRecipients);
    line.recipients.Append(12);
    line.recipients.Append(13);

    MessageDraft message;
    line.ToMessage(message);
    EXPECT_EQ(message.type, 900);
    // Sender and addressee travel in the message's own fields. The expected payload below contains
    // neither 4711 nor 815.
    EXPECT_EQ(message.userId, 4711);
    EXPECT_EQ(message.value, 815);
    const Bytes expected = ByteWriter()
                               .Text("Hi [EMO_WINK]")
                               .U16(700)
                               .U16(12)
                               .U16(0)
                               .U16(0)
                               .I32(0x10000)
                               .I32(3)
                               .I32(66)
                               .I32(9)
                               .Text("Ilse")
                               .I32(2)
                               .I32(12)
                               .I32(13)
                               .bytes;
    EXPECT_EQ(BytesOf(message.payload), expected);

    // Received, the sender and addressee come from the header, never from the payload.
    ClientChatData received(message.payload, 33, 44);
    // 33 and 44 differ from the 4711 and 815 the line was written with, so ids kept from the
    // writing side would show here.
    EXPECT_EQ(received.senderId, 33);
    EXPECT_EQ(received.addresseeId, 44);
    EXPECT_EQ(received.replyToId, 0);
    EXPECT_STREQ(received.GetText().GetStr(), "Hi [EMO_WINK]");
    EXPECT_EQ(received.weight, 700);
    EXPECT_EQ(received.contextId, 66);
    EXPECT_EQ(received.auxValue, 9);
    EXPECT_STREQ(received.senderName.GetStr(), "Ilse");
    EXPECT_EQ(Ids(received.recipients), (std::vector<std::int32_t>{12, 13}));
}

// The sender's id 4711 is passed in from outside and is also among the expected recipients:
// reading does not take the sender out of the list.
TEST(ChatLine, TheServersFixtureKeepsOnlyPositiveRecipients) {
    DataBuffer payload = onlinetest::ReadPayload("chat-line.bin");
    const ClientChatData line(payload, 4711, 0);
    EXPECT_STREQ(line.GetText().GetStr(), "Good luck [EMO_HAPPY] everybody");
    EXPECT_TRUE(line.IsItalic());
    EXPECT_FALSE(line.IsUnderlined());
    EXPECT_EQ(Ids(line.recipients), (std::vector<std::int32_t>{4711, 815}));
}

// Each block uses its own buffer and a fresh line, so a value left by one limit cannot hide a
// failure in the next. The limits tried are 4096 characters of text, 50 of sender name and 999
// recipients.
TEST(ChatLine, ReadingLimits) {
    {
        // A text over 4096 characters is shown cut there with a mark; the fields behind it
        // are read.
        DataBuffer in = LineHead(std::string(4097, 'x'), 0, 5).Text("name").Buffer();
        RZChatStreamData line;
        EXPECT_TRUE(line.Read(in));
        EXPECT_EQ(std::string(line.GetText().GetStr()),
                  std::string(4096, 'x') + RZChatStreamData::kCutMark);
        // The count is right only if reading went past all 4097 characters in the payload.
        // Stopping at the 4096 that are kept would take the last 'x' as the start of the next
        // field.
        EXPECT_EQ(line.recipientCount, 5);
        EXPECT_STREQ(line.senderName.GetStr(), "name");
    }
    {
        // A text longer than the payload holds is a damaged line: nothing else is read.
        ByteWriter bytes;
        // The 9000 stands where a text's length is expected, with only 100 bytes behind it.
        bytes.I32(9000).Append(Bytes(100, 'x'));
        DataBuffer in = bytes.Buffer();
        RZChatStreamData line;
        EXPECT_FALSE(line.Read(in));
        EXPECT_EQ(line.GetText().Len(), 0u);
        // 1 is the count of a line that has read none, so the failed reading left the field alone.
        EXPECT_EQ(line.recipientCount, 1);
    }
    {
        // 4096 characters are taken, a sender name over 50 is not.
        DataBuffer in = LineHead(std::string(4096, 'x'), 0, 5).Text(std::string(51, 'n')).Buffer();
        RZChatStreamData line;
        // The long name does not make the line fail. The name stays empty while the text and the
        // fields before the name are kept, unlike the damaged text above, which ends the reading
        // with false.
        EXPECT_TRUE(line.Read(in));
        EXPECT_EQ(line.GetText().Len(), 4096u);
        EXPECT_EQ(line.recipientCount, 5);
        EXPECT_EQ(line.senderName.Len(), 0u);
    }
    {
        // 1000 recipients are not read; 999 are.
        for (const std::int32_t count : {1000, 999}) {
            // The count goes into the head and again in front of the ids, so both agree and only
            // the limit decides. The ids run 100, 101 and so on without a repeat, which means 999
            // entries are expected even from an array that holds each id once.
            ByteWriter bytes = LineHead("t", RZStreamData::kToRecipients, count).Text("n");
            bytes.I32(count);
            for (std::int32_t k = 0; k < count; ++k)
                bytes.I32(100 + k);
            DataBuffer in = bytes.Buffer();
            RZChatStreamData line;
            line.Read(in);
            EXPECT_EQ(line.recipients.GetCount(), count == 1000 ? 0 : 999) << count;
        }
    }
    {
        // A count larger than the payload stops at its end.
        DataBuffer in =
            LineHead("t", RZStreamData::kToRecipients, 2).Text("n").I32(900).I32(12).Buffer();
        RZChatStreamData line;
        line.Read(in);
        // The list announces 900 ids but holds just 12, which is kept. What Read returns for such
        // a list is left open here.
        EXPECT_EQ(Ids(line.recipients), (std::vector<std::int32_t>{12}));
    }
    {
        // Only the count's ids are read, not the bytes after them.
        DataBuffer in = LineHead("t", RZStreamData::kToRecipients, 2)
                            .Text("n")
                            .I32(2)
                            .I32(12)
                            .I32(13)
                            .I32(14)
                            .Buffer();
        RZChatStreamData line;
        line.Read(in);
        EXPECT_EQ(Ids(line.recipients), (std::vector<std::int32_t>{12, 13}));
    }
}

TEST(ChatLine, PercentLinesAndWebLinks) {
    EXPECT_TRUE(RZChatStreamData("%shout", 12, 0).IsPercentLine());
    // The empty text has no first character to compare, and it has to answer false rather than
    // look for one.
    EXPECT_FALSE(RZChatStreamData("", 12, 0).IsPercentLine());
    std::int32_t at = 0;
    EXPECT_TRUE(ClientChatData("see http://x.org", 12, 0).HasWebLink(at));
    EXPECT_EQ(at, 4);
    EXPECT_FALSE(ClientChatData("http://x.o", 12, 0).HasWebLink(at)); // 10 characters
    // A failed search overwrites the position, so the 4 from the search before does not remain.
    EXPECT_EQ(at, -1);
}

// The prefix takes some of its words from the message catalog, so these tests install a manager
// and point it to the source tree's resources. The fixture builds its members before SetUp runs,
// so the variable is set only after the manager's constructor is done.
class ChatPrefix : public testing::Test {
protected:
    void SetUp() override {
        // The last argument 1 replaces a value the environment may already have, so the result
        // does not depend on the machine's own setting.
        setenv("ARDENIX_RESOURCES", (std::string(ARDENIX_SOURCE_DIR) + "/resources").c_str(), 1);
        SetProgramMessageManager(&messages);
    }
    void TearDown() override {
        // The program's manager is a global pointer to a member of this fixture. TearDown runs
        // before the fixture is destroyed, so clearing it here keeps later tests from following a
        // dangling pointer.
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }

    static ClientChatData Line(std::uint32_t flags, std::int32_t recipientCount) {
        ClientChatData line("hello", 4711, 0);
        line.senderName = "name";
        // The flags are assigned as a whole, not added, so a case runs with exactly the bits its
        // table row names.
        line.flags = flags;
        line.recipientCount = recipientCount;
        return line;
    }

    ProgramMessageManager messages{0};
};

TEST_F(ChatPrefix, NamesTheKindOfLineBehindTheSender) {
    struct Case {
        std::uint32_t flags;
        std::int32_t recipients;
        const char* textA;
        const char* textB;
        std::string expected;
    };
    const std::string note = GetMessageText(1928).GetStr();
    const std::string fallback = GetMessageText(2389).GetStr();
    const std::string remark = GetMessageText(2390).GetStr();
    // A row shows which rule wins. With 0x8000 and text A "club", a count of 3 is not shown: "name
    // (club): ". With 0x4000, text B "team" takes the place of the catalog's text 2389, which
    // appears only when text B is empty.
    const Case cases[] = {
        {0, 1, "", "", "name: "},
        {0, 3, "", "", "name (3): "},
        {0x8000, 3, "club", "", "name (club): "},
        {0x8000, 1, "", "", "name: "}, // no text A: the next rule
        {0x4000, 1, "", "", "name (" + fallback + "): "},
        {0x4000, 1, "", "team", "name (team): "},
        {0x20000, 1, "", "", "name (" + remark + "): "},
        {0x2000, 1, "", "", "name (" + note + "): "},
    };
    for (const Case& c : cases) {
        ClientChatData line = Line(c.flags, c.recipients);
        line.prefixTextA = c.textA;
        line.prefixTextB = c.textB;
        EXPECT_EQ(std::string(line.GetPrefix().GetStr()), c.expected) << std::hex << c.flags;
    }
    // The table's expected words come from GetMessageText too, so a lookup that gave the same
    // placeholder for every number could still match. This line checks that a real text was found.
    EXPECT_STRNE(fallback.c_str(), "NOTEXT");
}

TEST_F(ChatPrefix, IsShownOnlyForOtherUsersFirstPieces) {
    ClientChatData line = Line(0, 3);
    EXPECT_STREQ(line.GetDisplayText().GetStr(), "name (3): hello");
    line.isContinuation = 1;
    EXPECT_STREQ(line.GetDisplayText().GetStr(), "hello");
    // The continuation mark is cleared first, so the own-line mark alone has to suppress the
    // prefix.
    line.isContinuation = 0;
    line.isOwnLine = 1;
    EXPECT_FALSE(line.ShowsPrefix());
    ClientChatData server("notice", 1, 0);
    // Even with a sender name set, the sender id 1 is enough to leave the prefix out.
    server.senderName = "Server";
    EXPECT_FALSE(server.ShowsPrefix());
}

TEST(ChatReply, GoesToTheRightUsers) {
    struct Case {
        const char* label;
        std::int32_t sender;
        std::int32_t addressee;
        std::int32_t replyTo;
        std::uint8_t own;
        std::int32_t count;
        std::vector<std::int32_t> recipients; // with flag 0x10000 when not empty
        std::vector<std::int32_t> expected;
    };
    // A reply id beats the sender: 30 is answered, not 7. An own line is answered to its
    // addressee, or to its whole group. Without a reply id a line from user 7 is answered to 0,
    // whereas one from 4711 goes to 4711. In the last row {13, 14, 13} yields 13 only once, after
    // 14, and the sender 20 comes last.
    const Case cases[] = {
        {"named reply", 7, 4711, 30, 0, 1, {}, {30}},
        {"own private line", 12, 4711, 0, 1, 1, {}, {4711}},
        {"from user 7", 7, 0, 0, 0, 1, {}, {0}},
        {"from a user", 4711, 12, 0, 0, 1, {}, {4711}},
        {"own group line", 12, 13, 0, 1, 3, {13, 14, 15}, {13, 14, 15}},
        {"group line", 20, 13, 0, 0, 3, {13, 14, 13}, {14, 13, 20}},
    };
    for (const Case& c : cases) {
        ClientChatData line("hi", c.sender, c.addressee);
        // The constructor takes just sender and addressee. Reply id, own mark and count are
        // separate fields, set here before the recipients are collected from them.
        line.replyToId = c.replyTo;
        line.isOwnLine = c.own;
        line.recipientCount = c.count;
        // Rows without recipients keep the flag unset, so their answer has to come from the reply
        // id, the sender or the addressee.
        if (!c.recipients.empty()) {
            line.SetKind(RZStreamData::kToRecipients);
            for (std::int32_t id : c.recipients)
                line.recipients.Append(id);
        }
        SortedLONGArr out;
        line.CollectReplyRecipients(out);
        EXPECT_EQ(Ids(out), c.expected) << c.label;
    }
}

TEST(ChatCodes, NamesAndCodesBothWays) {
    EXPECT_EQ(EmoticonCodeFromName("EMO_SAD"), 3);
    EXPECT_STREQ(EmoticonNameFromCode(12).GetStr(), "EMO_SLAP");
    // Unknown input gives 0 for a name, but the other way differs by family: an emoticon code
    // without a name gives an empty text, while sounds and weather give "SND_NONE" and "WTH_NONE".
    EXPECT_EQ(EmoticonCodeFromName("EMO_GRIN"), 0);
    EXPECT_STREQ(EmoticonNameFromCode(13).GetStr(), "");
    EXPECT_EQ(SoundCodeFromName("SND_GONG"), 2);
    EXPECT_STREQ(SoundCodeToName(3).GetStr(), "SND_NONE");
    EXPECT_STREQ(WeatherNameFromCode(16).GetStr(), "WTH_2CLOUD_FOG");
    // Codes do not all survive the round trip: the name of 16 leads back to 8, and that of 43 to
    // 42. The loop below therefore steps over these two, while 8 and 42 have to return to
    // themselves.
    EXPECT_EQ(WeatherCodeFromName("WTH_2CLOUD_FOG"), 8);
    EXPECT_STREQ(WeatherNameFromCode(43).GetStr(), "WTH_3CLOUD_LIGHTRAIN_N");
    EXPECT_EQ(WeatherCodeFromName("WTH_3CLOUD_LIGHTRAIN_N"), 42);
    EXPECT_STREQ(WeatherNameFromCode(66).GetStr(), "WTH_WIND_NWW");
    EXPECT_STREQ(WeatherNameFromCode(67).GetStr(), "WTH_NONE");
    EXPECT_STREQ(WeatherNameFromCode(0).GetStr(), "WTH_NONE");
    for (std::int32_t code = 1; code <= 66; ++code)
        if (code != 16 && code != 43)
            EXPECT_EQ(WeatherCodeFromName(WeatherNameFromCode(code)), code) << code;
    EXPECT_TRUE(IsChatCodeFamily("WTH"));
    // A family has to match as a whole; beginning with "EMO" is not enough.
    EXPECT_FALSE(IsChatCodeFamily("EMOX"));
    // Pictures are asked for beyond 66, the last code with a name. From 84 to 85 the id jumps by
    // 33, so it cannot be had by adding the code to a fixed base.
    EXPECT_EQ(WeatherPictureId(84), 25243);
    EXPECT_EQ(WeatherPictureId(85), 25276);
    EXPECT_EQ(SoundPictureId(0), 25101);
}

TEST(ChatCodes, TheSoundAndEmoticonCodesAtBothEndsAndOneBeyond) {
    struct Case {
        std::int32_t code;
        const char* soundName;
        std::int32_t soundPicture;
        std::int32_t emoticonPicture;
    };
    // 25101 is the picture for a code that names nothing, at 0 and past the end. Emoticon pictures
    // are no single run: 1 to 3 give 25112 to 25114, yet 12 gives 25133 and not 25123. Code 3 is
    // one beyond the sounds but still an emoticon.
    const Case cases[] = {
        {0, "SND_NONE", 25101, 25101},  {1, "SND_PING", 25116, 25112},
        {2, "SND_GONG", 25117, 25113},  {3, "SND_NONE", 25101, 25114},
        {12, "SND_NONE", 25101, 25133}, {13, "SND_NONE", 25101, 25101},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(SoundCodeToName(c.code).GetStr(), c.soundName) << c.code;
        EXPECT_EQ(SoundPictureId(c.code), c.soundPicture) << c.code;
        EXPECT_EQ(EmoticonPictureId(c.code), c.emoticonPicture) << c.code;
    }
}

// A piece with picture 0 is plain text. Joined in order, the pieces of each row give the input
// back. Brackets that name no code do not split the text, and two codes side by side leave no
// empty piece between them.
TEST(ChatCodes, ALineSplitsIntoTextAndPictures) {
    using Pieces = std::vector<ChatLinePiece>;
    struct Case {
        const char* text;
        Pieces expected;
    };
    const Case cases[] = {
        {"so [EMO_SAD] now", {{"so ", 0}, {"[EMO_SAD]", 25114}, {" now", 0}}},
        {"[SND_GONG][WTH_2CLOUD_FOG]", {{"[SND_GONG]", 25117}, {"[WTH_2CLOUD_FOG]", 25205}}},
        {"an [UNKNOWN] name", {{"an [UNKNOWN] name", 0}}},
        {"close [abc] pair", {{"close [abc] pair", 0}}},
        // The first '[' opens the token: its inside names no code.
        {"[x[EMO_LOL]", {{"[x[EMO_LOL]", 0}}},
        {"[ab] [EMO_LOL]", {{"[ab] ", 0}, {"[EMO_LOL]", 25109}}},
        {"open [EMO_SAD", {{"open [EMO_SAD", 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitChatLine(c.text), c.expected) << c.text;
}

// The return value is the number of codes removed, and the text is changed in place. The space
// between two kept brackets stays as well.
TEST(ChatCodes, StripRemovesOnlyTheThreeFamilies) {
    SString text("a[EMO_HAPPY]b[WTH_0CLOUD]");
    EXPECT_EQ(StripChatCodes(text), 2);
    EXPECT_STREQ(text.GetStr(), "ab");
    SString other("[ABC_HAPPY] [SND]x");
    EXPECT_EQ(StripChatCodes(other), 0);
    EXPECT_STREQ(other.GetStr(), "[ABC_HAPPY] [SND]x");
    // The token runs from the first '[' to the first ']', so "[EMO[EMO_SAD]" goes as one code and
    // the last ']' is left. Belonging to a family is enough here, whereas splitting a line needs a
    // known name.
    SString nested("[EMO[EMO_SAD]]");
    EXPECT_EQ(StripChatCodes(nested), 1);
    EXPECT_STREQ(nested.GetStr(), "]");
}

TEST(ChatCodes, MasksEveryProgramNameAndFindsSounds) {
    SString text("run setup.Exe and b.exe, then C.EXE");
    MaskExecutableName(text);
    // Only the dot is replaced. The match ignores case, the letters keep theirs, and the text
    // keeps its length.
    EXPECT_STREQ(text.GetStr(), "run setup_Exe and b_exe, then C_EXE");
    // A line that is just the word "PING" names a sound without brackets, but "SND_PING" needs
    // them. Several sounds come in the order of the text.
    EXPECT_EQ(ChatSoundNames("PING"), (std::vector<std::string>{"Ping"}));
    EXPECT_EQ(ChatSoundNames("[SND_GONG] and [SND_PING]"),
              (std::vector<std::string>{"Gong", "Ping"}));
    EXPECT_TRUE(ChatSoundNames("SND_PING").empty());
}

TEST(ChannelList, ReadsTheChannelsUpTo2000) {
    ByteWriter bytes;
    // The head is the count, a word with the list's kind, the flags and the owner. The kind is the
    // low byte of its word, so 0x0307 gives 7.
    bytes.I32(2001).U16(0x0307).U16(0x11).I32(4711);
    // Each channel ends with a block holding a word of its own. Reading has to step over it, or
    // the next channel's name would start in the wrong place.
    for (int k = 0; k < 2001; ++k)
        bytes.Text("room").I32(k % 3).I32(k).I32(5).I32(7).U16(1).U16(2).Append(
            ByteWriter().I32(99).AsBlock());
    DataBuffer in = bytes.Buffer();
    ChannelListRecord list;
    ASSERT_TRUE(list.Read(in));
    EXPECT_EQ(list.listKind, 7);
    EXPECT_EQ(list.listFlags, 0x11);
    EXPECT_EQ(list.listOwnerId, 4711);
    // One channel more than the limit is not an error: Read still returns true and the 2001st is
    // dropped.
    ASSERT_EQ(list.channels.size(), 2000u);
    const ChannelItem& second = *list.channels[1];
    EXPECT_EQ(second.state, 1);
    EXPECT_EQ(second.channelId, 1);
    EXPECT_EQ(second.ownerValue, 5);
    EXPECT_EQ(second.memberCount, 7);
    EXPECT_EQ(second.valueB, 2);
    EXPECT_STREQ(second.GetColumnText(1).GetStr(), "Joined");
    EXPECT_STREQ(list.channels[2]->GetColumnText(1).GetStr(), "Talking");
    EXPECT_STREQ(second.GetColumnText(2).GetStr(), "7") << "the member count";
    // The last kept channel has its own number only if all 1999 before it were read with the right
    // length.
    EXPECT_EQ(list.channels[1999]->channelId, 1999);
}

// A count past the payload's channels ends with the last channel the payload holds.
TEST(ChannelList, ACountPastThePayloadEndsWithItsLastChannel) {
    ByteWriter bytes;
    bytes.I32(3).U16(0).U16(0).I32(0);
    for (int k = 0; k < 2; ++k)
        bytes.Text("room").I32(0).I32(k + 1).I32(0).I32(0).U16(0).U16(0).Append(
            ByteWriter().AsBlock());
    DataBuffer in = bytes.Buffer();
    ChannelListRecord list;
    ASSERT_TRUE(list.Read(in));
    // No empty third item is added for the missing channel, and Read still succeeds.
    ASSERT_EQ(list.channels.size(), 2u);
    EXPECT_EQ(list.channels[1]->channelId, 2);
}

TEST(ChannelList, AnUnreadableNameKeepsAnEmptyItem) {
    DataBuffer in =
        ByteWriter().I32(2).U16(0).U16(0).I32(0).Text(std::string(51, 'n')).I32(1).Buffer();
    ChannelListRecord list;
    list.Read(in);
    // The name of 51 characters is over the limit of 50. Unlike a payload that simply ends, this
    // leaves both announced items in the list, the first with its name and id unset.
    ASSERT_EQ(list.channels.size(), 2u);
    EXPECT_EQ(list.channels[0]->name.Len(), 0u);
    EXPECT_EQ(list.channels[0]->channelId, 0);
    ChannelItem odd;
    odd.state = 5;
    EXPECT_STREQ(odd.GetColumnText(1).GetStr(), "??");
    EXPECT_STREQ(odd.GetColumnText(2).GetStr(), "");
}

TEST(ValueTriples, ReadOnlyForCountsFrom1To199) {
    DataBuffer in =
        ByteWriter().I32(2).I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).U8(9).I32(77).Buffer();
    ValueTriplesRecord triples;
    triples.Read(in);
    ASSERT_EQ(triples.triples.size(), 2u);
    EXPECT_EQ(triples.triples[1].values[2], 6);
    // The byte and the last word come after the triples, so they are right only if six words were
    // consumed for the count of 2.
    EXPECT_EQ(triples.byteValue, 9);
    EXPECT_EQ(triples.lastValue, 77);

    DataBuffer tooMany = ByteWriter().I32(200).U8(3).I32(8).Buffer();
    // The same record is read again, so the two old triples have to be cleared. With a refused
    // count no triples are skipped either: the byte 3 is taken straight after the 200.
    triples.Read(tooMany);
    EXPECT_TRUE(triples.triples.empty());
    EXPECT_EQ(triples.byteValue, 3);
    EXPECT_EQ(triples.lastValue, 8);

    // Both ends of the count: 1 and 199 are read, 0 is none.
    for (const int count : {0, 1, 199}) {
        ByteWriter bytes;
        bytes.I32(count);
        for (int k = 0; k < 3 * count; ++k)
            bytes.I32(k);
        bytes.U8(4).I32(5);
        DataBuffer edge = bytes.Buffer();
        triples.Read(edge);
        ASSERT_EQ(triples.triples.size(), static_cast<std::size_t>(count)) << count;
        // An empty vector has no last element, so back() may be called only for a positive count.
        // For 199 the words run from 0 to 596, and 596 is the last value of the last triple.
        if (count > 0)
            EXPECT_EQ(triples.triples.back().values[2], 3 * count - 1);
        EXPECT_EQ(triples.lastValue, 5) << count;
    }
}

} // namespace

namespace {

// Counts the pixels of the colour in the device's area.
int CountPixels(VirtualDevice& device, const Size& area, const Color& colour) {
    // Only exact matches count, so blended pixels at a letter's edge are left out. The callers ask
    // whether the colour occurs, not for a fixed number, which would depend on the font.
    int count = 0;
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x)
            count += device.GetPixel(Point(x, y)) == colour ? 1 : 0;
    return count;
}

TEST(ChatLineDrawing, DrawsThePrefixThenTheTextInItsColourOrTheLightColour) {
    ZWDrawData drawData;
    ZWDrawData* previous = GetPZWDrawData();
    // Draw has no parameter for the drawing data, so it is installed through the global pointer.
    // The inner scope ends the device's life while this data still exists.
    SetPZWDrawData(&drawData);
    {
        const Size area(300, 30);
        VirtualDevice device(static_cast<plat::HDC>(nullptr));
        ASSERT_TRUE(device.SetOutputSize(area, true));
        device.Erase(Color(ColorWhite), CRectangle(Point(0, 0), area));
        ClientChatData line("WWW [EMO_SAD] MMM", 4711, 0);
        line.senderName = "Ilse";
        line.colour = ColorRed;
        line.weight = RZChatStreamData::kBoldWeight;
        const int width = line.Draw(Point(2, 5), device);
        const SString prefix = line.GetPrefix();
        // The returned width includes the prefix, so it cannot be less than the prefix's own
        // width. Letter sizes vary with the font, hence a lower bound.
        EXPECT_GE(width, device.GetTextSize(prefix, 0, prefix.Len()).Width());
        EXPECT_GT(CountPixels(device, area, Color(ColorRed)), 0);

        // The red pixels of the first drawing have to go, or the count of zero red below would
        // fail.
        device.Erase(Color(ColorWhite), CRectangle(Point(0, 0), area));
        line.weight = RZChatStreamData::kLightWeight;
        line.colour = 999; // names no colour
        // An own line has no prefix, so the width above zero comes from the text alone.
        line.isOwnLine = 1;
        EXPECT_GT(line.Draw(Point(2, 5), device), 0);
        EXPECT_EQ(CountPixels(device, area, Color(ColorRed)), 0);
        EXPECT_GT(CountPixels(device, area, Color(ColorGray)), 0);
    }
    SetPZWDrawData(previous);
}

TEST(ChatLineDrawing, AWeatherSymbolDrawsItsPictureInPlaceOfItsText) {
    ZWDrawData drawData;
    ZWDrawData* previous = GetPZWDrawData();
    SetPZWDrawData(&drawData);
    {
        VirtualDevice device(static_cast<plat::HDC>(nullptr));
        const Size area(400, 30);
        ASSERT_TRUE(device.SetOutputSize(area, true));
        // The weather report's symbol is drawn as its picture (a sun for a clear sky), narrower
        // than the symbol's text and wider than nothing; text that names no code stays text.
        const ClientChatData symbol("[WTH_0CLOUD], Temperature: 12", 0, 0);
        // One letter differs from the real code, so this is drawn as text and serves as the width
        // of the symbol written out.
        const ClientChatData plain("[WTH_0CLOUX], Temperature: 12", 0, 0);
        const ClientChatData rest(", Temperature: 12", 0, 0);
        device.Erase(Color(ColorWhite), CRectangle(Point(0, 0), area));
        const int symbolWidth = symbol.Draw(Point(0, 5), device);
        int sunny = 0;
        for (int y = 0; y < area.Height(); ++y)
            for (int x = 0; x < area.Width(); ++x) {
                const Color pixel = device.GetPixel(Point(x, y));
                // The colour channels have 16 bits, and the shift leaves the upper 8. Much red, a
                // fair amount of green and little blue is a yellow to orange, which a white or
                // grey pixel cannot meet because of its blue.
                sunny += pixel.GetRed() >> 8 > 200 && pixel.GetGreen() >> 8 > 120 &&
                                 pixel.GetBlue() >> 8 < 80
                             ? 1
                             : 0;
            }
        EXPECT_GT(sunny, 20) << "no sun drawn";
        // The next two lines are drawn over the picture without erasing, which does no harm
        // because the pixels are already counted and only the widths matter now.
        const int plainWidth = plain.Draw(Point(0, 5), device);
        const int restWidth = rest.Draw(Point(0, 5), device);
        EXPECT_LT(symbolWidth, plainWidth);
        EXPECT_GT(symbolWidth, restWidth);
    }
    SetPZWDrawData(previous);
}

} // namespace
