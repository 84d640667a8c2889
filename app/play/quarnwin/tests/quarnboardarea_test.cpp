// The play window's board area: which font names count as a diagram face, the program's own
// diagram face found on this machine (no mark, no fixed pieces), the software board in
// perspective taken without a question while "D3CloseOk" is clear, and a screenshot.
#include "app/play/quarnwin/quarnboardarea.h"

#include "app/game/board3d/d3boardwin.h"
#include "app/play/quarnwin/tests/quarnwintesthelpers.h"

#include <ostream>
#include <vector>

namespace {

// The name becomes the suffix of the generated test, so it has to be unique within the list and
// made of letters and digits.
struct FaceCase {
    const char* name;
    std::vector<const char*> fonts;
    bool expected;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the
// struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const FaceCase& c) {
    return out << c.name;
}

class DiagramFace : public testing::TestWithParam<FaceCase> {};

TEST_P(DiagramFace, IsFoundByItsPrefix) {
    std::vector<SString> names;
    for (const char* font : GetParam().fonts)
        names.emplace_back(font);
    EXPECT_EQ(QuarnBoardArea::HasDiagramFace(names), GetParam().expected);
}

// "diagramttmerida" passes because names are compared in upper case. "DiagramTT" equals the prefix
// with nothing after it and so is no face, and an empty list finds none.
INSTANTIATE_TEST_SUITE_P(
    Fonts, DiagramFace,
    testing::Values(FaceCase{"ProgramFace", {"DejaVu Sans", "DiagramTTArdenix"}, true},
                    FaceCase{"SpaceAndWord", {"DiagramTT Alpha"}, true},
                    FaceCase{"AnyCase", {"diagramttmerida"}, true},
                    FaceCase{"BarePrefixIsNoFace", {"DiagramTT"}, false},
                    FaceCase{"NoFonts", {}, false},
                    FaceCase{"OtherFaces", {"Arial", "Times New Roman"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

class QuarnBoardAreaTest : public QuarnPaneTest {
protected:
    void TearDown() override {
        // The area is a child of the host and also points to the fixture's board settings, so it
        // goes before the base class tears down.
        area.reset();
        QuarnPaneTest::TearDown();
    }
    // Settings a test wants to try must be set before this call, as the area is both constructed
    // and initialized here.
    void MakeArea(const Size& size) {
        area =
            std::make_unique<QuarnBoardArea>(host.get(), &board, Link(), Link(), Link(), false, 0);
        area->Initialize();
        area->SetPosSizePixel(Point(0, 0), size);
        area->Show();
        area->Relayout();
    }
    std::unique_ptr<QuarnBoardArea> area;
};

TEST_F(QuarnBoardAreaTest, TheProgramsDiagramFaceLeavesTheMarkClear) {
    // Starts from the opposite value, so a clear mark afterwards can only come from the
    // initialization. The test needs a device font with the prefix to be present.
    board.noDiagramFont = true;
    MakeArea(Size(400, 400));
    EXPECT_FALSE(board.noDiagramFont);
    EXPECT_FALSE(board.fixedPieces);
    EXPECT_NE(area->GetBoard(), nullptr);
}

TEST_F(QuarnBoardAreaTest, D3CloseOkClearTakesTheSoftwareBoardWithoutAQuestion) {
    // The flag is clear while the settings ask for a 3D board with DirectX, the combination under
    // test; all three are set before the area is made.
    chess.D3CloseOk = false;
    board.threeD = true;
    board.directX = true;
    MakeArea(Size(400, 400));
    // The cast yields null for a board of another class, so this checks the type as well as the
    // presence of the board.
    EXPECT_NE(dynamic_cast<D3BoardWin*>(area->GetBoard()), nullptr);
    EXPECT_EQ(area->GetBoardKind(), BoardArea::kSoftware3D);
    // No recorded box means that no question was put to the user; the flag must also come out
    // unchanged.
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(chess.D3CloseOk);
}

TEST_F(QuarnBoardAreaTest, ScreenshotsSmallAndLarge) {
    MakeArea(Size(160, 160));
    PumpFor(150);
    SaveScreenshot(*area, "quarnboardarea-small.png");
    area->SetPosSizePixel(Point(0, 0), Size(520, 460));
    // The new size is followed by an explicit layout before the second picture, as in the helper.
    area->Relayout();
    PumpFor(150);
    SaveScreenshot(*area, "quarnboardarea-large.png");
}

} // namespace
