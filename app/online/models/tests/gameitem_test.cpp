// The game list item's class chain: the session item's own operations and name limits, the game
// item's document, result, opponent, rating word and message, the cell texts as a table, and
// the client item's picture.
#include "app/chess/evalvalue.h"
#include "app/core/data/databuffer.h"
#include "app/online/models/clientgameitem.h"
#include "app/online/models/tests/modeltexts.h"
#include "app/online/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using modeltest::Catalog;
using modeltest::Text;
using onlinetest::Bytes;
using onlinetest::BytesOf;
using onlinetest::ByteWriter;

namespace {

// The two players differ in name, id and rating, so a getter that mixes up the colours fails. The
// game word, flags, result and clock keep their defaults, and a test sets those it is about.
ClientGameItem ListedGame() {
    ClientGameItem game(31);
    game.name = SString("Ada");
    game.secondName = SString("Bert");
    game.whiteId = 11;
    game.blackId = 12;
    game.thirdId = 11;
    game.whiteRating = 2100;
    game.blackRating = 1950;
    game.eventText = SString("Cup");
    return game;
}

// No document is a null pointer and no message an empty optional, so a caller holding a plain
// SessionItem must test for both. The result starts at -1, the value under which a game shows as
// still under way.
TEST(SessionItemTest, ThePlainSessionHasNoDocumentTypeTextOrMessage) {
    SessionItem session(9);
    EXPECT_EQ(session.gameId, 9);
    EXPECT_EQ(session.result, -1);
    EXPECT_TRUE(session.HasNoObservers());
    session.observerIds.Append(77);
    EXPECT_FALSE(session.HasNoObservers());
    EXPECT_EQ(Text(session.GetTypeName()), "SessionItem");
    EXPECT_EQ(Text(session.GetTypeText()), "");
    EXPECT_EQ(session.GetGameDocument(), nullptr) << "a plain session makes no document";
    EXPECT_FALSE(session.ToMessage(16).has_value());
}

TEST(SessionItemTest, NamesOverTheirLimitsAreRefused) {
    struct Case {
        std::size_t nameLength;
        std::size_t secondLength;
        bool read;
    };
    // Each refused row breaks one limit alone: 501 bytes against 500 for the name, 51 against 50
    // for the second name. Exactly 500 and 50 must pass. Write takes the overlong names, so it is
    // Read that keeps the limits.
    for (const Case& c : {Case{500, 50, true}, Case{501, 5, false}, Case{5, 51, false}}) {
        SessionItem written(4);
        written.name = SString(std::string(c.nameLength, 'a').c_str());
        written.secondName = SString(std::string(c.secondLength, 'b').c_str());
        DataBuffer buffer;
        written.Write(buffer);
        buffer.Rewind();
        SessionItem read;
        EXPECT_EQ(read.Read(buffer), c.read) << c.nameLength << "/" << c.secondLength;
        EXPECT_EQ(read.gameId, c.read ? 4 : 0) << "a refused session leaves the item unchanged";
    }
}

// A session cut anywhere in its numbers or its word is refused and leaves the item unchanged.
TEST(SessionItemTest, ASessionCutInItsNumbersIsRefused) {
    SessionItem written(4);
    written.name = "n";
    written.secondName = "s";
    DataBuffer buffer;
    written.Write(buffer);
    // The whole is 5 + 2 + 5 + 16 = 28 bytes, so the loop tries lengths 5 to 27: the shortest cut
    // holds the first name complete and nothing after it, the longest lacks one byte of the last
    // number.
    const Bytes whole = BytesOf(buffer);
    // name (4 + 1), word (2), second name (4 + 1), then four numbers of 4 bytes.
    for (std::size_t length = 5; length < whole.size(); ++length) {
        DataBuffer cut =
            ByteWriter()
                .Append(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)))
                .Buffer();
        // The reader starts with id 9 while the bytes carry 4, so a Read that stores the id before
        // it has seen the last number shows up.
        SessionItem read(9);
        EXPECT_FALSE(read.Read(cut)) << length;
        EXPECT_EQ(read.gameId, 9) << length;
    }
}

// The second name of 51 bytes breaks the session part's limit, while the player ids still follow
// it in the bytes. A game reader that went on after the failed session part would fill in whiteId,
// so that has to stay 0.
TEST(GameItemTest, AGameWhoseSessionPartFailsReadsNothingMore) {
    ClientGameItem written = ListedGame();
    written.secondName = SString(std::string(51, 'b').c_str());
    DataBuffer buffer;
    written.Write(buffer);
    buffer.Rewind();
    ClientGameItem read;
    EXPECT_FALSE(read.Read(buffer));
    EXPECT_EQ(read.whiteId, 0);
    EXPECT_EQ(read.gameId, 0);
}

// The order of the calls matters: a result set before the document exists is kept in the item, and
// one set afterwards must reach the document's header. GetVariant is asked first because the later
// GetGameDocument call creates the document.
TEST(GameItemTest, TheDocumentIsMadeOnceAndCarriesTheResult) {
    ClientGameItem game = ListedGame();
    EXPECT_EQ(game.GetVariant(), 0) << "without a document";
    game.SetResult(2);
    EXPECT_EQ(game.result, 2) << "stored without a document";
    // The call goes through the base class, whose own GetGameDocument answers null, so a document
    // here proves that the game's override runs.
    SessionItem& session = game;
    RZGame* document = session.GetGameDocument();
    ASSERT_NE(document, nullptr) << "a game makes its document on the first call";
    EXPECT_EQ(game.GetGameDocument(), document);
    game.SetResult(1);
    EXPECT_EQ(document->header.GetResult(), 1);

    // The copy is taken while the document exists and holds result 1. The addresses must differ,
    // since a shared document would carry a change made through one item into the other.
    ClientGameItem copy = game;
    ASSERT_NE(copy.GetGameDocument(), nullptr);
    EXPECT_NE(copy.GetGameDocument(), document) << "copies own a document of their own";
    EXPECT_EQ(copy.GetGameDocument()->header.GetResult(), 1);
}

// The opponent is the other of the two player ids; 13 plays neither side and gets 0 instead of a
// player's id.
TEST(GameItemTest, OpponentDescriptionAndRatingWord) {
    ClientGameItem game = ListedGame();
    EXPECT_EQ(game.GetOpponentOf(11), 12);
    EXPECT_EQ(game.GetOpponentOf(12), 11);
    EXPECT_EQ(game.GetOpponentOf(13), 0);
    const SessionItem& session = game;
    EXPECT_EQ(Text(session.GetTypeName()), "Ada-Bert, t='Cup'") << "the game's describing text";
    EXPECT_EQ(game.GetRatingFlags(), 0) << "an unrated game";
    // Bit 0x20 marks the game as rated and 0x80 as blitz; together they give 2, while the
    // untouched word above gives 0.
    game.gameWord = 0x20 | 0x80;
    EXPECT_EQ(game.GetRatingFlags(), 2) << "a rated blitz game";
}

TEST(GameItemTest, TheMessageCarriesTheWrittenGame) {
    ClientGameItem game = ListedGame();
    game.clock = ClockParams{3, 2, 0};
    const std::optional<SocketsMessage> message = game.ToMessage(16);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->type, UserDataMessage::kType);
    EXPECT_EQ(message->subType, 16);
    DataBuffer expected;
    game.Write(expected);
    // The message in the optional is const and reading moves the stream's position, so a copy is
    // read, rewound to begin at its first byte.
    SocketsMessage received = *message;
    DataBuffer& payload = received.GetReadStream();
    payload.Rewind();
    ClientGameItem read;
    ASSERT_TRUE(read.Read(payload));
    EXPECT_EQ(Text(read.Describe()), "Ada-Bert, t='Cup'");
    EXPECT_EQ(read.clock, game.clock);
    EXPECT_EQ(read.blackRating, 1950);
}

// One cell text: the getter, the item's changed fields and the text; a catalog id instead of
// a text where the text comes from the catalog (negative: its plain form).
struct GameTextCase {
    const char* name;
    // A pointer to a const member function lets one test body serve all the cell getters in the
    // table.
    SString (GameItem::*getter)() const;
    std::uint16_t gameWord;
    std::int32_t gameFlags;
    std::int32_t result;
    std::uint8_t round;
    std::uint8_t subNumber;
    std::int32_t viewers;
    std::uint16_t eco;
    const char* text;
    std::int32_t catalogId;
};

// GoogleTest finds this overload by argument lookup and prints the row's name in a failure instead
// of the struct's raw bytes.
void PrintTo(const GameTextCase& value, std::ostream* out) {
    *out << value.name;
}

// CatalogTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base. The inherited SetUp installs
// the message catalog that the rows with a catalog id need.
class GameItemTexts : public modeltest::CatalogTest,
                      public ::testing::WithParamInterface<GameTextCase> {};

TEST_P(GameItemTexts, ShowTheGame) {
    const GameTextCase& c = GetParam();
    ClientGameItem game = ListedGame();
    game.gameWord = c.gameWord;
    game.gameFlags = c.gameFlags;
    game.result = c.result;
    game.roundNumber = c.round;
    game.subNumber = c.subNumber;
    game.viewerCount = c.viewers;
    game.ecoWord = c.eco;
    // The sign picks the source: 1885 is looked up with Catalog, -2581 asks for the plain form of
    // 2581, and 0 takes the row's own text.
    const std::string expected = c.catalogId > 0   ? Catalog(c.catalogId)
                                 : c.catalogId < 0 ? Text(GetPlainMessageText(-c.catalogId))
                                                   : std::string(c.text);
    // A missing catalog entry could give an empty text on both sides and pass, so the expected
    // text itself is checked first.
    if (c.catalogId)
        EXPECT_FALSE(expected.empty()) << "catalog text " << c.catalogId;
    // The outer parentheses are needed because a call binds tighter than the member pointer
    // operator.
    EXPECT_EQ(Text((game.*c.getter)()), expected);
}

using G = GameItem;
// After the getter a row gives game word, flags, result, round, sub number, viewers, eco word,
// text and catalog id. Some rows fix a precedence: flag 0x400 beats the rated bit in 0x21, and
// round 0 hides sub number 4. The eco word holds the code's index plus one above its low 7 bits,
// so that 0 means none: C42 is 2 * 100 + 42 = 242, stored as 243 * 128 = 31104.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameItemTexts,
    ::testing::Values(
        GameTextCase{"WhiteRating", &G::GetWhiteRatingText, 1, 0, -1, 0, 0, 0, 0, "2100", 0},
        GameTextCase{"BlackRating", &G::GetBlackRatingText, 1, 0, -1, 0, 0, 0, 0, "1950", 0},
        GameTextCase{"BlackWon", &G::GetResultText, 1, 0, 0, 0, 0, 0, 0, "0-1", 0},
        GameTextCase{"WhiteWon", &G::GetResultText, 1, 0, 2, 0, 0, 0, 0, "1-0", 0},
        GameTextCase{"OtherResultOfAnOpenGame", &G::GetResultText, 2, 0, 3, 0, 0, 0, 0, "", 1980},
        GameTextCase{"OtherResultOfAKind4Game", &G::GetResultText, 4, 0, 3, 0, 0, 0, 0, "", 1980},
        GameTextCase{"OtherResultOfAPlayedGame", &G::GetResultText, 1, 0, 3, 0, 0, 0, 0, "", 1930},
        GameTextCase{"AGameUnderWay", &G::GetResultText, 1, 0, -1, 0, 0, 0, 0, "*", 0},
        GameTextCase{"NoViewers", &G::GetViewersText, 1, 0, -1, 0, 0, 0, 0, "", 0},
        GameTextCase{"Viewers", &G::GetViewersText, 1, 0, -1, 0, 0, 12, 0, "12", 0},
        GameTextCase{"ClockShown", &G::GetClockText, 1, 2, -1, 0, 0, 0, 0, "5m + 0s", 0},
        GameTextCase{"ClockOfAnOpenGame", &G::GetClockText, 2, 0, -1, 0, 0, 0, 0, "", 0},
        GameTextCase{"ClockNotShown", &G::GetClockText, 1, 0, -1, 0, 0, 0, 0, "", 1898},
        GameTextCase{"TypeOfAPrivateKind", &G::GetTypeText, 0x21, 0x400, -1, 0, 0, 0, 0, "", -2581},
        GameTextCase{"TypeRatedGame", &G::GetTypeText, 0x21, 0, -1, 0, 0, 0, 0, "", 1885},
        GameTextCase{"TypePlayedGame", &G::GetTypeText, 0x1, 0, -1, 0, 0, 0, 0, "", 1884},
        GameTextCase{"TypeOpenGame", &G::GetTypeText, 0x2, 0, -1, 0, 0, 0, 0, "", 1883},
        GameTextCase{"TypeKind4", &G::GetTypeText, 0x4, 0, -1, 0, 0, 0, 0, "", 379},
        GameTextCase{"TypeNone", &G::GetTypeText, 0x20, 0, -1, 0, 0, 0, 0, "", 0},
        GameTextCase{"NoRound", &G::GetRoundText, 1, 0, -1, 0, 4, 0, 0, "", 0},
        GameTextCase{"RoundAlone", &G::GetRoundText, 1, 0, -1, 7, 0, 0, 0, "7", 0},
        GameTextCase{"RoundAndSub", &G::GetRoundText, 1, 0, -1, 7, 3, 0, 0, "7.3", 0},
        GameTextCase{"NoEco", &G::GetEcoText, 1, 0, -1, 0, 0, 0, 0, "", 0},
        GameTextCase{"Eco", &G::GetEcoText, 1, 0, -1, 0, 0, 0, (242 + 1) * 128, "C42", 0}),
    [](const ::testing::TestParamInfo<GameTextCase>& info) {
        return std::string(info.param.name);
    });

// A user-rated entry (a composed problem, say) carries "[count,sum]" after its second name:
// the white column shows the average as stars, rounded, the black column how often it was rated.
struct UserRatedCase {
    const char* name;
    const char* secondName;
    const char* stars;
    const char* times;
};

void PrintTo(const UserRatedCase& value, std::ostream* out) {
    *out << value.name;
}

class UserRatedTexts : public ::testing::TestWithParam<UserRatedCase> {};

TEST_P(UserRatedTexts, ShowTheAverageAsStarsAndTheCount) {
    const UserRatedCase& c = GetParam();
    ClientGameItem game = ListedGame();
    // This word switches both rating columns from the players' ratings to the bracket, so 2100 and
    // 1950 must not show even where the bracket is unusable.
    game.gameWord = GameItem::kUserRated;
    game.secondName = SString(c.secondName);
    EXPECT_EQ(Text(game.GetWhiteRatingText()), c.stars);
    EXPECT_EQ(Text(game.GetBlackRatingText()), c.times);
}

// The bracket holds the count, then the sum: 18 / 4 = 4.5 gives five stars, 13 / 3 = 4.33 four. A
// count of 0 shows nothing and must not become a divisor. Averages of 0 and -0.5 leave no stars
// but still the count. In "[3]5,1" the comma lies outside the brackets, so the text counts as
// unrated.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserRatedTexts,
    ::testing::Values(
        UserRatedCase{"AnAverageOfFourAndAHalfRoundsUp", "Bert [4,18]", "*****", "Rated 4 times"},
        UserRatedCase{"AnAverageOfFourAndAThirdRoundsDown", "Bert [3,13]", "****", "Rated 3 times"},
        UserRatedCase{"TwoDigitCounts", "Bert [12,36]", "***", "Rated 12 times"},
        UserRatedCase{"NoRatingYet", "Bert [0,5]", "", ""},
        UserRatedCase{"OneRatingOfNothing", "Bert [1,0]", "", "Rated 1 times"},
        UserRatedCase{"ANegativeAverage", "Bert [2,-1]", "", "Rated 2 times"},
        UserRatedCase{"TheCommaAfterTheBracket", "Bert [3]5,1", "", ""},
        UserRatedCase{"NoBracket", "Bert", "", ""}),
    [](const ::testing::TestParamInfo<UserRatedCase>& info) {
        return std::string(info.param.name);
    });

// The start shows its weekday only when it lies on another day than now, before or after.
TEST(GameItemTest, TheStartShowsItsWeekdayOnlyOnAnotherDay) {
    const char* kept = std::getenv("TZ");
    // Copied at once, because a later setenv may change the text that getenv points to.
    const std::string keptZone = kept ? kept : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    ClientGameItem game = ListedGame();
    // Wednesday 2026-12-16 14:05 in Berlin.
    const std::int64_t start = 1797426300;
    game.startTime = static_cast<std::uint32_t>(start);
    // 14:05 plus 9 h 55 min is midnight, the first second of Thursday. The weekday shown is still
    // that of the start, not that of now.
    const std::int64_t midnight = start + 9 * 3600 + 55 * 60;
    EXPECT_EQ(Text(game.GetStartText(start)), "14:05");
    EXPECT_EQ(Text(game.GetStartText(midnight - 1)), "14:05") << "23:59:59 of the same day";
    EXPECT_EQ(Text(game.GetStartText(midnight)), "14:05 (Wed.)") << "the next day";
    EXPECT_EQ(Text(game.GetStartText(start - 14 * 3600 - 5 * 60 - 1)), "14:05 (Wed.)")
        << "the day before";
    // The checks above are EXPECTs, which go on after a failure, so the zone is put back for later
    // tests in the same process; an ASSERT would return before this point. A zone that was not set
    // is removed again.
    if (kept)
        setenv("TZ", keptZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// Result 1 is a draw. It stands apart from the table because its text comes from GetDrawText and
// not from a fixed text or a catalog id there.
TEST(GameItemTest, ADrawShowsTheProgramsDrawText) {
    ClientGameItem game = ListedGame();
    game.result = 1;
    EXPECT_EQ(Text(game.GetResultText()), Text(GetDrawText()));
}

TEST(ClientGameItemTest, ThePictureFollowsTheGameWord) {
    struct Case {
        std::uint16_t word;
        std::int32_t flags;
        std::int32_t image;
    };
    // Rows with two marks show which one wins: 0x1000 over 0x40 gives 8, and 0x4 over 0x2 gives 4.
    // An open game, 0x2, has picture 5, which flag 0x400 turns into 6 and word bit 0x2000 into 7.
    for (const Case& c : {Case{0x1000 | 0x40, 0, 8}, Case{0x40, 0, 1}, Case{0x80, 0, 2},
                          Case{0x100, 0, 3}, Case{0x4 | 0x2, 0, 4}, Case{0x1, 0, 0},
                          Case{0x2, 0x400, 6}, Case{0x2 | 0x2000, 0, 7}, Case{0x2, 0, 5}}) {
        ClientGameItem game = ListedGame();
        game.gameWord = c.word;
        game.gameFlags = c.flags;
        const MinListItem& row = game;
        EXPECT_EQ(row.GetImageIndex(), c.image) << "word " << c.word << " flags " << c.flags;
    }
}

// An item without an id answers null for its players, so callers must test the pointer. With an id
// the list is there from the start, and a copy gets a list with the same players at another
// address.
TEST(ClientGameItemTest, OnlyAGameIdMakesThePlayerListAndCopiesOwnTheirs) {
    EXPECT_EQ(ClientGameItem().GetPlayers(), nullptr);
    ClientGameItem game(31);
    ASSERT_NE(game.GetPlayers(), nullptr);
    game.GetPlayers()->Append(std::make_unique<PlayerItem>(11, SString("Ada")));
    ClientGameItem copy = game;
    ASSERT_NE(copy.GetPlayers(), nullptr);
    EXPECT_NE(copy.GetPlayers(), game.GetPlayers());
    EXPECT_EQ(copy.GetPlayers()->GetCount(), 1);
    // The original now holds two players; a copy that shared the list would count two as well.
    game.GetPlayers()->Append(std::make_unique<PlayerItem>(12, SString("Bert")));
    EXPECT_EQ(copy.GetPlayers()->GetCount(), 1) << "the copy keeps its own players";
}

} // namespace
