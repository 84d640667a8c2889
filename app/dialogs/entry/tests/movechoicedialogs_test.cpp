// The new-move and line-selection dialogs over a real game: the listed continuations, the
// decision codes of the new-move dialog and the ways the line-selection dialog is answered.
#include "app/dialogs/entry/continuationlist.h"
#include "app/dialogs/entry/lineseldialog.h"
#include "app/dialogs/entry/newmovedialog.h"

#include "app/chess/annoentry.h"
#include "app/chess/localizednotation.h"
#include "app/chess/moveannoblock.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/dialogs/entry/tests/kerneldouble.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "platform/controls/commoncontrols.h"
#include "platform/controls/listboxcontrol.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace plat;

// Builds a short real game with one variation and checks how its continuations are listed and how
// two modal dialogs let the user choose among them. ContinuationLines is tested directly on the
// kernel's cursor, with the notation language taken from the bound chess settings. For the
// dialogs, a callback is armed first, because the Run functions return only when the dialog
// closes; the callback works the controls, and the returned number is then compared. Tests start
// at ply 2, where the variation branches off, and expect the cursor to be back there afterwards.
std::vector<std::string> Strings(const std::vector<SString>& lines) {
    std::vector<std::string> out;
    for (const SString& line : lines)
        out.emplace_back(line.GetStr());
    return out;
}

// Reads the lines from the control itself, so the result is what the dialog really shows. Both
// dialogs give their list the id 1000.
std::vector<std::string> ListLines(HWND dialog) {
    std::vector<std::string> lines;
    CListBox list;
    list.m_hWnd = GetDlgItem(dialog, 1000);
    for (int index = 0; index < list.GetCount(); ++index)
        lines.push_back(list.GetText(index));
    return lines;
}

// Gives the index of the highlighted line, or -1 (LB_ERR) when none is selected.
int Selected(HWND dialog) {
    return static_cast<int>(SendMessage(GetDlgItem(dialog, 1000), LB_GETCURSEL, 0, 0));
}

class MoveChoiceTest : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        chess.LangChoice = {0, 0, 0};
        BindChessSettings(&chess);
        // 1.e4 e5 2.Nf3 with the variation 2.Nc3 Nf6 3.f4 at the second move of White.
        kernel.Add({"e2e4", "e7e5", "g1f3", "b8c6"});
        // Goes back to the position after 1...e5, so that the mode 0 move below becomes an
        // alternative to 2.Nf3 instead of following 2...Nc6.
        kernel.cursor.GotoPly(2);
        kernel.Add({"b1c3"}, 0);
        // The cursor now stands inside the new variation, so these moves extend it and leave the
        // game's line alone.
        kernel.Add({"g8f6", "f2f4"});
        kernel.cursor.LeaveVariation();
        kernel.cursor.GotoPly(2);
    }
    void TearDown() override {
        BindChessSettings(nullptr);
        // The notation letters are shared by the whole program; without this reset the letters of
        // a Polish test would reach later tests.
        GetNotationLetters() = LocalizedNotation();
        EntryDialogTest::TearDown();
    }
    ChessParams chess;
    KernelDouble kernel;
};

// Variations come first and are written out with their following moves, while the game's own line
// comes last and shows just its next move.
TEST_F(MoveChoiceTest, VariationIsLineAAndTheGamesMoveLineB) {
    EXPECT_EQ(Strings(ContinuationLines(kernel.cursor, false)),
              (std::vector<std::string>{"A) 2.\xA4"
                                        "c3 \xA4"
                                        "f6 3.f4",
                                        "B) 2.\xA4"
                                        "f3"}));
    EXPECT_EQ(kernel.cursor.GetPly(), 2) << "the cursor stays";
    EXPECT_EQ(kernel.cursor.GetDepth(), 0);
}

// At the line's last move there is nothing to continue with; one ply before it, the line's
// own last move.
TEST_F(MoveChoiceTest, TheLinesEndHasNoContinuations) {
    // Ply 3 is the position after 2.Nf3. Black is to move, so the line opens with "2..." before
    // the move.
    kernel.cursor.GotoPly(3);
    EXPECT_EQ(Strings(ContinuationLines(kernel.cursor, false)),
              (std::vector<std::string>{"A) 2...\xA4"
                                        "c6"}));
    kernel.cursor.GotoPly(4);
    EXPECT_TRUE(ContinuationLines(kernel.cursor, false).empty());
}

TEST_F(MoveChoiceTest, LongVariationsShowTenPliesAndTrainingStopsBeforeTheQuestion) {
    kernel.cursor.EnterVariation(0);
    kernel.cursor.GotoEnd();
    // With the three moves already there the variation has 12 plies. The expected text ends with
    // 6...a6, the tenth, so 7.a3 and h6 are left out.
    kernel.Add({"d7d6", "g1f3", "c8g4", "f1e2", "b8c6", "e1g1", "a7a6", "a2a3", "h7h6"});
    kernel.cursor.LeaveVariation();
    const std::vector<SString> lines = ContinuationLines(kernel.cursor, false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::string(lines[0].GetStr()), "A) 2.\xA4"
                                              "c3 \xA4"
                                              "f6 3.f4 d6 4.\xA4"
                                              "f3 \xA5"
                                              "g4 5.\xA5"
                                              "e2 \xA4"
                                              "c6 "
                                              "6.0-0 a6");

    kernel.cursor.EnterVariation(0);
    // Plies inside the variation count on from the game's: 2.Nc3 is ply 2, so ply 3 is 2...Nf6,
    // the move that receives the training question.
    MoveNode& second = kernel.cursor.GetMove(3);
    second.GetAnnotations()->SetTraining(
        std::make_unique<StoredAnnoObject>(std::vector<std::uint8_t>{1, 2, 3}));
    kernel.cursor.LeaveVariation();
    // With the second argument true the line stops before the move that carries the question, so
    // the answer is not given away; with false, below, the question has no effect.
    EXPECT_EQ(std::string(ContinuationLines(kernel.cursor, true)[0].GetStr()), "A) 2.\xA4"
                                                                               "c3");
    // The first 12 bytes are "A) 2." (5), the knight move (3), a blank and the second knight move
    // (3).
    EXPECT_EQ(std::string(ContinuationLines(kernel.cursor, false)[0].GetStr()).substr(0, 12),
              "A) 2.\xA4"
              "c3 \xA4"
              "f6");
}

TEST_F(MoveChoiceTest, PolishNotationWritesLettersInsteadOfFigurines) {
    chess.LangChoice = {12, 0, 0};
    const std::vector<SString> lines = ContinuationLines(kernel.cursor, false);
    ASSERT_EQ(lines.size(), 2u);
    for (const SString& line : lines)
        for (const char character : std::string(line.GetStr()))
            EXPECT_FALSE(static_cast<unsigned char>(character) >= 0xA2 &&
                         static_cast<unsigned char>(character) <= 0xA7)
                << line.GetStr();
    const std::string own = lines[1].GetStr();
    // The label and move number do not depend on the language; only the piece sign differs. The
    // letter itself is not checked, just that something stands between "2." and "f3".
    EXPECT_EQ(own.substr(0, 5), "B) 2.");
    EXPECT_EQ(own.substr(own.size() - 2), "f3");
    EXPECT_GT(own.size(), std::string("B) 2.f3").size()) << "a piece letter before the square";
}

// The king's figurine byte is the first one replaced by a letter: a line of 2.Ke2 shows the
// figurine, in Polish the letter.
TEST_F(MoveChoiceTest, LetterNotationReplacesTheKingsFigurineToo) {
    kernel.Add({"e1e2"}, 0);
    kernel.cursor.LeaveVariation();
    kernel.cursor.GotoPly(2);
    // Finds the line by its target square, since no other line here contains "e2", so the test
    // does not depend on where the new variation is listed.
    const auto kingLine = [&] {
        for (const SString& line : ContinuationLines(kernel.cursor, false))
            if (std::string(line.GetStr()).find("e2") != std::string::npos)
                return std::string(line.GetStr());
        return std::string();
    };
    // Leaves out the label's letter and bracket, which change with the line's place in the list.
    EXPECT_EQ(kingLine().substr(2), " 2.\xA2"
                                    "e2");
    chess.LangChoice = {12, 0, 0};
    const std::string polish = kingLine();
    EXPECT_EQ(polish.substr(polish.size() - 2), "e2");
    // Equal length shows that exactly one letter took the place of the one figurine byte. The
    // check below looks at that byte, third from the end, which must be plain ASCII and not 0xA2.
    EXPECT_EQ(polish.size(), std::string("B) 2.Ke2").size()) << polish;
    EXPECT_LT(static_cast<unsigned char>(polish[polish.size() - 3]), 0x80) << polish;
}

// The lists take the notation font's height; a font of no height gives the lists 16 pixels.
TEST_F(MoveChoiceTest, TheListFontTakesTheNotationHeightOrSixteen) {
    // Height 1 is kept as it is, which shows that the fallback to 16 applies to zero and not to
    // small heights in general.
    for (const auto& [height, listed] : {std::pair{20, 20}, std::pair{1, 1}, std::pair{0, 16}}) {
        chess.NotaFnt = Font(SString("Arial"), height);
        EXPECT_EQ(MakeContinuationListFont()->GetHeight(), listed) << height;
    }
}

TEST_F(MoveChoiceTest, NewMoveDialogAnswersItsDecisionCodes) {
    struct Case {
        const char* name;
        int line; // -1: no selection
        int button;
        int code;
    };
    // The same button can answer differently by line: overwriting gives 128 for the game's own
    // line (1) but 256 for the variation (0). Without a selection it gives -1, the same answer as
    // Cancel.
    const std::vector<Case> cases = {
        {"new variation", 0, CNewMoveDialog::kNewVariation, 0},
        {"overwrite the game's line", 1, CNewMoveDialog::kOverwrite, 128},
        {"overwrite the variation", 0, CNewMoveDialog::kOverwrite, 256},
        {"overwrite without selection", -1, CNewMoveDialog::kOverwrite, -1},
        {"insert", 1, CNewMoveDialog::kInsert, 1025},
        {"new main line", 0, CNewMoveDialog::kNewMainLine, 2048},
        {"cancel", 1, IDCANCEL, -1},
    };
    for (const Case& test : cases) {
        driver.Arm([&](HWND dialog) {
            EXPECT_EQ(ListLines(dialog).size(), 2u);
            EXPECT_EQ(Selected(dialog), 1) << "the game's own line is selected";
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, CNewMoveDialog::kNewVariation));
            // The layout is the same in each case, so the text fit and the screenshot are checked
            // once, in the case that cancels.
            if (test.button == IDCANCEL) {
                EXPECT_TRUE(TextFits(dialog, CNewMoveDialog::kExplanation))
                    << Text(dialog, CNewMoveDialog::kExplanation);
                ScreenshotInside(dialog, CNewMoveDialog::kNewMainLine, "newmovedialog");
            }
            // A line of -1 clears the selection, which sets up the case without one.
            SendMessage(GetDlgItem(dialog, 1000), LB_SETCURSEL, static_cast<WPARAM>(test.line), 0);
            // The click ends the dialog, which lets RunNewMoveDialog return the code compared
            // below.
            ModalDialogDriver::Click(dialog, test.button);
        });
        EXPECT_EQ(RunNewMoveDialog(kernel.cursor), test.code) << test.name;
    }
    EXPECT_EQ(kernel.cursor.GetVariationCount(2), 1) << "the dialog changes nothing";
}

TEST_F(MoveChoiceTest, LineSelectionByClickKeysWheelAndLeft) {
    // A click on a line chooses it.
    driver.Arm([&](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), GetMessageText(584).GetStr());
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, CLineSelDialog::kHiddenFirst)));
        const HWND list = GetDlgItem(dialog, 1000);
        EXPECT_EQ(GetFocus(), list);
        const int height = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
        // Aims at the middle of the first line, which starts 2 pixels below the top of the list,
        // so the dialog must answer 0.
        SendMessage(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 2 + height / 2));
    });
    EXPECT_EQ(RunLineSelDialog(kernel, false), 0);
    // Arrows move the selection without choosing; Return chooses the highlighted line.
    driver.Arm([&](HWND dialog) {
        const HWND list = GetDlgItem(dialog, 1000);
        SendMessage(list, WM_KEYDOWN, VK_UP, 0);
        EXPECT_EQ(Selected(dialog), 0);
        EXPECT_TRUE(IsWindow(dialog)) << "still open";
        SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);
        SendMessage(list, WM_KEYDOWN, VK_UP, 0);
        SendMessage(list, WM_KEYDOWN, VK_RETURN, 0);
    });
    EXPECT_EQ(RunLineSelDialog(kernel, false), 0);
    // The wheel moves the selection; Right chooses.
    driver.Arm([&](HWND dialog) {
        const HWND list = GetDlgItem(dialog, 1000);
        // The high word of wParam is the wheel's turn: 120 is one notch away from the user, which
        // moves the selection up.
        SendMessage(list, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
        EXPECT_EQ(Selected(dialog), 0);
        SendMessage(list, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
        EXPECT_EQ(Selected(dialog), 0) << "no line before the first";
        SendMessage(list, WM_KEYDOWN, VK_RIGHT, 0);
    });
    EXPECT_EQ(RunLineSelDialog(kernel, false), 0);
    // The wheel turned down moves to the next line and stops at the last.
    driver.Arm([&](HWND dialog) {
        const HWND list = GetDlgItem(dialog, 1000);
        SendMessage(list, LB_SETCURSEL, 0, 0);
        // The high word is unsigned, so -120 travels as 65416 and is read back as a signed value
        // by the receiver.
        SendMessage(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
        EXPECT_EQ(Selected(dialog), 1);
        SendMessage(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
        EXPECT_EQ(Selected(dialog), 1) << "no line after the last";
        SendMessage(list, WM_KEYDOWN, VK_RIGHT, 0);
    });
    EXPECT_EQ(RunLineSelDialog(kernel, false), 1);
    // Left cancels.
    driver.Arm([&](HWND dialog) {
        Screenshot(dialog, "lineseldialog");
        // Left gives up the choice and returns -1, as the Cancel button does in the last run.
        SendMessage(GetDlgItem(dialog, 1000), WM_KEYDOWN, VK_LEFT, 0);
    });
    EXPECT_EQ(RunLineSelDialog(kernel, false), -1);
    driver.Arm([&](HWND dialog) { ModalDialogDriver::Click(dialog, IDCANCEL); });
    EXPECT_EQ(RunLineSelDialog(kernel, false), -1);
}

} // namespace
