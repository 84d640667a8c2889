// The settings' engine loaded from its configuration with the fake UCI engine answering
// scripted lines: an engine named by its path or by its title loads, one named by neither is
// refused; a batch started without a loaded engine loads the configured one and analyses with it.
#include "app/analysis/cheating/cheatinganalysisbatch.h"
#include "app/analysis/cheating/cheatinganalysissettings.h"
#include "app/chess/gamecursor.h"
#include "app/chess/localizednotation.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/rzgame.h"
#include "app/core/dates/packeddate.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/engines/configuredengine.h"
#include "app/engines/enginewrapper.h"
#include "app/engines/tests/scratchengines.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text key under which a move keeps its comment.
constexpr int kCommentKey = 7;

class CheatingEngineLoadTest : public playtest::PlayKernelTest {
protected:
    void SetUp() override {
        PlayKernelTest::SetUp();
        GetNotationLetters().SetEnglish();
        scratch.Make(scratch.Folders());
    }
    void TearDown() override {
        scratch.manager.reset();
        PlayKernelTest::TearDown();
    }
    // The descriptor of the fake engine "Checker" answering every search with the line d4.
    std::string WriteDescriptor() {
        return enginetest::WriteUciDescriptor(scratch.root, "Checker", ARDENIX_FAKE_UCI_ENGINE, "",
                                              "Author=Tests\nParameter=lines d2d4:25\n");
    }
    // The settings' engine: the descriptor, with the path and the title given.
    void Configure(CheatingAnalysisSettings& settings, const char* path, const char* title) {
        ChessEngine64::EngineSpec& spec = settings.GetEngineSpec();
        spec.Ini = SString(WriteDescriptor().c_str());
        spec.Path = SString(path);
        spec.Title = SString(title);
        spec.Name = SString("Checker");
        spec.HashKB = 1024;
        spec.WithBook = false;
        spec.WithPermBrain = false;
    }

    enginetest::ScratchEngineFolders scratch{"cheatingengine"};
};

TEST_F(CheatingEngineLoadTest, AnEngineNamedByItsPathOrItsTitleLoadsAndOneNamedByNeitherNot) {
    const struct {
        const char* name;
        const char* path;
        const char* title;
        bool loads;
    } cases[] = {
        {"PathOnly", ARDENIX_FAKE_UCI_ENGINE, "", true},
        {"TitleOnly", "", "Checker", true},
        {"Both", ARDENIX_FAKE_UCI_ENGINE, "Checker", true},
        {"Neither", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheatingAnalysisSettings settings;
        Configure(settings, c.path, c.title);
        EXPECT_EQ(settings.LoadEngine(), c.loads);
        EXPECT_EQ(settings.GetEngine().GetEngine() != nullptr, c.loads);
        EXPECT_EQ(settings.MakeAnalysisEngine() != nullptr, c.loads);
    }
}

// 1.e4 d5 2.exd5 Qxd5 3.Nc3 Qa5 4.d4 Nf6, every move thought over for 5 seconds.
RZGame TimedScandinavian() {
    RZGame game =
        rzgtest::GameOfMoves({"e2e4", "d7d5", "e4d5", "d8d5", "b1c3", "d5a5", "d2d4", "g8f6"});
    GameCursor cursor(&game);
    for (int i = 0; i < game.body.mainLine.GetCount(); ++i) {
        PackedTime time;
        time.SetHundredths(500);
        MoveAnnoBlock*& block = AnnotationSlotAt(cursor, i);
        if (block == nullptr)
            block = new MoveAnnoBlock;
        block->SetTime(static_cast<std::int32_t>(time.GetWord()));
    }
    return game;
}

TEST_F(CheatingEngineLoadTest, ABatchWithoutALoadedEngineLoadsTheConfiguredOneAndAnalyses) {
    RzgDatabase source(dir.SPath("Source.rzh"), true, false);
    RZGame game = TimedScandinavian();
    ASSERT_EQ(source.AppendGame(&game), 0);
    RzgDatabase target(dir.SPath("Target.rzh"), true, false);
    CheatingAnalysisSettings settings;
    Configure(settings, "", "Checker");
    ASSERT_EQ(settings.GetEngine().GetEngine(), nullptr);
    std::vector<SString> log;
    EXPECT_TRUE(RunCheatingAnalysisBatch(source, {1}, target, *kernel, settings, log));
    EXPECT_NE(settings.GetEngine().GetEngine(), nullptr);
    ASSERT_EQ(target.GetGameCount(), 1);
    RZGame analysed;
    ASSERT_EQ(target.LoadGame(1, &analysed, 1), 0);
    // The engine's comments: its line d4 is no move of Black's, so only White's moves get one.
    const struct {
        int ply;
        const char* comment;
    } plies[] = {
        {2, "<1Bad> < NOT Checker: d2-d4/1>"},
        {4, "<1Bad> < NOT Checker: d2-d4/1>"},
        {6, "<1Best> <Checker=d2-d4/1> <ONLY>"},
        {1, "<1Best>"},
        {5, ""},
    };
    for (const auto& p : plies) {
        const MoveAnnoBlock* block = analysed.body.mainLine.At(p.ply).annotations;
        EXPECT_EQ(block != nullptr ? std::string(block->GetText(kCommentKey).GetStr()) : "",
                  p.comment)
            << "ply " << p.ply;
    }
    const std::string notation = analysed.body.ToNotationText(0, 9999, true).GetStr();
    EXPECT_NE(notation.find("**** White: No cheating indicators found (Level 0)\n"
                            "Engine Quote = 33% (1 moves)\n"),
              std::string::npos)
        << notation;
    EXPECT_NE(notation.find("**** Black: No cheating indicators found (Level 0)\n"
                            "Engine Quote = 0% (0 moves)\n"),
              std::string::npos)
        << notation;
}

} // namespace
