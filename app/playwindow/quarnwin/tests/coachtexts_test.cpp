// The coach's texts: the opening a move leads to from the repository's openings table, none for
// a move the table does not classify or without the table, the opening of a game, and the
// coach's fixed remark.
#include "app/playwindow/quarnwin/coachtexts.h"

#include "app/chess/ecoclassifier.h"
#include "app/chess/gamecursor.h"
#include "app/chess/openingnametable.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/playwindow/quarnwin/tests/quarnwintesthelpers.h"
#include "framework/base/direntry.h"

#include <string>

namespace {

const std::string kResources = std::string(ARDENIX_SOURCE_DIR) + "/resources";

// The functions under test take neither the classifier nor the name table as an argument, so these
// members have to be alive while a test runs. The game is declared before the cursor, which is
// built with its address.
class CoachTextsTest : public QuarnPaneTest {
protected:
    EcoClassifier classifier{kResources};
    OpeningNameTable names{
        DirEntry(SString((kResources + "/Messages/English/Openings.strings").c_str()))};
    RZGame game;
    GameCursor cursor{&game};
};

TEST_F(CoachTextsTest, AMoveIntoAClassifiedPositionNamesItsOpening) {
    cursor.AddMove(MoveOf("e2e4"), GameCursor::kModeOverwrite);
    SString name("unchanged");
    // The reply is passed beside the position and is not added to the cursor, so the name is found
    // for a move that has not been played yet.
    ASSERT_TRUE(OpeningNameAfterMove(*cursor.position, MoveOf("c7c5"), name));
    EXPECT_STREQ(name.GetStr(), "Sicilian defence");
}

TEST_F(CoachTextsTest, AnIllegalMoveNamesNothing) {
    SString name("unchanged");
    EXPECT_FALSE(OpeningNameAfterMove(*cursor.position, MoveOf("e2e5"), name));
    // The text set beforehand shows that a refused move leaves the caller's string alone and does
    // not empty it.
    EXPECT_STREQ(name.GetStr(), "unchanged");
}

TEST_F(CoachTextsTest, AMoveIntoAPositionTheTableDoesNotClassifyNamesNothing) {
    for (const char* move : {"e2e4", "c7c5"})
        cursor.AddMove(MoveOf(move), GameCursor::kModeOverwrite);
    SString name("unchanged");
    // The king's step to e2 is legal after 1. e4 c5, so this case fails in the table lookup and
    // not, as e2e5 does, in the rules of chess.
    EXPECT_FALSE(OpeningNameAfterMove(*cursor.position, MoveOf("e1e2"), name));
    EXPECT_STREQ(name.GetStr(), "unchanged");
}

TEST(CoachTextsWithoutTable, NameNoOpening) {
    // This test rests on no classifier being left over from a fixture of an earlier test, so that
    // is checked first.
    ASSERT_EQ(GetEcoClassifier(), nullptr);
    RZGame game;
    GameCursor cursor{&game};
    SString name("unchanged");
    EXPECT_FALSE(OpeningNameAfterMove(*cursor.position, MoveOf("e2e4"), name));
    EXPECT_STREQ(name.GetStr(), "unchanged");
    cursor.AddMove(MoveOf("e2e4"), GameCursor::kModeOverwrite);
    EXPECT_EQ(OpeningNameOfGame(cursor).Len(), 0u);
}

TEST_F(CoachTextsTest, TheGamesOpeningAndTheFixedRemark) {
    // A game without moves has no opening and gives an empty text. After 2. Nf3 the answer is
    // still the name that 1. e4 c5 has.
    EXPECT_EQ(OpeningNameOfGame(cursor).Len(), 0u);
    for (const char* move : {"e2e4", "c7c5", "g1f3"})
        cursor.AddMove(MoveOf(move), GameCursor::kModeOverwrite);
    EXPECT_STREQ(OpeningNameOfGame(cursor).GetStr(), "Sicilian defence");
    SString remark;
    EXPECT_TRUE(CoachMessage263Text(remark));
    EXPECT_EQ(std::string(remark.GetStr()), Message(kCoachRemarkMessage));
}

} // namespace
