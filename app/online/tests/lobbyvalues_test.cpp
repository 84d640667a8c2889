// The small values of the lobby: member ranks with their names, marks and icons, the texts and
// order of a player's state word, the stakes of a challenge, the server counters and the
// ratings by category.
#include "app/core/texts/messagecatalog.h"
#include "app/online/conductrecord.h"
#include "app/online/memberrank.h"
#include "app/online/playerstatustext.h"
#include "app/online/ratingset.h"
#include "app/online/ratingstakes.h"
#include "app/online/servercounters.h"
#include "app/online/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using onlinetest::BytesOf;
using onlinetest::ByteWriter;

// Checks the lobby's small value types by comparing computed texts, numbers and bytes with
// expectations written out by hand. Tests that look up catalog texts run on this fixture, which
// points the resource path at the source tree and installs a message manager before the test body,
// then takes both away again; the other tests stand without it. Cases mostly sit in tables on both
// sides of a limit, and the failure message names the input. Where a value has a wire form, a
// record is written to a buffer, the buffer is rewound, and a fresh object reads it back.
class LobbyTexts : public testing::Test {
protected:
    void SetUp() override {
        // The last argument makes setenv replace a value inherited from the shell, so the catalog
        // under test is the one in the source tree. The temporary string may die after the call
        // because setenv copies it.
        setenv("ARDENIX_RESOURCES", (std::string(ARDENIX_SOURCE_DIR) + "/resources").c_str(), 1);
        SetProgramMessageManager(&messages);
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, and gtest builds a new fixture
        // for each test. It has to be cleared before that member is destroyed, or the global would
        // dangle into the next test.
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }

    ProgramMessageManager messages{0};
};

TEST_F(LobbyTexts, RankNamesAndIconsByCode) {
    struct Case {
        std::int32_t code;
        const char* listName;
        const char* fullName;
        std::int32_t plainIcon;
        std::int32_t plusIcon;
    };
    // Codes 1 to 6 have a second icon for members with a plus mark, 20062 above the plain one: the
    // Pawn goes from 5052 to 25114. Guest and codes 7 to 10 show the same icon either way. Code 9
    // is the one row whose list name and full name differ.
    const Case cases[] = {
        {0, "Guest", "Guest", 5062, 5062},    {1, "Pawn", "Pawn", 5052, 25114},
        {2, "Knight", "Knight", 5049, 25111}, {3, "Bishop", "Bishop", 5051, 25113},
        {4, "Rook", "Rook", 5054, 25116},     {5, "Queen", "Queen", 5053, 25115},
        {6, "King", "King", 5050, 25112},     {7, "Top GM", "Top GM", 5063, 5063},
        {8, "V.I.P.", "V.I.P.", 5063, 5063},  {9, "Sysop", "Admin", 5060, 5060},
        {10, "Tarvex", "Tarvex", 5104, 5104},
    };
    for (const Case& c : cases) {
        const MemberRank rank(c.code, 0);
        EXPECT_STREQ(rank.GetListName().GetStr(), c.listName) << c.code;
        EXPECT_STREQ(rank.GetFullName().GetStr(), c.fullName) << c.code;
        EXPECT_EQ(MemberRank::GetIconId(c.code, 0), c.plainIcon) << c.code;
        EXPECT_EQ(MemberRank::GetIconId(c.code, 1), c.plusIcon) << c.code;
    }
    // Codes 11 to 15 are unknown ranks.
    for (std::int32_t code = 11; code <= 15; ++code) {
        const MemberRank rank(code, 0);
        // Compared with catalog entry 2077 as well as with the literal, which pins both the entry
        // used for the fallback and the text it holds.
        EXPECT_STREQ(rank.GetListName().GetStr(), GetMessageText(2077).GetStr()) << code;
        EXPECT_STREQ(rank.GetListName().GetStr(), "Guest");
        EXPECT_STREQ(rank.GetFullName().GetStr(), "Guest");
        EXPECT_EQ(rank.GetIcon(), 5062);
    }
    // 16 + 3 is 0x13, whose low four bits are 3. With codes reduced to 0 to 15, the table and the
    // loop above cover the whole range.
    EXPECT_EQ(MemberRank(16 + 3, 0).code, 3); // only the low 4 bits
    // Asking for 7 to 12 gives three names, so the list stops after code 9. The last one is the
    // list name "Sysop", not the full name "Admin".
    const auto names = GetRankNameList(7, 12);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_STREQ(names[2].GetStr(), "Sysop");
}

// The grade texts at both sides of each limit: behaviour by the sum of good and bad and the
// bad count, fairness by the sum of fair and unfair and the modifier.
TEST_F(LobbyTexts, ConductGradesAtBothSidesOfTheirLimits) {
    // The catalog's grades, each its own text.
    for (const std::int32_t grade : {2586, 2587, 2588, 2406, 2407})
        ASSERT_GT(GetMessageText(grade).Len(), 0u) << grade;
    // Neighbouring grades must differ in text; otherwise a case on the wrong side of a limit would
    // still compare equal and the tables below would prove nothing.
    EXPECT_NE(std::string(GetMessageText(2586).GetStr()), GetMessageText(2587).GetStr());
    EXPECT_NE(std::string(GetMessageText(2587).GetStr()), GetMessageText(2588).GetStr());
    EXPECT_NE(std::string(GetMessageText(2406).GetStr()), GetMessageText(2407).GetStr());
    // A catalog number of 0 selects the literal. The text is copied into a std::string before the
    // temporary returned by the catalog lookup is gone.
    const auto text = [](std::int32_t catalog, const char* literal) {
        return std::string(catalog != 0 ? GetMessageText(catalog).GetStr() : literal);
    };
    struct Behaviour {
        std::int16_t bad, good;
        std::int32_t catalog;
        const char* literal;
    };
    // Bad counts are negative, so the sum is good minus their size. The best grade needs a sum
    // above 40 and bad no lower than -1: -1 and 42 give 41 and pass, while -2 and 43 give 41 too
    // and fail on the bad count. The next needs above 20 and at least -4, the third at least 4 and
    // at least -5. A sum or a bad count of -13 gives "?!"; what lies between has no text.
    const Behaviour behaviours[] = {
        {-1, 42, 2586, ""}, {-1, 41, 2587, ""}, {-2, 43, 2587, ""}, {-4, 25, 2587, ""},
        {-4, 24, 2588, ""}, {-5, 26, 2588, ""}, {-5, 9, 2588, ""},  {-5, 8, 0, ""},
        {-6, 10, 0, ""},    {-12, 0, 0, ""},    {-13, 20, 0, "?!"}, {0, -13, 0, "?!"},
    };
    for (const Behaviour& c : behaviours) {
        ConductRecord conduct;
        conduct.counters[0] = c.bad;
        conduct.counters[1] = c.good;
        EXPECT_EQ(std::string(conduct.GetBehaviourText(false).GetStr()), text(c.catalog, c.literal))
            << "bad " << c.bad << ", good " << c.good;
    }
    struct Fairness {
        std::int16_t fair, unfair, modifier;
        std::int32_t catalog;
        const char* literal;
    };
    // The same scheme with the modifier as second condition: a sum above 40 with at least -5,
    // above 20 with at least -7, and 5 or more with at least -9 for "OK". 21 with -7 earns 2407,
    // but 21 with -8 drops to "OK". A sum of -5 or a modifier of -11 gives "?!", one step past the
    // empty texts at -4 and -10.
    const Fairness fairnesses[] = {
        {41, 0, -5, 2406, ""}, {40, 0, -5, 2407, ""}, {41, 0, -6, 2407, ""}, {21, 0, -7, 2407, ""},
        {20, 0, -7, 0, "OK"},  {21, 0, -8, 0, "OK"},  {5, 0, -9, 0, "OK"},   {4, 0, -9, 0, ""},
        {5, 0, -10, 0, ""},    {-4, 0, 0, 0, ""},     {0, -5, 0, 0, "?!"},   {0, 0, -10, 0, ""},
        {0, 0, -11, 0, "?!"},
    };
    for (const Fairness& c : fairnesses) {
        ConductRecord conduct;
        conduct.counters[2] = c.fair;
        conduct.counters[3] = c.unfair;
        conduct.counters[7] = c.modifier;
        EXPECT_EQ(std::string(conduct.GetFairnessText(false).GetStr()), text(c.catalog, c.literal))
            << "fair " << c.fair << ", unfair " << c.unfair << ", modifier " << c.modifier;
    }
}

TEST(MemberRankValues, MarksHelperAndOrder) {
    // Four mark bits give four signs, pluses before stars. The plus bits also switch the Bishop's
    // icon from 5051 to 25113; a star alone, as below, leaves it plain.
    const MemberRank marked(3, 0x1 | 0x2 | 0x10 | 0x20);
    SString marks;
    marked.GetExtraMarks(marks);
    EXPECT_STREQ(marks.GetStr(), "++**");
    EXPECT_TRUE(marked.HasPlusMarks());
    EXPECT_EQ(marked.GetIcon(), 25113);
    const MemberRank star(3, 0x10);
    EXPECT_FALSE(star.HasPlusMarks());
    EXPECT_EQ(star.GetIcon(), 5051);
    // The helper bit 0x40 replaces the Knight's 5049 by an icon of its own, and that icon changes
    // again for one particular language.
    const MemberRank helper(2, 0x40);
    EXPECT_TRUE(helper.IsHelper());
    EXPECT_EQ(helper.GetIcon(), 25119);
    EXPECT_EQ(helper.GetIcon(MemberRank::kOwnHelperIconLanguage), 25128);

    EXPECT_EQ(MemberRank(10, 5).GetSortKey(), 0);
    // An ordinary key is code * 256 + extra + 1, so the Rook with extra 2 gets 1027. A helper
    // counts as if its code were 8: 8 * 256 + 1 + 0x40 is 2113, where its own code 2 would give
    // 577. Code 10 has key 0 whatever its extra.
    EXPECT_EQ(helper.GetSortKey(), 2049 + 0x40);
    EXPECT_EQ(MemberRank(4, 2).GetSortKey(), 4 * 256 + 2 + 1);
    EXPECT_EQ(MemberRank(3, 0).GetReceiverAllowance(), 20);
    EXPECT_EQ(MemberRank(5, 0).GetReceiverAllowance(), 99999);
    EXPECT_TRUE(MemberRank(8, 0).IsInRange(2));
    EXPECT_FALSE(MemberRank(9, 0).IsInRange(2));
    // A Knight reaches one code up but not two; code 10 is exempt from that distance.
    EXPECT_TRUE(MemberRank(2, 0).IsWithinReach(MemberRank(3, 0)));
    EXPECT_FALSE(MemberRank(2, 0).IsWithinReach(MemberRank(4, 0)));
    EXPECT_TRUE(MemberRank(2, 0).IsWithinReach(MemberRank(10, 0)));
}

TEST(MemberRankValues, TheReceiverAllowanceEndsAtTheRook) {
    // The Rook's 40 is the last graded figure. The unnamed code 15 gets 99999 like the Queen,
    // although its name falls back to Guest, whose allowance is 2.
    const std::pair<std::int32_t, std::int32_t> allowances[] = {
        {0, 2}, {1, 4}, {4, 40}, {5, 99999}, {15, 99999}};
    for (const auto& [code, allowance] : allowances)
        EXPECT_EQ(MemberRank(code, 0).GetReceiverAllowance(), allowance) << code;
}

TEST(MemberRankValues, AProfilesRankReadsTwoWordsAndFailsOnOne) {
    // The first word has a bit set above the low 16 to show that it is dropped from the code; the
    // second word is kept whole as the extra marks.
    DataBuffer whole = ByteWriter().I32(0x10004).I32(0x2011).Buffer();
    MemberRank rank;
    ASSERT_TRUE(rank.Read(whole));
    EXPECT_EQ(rank.code, 4) << "the low 16 bits";
    EXPECT_EQ(rank.extra, 0x2011);
    DataBuffer one = ByteWriter().I32(3).Buffer();
    EXPECT_FALSE(MemberRank().Read(one));
}

TEST(MemberRankValues, CountersTravelWithoutTheRank) {
    RankCounters counters;
    counters.rank = MemberRank(4, 0);
    counters.counters[6] = 0xFFFF;
    DataBuffer out;
    counters.Write(out);
    // Seven unsigned 16-bit words, 14 bytes in all, with no rank among them. The second counter
    // starts at 1000 rather than 0.
    EXPECT_EQ(BytesOf(out),
              ByteWriter().U16(0).U16(1000).U16(0).U16(0).U16(0).U16(0).U16(0xFFFF).bytes);
    out.Rewind();
    RankCounters read;
    EXPECT_TRUE(read.Read(out));
    EXPECT_EQ(read.counters[6], 0xFFFF);
    // The writer held code 4, but the reader keeps its default of 0 because the rank was not sent.
    // Whoever reads counters must set the rank separately.
    EXPECT_EQ(read.rank.code, 0);
}

TEST_F(LobbyTexts, StateWordTexts) {
    const auto plain = [](std::int32_t id) {
        return std::string(GetPlainMessageText(id).GetStr());
    };
    struct Case {
        std::uint32_t state;
        std::string expected;
    };
    // Parts are joined with a slash, and what a bit adds depends on the others: 0x200 adds text
    // 911 beside 0x8 but nothing beside 0x4, and 0x4 together with 0x8 gives no text at all. With
    // 0x1 set, 0x4 does not bring up text 1887.
    const Case cases[] = {
        {0x1 | 0x4, plain(1886)},
        {0x4 | 0x200, plain(1887)},
        {0x8 | 0x200, plain(1888) + "/" + plain(911)},
        {0x4 | 0x2000 | 0x40, plain(1887) + "/" + plain(2075) + "/" + plain(1890)},
        {0x4 | 0x8, ""},
        {0x1000000, plain(327)},
        {0x800 | 0x400000, plain(691) + "/Transmitting"},
        {0x8000 | 0x100000, GetMessageText(2576).GetStr() + std::string("/") + plain(2339)},
        {0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(PlayerStatusText(c.state).GetStr()), c.expected)
            << std::hex << c.state;
    // A literal on purpose: the table takes its expectations from the same catalog, so it would
    // not notice an entry with the wrong wording.
    EXPECT_STREQ(PlayerStatusText(0x4 | 0x200).GetStr(), "Playing");
    EXPECT_STREQ(PlayerStatusShortText(0x200 | 0x1).GetStr(), plain(1893).c_str());
    EXPECT_STREQ(PlayerStatusShortText(0x4 | 0x20).GetStr(), plain(1895).c_str());
    // State 0 still has a short text, though its long text above is empty.
    EXPECT_STREQ(PlayerStatusShortText(0).GetStr(), plain(1893).c_str());
}

TEST(PlayerStatusOrdinal, FollowsTheFirstMatchingBit) {
    // Several bits do not add up; the earliest match decides. 0x40 alone has place 16, yet beside
    // 0x1 the place is 0.
    EXPECT_EQ(PlayerStatusOrder(0x1 | 0x40), 0);
    EXPECT_EQ(PlayerStatusOrder(0x4 | 0x100), 9);
    EXPECT_EQ(PlayerStatusOrder(0x40), 16);
    EXPECT_EQ(PlayerStatusOrder(0x2), 17);
}

TEST(Stakes, OutcomesTextsAndWireForm) {
    struct Case {
        std::int32_t a, b;
        bool flip;
        const char *win, *draw, *loss;
    };
    // A win gives a + b, a draw a, a loss a - b: 2 and 8 make +10, +2 and -6. Flipping negates a
    // first, so the other side sees -2 + 8 = +6, -2 and -10. Zero gets a space where the sign
    // would stand.
    const Case cases[] = {
        {2, 8, false, "+10", "+2", "-6"},
        {0, 0, false, " 0", " 0", " 0"},
        {2, 8, true, "+6", "-2", "-10"},
    };
    for (const Case& c : cases) {
        RatingStakes stakes;
        stakes.a = c.a;
        stakes.b = c.b;
        SString win, draw, loss;
        stakes.GetOutcomeTexts(win, draw, loss, c.flip);
        EXPECT_STREQ(win.GetStr(), c.win);
        EXPECT_STREQ(draw.GetStr(), c.draw);
        EXPECT_STREQ(loss.GetStr(), c.loss);
    }
    RatingStakes stakes;
    stakes.a = -5;
    stakes.b = 8;
    stakes.ownerId = 4711;
    // The literal is split because a hex escape takes every hex digit that follows; in one piece,
    // the 8 would become part of the escape.
    EXPECT_STREQ(stakes.GetText().GetStr(), "-5 \xB1"
                                            "8");
    DataBuffer out;
    stakes.Write(out);
    // Both amounts travel as 16-bit words, so -5 becomes 0xFFFB, followed by four 32-bit words
    // starting with the owner's id.
    EXPECT_EQ(BytesOf(out), ByteWriter().U16(0xFFFB).U16(8).I32(4711).I32(0).I32(0).I32(0).bytes);
    out.Rewind();
    RatingStakes read;
    read.Read(out);
    EXPECT_EQ(read, stakes);
    // The owner sees the first amount as stored, another viewer sees it negated.
    read.AdjustForViewer(4711);
    EXPECT_EQ(read.a, -5);
    read.AdjustForViewer(12);
    EXPECT_EQ(read.a, 5);
    read.LimitForRank(MemberRank(3, 0));
    // Rank code 3 is too low for a first amount, so it is cleared, and the text then shrinks to
    // the second amount without the sign between them.
    EXPECT_EQ(read.a, 0);
    EXPECT_STREQ(read.GetText().GetStr(), "8");
}

TEST(ServerCountersValues, ReadAndReset) {
    ServerCounters counters;
    EXPECT_EQ(counters.GetFirst(), 81654321);
    DataBuffer in;
    in.WriteInt(12);
    // 1 << 40 does not fit in 32 bits; a reader that took only the low word would get 0.
    in.WriteInt64(1LL << 40);
    in.WriteInt64(99);
    // The record ends with a block, empty here, which has to be present for the layout to match.
    in.BeginBlock();
    in.EndBlock();
    in.Rewind();
    EXPECT_TRUE(counters.Read(in));
    EXPECT_EQ(counters.GetCount(), 12);
    EXPECT_EQ(counters.GetFirst(), 1LL << 40);
    counters.Reset();
    // Reset returns to the built-in starting values, not to zero: the 99 just read gives way to
    // 43187, while the count does go to 0.
    EXPECT_EQ(counters.GetSecond(), 43187);
    EXPECT_EQ(counters.GetCount(), 0);
}

TEST(Ratings, CategoryWordsAndGameFlags) {
    RatingSet set;
    // The order is the index order. Indexes 5 and 10 belong to two-bit words, 12 = 0x8 | 0x4 and 9
    // = 0x8 | 0x1, so those pairs must be recognised before their single bits.
    const std::uint32_t words[] = {1, 2, 4, 8, 16, 12, 0x20, 0x40, 0x80, 0x1000, 9};
    for (int k = 0; k < 11; ++k)
        set.Set(words[k], 1000 + k);
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(set.GetByIndex(k), 1000 + k) << k;
    // 3 is 0x1 | 0x2, which is no category word, so the exact lookup gives 0. The game-flag lookup
    // is looser: 0x4 | 0x2 falls to index 1, the category of 0x2.
    EXPECT_EQ(set.Get(3), 0);
    EXPECT_EQ(GetRatingCategory(0x8 | 0x4), 5);
    EXPECT_EQ(GetRatingCategory(0x8 | 0x1), 10);
    EXPECT_EQ(GetRatingCategory(0x4 | 0x2), 1);
    EXPECT_EQ(set.GetForGameFlags(0x4), 1002);

    DataBuffer out;
    set.Write(out);
    // 40 bytes for the eleven ratings plus the 4-byte length of an empty extension.
    EXPECT_EQ(out.GetDataLength(), 44);
    out.Rewind();
    RatingSet read;
    ASSERT_TRUE(read.Read(out));
    EXPECT_EQ(read, set);
}

TEST(Ratings, FillSetsEveryRatingAndNoGameCount) {
    RatingSet set;
    set.SetGamesForGameFlags(40, 0x1);
    EXPECT_EQ(set.GetGamesForGameFlags(0x1), 40);
    // The index just past the last category answers 0 and does not run on into the game count of
    // 40 set above.
    EXPECT_EQ(set.GetByIndex(RatingSet::kCategories), 0) << "a game count is no rating";
    set.Fill(1500);
    for (int k = 0; k < RatingSet::kCategories; ++k)
        EXPECT_EQ(set.GetByIndex(k), 1500) << k;
    EXPECT_EQ(set.GetByIndex(-1), 0);
    // Fill also clears the game counts, so a set filled with a starting rating begins with no
    // games.
    EXPECT_EQ(set.GetGamesForGameFlags(0x1), 0);
}

// The fixed part of 40 bytes, then the extension's length and its bytes.
TEST(Ratings, AReadNeedsTheWholeFixedPartAndItsExtension) {
    struct Case {
        const char* what;
        std::int32_t extension;
        std::size_t extraBytes;
        bool read;
    };
    const Case cases[] = {
        {"no extension", 0, 0, true},
        {"four bytes of extension", 4, 4, true},
        {"an extension past the data", 5, 4, false},
        {"a negative extension", -1, 4, false},
    };
    for (const Case& c : cases) {
        ByteWriter bytes;
        // The fixed part mixes widths: one 32-bit rating, two 16-bit ones, then eight of 32 bits,
        // 4 + 4 + 32 = 40 bytes. Index 5 comes from the first 16-bit word and index 9 from the
        // last of the eight, 1000 + 7.
        bytes.I32(1500).U16(1400).U16(1300);
        for (int k = 0; k < 8; ++k)
            bytes.I32(1000 + k);
        bytes.I32(c.extension);
        bytes.bytes.insert(bytes.bytes.end(), c.extraBytes, 0);
        DataBuffer in = bytes.Buffer();
        RatingSet read;
        EXPECT_EQ(read.Read(in), c.read) << c.what;
        if (c.read) {
            // Nothing left over means the extension's bytes were skipped as well, so a record
            // following this one would start at the right place.
            EXPECT_EQ(in.Available(), 0) << c.what;
            EXPECT_EQ(read.GetByIndex(5), 1400) << c.what;
            EXPECT_EQ(read.GetByIndex(9), 1007) << c.what;
        }
    }
    DataBuffer cut = ByteWriter().I32(1500).U16(1400).U16(1300).Buffer();
    EXPECT_FALSE(RatingSet().Read(cut));
}

} // namespace
