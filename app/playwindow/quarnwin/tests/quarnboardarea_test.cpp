// The play window's board area: which font names count as a diagram face, the program's own
// diagram face found on this machine (no mark, no fixed pieces), the software board in
// perspective taken without a question while "D3CloseOk" is clear, the 3D data folder beside the
// program's folder, and a screenshot.
#include "app/playwindow/quarnwin/quarnboardarea.h"

#include "app/boards/board3d/d3boardwin.h"
#include "app/boards/boarddx/d3designsettings.h"
#include "app/core/system/systeminfo.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/script/tests/scripttesthelpers.h"
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "app/playwindow/quarnwin/d3commandinterpreter.h"
#include "app/playwindow/quarnwin/d3frameboardchar.h"
#include "app/playwindow/quarnwin/quarnboardareaingrid.h"
#include "app/playwindow/quarnwin/quarnboardwindow3d.h"
#include "app/playwindow/quarnwin/tests/panepicture.h"
#include "app/playwindow/quarnwin/tests/quarnwintesthelpers.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include <ostream>
#include <vector>

namespace {

struct FaceCase {
    const char* name;
    std::vector<const char*> fonts;
    bool expected;
};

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
        area.reset();
        QuarnPaneTest::TearDown();
    }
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
    board.noDiagramFont = true;
    MakeArea(Size(400, 400));
    EXPECT_FALSE(board.noDiagramFont);
    EXPECT_FALSE(board.fixedPieces);
    EXPECT_NE(area->GetBoard(), nullptr);
}

TEST_F(QuarnBoardAreaTest, D3CloseOkClearTakesTheSoftwareBoardWithoutAQuestion) {
    chess.D3CloseOk = false;
    board.threeD = true;
    board.directX = true;
    MakeArea(Size(400, 400));
    EXPECT_NE(dynamic_cast<D3BoardWin*>(area->GetBoard()), nullptr);
    EXPECT_EQ(area->GetBoardKind(), BoardArea::kSoftware3D);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(chess.D3CloseOk);
}

// With the 3D data folder the accelerated board is the product's when a device can be made
// (llvmpipe here); "D3CloseOk" is cleared while it is open and given back when it closes
// properly. A board that cannot make its device falls back to the software board and keeps the
// leave cleared. Without the folder the software board comes without a message.
TEST_F(QuarnBoardAreaTest, TheAcceleratedBoardNeedsTheDataFolderAndGivesLeaveBackAtItsClose) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    DXRuntime runtime;
    SetDXRuntime(&runtime);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ardenix-3d-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    QuarnBoardArea::SetD3DataFolder(folder.string());
    chess.D3CloseOk = true;
    board.threeD = true;
    board.directX = true;
    MakeArea(Size(400, 400));
    const bool accelerated = dynamic_cast<QuarnBoardWindow3D*>(area->GetBoard()) != nullptr;
    EXPECT_EQ(area->GetBoardKind(),
              accelerated ? BoardArea::kAccelerated3D : BoardArea::kSoftware3D);
    EXPECT_FALSE(chess.D3CloseOk);
    area.reset();
    EXPECT_EQ(chess.D3CloseOk, accelerated);
    ui.boxes.clear();

    std::filesystem::remove_all(folder);
    chess.D3CloseOk = true;
    MakeArea(Size(400, 400));
    EXPECT_EQ(dynamic_cast<QuarnBoardWindow3D*>(area->GetBoard()), nullptr);
    EXPECT_EQ(area->GetBoardKind(), BoardArea::kSoftware3D);
    EXPECT_FALSE(chess.D3CloseOk);
    EXPECT_TRUE(ui.boxes.empty());
    QuarnBoardArea::SetD3DataFolder(std::string());
    area.reset();
    SetDXRuntime(nullptr);
}

// The 3D data is the "3d" folder beside the program's folder ("<root>/3d" for
// "<root>/bin/Ardenix11"); a folder given stands in for it, and there is none before the
// program's system information exists.
TEST(QuarnBoardAreaDataFolder, IsThe3dFolderBesideTheProgramsFolderOrTheOneGiven) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ardenix-3dfolder-" + std::to_string(getpid()));
    EXPECT_EQ(QuarnBoardArea::GetD3DataFolder(), "");
    {
        const SystemInfo info(SString((root / "bin" / "Ardenix11").string().c_str()));
        EXPECT_EQ(QuarnBoardArea::GetD3DataFolder(), (root / "3d").string());
        QuarnBoardArea::SetD3DataFolder("/opt/ardenix/3d");
        EXPECT_EQ(QuarnBoardArea::GetD3DataFolder(), "/opt/ardenix/3d");
        QuarnBoardArea::SetD3DataFolder(std::string());
    }
    QuarnBoardArea::SetD3DataFolder("/opt/ardenix/3d");
    EXPECT_EQ(QuarnBoardArea::GetD3DataFolder(), "/opt/ardenix/3d") << "without system information";
    QuarnBoardArea::SetD3DataFolder(std::string());
    std::filesystem::remove_all(root);
}

TEST_F(QuarnBoardAreaTest, ThePaneMakesTheProductsArea) {
    QuarnBoardAreaInGrid pane(host.get(), SString("GFS"));
    pane.SetPosSizePixel(Point(0, 0), Size(300, 300));
    BoardArea* made = pane.CreateBoardArea(&board, Link(), Link(), Link(), false, 0);
    EXPECT_NE(dynamic_cast<QuarnBoardArea*>(made), nullptr);
}

struct FrameCase {
    const char* name;
    const char* design;
    const char* expected;
    bool character;
};

class BoardFrames : public testing::TestWithParam<FrameCase> {};

TEST_P(BoardFrames, AreMadeByTheViewsDesignName) {
    // A case without a design has no settings at all.
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings settings(&scenery);
    if (GetParam().design) {
        scenery.Designs().emplace(GetParam().design, MaterialParams(SString(GetParam().design)));
        scenery.Current = SString(GetParam().design);
    }
    std::unique_ptr<D3FrameBoard> frame =
        CreateQuarnBoardFrame(GetParam().design ? &settings : nullptr, nullptr, nullptr);
    EXPECT_STREQ(frame->GetDesign().GetStr(), GetParam().expected);
    EXPECT_EQ(dynamic_cast<D3FrameBoardChar*>(frame.get()) != nullptr, GetParam().character);
}

INSTANTIATE_TEST_SUITE_P(Designs, BoardFrames,
                         testing::Values(FrameCase{"Mia", "mia", "mia", true},
                                         FrameCase{"Turk", "turk", "turk", true},
                                         FrameCase{"OtherDesign", "glass", "glass", false},
                                         FrameCase{"NoSettingsIsWood", nullptr, "wood", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoardFrame, ActivationStampAndTheCharactersScript) {
    D3FrameBoardMia frame;
    EXPECT_FALSE(frame.IsActive());
    frame.Activate();
    EXPECT_TRUE(frame.IsActive());
    EXPECT_EQ(frame.SetStamp(0x1234567890ULL), 0x1234567890ULL);
    EXPECT_EQ(frame.GetStamp(), 0x1234567890ULL);
    // Leaving the scene while the character's script runs stops the script.
    RecordingConsole console;
    D3CommandInterpreter script(&console);
    script.AddCommand(std::make_unique<ScriptTestCommand>("leave", std::vector<std::int32_t>{},
                                                          [&frame](InterpreterArguments&) {
                                                              frame.Deactivate();
                                                              return nullptr;
                                                          }));
    console.script = SString("wave = 1\nleave\nwave = 2");
    frame.SetScriptInterpreter(&script);
    script.Run(false);
    EXPECT_FALSE(frame.IsActive());
    EXPECT_FALSE(script.IsRunning());
    EXPECT_STREQ(script.FindVariable(SString("wave"))->GetValue()->ToText().GetStr(), "1");
}

TEST_F(QuarnBoardAreaTest, ScreenshotsSmallAndLarge) {
    MakeArea(Size(160, 160));
    PumpAndPaint();
    SaveScreenshot(*area, "quarnboardarea-small.png");
    // The board inside the area draws at both sizes, at the large one beyond the small one.
    ASSERT_NE(area->GetBoard(), nullptr);
    const Size smallBoard = area->GetBoard()->GetOutputSizePixel();
    const quarntest::DrawnBox small = quarntest::DrawnBoxOf(*area->GetBoard());
    area->SetPosSizePixel(Point(0, 0), Size(520, 460));
    area->Relayout();
    PumpAndPaint();
    SaveScreenshot(*area, "quarnboardarea-large.png");
    quarntest::ExpectDrawingFollowsTheSize(small, smallBoard,
                                           quarntest::DrawnBoxOf(*area->GetBoard()), true, true);
}

} // namespace
