#include "app/printing/printnota.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/pgn/filepgn.h"
#include "app/printing/printmanager.h"
#include "app/printing/tests/printingtesthelpers.h"
#include "app/settings/chessparams.h"
#include "app/settings/printersetupparams.h"
#include "app/settings/settingssets.h"
#include "framework/draw/virtualdevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using printing_test::FakePrinter;
using printing_test::kHalfInch;

// The first game of a bare move text.
std::unique_ptr<RZGame> GameOf(const std::string& moves) {
    FilePgn file;
    file.OpenText("[Event \"?\"]\n\n" + moves + "\n");
    auto game = std::make_unique<RZGame>();
    EXPECT_EQ(file.ReadGame(1, *game), 0);
    return game;
}

// A printed notation of a game on the fake printer's measuring device.
class PrintNotation : public printing_test::FakePrinterTest {
protected:
    void SetUp() override {
        UsePrinter(FakePrinter(8.5, 11.0, kHalfInch));
        manager = std::make_unique<PrintManager>(settings);
        manager->SetupDefaultPrinter(PrinterSetupParams{});
    }
    PrintNota& Print(const std::string& moves, std::int32_t status) {
        game = GameOf(moves);
        cursor = std::make_unique<GameCursor>(game.get());
        PrintNotationOptions options{status, cursor.get(), 25};
        nota =
            std::make_unique<PrintNota>(manager->MeasuringPrinter(), *cursor, manager->TextFont(),
                                        manager->Setup().columnWidth, options);
        return *nota;
    }
    // The plies and depths of every diagram the notation asks for, in line order.
    std::vector<std::pair<int, int>> Diagrams() {
        std::vector<std::pair<int, int>> found;
        for (int line = 0; line < nota->GetLineCount(); ++line)
            if (GameCursor* at = nota->DiagramAt(line))
                found.emplace_back(at->GetPly(), at->GetDepth());
        return found;
    }
    std::unique_ptr<PrintManager> manager;
    std::unique_ptr<RZGame> game;
    std::unique_ptr<GameCursor> cursor;
    std::unique_ptr<PrintNota> nota;
};

constexpr std::int32_t kWithDiagrams = 0x4F3;

// A marker in a variation's comment asks for the variation's position behind its move.
TEST_F(PrintNotation, DiagramInAVariation) {
    Print("1. e4 e5 2. Nf3 (2. f4 exf4 {\x04 the gambit}) 2... Nc6 *", kWithDiagrams);
    ASSERT_GT(nota->GetLineCount(), 0);
    EXPECT_EQ(Diagrams(), (std::vector<std::pair<int, int>>{{4, 1}}));
}

// A marker in the main line's comment, and one in the game's opening text (the start). PGN text
// is read in its file's character set, where the byte 0x9E is a letter, so both markers are the
// control byte 0x04 here.
TEST_F(PrintNotation, DiagramsInTheMainLineAndAtTheStart) {
    Print("{\x04 Start} 1. e4 e5 2. Nf3 {\x04} Nc6 *", kWithDiagrams);
    EXPECT_EQ(Diagrams(), (std::vector<std::pair<int, int>>{{0, 0}, {3, 0}}));
}

// Without comments, or without the diagram switch, no line asks for a diagram.
TEST_F(PrintNotation, NoDiagramRequests) {
    Print("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *", kWithDiagrams);
    EXPECT_GT(nota->GetLineCount(), 0);
    EXPECT_TRUE(Diagrams().empty());
    Print("1. e4 e5 2. Nf3 (2. f4 exf4 {\x04 the gambit}) 2... Nc6 *", kWithDiagrams & ~0x0002);
    EXPECT_TRUE(Diagrams().empty());
}

// Lines are no wider than the column; a narrower column makes more lines.
TEST_F(PrintNotation, LinesFitTheColumn) {
    const std::string moves =
        "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O "
        "9. h3 Nb8 10. d4 Nbd7 *";
    Print(moves, kWithDiagrams);
    const int wide = nota->GetLineCount();
    for (int line = 0; line < wide; ++line) {
        const NotationLine* items = nota->GetLine(line);
        ASSERT_NE(items, nullptr);
        ASSERT_GE(items->size(), 2u);
        EXPECT_LE((*items)[items->size() - 2].right, nota->GetWidth());
    }
    game = GameOf(moves);
    cursor = std::make_unique<GameCursor>(game.get());
    PrintNota narrow(manager->MeasuringPrinter(), *cursor, manager->TextFont(),
                     manager->Setup().columnWidth / 4, PrintNotationOptions{kWithDiagrams});
    EXPECT_GT(narrow.GetLineCount(), wide);
    EXPECT_GT(narrow.GetLineHeight(), 0);
}

// Relayout takes another game from its start.
TEST_F(PrintNotation, RelayoutTakesAnotherGame) {
    Print("1. e4 e5 *", kWithDiagrams);
    auto other = GameOf("1. d4 d5 2. c4 {\x04} e6 *");
    GameCursor otherCursor(other.get());
    otherCursor.Forward();
    nota->Relayout(otherCursor);
    EXPECT_EQ(Diagrams(), (std::vector<std::pair<int, int>>{{3, 0}}));
}

// Drawing on a device without context between games does not change how the next game is
// measured: its lines are laid out on the layout device again.
TEST_F(PrintNotation, RelayoutMeasuresOnTheLayoutDevice) {
    const std::string moves = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 *";
    Print(moves, kWithDiagrams);
    const int lines = nota->GetLineCount();
    ASSERT_GT(lines, 1);
    OutputDevice nowhere(nullptr);
    nota->SetDevice(nowhere);
    nota->Relayout(*cursor);
    EXPECT_EQ(nota->GetLineCount(), lines);
}

// Counts of the notation's pixels by their colour, its lines drawn one below the other on a
// white colour surface.
struct InkColours {
    int blue = 0;
    int red = 0;
};

InkColours DrawnColours(PrintNota& nota) {
    VirtualDevice surface(static_cast<plat::HDC>(nullptr));
    const Size size(nota.GetWidth() + 1, nota.GetLineCount() * nota.GetLineHeight() + 1);
    EXPECT_TRUE(surface.SetOutputSize(size, true));
    surface.Erase(Color(), CRectangle(Point(0, 0), size));
    nota.SetDevice(surface);
    for (int line = 0; line < nota.GetLineCount(); ++line)
        nota.DrawLine(line, 0, line * nota.GetLineHeight(), 0);
    InkColours ink;
    for (int y = 0; y < size.Height(); ++y)
        for (int x = 0; x < size.Width(); ++x) {
            const Color c = surface.GetPixel(Point(x, y));
            ink.blue += c.GetBlue() > c.GetRed() + 0x4000 ? 1 : 0;
            ink.red += c.GetRed() > c.GetBlue() + 0x4000 ? 1 : 0;
        }
    return ink;
}

// The coloured switch prints the comments in the annotation colour and the nested variations in
// the variation colour of the chess settings; without it the whole notation is black on paper.
TEST_F(PrintNotation, CommentsAndVariationsInColourOnlyWithTheColouredSwitch) {
    ChessParams chess;
    chess.AnnoClr = Color::FromRgb16(0, 0, 0xC000);
    chess.VarsClr = Color::FromRgb16(0xC000, 0, 0);
    BindChessSettings(&chess);
    // The variation inside a variation is the one printed in the variation font.
    const std::string moves =
        "1. e4 {the king's pawn, a fine first move} e5 (1... c5 2. Nf3 (2. c3 d5 3. exd5)) *";
    const InkColours coloured = DrawnColours(Print(moves, kWithDiagrams | PrintNota::kColoured));
    EXPECT_GT(coloured.blue, 100);
    EXPECT_GT(coloured.red, 100);
    const InkColours black = DrawnColours(Print(moves, kWithDiagrams));
    EXPECT_EQ(black.blue, 0);
    EXPECT_EQ(black.red, 0);
    BindChessSettings(nullptr);
}

struct SwitchCase {
    const char* name;
    std::int32_t status;
    bool indent;
    bool diagrams;
    bool justify;
    bool labelled;
    bool coloured;
};

std::ostream& operator<<(std::ostream& out, const SwitchCase& c) {
    return out << c.name;
}

class PrintNotationSwitches : public PrintNotation,
                              public ::testing::WithParamInterface<SwitchCase> {};

// The notation status bits set the model's switches; three switches are fixed for paper.
TEST_P(PrintNotationSwitches, FromTheStatus) {
    const SwitchCase& c = GetParam();
    const PrintNota& model = Print("1. e4 *", c.status);
    EXPECT_EQ(model.indentVariations, c.indent);
    EXPECT_EQ(model.diagramsInComments, c.diagrams);
    EXPECT_EQ(model.justifyLines, c.justify);
    EXPECT_EQ(model.labelledVariations, c.labelled);
    EXPECT_EQ(model.colourMarks, c.coloured);
    EXPECT_FALSE(model.collapsibleVariations);
    EXPECT_FALSE(model.trainingMode);
    EXPECT_TRUE(model.showResult);
}

INSTANTIATE_TEST_SUITE_P(
    Status, PrintNotationSwitches,
    ::testing::Values(SwitchCase{"None", 0, false, false, false, false, false},
                      SwitchCase{"Indent", 0x0001, true, false, false, false, false},
                      SwitchCase{"Diagrams", 0x0002, false, true, false, false, false},
                      SwitchCase{"Justified", 0x0200, false, false, true, false, false},
                      SwitchCase{"Labelled", 0x2000, false, false, false, true, false},
                      SwitchCase{"Coloured", 0x8000, false, false, false, false, true},
                      SwitchCase{"Default", 0x4F3, true, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
