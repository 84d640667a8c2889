// The challenge model: a received challenge byte for byte, its routing, stakes and texts; the
// formula's text and tests; the challenge list's lookups and removals.
#include "app/core/texts/messagecatalog.h"
#include "app/game/clock/clockparams.h"
#include "app/online/connection/socketsmessage.h"
#include "app/online/models/challengeformula.h"
#include "app/online/models/challengeitemlist.h"
#include "app/online/ratingset.h"
#include "app/online/ratingstakes.h"
#include "app/online/tests/payloadfixture.h"
#include "app/online/tests/recordbytes.h"
#include "app/settings/rzconfig.h"

#include "app/online/models/tests/modeltexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace {

using onlinetest::BytesOf;

// A routed challenge message carrying the fixture's payload.
SocketsMessage ChallengeMessage(const std::string& fixture) {
    // The last two arguments are the message's user id and value. The tests below expect Read to
    // turn them into challengerId 4711 and targetId 815, so changing either number here breaks
    // those checks.
    SocketsMessage message(UserDataMessage::kType, onlinetest::ReadPayload(fixture), 4711, 815);
    message.subType = ChallengeItem::kSubType;
    return message;
}

using modeltest::Catalog;
using modeltest::Text;

// Reading and writing are checked against the same bytes: the fields are compared one by one
// first, then ToMessage has to rebuild the payload exactly. A field that is read but not written,
// or written in another order, fails only in the second half.
TEST(ChallengeItemTest, AReceivedChallengeIsWrittenBackByteForByte) {
    SocketsMessage message = ChallengeMessage("challenge-good.bin");
    ChallengeItem challenge;
    ASSERT_TRUE(challenge.Read(message));
    EXPECT_EQ(challenge.challengerId, 4711);
    EXPECT_EQ(challenge.targetId, 815);
    EXPECT_EQ(challenge.colour, 1);
    // The high byte 0x28 is 40 steps of 30 ms, so 1200 ms, and the low byte 0x64 is 100 losses.
    // Both lie within the limits that the formula's connection test uses.
    EXPECT_EQ(challenge.connectionWord, 0x2864);
    EXPECT_EQ(challenge.clock, ClockParams(3, 2, 0));
    EXPECT_EQ(challenge.formula.eloMin, 1200);
    EXPECT_EQ(challenge.formula.minThalers, 5);
    EXPECT_EQ(challenge.stakes.a, -4);
    EXPECT_EQ(challenge.stakes.b, 8);
    EXPECT_EQ(challenge.variation.seconds, 2);
    EXPECT_EQ(Text(challenge.GetName()), "Tessa");

    // The stream is read from a copy, so the message that ToMessage made is still as it was when
    // its type and subtype are checked.
    const SocketsMessage out = challenge.ToMessage();
    SocketsMessage copy = out;
    EXPECT_EQ(BytesOf(copy.GetReadStream()),
              BytesOf(onlinetest::ReadPayload("challenge-good.bin")));
    EXPECT_EQ(out.type, UserDataMessage::kType);
    EXPECT_EQ(out.subType, ChallengeItem::kSubType);
}

TEST(ChallengeItemTest, DamagedChallengesFailWithoutReadingPastThePayload) {
    SocketsMessage longName = ChallengeMessage("challenge-name-41.bin");
    ChallengeItem named;
    named.SetName("kept");
    EXPECT_FALSE(named.Read(longName));
    EXPECT_EQ(Text(named.GetName()), "kept");
    // A failed Read is not all or nothing: the ids are already taken over while the name keeps its
    // old value. A caller has to look at the result before it uses the challenge.
    EXPECT_EQ(named.challengerId, 4711);

    SocketsMessage cut = ChallengeMessage("challenge-cut.bin");
    EXPECT_FALSE(ChallengeItem().Read(cut));

    SocketsMessage empty(UserDataMessage::kType, 4711, 815);
    EXPECT_FALSE(ChallengeItem().Read(empty)) << "a message without payload";
    // The constructor has no result to report a failure with. From a message without payload it
    // leaves the defaults standing: five minutes without increment, rated and timed.
    ChallengeItem untouched(empty);
    EXPECT_EQ(untouched.clock, ClockParams(5, 0, 0));
    EXPECT_EQ(untouched.challengeFlags, ChallengeItem::kRated | ChallengeItem::kTimed);
}

TEST(ChallengeItemTest, RoutingFollowsSenderAndTarget) {
    struct Case {
        const char* what;
        std::int32_t challenger, target, sender, expectedValue;
    };
    // The sender always becomes the message's user id, and the value names the other side. With
    // challenger 10 and target 20, sender 10 gives value 20 and sender 20 gives value 10.
    const Case cases[] = {
        {"a challenge goes to its target", 10, 20, 10, 20},
        {"a reply sent by its target goes to its challenger", 10, 20, 20, 10},
        {"an open seek goes to the server", 10, ChallengeItem::kServerId, 10, 1},
    };
    for (const Case& c : cases) {
        ChallengeItem challenge;
        challenge.challengerId = c.challenger;
        challenge.targetId = c.target;
        challenge.senderId = c.sender;
        const SocketsMessage message = challenge.ToMessage();
        EXPECT_EQ(message.userId, c.sender) << c.what;
        EXPECT_EQ(message.value, c.expectedValue) << c.what;
    }

    ChallengeItem offer;
    offer.challengerId = 10;
    offer.targetId = 20;
    offer.senderId = 10;
    offer.colour = 1;
    offer.SwapColour();
    EXPECT_EQ(offer.colour, 2);
    // The reply comes from player 20, who was the target, so the two ids change places and the
    // state becomes the reply state.
    offer.MakeReply(20);
    EXPECT_EQ(offer.targetId, 10);
    EXPECT_EQ(offer.challengerId, 20);
    EXPECT_EQ(offer.GetState(), ChallengeItem::kReplyState);
    // This also shows that the sender moved to 20. Had it stayed 10, it would equal the new
    // target, and by the routing above the reply would go to challenger 20, back to the player who
    // sent it.
    EXPECT_EQ(offer.ToMessage().value, 10);
}

TEST(ChallengeItemTest, StakesOfNothingClearTheFlagAndLeaveTheWire) {
    ChallengeItem challenge;
    challenge.SetOwnerId(4711);
    const auto plainLength = [](const ChallengeItem& item) {
        SocketsMessage message = item.ToMessage();
        return message.GetReadStream().GetDataLength();
    };
    // The length without stakes is the base for both later comparisons. Stakes add three 32-bit
    // values (12 bytes), two words (4) and an empty block (4), which makes the 20 bytes expected
    // below.
    const std::int32_t without = plainLength(challenge);
    RatingStakes stakes;
    stakes.a = -3;
    stakes.b = 6;
    stakes.ownerId = 99;
    // SetStakes does not keep the owner it is given: 99 is replaced by the challenge's own owner
    // id, 4711.
    challenge.SetStakes(stakes);
    EXPECT_TRUE(challenge.challengeFlags & ChallengeItem::kStakes);
    EXPECT_EQ(challenge.GetRatingStakes().ownerId, 4711);
    // a, b, the owner, two words and an empty block.
    EXPECT_EQ(plainLength(challenge), without + 20);
    // Stakes of zero on both sides count as none. The flag goes, and with it the whole stakes part
    // of the payload, so the length falls back to the base.
    challenge.SetStakes(RatingStakes());
    EXPECT_FALSE(challenge.challengeFlags & ChallengeItem::kStakes);
    EXPECT_EQ(plainLength(challenge), without);
}

TEST(ChallengeItemTest, EitherSidesStakeSetsTheStakesFlag) {
    struct Case {
        std::int32_t a, b;
        bool flagged;
    };
    // One stake on either side is enough for the flag, so SetStakes has to look at both values and
    // not only at the first.
    for (const Case c : {Case{5, 0, true}, Case{0, 5, true}, Case{0, 0, false}}) {
        ChallengeItem challenge;
        RatingStakes stakes;
        stakes.a = c.a;
        stakes.b = c.b;
        challenge.SetStakes(stakes);
        EXPECT_EQ((challenge.challengeFlags & ChallengeItem::kStakes) != 0, c.flagged)
            << "stakes " << c.a << " and " << c.b;
    }
}

using ChallengeTexts = modeltest::CatalogTest;

TEST_F(ChallengeTexts, FormulaTextNamesOnlyWhatDiffersFromThePlainRanges) {
    const std::string heading = "<" + Text(GetMessageText(2074)) + "> ";
    ChallengeFormula formula;
    EXPECT_EQ(Text(formula.GetText()), heading + "rated unrated Thalers 0-3000Elo");
    formula.eloMin = 500;
    // A range whose ends are equal is written as one number, "3min". Once the upper end moves to
    // 10 the text names both ends, "3min-10min".
    formula.totalMin = formula.totalMax = 3;
    EXPECT_EQ(Text(formula.GetText()), heading + "rated unrated Thalers 3min");
    formula.totalMax = 10;
    formula.incrementMax = 5;
    // The flags are assigned, not added, so the words for rated and Thalers drop out. The blank
    // that parted "rated" from "unrated" stays, which is why the expected text has two blanks
    // after the heading.
    formula.flags = ChallengeFormula::kUnrated | ChallengeFormula::kNoComputers;
    EXPECT_EQ(Text(formula.GetText()), heading + " unrated 3min-10min 0s-5s nocomps");
}

TEST(ChallengeFormulaTest, TestsOfChallengeStakesAndConnection) {
    ChallengeFormula formula;
    formula.flags |= ChallengeFormula::kActive;
    ChallengeItem challenge;
    EXPECT_TRUE(formula.MatchesChallenge(challenge));
    // The default clock has no increment, so 121 minutes is the full length, and it lies beyond
    // the formula's default upper limit.
    challenge.clock.minutes = 121;
    EXPECT_FALSE(formula.MatchesChallenge(challenge)) << "longer than the total range";
    challenge.clock.minutes = 5;
    // Without the rated bit the challenge counts as unrated. The default formula takes both kinds,
    // so it is refused only after kUnrated is cleared below.
    challenge.challengeFlags = ChallengeItem::kTimed;
    EXPECT_TRUE(formula.MatchesChallenge(challenge));
    formula.flags &= ~ChallengeFormula::kUnrated;
    EXPECT_FALSE(formula.MatchesChallenge(challenge)) << "unrated, formula wants rated";
    // The challenge is rated again, so the cleared kUnrated can no longer be what refuses it.
    challenge.challengeFlags = ChallengeItem::kRated | ChallengeItem::kAudioVideo;
    EXPECT_FALSE(formula.MatchesChallenge(challenge)) << "audio/video not accepted";
    // Without kActive, MatchesChallenge skips its tests: the challenge refused just before is now
    // taken.
    formula.flags &= ~ChallengeFormula::kActive;
    EXPECT_TRUE(formula.MatchesChallenge(challenge)) << "an inactive formula takes all";

    RatingStakes stakes;
    // The formula is switched off at this point and still refuses empty stakes, so AcceptsStakes
    // does not depend on kActive. A caller that wants an inactive formula to take everything has
    // to check that itself.
    EXPECT_FALSE(formula.AcceptsStakes(stakes));
    stakes.a = -3;
    EXPECT_TRUE(formula.AcceptsStakes(stakes));
    stakes.a = 3;
    EXPECT_FALSE(formula.AcceptsStakes(stakes));

    // The first word is the challenger's, the second the user's own. 0x30 is 48 steps or 1440 ms,
    // over the limit, but nothing is tested until kConnectionTest is set.
    EXPECT_TRUE(formula.MatchesConnection(0x3000, 0x2000)) << "without the connection test";
    formula.flags |= ChallengeFormula::kConnectionTest;
    EXPECT_FALSE(formula.MatchesConnection(0x2900, 0x2000));
    // 0x20 is 32 steps, so 960 ms is fine, but 0x96 is 150 losses and refuses the challenger.
    // 0x95, one loss fewer, is accepted in the next check.
    EXPECT_FALSE(formula.MatchesConnection(0x2096, 0x2000));
    EXPECT_TRUE(formula.MatchesConnection(0x2095, 0x2000));
    // An own word of 0x2900 means 1230 ms, already over the limit. A user with a poor connection
    // cannot ask for a better one, so the challenger's 1440 ms is accepted.
    EXPECT_TRUE(formula.MatchesConnection(0x3000, 0x2900)) << "a slow own connection";
}

// The connection words' high byte counts 30 ms steps (1200 ms at most is good), the low byte
// the losses (below 150 is good).
TEST(ChallengeFormulaTest, ConnectionLimitsOnBothSides) {
    struct Case {
        const char* what;
        std::uint16_t challenger;
        std::uint16_t own;
        bool accepted;
    };
    // The two bytes have to be judged apart. 0x0A96 is the smaller number next to 0x2895 and is
    // still refused, for its 150 losses at only 300 ms, while 0x2895 passes. Comparing the whole
    // words would get this wrong.
    const Case cases[] = {
        {"challenger at 1200 ms and 149 lost", 0x2895, 0x0A00, true},
        {"challenger at 1230 ms", 0x2900, 0x0A00, false},
        {"challenger with 150 lost", 0x0A96, 0x0A00, false},
        {"challenger at 1200 ms with 255 lost", 0x28FF, 0x0A00, false},
        {"own at 1200 ms and 149 lost is still good", 0x2900, 0x2895, false},
        {"own at 1230 ms", 0x2900, 0x2900, true},
        {"own with 150 lost", 0xFFFF, 0x0A96, true},
    };
    ChallengeFormula formula;
    formula.flags = ChallengeFormula::kConnectionTest; // the formula itself switched off
    for (const Case& c : cases)
        EXPECT_EQ(formula.AcceptsConnection(c.challenger, c.own), c.accepted) << c.what;
}

TEST(ChallengeItemTest, SwappingTurnsWhiteAndBlackAndKeepsEitherColour) {
    // Only 1 and 2 change places. A short form such as 3 minus the colour would also turn 0 into 3
    // and 3 into 0, which the first and last pairs rule out.
    for (const auto& [colour, swapped] :
         {std::pair{0, 0}, std::pair{1, 2}, std::pair{2, 1}, std::pair{3, 3}}) {
        ChallengeItem challenge;
        challenge.colour = static_cast<decltype(challenge.colour)>(colour);
        challenge.SwapColour();
        EXPECT_EQ(challenge.colour, swapped) << colour;
    }
}

// The sort value is a plus b with its sign kept: 5/0 and 2/3 both give 5 and tie, while 0/-3 gives
// -3 and sorts below no stakes at all.
TEST(ChallengeItemTest, TheStakesSortByTheirSumWhicheverSideStakes) {
    for (const auto& [a, b, sum] :
         {std::tuple{5, 0, 5}, std::tuple{0, -3, -3}, std::tuple{2, 3, 5}, std::tuple{0, 0, 0}}) {
        ChallengeItem challenge;
        challenge.stakes.a = a;
        challenge.stakes.b = b;
        EXPECT_EQ(challenge.GetStakesSortValue(), sum) << a << "/" << b;
    }
}

// A formula switched on for 5 to 30 minutes and 2 to 10 seconds' increment.
ChallengeFormula TimedFormula() {
    ChallengeFormula formula;
    // The flag is needed for the tests that use this formula: an inactive one would accept each
    // challenge and the ranges set below would never be looked at. The other flags and fields keep
    // their defaults.
    formula.flags |= ChallengeFormula::kActive;
    formula.totalMin = 5;
    formula.totalMax = 30;
    formula.incrementMin = 2;
    formula.incrementMax = 10;
    return formula;
}

TEST(ChallengeFormulaTest, TheTimeRangesTakeTheirLimitsAndRefuseOneBeyond) {
    struct Case {
        const char* what;
        std::int32_t minutes, increment;
        bool accepted;
    };
    // Both ends belong to the range, and each row moves one value while the other stays inside.
    // The total range is held against the clock's minutes alone: 30 minutes with 5 seconds passes
    // although the increment makes the game longer, and 4 minutes with 5 seconds is still too
    // short.
    const Case cases[] = {
        {"a minute short", 4, 5, false},       {"the shortest time", 5, 5, true},
        {"the longest time", 30, 5, true},     {"a minute too long", 31, 5, false},
        {"a second too little", 10, 1, false}, {"the least increment", 10, 2, true},
        {"the most increment", 10, 10, true},  {"a second too much", 10, 11, false},
    };
    const ChallengeFormula formula = TimedFormula();
    for (const Case& c : cases) {
        ChallengeItem challenge;
        challenge.clock = ClockParams(c.minutes, c.increment, 0);
        EXPECT_EQ(formula.MatchesChallenge(challenge), c.accepted) << c.what;
    }
}

TEST(ChallengeFormulaTest, AChallengeForThalersNeedsTheThalersFlag) {
    ChallengeFormula formula = TimedFormula();
    ChallengeItem challenge;
    challenge.clock = ClockParams(10, 5, 0);
    // Only the flag is set, with no amounts. The challenge matches all the same, so
    // MatchesChallenge goes by the flag, and the least amount is left to AcceptsStakes.
    challenge.challengeFlags |= ChallengeItem::kStakes;
    EXPECT_TRUE(formula.MatchesChallenge(challenge));
    formula.flags &= ~ChallengeFormula::kThalers;
    EXPECT_FALSE(formula.MatchesChallenge(challenge));
    challenge.challengeFlags &= ~ChallengeItem::kStakes;
    EXPECT_TRUE(formula.MatchesChallenge(challenge)) << "no stakes offered";
}

TEST(ChallengeFormulaTest, StakesReachTheLeastThalersFromEitherSide) {
    struct Case {
        const char* what;
        std::int32_t a, b;
        std::int16_t minThalers;
        bool accepted;
    };
    // Stakes count with their sign turned and summed over both sides: -3 and -2 make 5, which
    // meets a least amount of 5 but not 6. Positive values work against the limit, as the earlier
    // check with a stake of 3 shows.
    const Case cases[] = {
        {"no stakes", 0, 0, 1, false},           {"the first side's 1", -1, 0, 1, true},
        {"the second side's 1", 0, -1, 1, true}, {"both sides' 5", -3, -2, 5, true},
        {"one short of 6", -3, -2, 6, false},
    };
    for (const Case& c : cases) {
        ChallengeFormula formula;
        formula.minThalers = c.minThalers;
        RatingStakes stakes;
        stakes.a = c.a;
        stakes.b = c.b;
        EXPECT_EQ(formula.AcceptsStakes(stakes), c.accepted) << c.what;
    }
}

// Account bits of a player's state word.
constexpr std::uint32_t kComputerState = 0x800;
constexpr std::uint32_t kCentaurState = 0x1000;
// The rating category of centaur games.
constexpr std::uint32_t kCentaurCategory = 16;

TEST(ChallengeFormulaTest, AChallengersRatingCountsAtBothEndsOfTheRange) {
    ChallengeFormula formula = TimedFormula();
    formula.eloMin = 1500;
    formula.eloMax = 1800;
    const ClockParams clock(10, 5, 0);
    for (const auto& [rating, accepted] :
         {std::pair{1499, false}, {1500, true}, {1800, true}, {1801, false}}) {
        RatingSet ratings;
        // The rating is stored under the category that this same clock yields. Stored under
        // another one, it would not be the rating that the match looks up.
        ratings.Set(static_cast<std::uint32_t>(clock.GetRatingFlags(0)), rating);
        EXPECT_EQ(formula.MatchesPlayer(0, 0, ratings, clock, 0), accepted) << rating;
    }
}

TEST(ChallengeFormulaTest, ComputersAndCentaursAreKeptOutOnlyByTheirOwnFlag) {
    struct Case {
        const char* what;
        std::uint32_t state;
        std::int32_t flags;
        bool accepted;
    };
    // Each flag is tried against both kinds of account, so a test that treats computers and
    // centaurs as one group fails in the second and fourth rows.
    const Case cases[] = {
        {"a computer, computers kept out", kComputerState, ChallengeFormula::kNoComputers, false},
        {"a computer, centaurs kept out", kComputerState, ChallengeFormula::kNoCentaurs, true},
        {"a centaur, centaurs kept out", kCentaurState, ChallengeFormula::kNoCentaurs, false},
        {"a centaur, computers kept out", kCentaurState, ChallengeFormula::kNoComputers, true},
        {"a person, both kept out", 0,
         ChallengeFormula::kNoComputers | ChallengeFormula::kNoCentaurs, true},
    };
    const ClockParams clock(10, 5, 0);
    RatingSet ratings;
    // Computers and centaurs may be rated in categories of their own. With 1600 in all three, the
    // rating lies inside the default Elo range whichever one is read, and only the account flags
    // can decide.
    for (const std::uint32_t category :
         {static_cast<std::uint32_t>(clock.GetRatingFlags(0)),
          static_cast<std::uint32_t>(clock.GetEngineRatingFlags(false)), kCentaurCategory})
        ratings.Set(category, 1600);
    for (const Case& c : cases) {
        // The formula is built anew for each case because the flags are added to it. A shared one
        // would carry the flags of earlier rows along.
        ChallengeFormula formula = TimedFormula();
        formula.flags |= c.flags;
        EXPECT_EQ(formula.MatchesPlayer(0, c.state, ratings, clock, 0), c.accepted) << c.what;
    }
}

TEST(ChallengeFormulaTest, TheSettingsKeepEveryFieldInTheSuffixsGroup) {
    ChallengeFormula formula = TimedFormula();
    formula.eloMin = 1400;
    formula.eloMax = 2100;
    formula.flags |= ChallengeFormula::kNoCentaurs;
    formula.minRank = 3;
    formula.minThalers = 7;
    const std::unique_ptr<RZConfig> config = RZConfig::MakeInMemory();
    formula.Save(*config, "2");
    // The target starts with the defaults, so a field that Save or Load forgets comes back as its
    // default and the comparison fails.
    ChallengeFormula read;
    read.Load(*config, "2");
    EXPECT_TRUE(read == formula);
    ChallengeFormula other;
    // The suffix selects the group in the settings. Loading one that was never saved is no error:
    // the formula simply stays equal to a default one.
    other.Load(*config, "3");
    EXPECT_TRUE(other == ChallengeFormula()) << "no group of that suffix";
}

TEST(ChallengeFormulaTest, WireFormRoundTrips) {
    ChallengeFormula formula;
    formula.eloMin = -5;
    formula.minRank = 3;
    formula.flags = 0x431;
    DataBuffer buffer;
    formula.Write(buffer);
    // The size is fixed at 24 bytes, so a field added to the wire form or dropped from it shows up
    // here even if Write and Read still agree with each other.
    EXPECT_EQ(buffer.GetDataLength(), 4 + 20);
    // Reading has to begin where Write began, so the buffer goes back to its start first.
    buffer.Rewind();
    ChallengeFormula read;
    // The flags are cleared so that the equality below can only come from what Read took out of
    // the buffer.
    read.flags = 0;
    EXPECT_TRUE(read.Read(buffer));
    EXPECT_TRUE(read == formula);
    const SocketsMessage message = formula.ToMessage();
    EXPECT_EQ(message.subType, ChallengeFormula::kSubType);
}

TEST_F(ChallengeTexts, TypeStateAndColourTexts) {
    ChallengeItem challenge;
    EXPECT_EQ(Text(challenge.GetTypeText()), "rated");
    challenge.challengeFlags |= ChallengeItem::kStakes | ChallengeItem::kTypeSuffix;
    EXPECT_EQ(Text(challenge.GetTypeText()), "Thalers/rated, time odds");
    // An assignment this time: the rated, stakes and timed bits all go.
    challenge.challengeFlags = ChallengeItem::kPlainType;
    EXPECT_EQ(Text(challenge.GetTypeText()), Catalog(379));
    // The text follows the timed flag, not the clock. The challenge still holds its default five
    // minutes, yet it is shown as untimed.
    EXPECT_EQ(Text(challenge.GetClockText()), "Untimed");
    EXPECT_EQ(Text(challenge.GetColourText()), "Either colour");
    challenge.SetState(ChallengeItem::kDeclinedState);
    EXPECT_EQ(Text(challenge.GetStateText()), "Declined");
    challenge.SetState(7);
    EXPECT_EQ(Text(challenge.GetStateText()), "Seek");
    EXPECT_EQ(Text(ChallengeItemList::GetColumnTitle(6)), "Connection");
    EXPECT_EQ(Text(ChallengeItemList::GetColumnTitle(8)), "??");
}

// Each state's text (the catalog's text of the state, another text outside 0..5) and the
// challenger's rating, which only an open challenge (state 0), a reply (5) and state 6 show.
TEST_F(ChallengeTexts, EveryStateHasItsTextAndOnlyOpenStatesShowTheRating) {
    struct Case {
        std::int16_t state;
        std::int32_t textId;
        const char* rating;
    };
    // The text ids do not run in step with the states: state 3 has 1905, state 4 has 1904 and
    // state 5 has 1902. They cannot be computed as 1900 plus the state, so a new state needs an
    // entry of its own.
    const Case cases[] = {{-1, 2073, ""},    {0, 1900, "1850"}, {1, 1901, ""},
                          {2, 1903, ""},     {3, 1905, ""},     {4, 1904, ""},
                          {5, 1902, "1850"}, {6, 2073, "1850"}, {7, 2073, ""}};
    for (const Case& c : cases) {
        ChallengeItem challenge;
        // The rating is stored under the same flags that the challenge carries. An empty rating
        // text below therefore comes from the state and not from a rating that was not found.
        challenge.ratingFlags = 0x20;
        challenge.ratings.SetForGameFlags(1850, 0x20);
        challenge.SetState(c.state);
        EXPECT_EQ(Text(challenge.GetStateText()), Catalog(c.textId)) << "state " << c.state;
        EXPECT_EQ(Text(challenge.GetRatingText()), c.rating) << "state " << c.state;
    }
}

TEST_F(ChallengeTexts, TheFirstColumnHasItsTitle) {
    EXPECT_EQ(Text(ChallengeItemList::GetColumnTitle(0)), Catalog(61));
    // The equality above would also hold if title and catalog both failed in the same way, so the
    // catalog's text is checked to be a real one.
    EXPECT_NE(Catalog(61), "??");
    EXPECT_NE(Catalog(61), "");
}

// Everything but the name and the two ids keeps its default, so challenges made here tie in clock,
// rating and colour unless a test changes them.
ChallengeItem Challenge(const char* name, std::int32_t challenger, std::int32_t target) {
    ChallengeItem challenge;
    challenge.SetName(name);
    challenge.challengerId = challenger;
    challenge.targetId = target;
    return challenge;
}

TEST(ChallengeItemListTest, RemovingAnOpenSeekKeepsDirectChallenges) {
    ChallengeItemList list;
    list.Append(Challenge("direct", 7, 20));
    list.Append(Challenge("seek", 7, ChallengeItem::kServerId));
    list.Append(Challenge("other", 8, ChallengeItem::kServerId));
    EXPECT_TRUE(list.RemoveOpenSeekOf(7));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(Text(list.GetItem(0)->GetName()), "direct");
    // Player 7 still has the direct challenge to 20 in the list. It is not an open seek, so the
    // second call finds nothing and says so.
    EXPECT_FALSE(list.RemoveOpenSeekOf(7));
    EXPECT_EQ(list.FindByTargetId(ChallengeItem::kServerId)->challengerId, 8);
    EXPECT_TRUE(list.RemoveByTargetId(20));
    EXPECT_EQ(list.FindByChallenger(7), nullptr);

    // The copy owns its items: clearing the original leaves the copy's one row readable.
    const ChallengeItemList copy = list;
    list.Clear();
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(Text(copy.GetCellText(0, 0)), "other");
    EXPECT_EQ(Text(copy.GetCellText(0, 9)), "??");
}

TEST(ChallengeItemListTest, SameAndMirroredChallenges) {
    ChallengeItemList list;
    ChallengeItem mine = Challenge("Tessa", 7, 20);
    list.Append(mine);
    ChallengeItem theirs = Challenge("Arvid", 20, 7);
    // A mirror has the two ids exchanged, 7 to 20 against 20 to 7. The names differ here and play
    // no part.
    EXPECT_TRUE(list.HasMirrorOf(theirs));
    theirs.challengeFlags &= ~ChallengeItem::kRated;
    EXPECT_FALSE(list.HasMirrorOf(theirs)) << "rated bits differ";

    ChallengeItem changed = mine;
    changed.colour = 2;
    // The colour is not part of what makes two challenges the same, so the stored one is replaced
    // in its place and takes the new colour.
    EXPECT_TRUE(list.ReplaceSame(changed));
    EXPECT_EQ(list.GetItem(0)->colour, 2);
    changed.clock.minutes = 15;
    EXPECT_FALSE(list.ReplaceSame(changed)) << "another time control is another challenge";
    // The stored challenge has colour 2 by now and mine does not, yet it is found. The empty list
    // afterwards also shows that the failed ReplaceSame added nothing.
    EXPECT_TRUE(list.RemoveSame(mine));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(ChallengeItemListTest, SortingByClockAndByRatingHighestFirst) {
    ChallengeItemList list;
    ChallengeItem slow = Challenge("slow", 1, 2);
    slow.clock = ClockParams(15, 0, 0);
    slow.ratings.SetByIndex(GetRatingCategory(2), 1500);
    ChallengeItem fast = Challenge("fast", 3, 4);
    // The increment is counted for 40 moves: 40 times 30 seconds is 20 minutes, plus the 1 minute
    // of base time.
    fast.clock = ClockParams(1, 30, 0); // 21 expected minutes
    // These 25 minutes are the ones the sort sees. They exceed the other's 21, so "fast" has to
    // move ahead of the challenge that was appended first.
    slow.clock = ClockParams(25, 0, 0);
    fast.ratings.SetByIndex(GetRatingCategory(2), 2100);
    list.Append(slow);
    list.Append(fast);
    list.Sort(3, true);
    EXPECT_EQ(Text(list.GetItem(0)->GetName()), "fast");
    // The rating column turns the direction round: ascending puts the highest rating on top,
    // unlike the clock and name columns.
    list.Sort(2, true);
    EXPECT_EQ(list.GetItem(0)->GetRatingValue(), 2100) << "higher first";
    list.Sort(0, true);
    EXPECT_EQ(Text(list.GetItem(0)->GetName()), "fast");
    list.Sort(0, false);
    EXPECT_EQ(Text(list.GetItem(0)->GetName()), "slow");
}

// Challenges that tie in a column keep the order they came in, both ways round.
TEST(ChallengeItemListTest, TiesKeepTheirOrderInEveryColumnBothWays) {
    for (int column = 0; column < ChallengeItemList::kColumns; ++column) {
        for (const bool ascending : {true, false}) {
            // Each sort gets a new list, so the order left by one column cannot help or spoil the
            // next.
            ChallengeItemList list;
            list.Append(Challenge("Tessa", 7, 20));
            // The name differs only in case, so the name column has to see a tie too. The ids 7
            // and 8 tell which came first.
            list.Append(Challenge("TESSA", 8, 21));
            // Sorting downwards has to turn the comparison round, not the finished list: reversing
            // the list would put 8 ahead of 7 wherever they tie.
            list.Sort(column, ascending);
            EXPECT_EQ(list.GetItem(0)->challengerId, 7) << column << " " << ascending;
        }
    }
}

TEST(ChallengeItemListTest, TheColumnTableAndTheRowsAtBothEnds) {
    EXPECT_EQ(Text(ChallengeItemList::GetColumnTitle(-1)), "??");
    EXPECT_EQ(Text(ChallengeItemList::GetColumnTitle(ChallengeItemList::kColumns)), "??");
    EXPECT_EQ(ChallengeItemList::GetColumnWidth(-1), 100);
    EXPECT_EQ(ChallengeItemList::GetColumnWidth(0), 100);
    EXPECT_EQ(ChallengeItemList::GetColumnWidth(1), 80);
    EXPECT_EQ(ChallengeItemList::GetColumnWidth(ChallengeItemList::kColumns - 1), 60);
    EXPECT_EQ(ChallengeItemList::GetColumnWidth(ChallengeItemList::kColumns), 100);
    ChallengeItemList list;
    list.Append(Challenge("Tessa", 7, 20));
    list.Append(Challenge("Arvid", 8, 21));
    EXPECT_NE(list.GetItem(1), nullptr);
    // Rows count from 0, so with two items row 2 is the first one past the end. It gives a null
    // pointer, as a negative row does, and callers have to check for it.
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
}

// A challenge of these two players is the one with both of them, never one of either.
TEST(ChallengeItemListTest, AChallengeOfTwoPlayersNeedsBoth) {
    // The first two entries each share one player with the pair 7 and 20 and stand before the real
    // match. A search content with either player would return Tessa.
    ChallengeItemList list;
    list.Append(Challenge("Tessa", 7, 21));
    list.Append(Challenge("Arvid", 8, 20));
    list.Append(Challenge("Mira", 7, 20));
    ASSERT_NE(list.FindByChallengerAndTarget(7, 20), nullptr);
    EXPECT_EQ(Text(list.FindByChallengerAndTarget(7, 20)->GetName()), "Mira");
    // Players 8 and 21 both occur in the list, but in different challenges, so there is no match.
    EXPECT_EQ(list.FindByChallengerAndTarget(8, 21), nullptr);
}

} // namespace
