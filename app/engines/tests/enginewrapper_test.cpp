// The engine wrapper without a running search: engine names shortened, the engine's Elo read
// into the settings (none counts as 2500), the per-game counters, the book query of runner
// engines bounded by its record, an unloaded engine forgotten, the game context kept and given
// back, the queries without a search and the draw the judge accepts; with a recording runner
// engine, the share of the moves searched and the score the judge weighs for either side.
#include "app/engines/enginewrapper.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/events/appeventbus.h"
#include "app/engines/enginesession.h"
#include "app/engines/openingsbook.h"
#include "app/engines/searchreplyrecord.h"
#include "app/engines/searchsettings.h"
#include "app/engines/sparringchooser.h"
#include "app/engines/tests/recordingengine32.h"
#include "app/engines/tests/searchtesthelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace ChessEngine64;
using searchtest::RecordingEngine;

namespace {

struct NameCase {
    const char* name;
    const char* engineName;
    bool shorten;
    const char* expected;
};

class EngineNames : public ::testing::TestWithParam<NameCase> {};

// A book with three moves of the start position, one of them without weight.
class StartBook : public OpeningsBook {
public:
    std::vector<WeightedBookMove> GetBookMoves(const Position&) override {
        ++queries;
        return {{Move(4 * 8 + 1, 4 * 8 + 3, 0), 60},
                {Move(3 * 8 + 1, 3 * 8 + 3, 0), 0},
                {Move(2 * 8 + 1, 2 * 8 + 3, 0), 25}};
    }
    int queries = 0;
};

void PutU32(std::vector<std::uint8_t>& record, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        record[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& record, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | record[at + static_cast<std::size_t>(i)];
    return value;
}

// A book-query record of the size asking for the FEN with the capacity.
std::vector<std::uint8_t> BookQuery(std::size_t size, const std::string& fen,
                                    std::uint32_t capacity) {
    std::vector<std::uint8_t> record(size, 0);
    PutU32(record, 0, static_cast<std::uint32_t>(size));
    PutU32(record, 8, EngineWrapper::kBookQueryType);
    std::memcpy(record.data() + EngineWrapper::kBookQueryFenOffset, fen.data(),
                std::min(fen.size(), EngineWrapper::kBookQueryFenBytes));
    PutU32(record, EngineWrapper::kBookQueryCapacityOffset, capacity);
    return record;
}

const char* const kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

TEST_P(EngineNames, ShortenedAtTheLastDotWithoutSpacesDotsZerosAndMarks) {
    const NameCase& c = GetParam();
    RecordingEngine engine(c.engineName);
    EngineWrapper wrapper;
    SString text;
    EXPECT_FALSE(wrapper.GetEngineName(text, c.shorten));
    wrapper.SetEngine(&engine);
    ASSERT_TRUE(wrapper.GetEngineName(text, c.shorten));
    EXPECT_EQ(std::string(text.GetStr()), c.expected);
    wrapper.SetEngine(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Names, EngineNames,
    ::testing::Values(NameCase{"KeptWhole", "Alpha 1.2", false, "Alpha 1.2"},
                      NameCase{"CutAtTheLastDot", "Alpha 1.2", true, "Alpha1"},
                      NameCase{"MarksAndZerosGo", "B'0b: Pro! 1.0", true, "BbPro1"},
                      NameCase{"DotAtTheEndStays", "Gamma 3.", true, "Gamma3"},
                      NameCase{"DotAtTheStartEmpties", ".hidden", true, ""},
                      NameCase{"CutAtTheLastSlash", "Suite/Delta 2", true, "Suite"},
                      NameCase{"SlashAtTheStartEmpties", "/Delta", true, ""}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(EngineWrapperTest, TheEnginesEloGoesIntoTheSettingsAndNoneCountsAsTwentyFiveHundred) {
    RecordingEngine silent("Silent", 0);
    RecordingEngine rated("Rated", 2731);
    SearchSettings settings;
    settings.EloLimiterData.EngineRating = 1;
    EngineWrapper wrapper;
    wrapper.SetEngine(&silent);
    wrapper.SetSearchSettings(&settings);
    EXPECT_EQ(settings.EloLimiterData.EngineRating, 2500);
    wrapper.SetEngine(&rated);
    EXPECT_EQ(settings.EloLimiterData.EngineRating, 2731);
    wrapper.UseDefaultSettings();
    ASSERT_NE(wrapper.searchSettings, &settings);
    EXPECT_EQ(wrapper.searchSettings->EloLimiterData.EngineRating, 2731);
    EXPECT_EQ(wrapper.GetLevel(), kLevelTimeControl);
    wrapper.searchSettings->SetInfinite(true);
    EXPECT_TRUE(wrapper.IsLevelKind7());
    wrapper.SetEngine(nullptr);
}

TEST(EngineWrapperTest, NewGameResetsTheBookPliesAndTheJudge) {
    EngineWrapper wrapper;
    wrapper.lastBookPly = 12;
    wrapper.lastJudgedPly = 13;
    wrapper.judge.lossStreak = 3;
    wrapper.judge.deadDrawCount = 4;
    wrapper.judge.drawOfferArmed = false;
    wrapper.judge.doublingOfferArmed = false;
    wrapper.NewGame();
    EXPECT_EQ(wrapper.lastBookPly, EngineWrapper::kNoBookPly);
    EXPECT_EQ(wrapper.lastJudgedPly, EngineWrapper::kNoBookPly);
    EXPECT_EQ(wrapper.judge.lossStreak, 0);
    EXPECT_EQ(wrapper.judge.deadDrawCount, 0);
    EXPECT_TRUE(wrapper.judge.drawOfferArmed);
    EXPECT_TRUE(wrapper.judge.doublingOfferArmed);

    // A book move only resets the judge's counters and notes the ply.
    wrapper.judge.deadDrawCount = 5;
    wrapper.inBook = true;
    EXPECT_FALSE(wrapper.AfterMoveDecided(7));
    EXPECT_EQ(wrapper.judge.deadDrawCount, 0);
    EXPECT_EQ(wrapper.lastJudgedPly, 7);
}

TEST(EngineWrapperTest, AnUnloadedEngineIsForgotten) {
    AppEventBus bus;
    RecordingEngine engine;
    RecordingEngine other;
    EngineWrapper wrapper;
    wrapper.SetEngine(&engine);
    EngineUnloadedEvent otherGone(&other);
    BroadcastAppEvent(otherGone);
    EXPECT_EQ(wrapper.GetEngine(), &engine);
    EngineUnloadedEvent gone(&engine);
    BroadcastAppEvent(gone);
    EXPECT_EQ(wrapper.GetEngine(), nullptr);
    EXPECT_EQ(wrapper.GetDisplayName(), SString());
}

TEST(EngineWrapperBookQuery, WeightedMovesUpToTheCapacity) {
    StartBook book;
    EngineWrapper wrapper;
    std::vector<std::uint8_t> record = BookQuery(404, kStartFen, 32);
    EXPECT_FALSE(wrapper.AnswerBookQuery(record.data(), record.size())); // no book
    wrapper.SetBook(&book);
    ASSERT_TRUE(wrapper.AnswerBookQuery(record.data(), record.size()));
    ASSERT_EQ(GetU32(record, EngineWrapper::kBookQueryCountOffset), 2u);
    EXPECT_EQ(GetU32(record, 148), 0x2321u); // e2-e4: from 33 (0x21), to 35 (0x23)
    EXPECT_EQ(GetU32(record, 152), 60u);
    EXPECT_EQ(GetU32(record, 160), 25u);
    // Nothing is written beside the count and the two pairs.
    EXPECT_EQ(GetU32(record, EngineWrapper::kBookQueryCapacityOffset), 32u);
    EXPECT_EQ(GetU32(record, 164), 0u);

    std::vector<std::uint8_t> one = BookQuery(404, kStartFen, 1);
    ASSERT_TRUE(wrapper.AnswerBookQuery(one.data(), one.size()));
    EXPECT_EQ(GetU32(one, EngineWrapper::kBookQueryCountOffset), 1u);
}

// A book answering more than 256 moves: a record with room for more gets the first 256.
TEST(EngineWrapperBookQuery, AtMost256MovesAreWritten) {
    class CrowdedBook : public OpeningsBook {
    public:
        std::vector<WeightedBookMove> GetBookMoves(const Position&) override {
            return std::vector<WeightedBookMove>(257, {Move(4 * 8 + 1, 4 * 8 + 3, 0), 1});
        }
    } book;
    EngineWrapper wrapper;
    wrapper.SetBook(&book);
    std::vector<std::uint8_t> record = BookQuery(148 + 8 * 300, kStartFen, 300);
    ASSERT_TRUE(wrapper.AnswerBookQuery(record.data(), record.size()));
    EXPECT_EQ(GetU32(record, EngineWrapper::kBookQueryCountOffset), 256u);
    EXPECT_EQ(GetU32(record, 148 + 8 * 255 + 4), 1u);
    EXPECT_EQ(GetU32(record, 148 + 8 * 256 + 4), 0u);
    wrapper.SetBook(nullptr);
}

TEST(EngineWrapperBookQuery, TheRecordsSizeBoundsTheCapacityAndTheFen) {
    StartBook book;
    EngineWrapper wrapper;
    wrapper.SetBook(&book);
    // Room for 32 pairs after offset 148 in a record of 404 bytes; a capacity of a million is
    // cut to that room, and writing stops at the record's end.
    std::vector<std::uint8_t> record = BookQuery(404, kStartFen, 1000000);
    record.resize(404 + 8, 0xEE);
    PutU32(record, EngineWrapper::kBookQueryCapacityOffset, 1000000);
    ASSERT_TRUE(wrapper.AnswerBookQuery(record.data(), 404));
    EXPECT_EQ(record[404], 0xEE);
    // A size word claiming more than the bytes handed over is not believed.
    PutU32(record, 0, 100000);
    EXPECT_TRUE(wrapper.AnswerBookQuery(record.data(), 404));
    EXPECT_EQ(record[404], 0xEE);
    // A FEN that fills its 128 bytes without an end is read as those bytes only, and refused.
    std::vector<std::uint8_t> unterminated = BookQuery(404, std::string(200, 'p'), 32);
    EXPECT_FALSE(wrapper.AnswerBookQuery(unterminated.data(), unterminated.size()));
    // Too short a record, or one of another type, is not answered.
    std::vector<std::uint8_t> shortRecord = BookQuery(403, kStartFen, 32);
    EXPECT_FALSE(wrapper.AnswerBookQuery(shortRecord.data(), shortRecord.size()));
    // Either size alone below 404 is enough: the bytes handed over or the size word.
    std::vector<std::uint8_t> fewBytes = BookQuery(404, kStartFen, 32);
    EXPECT_FALSE(wrapper.AnswerBookQuery(fewBytes.data(), 403));
    std::vector<std::uint8_t> smallWord = BookQuery(404, kStartFen, 32);
    PutU32(smallWord, 0, 403);
    EXPECT_FALSE(wrapper.AnswerBookQuery(smallWord.data(), smallWord.size()));
    std::vector<std::uint8_t> otherType = BookQuery(404, kStartFen, 32);
    PutU32(otherType, 8, 2);
    EXPECT_FALSE(wrapper.AnswerBookQuery(otherType.data(), otherType.size()));
    EXPECT_EQ(book.queries, 2);
}

TEST(EngineWrapperTest, AtTheSparringLevelTheChoosersMoveIsPlayed) {
    SearchSettings settings;
    settings.SetSparring();
    EngineWrapper wrapper;
    wrapper.SetSearchSettings(&settings);
    Move move;
    // No move chosen yet: the session asks its results, which hold none.
    EXPECT_FALSE(wrapper.GetSession()->GetBestMove(move));

    const Move chosen(6 * 8 + 0, 5 * 8 + 2, 0); // Ng1-f3
    settings.Sparring->ChosenMove = chosen;
    ASSERT_TRUE(wrapper.ChooseMove(move));
    EXPECT_EQ(move, chosen);
    ASSERT_TRUE(wrapper.GetSession()->GetBestMove(move));
    EXPECT_EQ(move, chosen);

    // Stopping ends the chooser's decision.
    settings.Sparring->Active = true;
    wrapper.Stop();
    EXPECT_FALSE(settings.Sparring->Active);
}

} // namespace

// Records which link a wrapper called.
class ContextLog : public EngineSearchListener {
public:
    explicit ContextLog(int number, std::vector<int>& calls) : number(number), calls(calls) {}
    void SearchFinished(EngineWrapper&) override { calls.push_back(number); }
    int number;
    std::vector<int>& calls;
};

TEST(EngineWrapperTest, TheGameContextComesBackExactlyAsItWasSaved) {
    std::vector<int> calls;
    ContextLog first(1, calls);
    ContextLog second(2, calls);
    EngineWrapper wrapper;
    wrapper.SetGameContext(&first);
    wrapper.SaveGameContext();
    wrapper.SetGameContext(&second);
    wrapper.GetFinishedLink()->SearchFinished(wrapper);
    wrapper.RestoreGameContext();
    wrapper.GetFinishedLink()->SearchFinished(wrapper);
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));

    // A wrapper without a game context gets none back: the borrower's listener does not stay.
    EngineWrapper bare;
    bare.SaveGameContext();
    bare.SetGameContext(&second);
    bare.RestoreGameContext();
    EXPECT_EQ(bare.GetFinishedLink(), nullptr);
}

TEST(EngineWrapperTest, ABorrowedSearchListenerGivesWayToTheSavedOneAndClearingForgetsIt) {
    std::vector<int> calls;
    ContextLog own(1, calls);
    ContextLog borrower(2, calls);
    EngineWrapper wrapper;
    wrapper.SetGameContext(&own);
    wrapper.SaveFinishedLink();
    wrapper.GetFinishedLink() = &borrower;
    wrapper.RestoreFinishedLink();
    EXPECT_EQ(wrapper.GetFinishedLink(), &own);

    // Nothing was kept: the restore leaves the listener of the moment.
    EngineWrapper bare;
    bare.SaveFinishedLink();
    bare.GetFinishedLink() = &borrower;
    bare.RestoreFinishedLink();
    EXPECT_EQ(bare.GetFinishedLink(), &borrower);

    wrapper.ClearLinks();
    EXPECT_EQ(wrapper.GetFinishedLink(), nullptr);
    wrapper.RestoreFinishedLink();
    EXPECT_EQ(wrapper.GetFinishedLink(), nullptr) << "the kept listener is forgotten too";
    EXPECT_TRUE(calls.empty());
}

TEST(EngineWrapperTest, WithoutASearchEveryQueryAnswersNothing) {
    RecordingEngine engine;
    EngineWrapper wrapper;
    wrapper.SetEngine(&engine);
    EvaluatedVariation line;
    SearchStatistics stats;
    SearchSummary sample;
    RZGame game;
    GameCursor cursor(&game);
    EXPECT_FALSE(wrapper.GetRefutation(line));
    EXPECT_FALSE(wrapper.GetSearchStats(stats));
    EXPECT_FALSE(wrapper.GetSearchStatistics(sample));
    EXPECT_FALSE(wrapper.GetCurrentLineAsGame(cursor));
    EXPECT_EQ(cursor.GetLineLength(), 0);
    EXPECT_EQ(wrapper.GetNodesPerSecond(), 0u);
    EXPECT_EQ(wrapper.GetReportedPercent(), -1);
    Move current;
    std::int32_t number = 0;
    std::int32_t count = 0;
    EXPECT_FALSE(wrapper.GetCurrentMove(current, number, count));
    std::int32_t time = 0;
    EXPECT_FALSE(wrapper.GetSearchTime(time));
    EXPECT_TRUE(wrapper.GetExpectedReply().IsNull());
    wrapper.ClearSearch();
    EXPECT_FALSE(wrapper.IsSearching());

    EngineWrapper partner;
    wrapper.SetCompanion(&partner);
    EXPECT_EQ(wrapper.GetCompanion(), &partner);
    wrapper.SetCompanion(nullptr);
    EXPECT_EQ(wrapper.GetCompanion(), nullptr);
    wrapper.SetEngine(nullptr);
}

// Thinking on the opponent's time starts (leaving the book) only with the switch on, and never
// in mate problems, handicaps, sparring or infinite analysis.
TEST(EngineWrapperTest, PonderingStartsOnlyWithTheSwitchAndAtAPlayingLevel) {
    const struct {
        const char* name;
        std::int32_t kind;
        bool permanentBrain;
        bool starts;
    } cases[] = {
        {"SecondsPerMove", kLevelPerMove, true, true},
        {"SwitchOff", kLevelPerMove, false, false},
        {"MateProblem", kLevelMateProblem, true, false},
        {"Handicap", kLevelHandicap, true, false},
        {"Sparring", kLevelSparring, true, false},
        {"InfiniteAnalysis", kLevelInfinite, true, false},
    };
    RZGame game;
    GameCursor cursor(&game);
    for (const auto& c : cases) {
        SearchSettings settings;
        settings.Kind = c.kind;
        EngineWrapper wrapper;
        wrapper.SetSearchSettings(&settings);
        wrapper.permanentBrain = c.permanentBrain;
        wrapper.inBook = true;
        wrapper.StartPondering(cursor);
        EXPECT_EQ(wrapper.inBook, !c.starts) << c.name;
    }
}

TEST(EngineWrapperTest, ADrawIsAcceptedOnceTheJudgesCountersAllowIt) {
    EngineWrapper wrapper;
    wrapper.NewGame();
    EXPECT_FALSE(wrapper.AcceptsDraw()) << "a fresh game takes no draw";
    wrapper.judge.lostCount = 1;
    wrapper.judge.drawOfferArmed = false;
    EXPECT_TRUE(wrapper.AcceptsDraw()) << "a lost engine takes the draw";
    EXPECT_TRUE(wrapper.judge.drawOfferArmed) << "the engine's own offer is armed again";
}

namespace {

constexpr const char* kWhiteToMoveFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* kBlackToMoveFen =
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";

// A wrapper searching with a recording runner engine: the engine's records reach the wrapper's
// own session.
class RunnerWrapperSearch : public ::testing::Test {
protected:
    RunnerWrapperSearch() {
        engine.ready = true;
        wrapper.SetSearchSettings(&settings);
        wrapper.SetEngine(&engine);
    }
    ~RunnerWrapperSearch() override { wrapper.SetEngine(nullptr); }
    // Starts an analysis of the position, confirmed by the engine.
    void Analyse(const char* fen) {
        const searchtest::FenPosition position(fen);
        ASSERT_TRUE(wrapper.AnalysePosition(position.Get(), 1, 0));
        engine.Reply(341, {});
    }
    // The runner's current-move record: the move e2-e4 as number of count.
    void ReportCurrentMove(std::int16_t number, std::int16_t count) {
        std::vector<std::uint8_t> record(32, 0);
        record[20] = static_cast<std::uint8_t>(number);
        record[21] = static_cast<std::uint8_t>(number >> 8);
        record[22] = static_cast<std::uint8_t>(count);
        record[23] = static_cast<std::uint8_t>(count >> 8);
        record[24] = 33; // e2, squares counted file by file
        record[25] = 35; // e4
        ASSERT_EQ(engine.Reply(342, record), 1);
    }

    searchtest::ManualSearchClock clock;
    SearchSettings settings;
    enginetest::RecordingEngine32 engine{SString("runner"), SString(), 16384};
    EngineWrapper wrapper;
};

} // namespace

// The share of the root moves searched: none while the engine names no move number (it sends 0
// for none), else the number over the count, at most all of them; without a count, over the
// position's 20 moves.
TEST_F(RunnerWrapperSearch, TheReportedPercentIsTheMoveNumberOverTheMoveCount) {
    const struct {
        const char* name;
        std::int16_t number;
        std::int16_t count;
        std::int32_t percent;
    } cases[] = {
        {"NoMoveYet", 0, 20, -1},      {"FirstMove", 1, 20, 5}, {"LastMove", 20, 20, 100},
        {"PastTheCount", 25, 20, 100}, {"NoCount", 5, 0, 25},
    };
    Analyse(kWhiteToMoveFen);
    for (const auto& c : cases) {
        ReportCurrentMove(c.number, c.count);
        EXPECT_EQ(wrapper.GetReportedPercent(), c.percent) << c.name;
    }
}

// The engine's score comes for White; the judge weighs it from the side the engine moves for, so
// a lost position counts for Black as it does for White, and a won one for neither.
TEST_F(RunnerWrapperSearch, TheJudgeWeighsTheScoreFromTheSideToMove) {
    const struct {
        const char* name;
        const char* fen;
        std::int16_t engineScore; // as the engine reports it: for the side to move
        std::int32_t lostCount;
    } cases[] = {
        {"WhiteLost", kWhiteToMoveFen, -700, 1},
        {"WhiteWon", kWhiteToMoveFen, 700, 0},
        {"BlackLost", kBlackToMoveFen, -700, 1},
        {"BlackWon", kBlackToMoveFen, 700, 0},
    };
    for (const auto& c : cases) {
        Analyse(c.fen);
        SearchReplyRecord reply;
        reply.flags = SearchReplyRecord::kMainScore | SearchReplyRecord::kDepth;
        reply.mainScore = c.engineScore;
        reply.mainType = SearchReplyRecord::kScoreCentipawns;
        reply.depth = 6;
        engine.Reply(340, reply.Write());
        engine.Reply(347, {}); // the search ends
        wrapper.judge.lostCount = 0;
        wrapper.judge.lastJudgedPly = 8;
        wrapper.inBook = false;
        wrapper.AfterMoveDecided(10);
        EXPECT_EQ(wrapper.judge.lostCount, c.lostCount) << c.name;
    }
}
