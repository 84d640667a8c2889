// The game item editor: the model takes the game's header (result 2 preselects "1-0", a game
// without result the first choice), every value goes into the header update with all nine
// bits, "0-1" stores 0, a cleared ECO field stores the empty text's code; the dialog on the
// screen (screenshots/online_game_item_editor.png), OK untouched giving back the game's values.
#include "app/onlinedialogs/admin/gameitemeditor.h"

#include "app/chess/ecocode.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/online/models/clientgameitem.h"
#include "app/online/records/gameheaderupdate.h"

#include <gtest/gtest.h>

namespace {

// The game each test starts from. The expected numbers below (1480, 2310, round 4, result 2,
// "C42") are these values, so a change here has to be carried into the tests.
ClientGameItem SampleGame() {
    ClientGameItem game;
    game.gameId = 77;
    game.name = SString("Fenna");
    game.secondName = SString("Orlanda");
    game.whiteRating = 1480;
    game.blackRating = 2310;
    game.eventText = SString("Main Hall Open");
    game.roundNumber = 4;
    game.result = 2;
    game.ecoWord = EcoCodeFromText("C42", false);
    // This flag alone makes the important box come out set: the model test expects true, and the
    // untouched OK expects important == 1.
    game.gameFlags = GameItemEditor::kFeaturedFlag;
    return game;
}

class GameItemEditorTest : public EntryDialogTest {};

TEST_F(GameItemEditorTest, TheModelTakesTheGamesHeaderAndTheResultChoice) {
    struct Case {
        std::int32_t result;
        std::int32_t choice;
        const char* shown;
    };
    // The stored result is not the index of the choice: 2 becomes choice 3, 0 becomes choice 1,
    // and -1 becomes choice 0. The text is looked up in ResultChoices() as well, so reordering the
    // choices without changing the mapping fails here.
    for (const Case& c : {Case{2, 3, "1-0"}, Case{0, 1, "0-1"}, Case{-1, 0, "*"}}) {
        ClientGameItem game = SampleGame();
        game.result = c.result;
        // A new editor for each result, so a choice left by the pass before cannot satisfy the
        // check.
        GameItemEditor editor;
        editor.Create();
        editor.Fill(game);
        const VariableHierarchy& model = *editor.GetModel();
        EXPECT_EQ(model.GetTitle(), SString(GameItemEditor::kModelName));
        EXPECT_EQ(model.GetInt(SString(GameItemEditor::kResult)), c.choice) << c.result;
        EXPECT_EQ(GameItemEditor::ResultChoices()[static_cast<std::size_t>(c.choice)],
                  SString(c.shown));
        SString eco;
        EXPECT_TRUE(model.FindString(SString(GameItemEditor::kEco), eco));
        EXPECT_EQ(eco, SString("C42"));
        EXPECT_TRUE(model.GetBool(SString(GameItemEditor::kImportant)));
        EXPECT_EQ(model.GetInt(SString(GameItemEditor::kWhiteElo)), 1480);
    }
}

TEST_F(GameItemEditorTest, EveryValueGoesIntoTheUpdateWithItsBit) {
    GameItemEditor editor;
    editor.Create();
    editor.Fill(SampleGame());
    VariableHierarchy& model = *editor.GetModel();
    // Four values are edited and the other five left alone. The checks below therefore show both
    // that edits reach the update and that untouched values come through from Fill.
    model.SetString(SString(GameItemEditor::kBlack), SString("Maren"));
    // This 1 is the index of the choice "0-1", not a stored result.
    model.SetInt(SString(GameItemEditor::kResult), 1);
    model.SetString(SString(GameItemEditor::kEco), SString());
    model.SetBool(SString(GameItemEditor::kImportant), false);
    GameHeaderUpdate update(77);
    editor.Store(update);
    // 0x1FF is the nine lowest bits. Untouched fields set their bits too, so the mask does not
    // tell which values were edited.
    EXPECT_EQ(update.presentMask, 0x1FFu) << "all nine fields";
    EXPECT_EQ(update.whiteName, SString("Fenna"));
    EXPECT_EQ(update.blackName, SString("Maren"));
    EXPECT_EQ(update.eventName, SString("Main Hall Open"));
    EXPECT_EQ(update.whiteElo, 1480);
    EXPECT_EQ(update.blackElo, 2310);
    EXPECT_EQ(update.round, 4);
    EXPECT_EQ(update.result, 0) << "\"0-1\" stores 0";
    EXPECT_EQ(update.important, 0);
    EXPECT_EQ(update.ecoCode, EcoCodeFromText("", false)) << "the empty text's code";
}

TEST_F(GameItemEditorTest, OkUntouchedGivesBackTheGamesValuesAndCancelStoresNothing) {
    // Armed before Run, because the click has to happen while Run is still waiting for the dialog
    // to close.
    driver.Arm([](plat::HWND dialog) {
        Screenshot(dialog, "online_game_item_editor");
        ModalDialogDriver::Click(dialog, plat::IDOK);
    });
    GameItemEditor editor;
    GameHeaderUpdate update(77);
    ASSERT_TRUE(editor.Run(SampleGame(), update));
    EXPECT_EQ(update.presentMask, 0x1FFu);
    EXPECT_EQ(update.result, 2);
    EXPECT_EQ(update.ecoCode, EcoCodeFromText("C42", false));
    EXPECT_EQ(update.important, 1);

    driver.Arm([](plat::HWND dialog) { ModalDialogDriver::Click(dialog, plat::IDCANCEL); });
    // A fresh update, whose mask must still be 0 afterwards. The editor is the one that was just
    // closed with OK, so values from that run must not reach this update either.
    GameHeaderUpdate cancelled(77);
    EXPECT_FALSE(editor.Run(SampleGame(), cancelled));
    EXPECT_EQ(cancelled.presentMask, 0u);
}

} // namespace
