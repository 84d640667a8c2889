// The opening name of the current position in the frame's info line: emptied for an empty
// game, shown from ply 7 to ply 45, left as it was outside them.
#include "app/panes/engine/enginepaneset.h"

#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/texts/messagecatalog.h"
#include "app/panes/engine/tests/enginepanetesthelpers.h"
#include "app/pgn/filepgn.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Gives each test a pane set over one game read from a PGN file. The pane set's info line callback
// writes into shown, so the tests compare plain text.
class OpeningNameTest : public EnginePaneTest {
protected:
    void SetUp() override {
        EnginePaneTest::SetUp();
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        messages = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(messages.get());
        classifier = std::make_unique<EcoClassifier>(std::string(ARDENIX_RESOURCE_FOLDER));
        set = std::make_unique<EnginePaneSet>(link.get());
        set->infoLine = [this](const SString& text) { shown = text.GetStr(); };
        std::ifstream file(ardenix_testing::SourcePath("testdata/pgn/pgn-extract_test_fischer.pgn"),
                           std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        FilePgn pgn;
        pgn.OpenText(text.str());
        // A fatal failure here ends SetUp and the test body is skipped, so ShownAt never runs over
        // an unread game.
        ASSERT_EQ(pgn.ReadGame(1, game), 0);
    }
    // The program's message manager pointer is cleared here because messages, which owns the
    // object, is destroyed later with the fixture; otherwise the pointer would dangle in between.
    void TearDown() override {
        set.reset();
        classifier.reset();
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        EnginePaneTest::TearDown();
    }
    // The name shown at the ply, starting from the text "before".
    std::string ShownAt(int ply) {
        GameCursor cursor(&game);
        cursor.GotoPly(ply);
        // The marker tells an untouched line from an emptied one: "before" still there means the
        // callback brought no new text.
        shown = "before";
        set->ShowOpeningName(cursor);
        return shown;
    }

    std::unique_ptr<ProgramMessageManager> messages;
    std::unique_ptr<EcoClassifier> classifier;
    std::unique_ptr<EnginePaneSet> set;
    RZGame game;
    std::string shown;
};

TEST_F(OpeningNameTest, NamesTheOpeningFromPlySevenToFortyFive) {
    // 6 and 46 are the plies just outside the range, 7 and 45 its first and last, so a limit moved
    // by one fails here.
    EXPECT_EQ(ShownAt(6), "before");
    EXPECT_EQ(ShownAt(46), "before");
    const std::string atSeven = ShownAt(7);
    EXPECT_NE(atSeven, "before");
    EXPECT_FALSE(atSeven.empty());
    EXPECT_NE(ShownAt(45), "before");
}

TEST_F(OpeningNameTest, AnEmptyGameClearsTheInfoLine) {
    RZGame empty;
    GameCursor cursor(&empty);
    shown = "before";
    set->ShowOpeningName(cursor);
    EXPECT_EQ(shown, "");
}

} // namespace
