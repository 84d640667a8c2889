// The search controller of engine libraries, with the working fake library engine: what a
// cancelled search reports is dropped, every kind of record, and a next-best search needs a
// running search of an engine library, in a multi-line search one that can leave root moves out.
#include "app/engines/searchcontroller64.h"

#include "app/chess/move.h"
#include "app/engines/engine64.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/enginfo.h"
#include "app/engines/evaluatedvariationvector.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/engines/thinkdata64.h"
#include "app/engines/thinkresult.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

using namespace ChessEngine64;
using searchtest::FenPosition;

namespace {

constexpr const char* kLibraryStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Each test gets its own engine, started from a library file, and a controller attached to it. A
// derived fixture changes the library through LibraryName and inherits the rest of the setup.
class LibrarySearchController : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder list is set through a free function and not held by the fixture, so TearDown
        // has to empty it again or it would carry over into later tests.
        SetEngineFolders({ARDENIX_FAKE_ENGINE_FOLDER});
        engine = std::make_unique<Engine64>(
            SString((std::string(ARDENIX_FAKE_ENGINE_FOLDER) + "/" + LibraryName()).c_str()));
        // A fatal failure here ends SetUp and the test body does not run, but TearDown still does.
        // It copes with a half-built fixture because resetting an empty unique_ptr does nothing.
        ASSERT_TRUE(engine->IsLoaded());
        engine->Start(1024, 0);
        ASSERT_TRUE(engine->WaitUntilReady(ardenix_testing::kGenerousWaitMs));
        // The wrapper receives the address of the fixture's own settings, so the two must stay
        // members of the same object and live through the whole test.
        wrapper.searchSettings = &settings;
        controller = std::make_unique<DeepEngine64>(nullptr, wrapper);
        controller->SetEngine(engine.get());
        controller->AttachEngine(engine.get());
    }
    void TearDown() override {
        // The controller was given the engine as a raw pointer, so it goes first. In the other
        // order it would hold a pointer to a destroyed engine.
        controller.reset();
        engine.reset();
        SetEngineFolders({});
    }
    // SetUp calls this after construction is complete, so an override in a derived fixture takes
    // effect. A call from the fixture's constructor would reach only this version.
    virtual std::string LibraryName() const { return "fake_working.so"; }
    // Messages flow until the controller holds no request.
    bool SearchesEnd() {
        // The result goes back to the caller to assert, so a request that is still in the ring
        // when the wait runs out fails the test.
        return searchtest::PumpUntil([&] { return controller->IsRingEmpty(); },
                                     ardenix_testing::kGenerousWaitMs);
    }

    EngineWrapper wrapper;
    SearchSettings settings;
    std::unique_ptr<Engine64> engine;
    std::unique_ptr<DeepEngine64> controller;
};

} // namespace

// The uncancelled round comes first and proves that this search does yield a best move. Without
// it, a missing move after the cancel would show nothing. As both rounds share the controller, the
// second also catches a move left over from the first.
TEST_F(LibrarySearchController, ACancelledSearchLeavesNoBestMove) {
    const FenPosition position(kLibraryStartFen);
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        // With 3 as the last argument the uncancelled round is expected to end by itself. The
        // tests that pass 0 and wait for the end call Cancel first.
        ASSERT_TRUE(controller->AnalysePosition(position.Get(), 1, 3));
        if (cancel)
            controller->Cancel();
        ASSERT_TRUE(SearchesEnd());
        Move best;
        EXPECT_EQ(controller->GetResult()->GetBestMove(best), !cancel);
    }
}

TEST_F(LibrarySearchController, TheNextBestMoveNeedsARunningSearchOfAnEngineLibrary) {
    EXPECT_FALSE(controller->CanSearchNextBest()) << "no search runs";
    const FenPosition position(kLibraryStartFen);
    ASSERT_TRUE(controller->AnalysePosition(position.Get(), 1, 0));
    EXPECT_TRUE(controller->CanSearchNextBest());
    // The second search starts while the first has been neither cancelled nor waited for. The
    // single Cancel below must therefore be enough for the ring to empty of both.
    ASSERT_TRUE(controller->AnalysePosition(position.Get(), 3, 0));
    EXPECT_TRUE(controller->CanSearchNextBest()) << "the engine leaves root moves out";
    controller->Cancel();
    ASSERT_TRUE(SearchesEnd());

    // An engine that says it offers the next best move but is no engine library.
    searchtest::RecordingEngine other;
    // Declared after the engine it points to, so it is destroyed before it.
    DeepEngine64 otherController(nullptr, wrapper);
    otherController.SetEngine(&other);
    // The start is asserted so that the refusal below can't be put down to there being no running
    // search.
    ASSERT_TRUE(otherController.AnalysePosition(position.Get(), 1, 0));
    EXPECT_FALSE(otherController.CanSearchNextBest());
}

namespace {

// With eight squares to a file and the e-file at index 4, e2 is 4 * 8 + 1 = 33 and e4 is 4 * 8 + 3
// = 35.
constexpr EngineMove kE2E4{33, 35, 0, 0}; // squares counted file by file

// An evaluation of 30 centipawns.
EngEval ThirtyCentipawns() {
    EngEval eval;
    eval.value = 30;
    eval.flags = 1;
    return eval;
}

// Works for any record type that has line.moves and SetEval, which lets the plain main line,
// current line and refutation records share it.
template <class Info> void FillLine(Info& info) {
    info.line.moves = {kE2E4};
    info.SetEval(ThirtyCentipawns());
}

// These records hold an evaluation for each move beside the moves, so both lists get one entry and
// stay the same length. The record's own evaluation is set separately.
template <class Info> void FillLineEx(Info& info) {
    info.line.moves = {EngMoveEx{kE2E4, 0}};
    info.line.evals = {ThirtyCentipawns()};
    info.SetEval(ThirtyCentipawns());
}

// What the result's readers show: depth and nodes, the move searched, the sample, refutation,
// lines, refutation lines, hash usage and the move statistics.
std::string ResultShown(const ThinkResult& result) {
    std::ostringstream shown;
    SearchStatistics stats;
    // A reader that returns false adds nothing to the text. A record that fills a part for the
    // first time therefore changes the string, just as a new value does.
    if (result.GetStats(stats))
        shown << "depth " << stats.depth << " nodes " << stats.nodes << ";";
    Move move;
    std::int32_t number = 0;
    std::int32_t count = 0;
    if (result.GetCurrentMove(move, number, count))
        shown << "move " << number << "/" << count << ";";
    EvaluatedVariation line;
    if (result.GetSampleLine(line))
        shown << "sample " << line.moves.size() << ";";
    if (result.GetRefutationLine(line))
        shown << "refutation " << line.moves.size() << ";";
    EvaluatedVariationVector lines;
    if (result.GetLines(lines))
        shown << "lines " << lines.GetCount() << ";";
    if (result.GetRefutationLines(lines))
        shown << "refutations " << lines.GetCount() << ";";
    shown << "hash " << result.GetHashUsage() << ";";
    HistoryPieceToTable pieceTo{};
    HistoryPieceMovesTable pieceMoves;
    // Both tables go into one total, because the caller only compares the text before and after a
    // record. One cell that becomes 7 is enough to change it.
    long history = 0;
    if (result.GetHistoryPieceTo(pieceTo))
        for (const std::int16_t value : pieceTo)
            history += value;
    if (result.GetHistoryPieceMoves(pieceMoves))
        for (const std::int16_t value : pieceMoves)
            history += value;
    shown << "history " << history;
    return shown.str();
}

struct RecordKind {
    const char* name;
    std::function<void(Engine64&)> send; // hands one record of the kind to the engine's link
};

} // namespace

// Every kind of record the engine sends is taken while its search runs and dropped once the
// search is cancelled, before the engine confirms the end.
TEST_F(LibrarySearchController, EveryKindOfRecordOfACancelledSearchIsDropped) {
    // Each entry must alter something that ResultShown prints, or its running round fails because
    // the text stays the same. A new kind whose data is not printed there needs a reader added to
    // that function too.
    const RecordKind kinds[] = {
        {"Depth",
         [](Engine64& e) {
             EngSearchDepthInfo info;
             info.depth = 12;
             e.onDepth.Call(&info);
         }},
        {"SearchMove",
         [](Engine64& e) {
             EngSearchMoveInfo info;
             // The cast assigns only the move part of the record, and the number and count are
             // filled in after it.
             static_cast<EngMove&>(info) = kE2E4;
             info.number = 3;
             info.count = 20;
             e.onCurrentMove.Call(&info);
         }},
        {"NodeCount",
         [](Engine64& e) {
             EngNodeCountInfo info;
             info.nodes = 123456;
             e.onNodeCount.Call(&info);
         }},
        {"Currline",
         [](Engine64& e) {
             EngCurrlineInfo info;
             FillLine(info);
             e.onCurrline.Call(&info);
         }},
        {"Mainline",
         [](Engine64& e) {
             EngMainlineInfo info;
             FillLine(info);
             info.depth.depth = 12;
             e.onMainline.Call(&info);
         }},
        {"Multiline",
         [](Engine64& e) {
             EngMainlineInfo line;
             FillLine(line);
             EngMultilineInfo info;
             info.Insert(line);
             e.onMultiline.Call(&info);
         }},
        {"MainlineEx",
         [](Engine64& e) {
             EngMainlineInfoEx info;
             FillLineEx(info);
             info.depth.depth = 12;
             e.onMainlineEx.Call(&info);
         }},
        {"MultilineEx",
         [](Engine64& e) {
             EngMainlineInfoEx line;
             FillLineEx(line);
             EngMultilineInfoEx info;
             info.Insert(line);
             e.onMultilineEx.Call(&info);
         }},
        {"MultiRefutation",
         [](Engine64& e) {
             EngMainlineInfo line;
             FillLine(line);
             EngMultiRefutationInfo info;
             info.Insert(line);
             e.onMultiRefutation.Call(&info);
         }},
        {"Movelist",
         [](Engine64& e) {
             EngMovelistInfo info;
             info.Add(kE2E4, ThirtyCentipawns());
             e.onMovelist.Call(&info);
         }},
        {"SearchSample",
         [](Engine64& e) {
             EngSearchSampleInfo info;
             FillLineEx(info);
             e.onSearchSample.Call(&info);
         }},
        {"Refutation",
         [](Engine64& e) {
             EngRefutationInfo info;
             FillLine(info);
             e.onRefutation.Call(&info);
         }},
        {"MultiSample",
         [](Engine64& e) {
             EngSearchSampleInfo line;
             FillLineEx(line);
             EngMultiSampleInfo info;
             info.Insert(line);
             e.onMultiSample.Call(&info);
         }},
        {"HistoryPieceTo",
         [](Engine64& e) {
             EngHistoryPieceToInfo info;
             info.bytes[0] = 7; // the first cell's low byte
             e.onHistoryPieceTo.Call(&info);
         }},
        {"HistoryPieceMoves",
         [](Engine64& e) {
             EngHistoryPieceMovesInfo info;
             info.bytes[0] = 7;
             e.onHistoryPieceMoves.Call(&info);
         }},
        {"HashStat",
         [](Engine64& e) {
             EngHashStatInfo info;
             info.value = 345;
             // This record goes through the reader's sink, looked up by its kind, where the other
             // entries use a named member of the engine.
             e.Reader().Sink(kInfoHashStat).Call(&info);
         }},
    };
    const FenPosition position(kLibraryStartFen);
    for (const RecordKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        for (const bool cancel : {false, true}) {
            ASSERT_TRUE(controller->AnalysePosition(position.Get(), 1, 0));
            if (cancel)
                controller->Cancel();
            // Taken after the cancel, so that whatever Cancel itself changes in the result is not
            // blamed on the record.
            const std::string before = ResultShown(*controller->GetResult());
            // No messages are pumped between this call and the comparison, so a record has to
            // reach the result within Call itself to count as taken.
            kind.send(*engine);
            // Equal text is expected exactly when the search was cancelled: the running round must
            // show a difference, the cancelled round none.
            EXPECT_EQ(ResultShown(*controller->GetResult()) == before, cancel)
                << (cancel ? "cancelled" : "running") << ": " << before;
            // Ends the running round's search and is a second Cancel in the other round. The ring
            // must be empty before the next round, so that no request carries over into it.
            controller->Cancel();
            ASSERT_TRUE(SearchesEnd());
        }
    }
}

namespace {

// The fake library engine that offers the search for a move better than a score.
class BetterMoveSearchController : public LibrarySearchController {
protected:
    std::string LibraryName() const override { return "fake_searchbetter.so"; }
};

// The position after White's e2-e4, which gives the Black case a reply of its own to leave out.
constexpr const char* kLibraryBlackToMoveFen =
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";

} // namespace

// The search for a move better than the main line's score less the margin: the bound speaks
// for the side to move, whichever side that is, and the search starts again with the best move
// left out. Without a score nothing is asked.
TEST_F(BetterMoveSearchController, TheBetterMoveMustBeatTheScoreOfTheSideToMoveByTheMargin) {
    // The bound of 40 is the score of 30 sent below plus the 10 passed to SearchNextBestWithin. It
    // is the same for Black, which shows that no sign is turned for the side to move. In the
    // NoScore row the best move is never read.
    const struct {
        const char* name;
        const char* fen;
        EngineMove best;
        bool scored;
        std::int32_t bound;
    } cases[] = {
        {"White", kLibraryStartFen, kE2E4, true, 40},
        {"Black", kLibraryBlackToMoveFen, EngineMove{38, 36, 0, 0}, true, 40}, // e7-e5
        {"NoScore", kLibraryStartFen, kE2E4, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FenPosition position(c.fen);
        ASSERT_TRUE(controller->AnalysePosition(position.Get(), 1, 0));
        // The record is handed over directly, so the score and best move are known exactly and do
        // not depend on what the engine finds.
        if (c.scored) {
            EngMainlineInfo line;
            line.line.moves = {c.best};
            line.SetEval(ThirtyCentipawns()); // for the side to move
            line.depth.depth = 9;
            engine->onMainline.Call(&line);
        }
        controller->SearchNextBestWithin(10);
        // The request is read after the call, as it is the one now current that must carry the
        // bound. The cast is not checked at run time and relies on that request being a
        // ThinkData64.
        const auto& request = static_cast<const ThinkData64&>(*controller->GetRequest());
        // The flag is checked apart from the value, since a minScore of 0 alone does not tell an
        // unset bound from a bound of zero.
        EXPECT_EQ((request.Analyse().options.flags & kSearchFlagMinScore) != 0, c.scored);
        EXPECT_EQ(request.Analyse().options.minScore, c.bound);
        EXPECT_TRUE(request.Analyse().rootMoves.moves.moves ==
                    (c.scored ? std::vector<EngineMove>{c.best} : std::vector<EngineMove>{}))
            << "the best move is the one left out";
        controller->Cancel();
        ASSERT_TRUE(SearchesEnd());
    }
}

// An engine that does not offer it is never asked.
TEST_F(LibrarySearchController, AnEngineWithoutTheBetterMoveSearchIsNotAskedForIt) {
    const FenPosition position(kLibraryStartFen);
    ASSERT_TRUE(controller->AnalysePosition(position.Get(), 1, 0));
    EngMainlineInfo line;
    FillLine(line);
    engine->onMainline.Call(&line);
    controller->SearchNextBestWithin(10);
    const auto& request = static_cast<const ThinkData64&>(*controller->GetRequest());
    EXPECT_EQ(request.Analyse().options.flags & kSearchFlagMinScore, 0);
    controller->Cancel();
    ASSERT_TRUE(SearchesEnd());
}
