// Lists of engine lines and the conversions of engine scores into line evaluations.
#include "app/engines/evaluatedvariationvector.h"

#include <gtest/gtest.h>

#include <string>

using namespace ChessEngine64;

namespace {

EvaluatedVariation LineOf(std::initializer_list<std::uint8_t> targets) {
    EvaluatedVariation line;
    for (std::uint8_t to : targets) {
        Move move;
        move.from = 12;
        move.to = to;
        line.moves.push_back(move);
    }
    return line;
}

} // namespace

TEST(EvaluatedVariationVectorTest, OutOfRangeGivesEmptyLinesAndMovesAndEmptyLinesGo) {
    EvaluatedVariationVector list;
    list.Add(LineOf({28, 36}));
    list.Add(LineOf({}));
    list.Add(LineOf({20}));
    list.Add(LineOf({}));
    EXPECT_EQ(list.At(4).moves.size(), 0u);
    EXPECT_EQ(list.At(-1).score.kind, -1);
    const EvaluatedVariation& first = list.At(0);
    EXPECT_EQ(GetMoveOfLine(first, 1).to, 36);
    EXPECT_EQ(GetMoveOfLine(first, 2).to, 0) << "the index equal to the count is past the end";
    EXPECT_EQ(GetMoveOfLine(first, 2).from, 0);

    list.lines[2].score.kind = -1; // a line without evaluation keeps its moves
    RemoveEmptyLines(list);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.At(0).moves[0].to, 28);
    EXPECT_EQ(list.At(1).moves[0].to, 20);
    list.Erase(0);
    EXPECT_EQ(list.At(0).moves[0].to, 20);
    list.Erase(5);
    EXPECT_EQ(list.GetCount(), 1);
    list.Tidy();
    EXPECT_EQ(list.GetCount(), 0);
}

struct ReplyScoreCase {
    const char* name;
    std::int32_t type;
    std::int32_t value;
    std::int32_t kind;
    std::int32_t stored;
};

class ReplyScores : public ::testing::TestWithParam<ReplyScoreCase> {};

TEST_P(ReplyScores, TypeGivesKind) {
    const ReplyScoreCase& c = GetParam();
    const EvalScore score = EvalScoreFromReplyType(c.type, c.value, 14);
    EXPECT_EQ(score.kind, c.kind);
    EXPECT_EQ(score.value, c.stored);
    EXPECT_EQ(score.depth, 14);
}

INSTANTIATE_TEST_SUITE_P(Types, ReplyScores,
                         ::testing::Values(ReplyScoreCase{"NoneDropsTheValue", 0, 55, -1, 0},
                                           ReplyScoreCase{"Centipawns", 1, -35, 0, -35},
                                           ReplyScoreCase{"Mate", 2, 3, 1, 3},
                                           ReplyScoreCase{"Forced", 3, 9, 2, 9},
                                           ReplyScoreCase{"ForcedOtherForm", 4, -9, 2, -9},
                                           ReplyScoreCase{"Book", 5, 0, 3, 0},
                                           ReplyScoreCase{"Unknown", 9, 12, 0, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EngineScoreCase {
    const char* name;
    std::int32_t flags;
    std::int32_t kind;
    std::int32_t back;
};

class EngineScores : public ::testing::TestWithParam<EngineScoreCase> {};

TEST_P(EngineScores, FlagsGiveKindAndBoundsAndBack) {
    const EngineScoreCase& c = GetParam();
    EngEval eval;
    eval.value = -120;
    eval.flags = c.flags;
    const EvalScore score = EvalScoreFromEngEval(eval, 11);
    EXPECT_EQ(score.kind, c.kind);
    EXPECT_EQ(score.depth, 11);
    EXPECT_EQ(score.value, -120);
    const EngEval back = EngEvalFromEvalScore(score);
    EXPECT_EQ(back.flags, c.back);
    EXPECT_EQ(back.value, -120);
    EXPECT_EQ(back.extra, 11);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, EngineScores,
    ::testing::Values(EngineScoreCase{"Centipawns", 1, 0, 1}, EngineScoreCase{"Mate", 2, 1, 2},
                      EngineScoreCase{"MateAsLowerBound", 2 | 0x10000, 1 | 0x10, 2},
                      EngineScoreCase{"CentipawnsAsUpperBound", 1 | 0x20000, 0x20, 1},
                      EngineScoreCase{"Forced", 3, 2, 3}, EngineScoreCase{"Book", 4, 3, 4},
                      EngineScoreCase{"NoKind", 0, -1, 0},
                      EngineScoreCase{"UnknownKindIgnoresBounds", 9 | 0x10000, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });
