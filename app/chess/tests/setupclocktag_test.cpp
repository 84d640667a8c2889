// The half-move clock of a set-up start position kept in a FEN tag of the game's tag texts, and
// taken back from it.
#include "app/chess/setupclocktag.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = HeaderTagTexts::Kind;

constexpr const char* kClockSix = "7k/3P4/7K/8/8/8/8/8 w - - 6 55";
constexpr const char* kClockZero = "7k/3P4/7K/8/8/8/8/8 w - - 0 55";
// The clock-0 text's check, as a writer compares the FEN its fields give.
const std::uint32_t kStoredCheck = HeaderTagTexts::Check(kClockZero);

void StartFrom(RZGame& game, const char* fen) {
    SetupPosition setup(SString(fen), kFenPieceLetters);
    GameCursor cursor(&game);
    cursor.SetupFromPosition(setup);
    setup.Free();
}

HeaderTagTexts::Tag Tag(const char* name, const char* value, Kind kind, std::uint32_t check) {
    return {name, value, kind, check};
}

struct KeepCase {
    const char* name;
    const char* fen; // the game's start; null: the standard start
    std::vector<HeaderTagTexts::Tag> before;
    std::vector<HeaderTagTexts::Tag> after;
};

class SetupClockTagKeep : public testing::TestWithParam<KeepCase> {};

TEST_P(SetupClockTagKeep, TheTagTextsGiveTheClock) {
    const KeepCase& c = GetParam();
    RZGame game;
    if (c.fen != nullptr)
        StartFrom(game, c.fen);
    game.header.tagTexts.tags = c.before;
    SetupClockTag::Keep(game);
    EXPECT_EQ(game.header.tagTexts.tags, c.after);
}

const HeaderTagTexts::Tag kTitle = Tag("WhiteTitle", "GM", Kind::kExtra, 0);

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupClockTagKeep,
    testing::Values(
        KeepCase{"StandardStart", nullptr, {}, {}}, KeepCase{"ClockZero", kClockZero, {}, {}},
        KeepCase{
            "ClockAddsATag", kClockSix, {}, {Tag("FEN", kClockSix, Kind::kKept, kStoredCheck)}},
        KeepCase{"ClockAddsATagAfterTheOthers",
                 kClockSix,
                 {kTitle},
                 {kTitle, Tag("FEN", kClockSix, Kind::kKept, kStoredCheck)}},
        // A FEN tag the fields gave when read (its clock 0 then) takes the text in its place.
        KeepCase{"ClockTakesTheFieldsTag",
                 kClockSix,
                 {Tag("Fen", "", Kind::kFromFields, 0), kTitle},
                 {Tag("Fen", kClockSix, Kind::kKept, kStoredCheck), kTitle}},
        // A tag kept as read that gives the clock back stays as written (its move number 0 is read
        // as 1).
        KeepCase{"TagAsReadStays",
                 "7k/3P4/7K/8/8/8/8/8 w - - 6 0",
                 {Tag("FEN", "7k/3P4/7K/8/8/8/8/8 w - - 6 0", Kind::kKept, 7)},
                 {Tag("FEN", "7k/3P4/7K/8/8/8/8/8 w - - 6 0", Kind::kKept, 7)}},
        // One of another clock or another position gives way to the start's.
        KeepCase{"TagOfAnotherClockGivesWay",
                 kClockSix,
                 {Tag("FEN", "7k/3P4/7K/8/8/8/8/8 w - - 5 55", Kind::kKept, 7)},
                 {Tag("FEN", kClockSix, Kind::kKept, kStoredCheck)}},
        KeepCase{"TagOfAnotherPositionGivesWay",
                 kClockSix,
                 {Tag("FEN", "6k1/3P4/7K/8/8/8/8/8 w - - 6 55", Kind::kKept, 7)},
                 {Tag("FEN", kClockSix, Kind::kKept, kStoredCheck)}}),
    [](const testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

struct TakeCase {
    const char* name;
    const char* fen; // the stored start (clock 0 as its record gives it); null: the standard
    const char* tag;
    int clock; // the start's clock afterwards
};

class SetupClockTagTake : public testing::TestWithParam<TakeCase> {};

TEST_P(SetupClockTagTake, TheClockComesFromATagOfTheStart) {
    const TakeCase& c = GetParam();
    RZGame game;
    if (c.fen != nullptr)
        StartFrom(game, c.fen);
    if (c.tag != nullptr)
        game.header.tagTexts.tags = {Tag("FEN", c.tag, Kind::kKept, 0)};
    SetupClockTag::Take(game);
    EXPECT_EQ(game.body.setup.halfMoveClock, c.clock);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupClockTagTake,
    testing::Values(TakeCase{"TagOfTheStart", kClockZero, kClockSix, 6},
                    TakeCase{"TagOfTheStartBlackToMove", "8/8/8/8/8/7k/3p4/7K b - - 0 40",
                             "8/8/8/8/8/7k/3p4/7K b - - 99 40", 99},
                    TakeCase{"TagOfAnotherPosition", kClockZero, "6k1/3P4/7K/8/8/8/8/8 w - - 6 55",
                             0},
                    TakeCase{"TagOfAnotherSide", kClockZero, "7k/3P4/7K/8/8/8/8/8 b - - 6 55", 0},
                    TakeCase{"NoTag", kClockZero, nullptr, 0},
                    TakeCase{"EmptyTag", "7k/3P4/7K/8/8/8/8/8 w - - 3 55", "", 3},
                    TakeCase{"StandardStart", nullptr, kClockSix, 0},
                    // The standard start has no setup record, so no clock of a tag is its.
                    TakeCase{"StandardStartTagOfItself", nullptr,
                             "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 5 1", 0}),
    [](const testing::TestParamInfo<TakeCase>& info) { return std::string(info.param.name); });

} // namespace
