// The search controller of engine libraries, with the working fake library engine: what a
// cancelled search reports is dropped, and a next-best search needs a running search of an
// engine library, in a multi-line search one that can leave root moves out.
#include "app/engines/searchcontroller64.h"

#include "app/chess/move.h"
#include "app/engines/engine64.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/searchsettings.h"
#include "app/engines/tests/searchtesthelpers.h"
#include "app/engines/thinkresult.h"
#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace ChessEngine64;
using searchtest::FenPosition;

namespace {

constexpr const char* kLibraryStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

class LibrarySearchController : public ::testing::Test {
protected:
    void SetUp() override {
        SetEngineFolders({ARDENIX_FAKE_ENGINE_FOLDER});
        engine = std::make_unique<Engine64>(
            SString((std::string(ARDENIX_FAKE_ENGINE_FOLDER) + "/fake_working.so").c_str()));
        ASSERT_TRUE(engine->IsLoaded());
        engine->Start(1024, 0);
        ASSERT_TRUE(engine->WaitUntilReady(ardenix_testing::kGenerousWaitMs));
        wrapper.searchSettings = &settings;
        controller = std::make_unique<DeepEngine64>(nullptr, wrapper);
        controller->SetEngine(engine.get());
        controller->AttachEngine(engine.get());
    }
    void TearDown() override {
        controller.reset();
        engine.reset();
        SetEngineFolders({});
    }
    // Messages flow until the controller holds no request.
    bool SearchesEnd() {
        return searchtest::PumpUntil([&] { return controller->IsRingEmpty(); },
                                     ardenix_testing::kGenerousWaitMs);
    }

    EngineWrapper wrapper;
    SearchSettings settings;
    std::unique_ptr<Engine64> engine;
    std::unique_ptr<DeepEngine64> controller;
};

} // namespace

TEST_F(LibrarySearchController, ACancelledSearchLeavesNoBestMove) {
    const FenPosition position(kLibraryStartFen);
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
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
    ASSERT_TRUE(controller->AnalysePosition(position.Get(), 3, 0));
    EXPECT_TRUE(controller->CanSearchNextBest()) << "the engine leaves root moves out";
    controller->Cancel();
    ASSERT_TRUE(SearchesEnd());

    // An engine that says it offers the next best move but is no engine library.
    searchtest::RecordingEngine other;
    DeepEngine64 otherController(nullptr, wrapper);
    otherController.SetEngine(&other);
    ASSERT_TRUE(otherController.AnalysePosition(position.Get(), 1, 0));
    EXPECT_FALSE(otherController.CanSearchNextBest());
}
