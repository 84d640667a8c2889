// The small modal entry dialogs driven as a user would: the first-move dialog's plies, the
// adjudication dialog's result codes, the promotion dialog's pieces and the variant and
// Chess960 choosers.
#include "app/dialogs/entry/adjudicatedialog.h"
#include "app/dialogs/entry/firstmovedialog.h"
#include "app/dialogs/entry/promotiondialog.h"
#include "app/dialogs/entry/variantchoosers.h"

#include "app/core/numbers/randomgenerator.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/spincontrol.h"
#include "platform/window/gdi.h"

#include <string>
#include <vector>

namespace {

using namespace plat;

// Adds nothing to the base fixture but a name for the test group. In its tests the script is armed
// before the dialog function is called, because that call is modal and returns only after the
// script has clicked a button that ends the dialog.
class FirstMoveDialogTest : public EntryDialogTest {};

TEST_F(FirstMoveDialogTest, PresetsShowMoveAndSide) {
    // A ply counts half-moves from 0: the move number is ply / 2 + 1 and an even ply is White's.
    // Ply 5 gives 5 / 2 + 1 = 3 with Black to move, ply 22 gives move 12 with White to move.
    struct Case {
        int ply;
        std::string moveNumber;
        bool white;
    };
    for (const Case& test : std::vector<Case>{{0, "1", true}, {5, "3", false}, {22, "12", true}}) {
        // These outlive the script on purpose: the controls can be read only while the dialog is
        // up, so the script copies their state here and the checks follow once the call has
        // returned.
        std::string shown;
        bool white = false;
        driver.Arm([&](HWND dialog) {
            shown = Text(dialog, CFirstMoveDialog::kMoveNumber);
            white = Checked(dialog, CFirstMoveDialog::kWhite);
            // The spin runs from move 1 to the move of the highest ply (200: move 101).
            int lowest = 0;
            int highest = 0;
            // The message writes both limits through the pointers packed into its two parameters,
            // so the variables must be full 32-bit ints that live until SendMessage returns.
            SendMessage(GetDlgItem(dialog, CFirstMoveDialog::kSpin), UDM_GETRANGE32,
                        reinterpret_cast<WPARAM>(&lowest), reinterpret_cast<LPARAM>(&highest));
            EXPECT_EQ(lowest, 1);
            EXPECT_EQ(highest, 101);
            // Exactly one of the two sides may be checked, so Black must show the opposite of
            // White.
            EXPECT_NE(Checked(dialog, CFirstMoveDialog::kBlack), white);
            if (test.ply == 22)
                ScreenshotInside(dialog, CFirstMoveDialog::kBlack, "firstmovedialog");
            ModalDialogDriver::Click(dialog, IDCANCEL);
        });
        // A copy goes to the dialog, so that the case's own ply remains for the comparison after
        // Cancel.
        int ply = test.ply;
        EXPECT_FALSE(AskFirstMove(&ply, 200));
        EXPECT_EQ(ply, test.ply) << "Cancel keeps the ply";
        EXPECT_EQ(shown, test.moveNumber) << test.ply;
        EXPECT_EQ(white, test.white) << test.ply;
    }
}

// Typed move numbers and sides and the plies they answer; a move number left empty or 0
// answers the game's first move instead of a ply before it.
TEST_F(FirstMoveDialogTest, AnswersThePlyOfTheTypedMove) {
    struct Case {
        const char* moveNumber;
        bool white;
        int ply;
    };
    // The answer is 2 * (move - 1), plus 1 for Black: move 12 for Black is 2 * 11 + 1 = 23. For
    // move 0 and Black this would be -1, which is why the last rows expect 0.
    const std::vector<Case> cases = {
        {"12", false, 23}, {"1", true, 0}, {"1", false, 1}, {"500", true, 998},
        {"3", false, 5},   {"", true, 0},  {"", false, 0},  {"0", false, 0},
    };
    for (const Case& test : cases) {
        driver.Arm([&](HWND dialog) {
            Type(dialog, CFirstMoveDialog::kMoveNumber, test.moveNumber);
            ClickCheck(dialog, test.white ? CFirstMoveDialog::kWhite : CFirstMoveDialog::kBlack);
            ModalDialogDriver::Click(dialog, IDOK);
        });
        // 7 is none of the expected answers, so a ply the dialog failed to write cannot pass by
        // chance.
        int ply = 7;
        // The highest ply passed here is 60, yet the typed move 500 still answers 998: the limit
        // does not cap a number typed into the field.
        EXPECT_TRUE(AskFirstMove(&ply, 60));
        EXPECT_EQ(ply, test.ply) << "move " << test.moveNumber
                                 << (test.white ? " White" : " Black");
    }
}

TEST_F(FirstMoveDialogTest, TakesItsCatalogTexts) {
    driver.Arm([&](HWND dialog) {
        EXPECT_EQ(GetWindowText(dialog), GetUiMessageText(60, true).GetStr());
        EXPECT_EQ(Text(dialog, CFirstMoveDialog::kWhite), GetUiMessageText(1100).GetStr());
        EXPECT_EQ(Text(dialog, IDOK), GetUiMessageText(3).GetStr());
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    int ply = 0;
    AskFirstMove(&ply, 10);
    // Two empty texts would also compare equal, so the title comparison in the script means
    // something only if the catalog entry holds text.
    EXPECT_FALSE(GetUiMessageText(60, true).GetStr() == std::string());
}

class AdjudicationDialogTest : public EntryDialogTest {};

// Gives the zero-based index of the selected evaluation, or CB_ERR (-1) when no entry is selected.
// It works only while the dialog is up.
int ListSelection(HWND dialog) {
    return static_cast<int>(
        SendMessage(GetDlgItem(dialog, CAdjudicateDialog::kEvaluationList), CB_GETCURSEL, 0, 0));
}

TEST_F(AdjudicationDialogTest, PresetsCheckTheirRadioAndOkAnswersThem) {
    // Codes 0 to 2 are the plain results and come back unchanged. 3 stands for an evaluation and
    // is the one preset here that enables the list. 7 checks White wins, so OK turns it into 2.
    struct Case {
        int preset;
        int radio;
        bool listEnabled;
        int answer;
    };
    const std::vector<Case> cases = {
        {0, CAdjudicateDialog::kBlackWins, false, 0}, {1, CAdjudicateDialog::kDraw, false, 1},
        {2, CAdjudicateDialog::kWhiteWins, false, 2}, {3, CAdjudicateDialog::kEvaluation, true, 3},
        {7, CAdjudicateDialog::kWhiteWins, false, 2},
    };
    for (const Case& test : cases) {
        driver.Arm([&](HWND dialog) {
            EXPECT_TRUE(Checked(dialog, test.radio)) << test.preset;
            const HWND list = GetDlgItem(dialog, CAdjudicateDialog::kEvaluationList);
            EXPECT_EQ(IsWindowEnabled(list) != 0, test.listEnabled) << test.preset;
            // The first entry is already selected when the dialog opens on an evaluation, so OK
            // without touching the list answers the 3 it was given.
            if (test.listEnabled) {
                EXPECT_EQ(ListSelection(dialog), 0);
                ScreenshotInside(dialog, CAdjudicateDialog::kEvaluationList, "adjudicatedialog");
            }
            ModalDialogDriver::Click(dialog, IDOK);
        });
        // The same variable carries the preset in and the answer out, so the expected answer is
        // compared with it after the call.
        int code = test.preset;
        EXPECT_TRUE(AskAdjudication(&code));
        EXPECT_EQ(code, test.answer) << test.preset;
    }
}

TEST_F(AdjudicationDialogTest, EvaluationEntryAnswersItsIndexAndCancelKeepsTheCode) {
    driver.Arm([&](HWND dialog) {
        // The dialog opened with code 0, Black wins, so this click is what switches to the
        // evaluation; the list must then have its first entry selected without further input.
        ClickCheck(dialog, CAdjudicateDialog::kEvaluation);
        EXPECT_EQ(ListSelection(dialog), 0);
        const HWND list = GetDlgItem(dialog, CAdjudicateDialog::kEvaluationList);
        EXPECT_EQ(SendMessage(list, CB_GETCOUNT, 0, 0), CAdjudicateDialog::kEvaluationCount);
        // In Win32, CB_SETCURSEL sends the parent no CBN_SELCHANGE, so the dialog has to ask the
        // list for its selection when it forms the answer.
        SendMessage(list, CB_SETCURSEL, 2, 0);
        ModalDialogDriver::Click(dialog, IDOK);
    });
    int code = 0;
    EXPECT_TRUE(AskAdjudication(&code));
    // The entry's index is packed above the evaluation code 3. Index 0 answers 3 and index 2
    // answers 11, which fits 3 + 4 * index.
    EXPECT_EQ(code, 11);
    // The text is compared as a raw byte: 0xB1 alone is not valid UTF-8, so the entry is held in a
    // one-byte character set.
    EXPECT_EQ(AdjudicationEntryText(2).GetStr(), std::string("\xB1"));

    // Opened with code 3, the dialog starts with the list enabled, so choosing Draw has to disable
    // it. Draw would answer 1 on OK; the 3 that remains shows that Cancel drops the choice.
    driver.Arm([&](HWND dialog) {
        ClickCheck(dialog, CAdjudicateDialog::kDraw);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, CAdjudicateDialog::kEvaluationList)));
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    code = 3;
    EXPECT_FALSE(AskAdjudication(&code));
    EXPECT_EQ(code, 3);
}

class PromotionDialogTest : public EntryDialogTest {};

TEST_F(PromotionDialogTest, OffersTheVariantsPiecesAndAnswersTheChosenKind) {
    // The mask selects the pieces on offer, while kind is the number answered for the button
    // clicked: 1 for the king, 2 for the queen, 3 for the knight.
    struct Case {
        const char* name;
        int mask;
        int button;
        int kind;
    };
    const std::vector<Case> cases = {
        {"classical knight", CPromotionDialog::kClassicalKinds, CPromotionDialog::kKnight, 3},
        {"classical queen", CPromotionDialog::kClassicalKinds, CPromotionDialog::kQueen, 2},
        {"giveaway king", CPromotionDialog::kGiveawayKinds, CPromotionDialog::kKing, 1},
    };
    for (const Case& test : cases) {
        // Despite its name this takes the client width of whichever variant the case opens.
        // Starting at 0, it also shows afterwards that the script ran.
        int classicalWidth = 0;
        driver.Arm([&](HWND dialog) {
            // The king has kind 1 and the mask bit 2, that is 1 << 1. The expected visibility is
            // read from the mask, so the cases need no separate flag for it.
            const bool king = test.mask & 2;
            EXPECT_EQ(IsWindowVisible(GetDlgItem(dialog, CPromotionDialog::kKing)) != 0, king)
                << test.name;
            for (int id : {CPromotionDialog::kQueen, CPromotionDialog::kRook,
                           CPromotionDialog::kBishop, CPromotionDialog::kKnight})
                EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, id)) &&
                            IsWindowEnabled(GetDlgItem(dialog, id)));
            RECT client;
            GetClientRect(dialog, &client);
            RECT kingRect;
            GetWindowRect(GetDlgItem(dialog, CPromotionDialog::kKing), &kingRect);
            // GetWindowRect answers in screen coordinates and the client width is measured from
            // the dialog's own corner, so the point must be converted before the two are compared.
            // A hidden button still has its place and can be measured.
            POINT corner{kingRect.left, kingRect.top};
            ScreenToClient(dialog, &corner);
            // Without the king the dialog ends before where the king's button stands.
            EXPECT_EQ(client.right > corner.x, king) << test.name;
            classicalWidth = client.right;
            Screenshot(dialog, std::string("promotiondialog_") + (king ? "giveaway" : "classical"));
            // A piece button ends the dialog by itself with its kind as the answer; no OK follows.
            ModalDialogDriver::Click(dialog, test.button);
        });
        int kind = 0;
        EXPECT_TRUE(RunPromotionDialog(&kind, 0, test.mask)) << test.name;
        EXPECT_EQ(kind, test.kind) << test.name;
        EXPECT_GT(classicalWidth, 0);
    }
}

// The buttons show the pieces: the queen's picture holds dark outline pixels and the light
// inside of a white piece.
TEST_F(PromotionDialogTest, ButtonsShowThePiecePictures) {
    driver.Arm([&](HWND dialog) {
        const HWND queen = GetDlgItem(dialog, CPromotionDialog::kQueen);
        // Makes the button carry out any pending painting now, since the pixels are read straight
        // from its surface below.
        UpdateWindow(queen);
        const HDC dc = GetDC(queen);
        RECT rect;
        GetClientRect(queen, &rect);
        // The pictures come from the 50-pixel set and are shown whole.
        EXPECT_GE(rect.right, 50);
        EXPECT_GE(rect.bottom, 50);
        // Only the red channel is tested: a pixel with red below 80 counts as dark.
        int dark = 0;
        for (int y = 0; y < rect.bottom; ++y)
            for (int x = 0; x < rect.right; ++x)
                dark += GetRValue(GetPixel(dc, x, y)) < 80 ? 1 : 0;
        ReleaseDC(queen, dc);
        EXPECT_GT(dark, 20);
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    int kind = 4;
    EXPECT_FALSE(RunPromotionDialog(&kind, 0, CPromotionDialog::kClassicalKinds));
    EXPECT_EQ(kind, 4) << "Escape leaves the record";
}

// Each promotion button shows its own piece: no two of the four pictures are alike.
TEST_F(PromotionDialogTest, EachButtonShowsItsOwnPiece) {
    driver.Arm([&](HWND dialog) {
        // Each picture is stored row by row, so with buttons of one size the same index means the
        // same place in each. Vectors of different lengths compare unequal as well.
        std::vector<std::vector<COLORREF>> pictures;
        for (int id : {CPromotionDialog::kQueen, CPromotionDialog::kRook, CPromotionDialog::kBishop,
                       CPromotionDialog::kKnight}) {
            const HWND button = GetDlgItem(dialog, id);
            UpdateWindow(button);
            const HDC dc = GetDC(button);
            RECT rect;
            GetClientRect(button, &rect);
            std::vector<COLORREF> pixels;
            for (int y = 0; y < rect.bottom; ++y)
                for (int x = 0; x < rect.right; ++x)
                    pixels.push_back(GetPixel(dc, x, y));
            ReleaseDC(button, dc);
            pictures.push_back(pixels);
        }
        // Starting b at a + 1 compares each pair once and no picture with itself: four pictures
        // make six comparisons.
        for (std::size_t a = 0; a < pictures.size(); ++a)
            for (std::size_t b = a + 1; b < pictures.size(); ++b)
                EXPECT_NE(pictures[a], pictures[b]) << a << " " << b;
        ModalDialogDriver::Click(dialog, IDCANCEL);
    });
    int kind = 4;
    EXPECT_FALSE(RunPromotionDialog(&kind, 0, CPromotionDialog::kClassicalKinds));
}

class VariantChooserTest : public EntryDialogTest {};

TEST_F(VariantChooserTest, VariantChoicePresetAndAnswer) {
    // The chooser is first used without a window: GetInt and PutInt reach its field by name, and
    // GetChosenVariant must follow each value put there.
    SelChessVarDia chooser(2);
    EXPECT_EQ(chooser.GetInt(SString(SelChessVarDia::kVariantName)), 2);
    EXPECT_EQ(chooser.GetChosenVariant(), 2);
    chooser.PutInt(SString(SelChessVarDia::kVariantName), 1);
    EXPECT_EQ(chooser.GetChosenVariant(), 1);
    // Outside the three variants on either side: the classical game.
    for (int outside : {-1, 3}) {
        chooser.PutInt(SString(SelChessVarDia::kVariantName), outside);
        EXPECT_EQ(chooser.GetChosenVariant(), 0) << outside;
    }
    chooser.PutInt(SString(SelChessVarDia::kVariantName), 1);

    driver.Arm([&](HWND dialog) {
        ScreenshotInside(dialog, IDOK, "variantchooser");
        ModalDialogDriver::Click(dialog, IDOK);
    });
    // ChooseChessVariant opens a chooser of its own, preset from this variable. The 2 comes back
    // although the object above was last set to 1.
    int variant = 2;
    EXPECT_TRUE(ChooseChessVariant(&variant));
    EXPECT_EQ(variant, 2);
    driver.Arm([&](HWND dialog) { ModalDialogDriver::Click(dialog, IDCANCEL); });
    variant = 1;
    EXPECT_FALSE(ChooseChessVariant(&variant));
    EXPECT_EQ(variant, 1);
}

TEST_F(VariantChooserTest, Chess960NumbersShowOneTo960) {
    RandomGenerator random(17);
    // Starts run from 0 to 959 but are shown as 1 to 960. Only 0 differs, appearing as 960, and
    // GetChosenStart has to turn that 960 back into 0.
    struct Case {
        int start;
        int shown;
    };
    for (const Case& test : std::vector<Case>{{0, 960}, {518, 518}, {959, 959}}) {
        SelChess960Dia chooser(test.start, random);
        EXPECT_EQ(chooser.GetInt(SString(SelChess960Dia::kPositionName)), test.shown);
        EXPECT_EQ(chooser.GetChosenStart(), test.start);
        driver.Arm([&](HWND dialog) {
            if (test.start == 518)
                ScreenshotInside(dialog, IDOK, "chess960chooser");
            ModalDialogDriver::Click(dialog, IDOK);
        });
        EXPECT_EQ(ChooseChess960Start(test.start), test.start);
    }
    driver.Arm([&](HWND dialog) { ModalDialogDriver::Click(dialog, IDCANCEL); });
    // -1 reports Cancel, as 0 is itself a valid start.
    EXPECT_EQ(ChooseChess960Start(4), -1);
}

// A start outside 0-959 (960 itself as well) is drawn from the program's generator; the
// random button draws again and the field shows the number drawn (0 as 960).
TEST_F(VariantChooserTest, OutOfRangeStartsAndTheButtonDrawAtRandom) {
    for (int start : {-1, 960, 1000}) {
        RandomGenerator program(4242);
        // Seeded alike, the twin yields the same sequence as the generator the dialog uses, so its
        // first number predicts the dialog's first draw. The prediction holds only while both draw
        // with the same bound, 960.
        RandomGenerator twin(4242);
        // ChooseChess960Start takes no generator, so it has to find this one through the global,
        // which must be set before the call.
        RandomGenerator::SetGlobal(&program);
        const int expected = static_cast<int>(twin.GetRandom(960));
        driver.Arm([&](HWND dialog) { ModalDialogDriver::Click(dialog, IDOK); });
        EXPECT_EQ(ChooseChess960Start(start), expected) << start;
        // The generator is a local of this loop pass, so the global pointer is cleared before it
        // is destroyed.
        RandomGenerator::SetGlobal(nullptr);
    }
    RandomGenerator random(99);
    RandomGenerator twin(99);
    // 5 is a valid start, so construction draws nothing and the random button's draw is the first
    // of the sequence, the one the twin repeats.
    SelChess960Dia chooser(5, random);
    chooser.OnRandom(nullptr);
    const int drawn = static_cast<int>(twin.GetRandom(960));
    EXPECT_EQ(chooser.GetChosenStart(), drawn);
    const int shown = chooser.GetInt(SString(SelChess960Dia::kPositionName));
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, 960);
}

// The random button clicked with the mouse draws one number and lets the mouse go: the OK or
// Cancel clicked next ends the dialog (a button that kept the mouse took their clicks and drew
// again). OK answers the number drawn; Cancel answers -1.
TEST_F(VariantChooserTest, AMouseClickOnRandomDrawsOnceAndOkOrCancelEnds) {
    struct Case {
        const char* name;
        int button;
        bool answersDrawn;
    };
    for (const Case& test : std::vector<Case>{{"ok", IDOK, true}, {"cancel", IDCANCEL, false}}) {
        RandomGenerator program(4242);
        RandomGenerator twin(4242);
        RandomGenerator::SetGlobal(&program);
        const int drawn = static_cast<int>(twin.GetRandom(960));
        // Filled inside the script, because who holds the mouse must be asked after the button is
        // released and before the dialog closes.
        HWND captured = nullptr;
        driver.Arm([&](HWND dialog) {
            HWND random = nullptr;
            // Walks the dialog's direct children and stops at the first with this caption. The
            // ampersand, which marks the keyboard shortcut, belongs to the window text and must be
            // matched too.
            for (HWND child = GetWindow(dialog, GW_CHILD); child && !random;
                 child = GetWindow(child, GW_HWNDNEXT))
                if (GetWindowText(child) == "&Random position")
                    random = child;
            ASSERT_NE(random, nullptr);
            // Press and release go straight to the button, both at a point inside it, so together
            // they count as one click. A button captures the mouse on the press and has to give it
            // up on the release.
            SendMessage(random, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
            SendMessage(random, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
            captured = GetCapture();
            ModalDialogDriver::Click(dialog, test.button);
        });
        // Opening on the valid start 5 uses up no random number, so the click makes the first
        // draw. A second draw would move the answer on from the twin's number.
        const int answer = ChooseChess960Start(5);
        RandomGenerator::SetGlobal(nullptr);
        EXPECT_EQ(captured, nullptr) << test.name << ": the random button keeps the mouse";
        EXPECT_EQ(answer, test.answersDrawn ? drawn : -1) << test.name;
    }
}

} // namespace
