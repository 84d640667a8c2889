// The product's scene and board: outside character mode the scene turns, positions and casts
// shadows as the base does; in character mode it routes the turn, the side shown and the
// position to the character's board and builds the character's shadow volume; the board
// answers that it shows a character only for the two character designs, whose character plays a
// move from the position shown and sets up any other change.
#include "app/boards/boarddx/d3designsettings.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/characters/d3charqueue.h"
#include "app/game/characters/shadowvolumechar.h"
#include "app/game/direct3d/tests/direct3dfixture.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "app/playwindow/quarnwin/d3frameboardchar.h"
#include "app/playwindow/quarnwin/quarnboarddxwin.h"
#include "app/playwindow/quarnwin/quarnboardwindow3d.h"
#include "app/playwindow/quarnwin/quarnd3scene.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/tests/controlfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A link that keeps the turned flag.
class TurningLink : public D3SceneLink {
public:
    bool IsBoardTurned() const override { return turned; }
    void SetBoardTurned(bool on) override { turned = on; }
    bool turned = false;
};

// A turning link that counts the pictures the scene asks for.
class CountingLink : public TurningLink {
public:
    void Repaint() override { ++repaints; }
    int repaints = 0;
};

// One design current in a scenery set of its own.
struct SceneDesign {
    explicit SceneDesign(const char* name) {
        scenery.Designs().emplace(name, MaterialParams(SString(name)));
        scenery.Current = SString(name);
    }
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
};

// The scene with its shadow volume in view.
class OpenScene : public QuarnD3Scene {
public:
    using QuarnD3Scene::GetShadowVolume;
    using QuarnD3Scene::QuarnD3Scene;
};

class QuarnSceneTest : public Direct3DTest {
protected:
    void SetUp() override {
        Direct3DTest::SetUp();
        MakeDevice(MakeRuntime());
    }
    // A scene of the design in stencil-shadow mode, initialised.
    std::unique_ptr<OpenScene> MakeScene(SceneDesign& design, TurningLink& link) {
        auto scene = std::make_unique<OpenScene>(&link, &design.view, nullptr, 0, &renderParams);
        scene->SetShadowMode(3);
        scene->Init();
        return scene;
    }
    // Loads the character of the scene's board from the synthetic folder the build writes.
    static void LoadCharacter(OpenScene& scene, const char* name) {
        D3FrameBoardChar* board = scene.GetCharacterBoard();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(board->GetCharacter(), nullptr);
        board->GetCharacter()->SetFolder(std::filesystem::path(ARDENIX_BUILD_DIR) / "3d" /
                                         "Character" / name);
        board->InitDeviceObjects();
        ASSERT_NE(board->GetCharacter(), nullptr);
    }
    RenderParams renderParams;
};

} // namespace

TEST_F(QuarnSceneTest, OutsideCharacterModeItTurnsAndCastsShadowsAsTheBase) {
    SceneDesign design("staunton");
    TurningLink quarnLink, baseLink;
    auto quarn = MakeScene(design, quarnLink);
    D3Scene base(&baseLink, &design.view, nullptr, 0, &renderParams);
    base.SetShadowMode(3);
    base.Init();
    EXPECT_EQ(quarn->GetCharacterBoard(), nullptr);
    EXPECT_EQ(quarn->GetBoardFrame()->GetDesign(), base.GetBoardFrame()->GetDesign());
    EXPECT_EQ(dynamic_cast<ShadowVolumeChar*>(quarn->GetShadowVolume()), nullptr);
    ASSERT_NE(quarn->GetShadowVolume(), nullptr);
    // Both turn the camera by half a turn and the link's side.
    const auto quarnBefore = quarn->GetCameraAngles(), baseBefore = base.GetCameraAngles();
    quarn->TurnBoard();
    base.TurnBoard();
    EXPECT_TRUE(quarnLink.turned);
    EXPECT_EQ(quarnLink.turned, baseLink.turned);
    EXPECT_DOUBLE_EQ(quarn->GetCameraAngles()[0] - quarnBefore[0],
                     base.GetCameraAngles()[0] - baseBefore[0]);
    EXPECT_DOUBLE_EQ(quarn->GetCameraAngles()[1], quarnBefore[1]);
    EXPECT_EQ(quarn->GetPositionBytes(), quarnLink.GetPositionBytes());
}

TEST_F(QuarnSceneTest, InCharacterModeTheCharactersBoardTurnsAndShowsThePosition) {
    SceneDesign design("mia");
    TurningLink link;
    auto scene = MakeScene(design, link);
    LoadCharacter(*scene, "Mia");
    D3FrameBoardChar* board = scene->GetCharacterBoard();
    EXPECT_EQ(board->GetDesign(), SString("mia"));
    EXPECT_NE(dynamic_cast<ShadowVolumeChar*>(scene->GetShadowVolume()), nullptr);
    D3CharChess& character = *board->GetCharacter();

    // The camera stays; the board's turn is queued for the character.
    const auto angles = scene->GetCameraAngles();
    const std::size_t queued = character.GetQueue()->Count();
    scene->TurnBoard();
    EXPECT_EQ(scene->GetCameraAngles(), angles);
    EXPECT_EQ(character.GetQueue()->Count(), queued + std::size_t(board->GetTurnSteps()) + 1);
    EXPECT_FALSE(link.turned);

    // The position goes to the character, whose board the scene then shows.
    Board start;
    start.SetStart(0);
    scene->SetCharacterPosition(start.squares);
    for (int i = 0; i < 200 && !board->GetShownBoard().Equals(start); ++i)
        scene->FrameMove(1.0 / 30);
    EXPECT_TRUE(board->GetShownBoard().Equals(start));
    EXPECT_EQ(std::vector<std::uint8_t>(scene->GetPositionBytes(), scene->GetPositionBytes() + 64),
              std::vector<std::uint8_t>(start.squares, start.squares + 64));
}

TEST_F(QuarnSceneTest, ApplyingTheBoardSideTwiceShowsTheFirstSide) {
    SceneDesign design("turk");
    TurningLink link;
    auto scene = MakeScene(design, link);
    D3FrameBoardChar* board = scene->GetCharacterBoard();
    ASSERT_NE(board, nullptr);
    scene->ApplyBoardSide();
    EXPECT_TRUE(link.turned);
    EXPECT_TRUE(board->IsTurned());
    EXPECT_TRUE(board->GetCharacter()->IsBoardTurned());
    scene->ApplyBoardSide();
    EXPECT_FALSE(link.turned);
    EXPECT_FALSE(board->IsTurned());
    EXPECT_FALSE(board->GetCharacter()->IsBoardTurned());
    scene->ViewFromSide(true);
    EXPECT_TRUE(link.turned);
    EXPECT_TRUE(board->IsTurned());
}

TEST_F(QuarnSceneTest, TheCharactersShadowIsBuiltOnlyWithACharacter) {
    SceneDesign design("mia");
    TurningLink link;
    auto scene = MakeScene(design, link);
    scene->SetDevice(device.get());
    LoadCharacter(*scene, "Mia");
    D3FrameBoardChar* board = scene->GetCharacterBoard();
    auto* volume = dynamic_cast<ShadowVolumeChar*>(scene->GetShadowVolume());
    ASSERT_NE(volume, nullptr);
    const auto builtVertices = [&] {
        std::uint32_t built = 0;
        for (std::size_t slot = 0; slot < ShadowVolumeChar::kMeshSlots; ++slot)
            built += volume->GetSlotVertexCount(slot);
        return built;
    };
    // The character moves a piece; each frame its shadow follows the pose, as the scene's
    // stencil pass asks for it.
    Board start;
    start.SetStart(0);
    board->PlayMoves(start, Move(MakeSquare(4, 1), MakeSquare(4, 3), 0), Move(), Move(), true, 0);
    board->PlayPendingMoves();
    for (int i = 0; i < 120 && builtVertices() == 0; ++i) {
        scene->FrameMove(1.0 / 30);
        scene->UpdateCharacterShadow();
    }
    EXPECT_GT(builtVertices(), 0u);
    log->Clear();
    scene->RenderShadowVolumes();
    EXPECT_GT(log->Count("DrawSceneTriangles"), 0) << log->Text();

    // Without a character nothing is built.
    board->DeleteDeviceObjects();
    ASSERT_EQ(board->GetCharacter(), nullptr);
    volume->ReleaseAllBuffers();
    scene->UpdateCharacterShadow();
    for (std::size_t slot = 0; slot < ShadowVolumeChar::kMeshSlots; ++slot)
        EXPECT_EQ(volume->GetSlotVertexCount(slot), 0u) << slot;
}

// Without stencil shadows the scene has no shadow volume: the character's shadow is neither
// built nor drawn, and nothing fails for want of the volume.
TEST_F(QuarnSceneTest, WithoutStencilShadowsTheCharactersShadowIsNeitherBuiltNorDrawn) {
    SceneDesign design("mia");
    TurningLink link;
    OpenScene scene(&link, &design.view, nullptr, 0, &renderParams);
    scene.SetShadowMode(0);
    scene.Init();
    scene.SetDevice(device.get());
    LoadCharacter(scene, "Mia");
    ASSERT_EQ(scene.GetShadowVolume(), nullptr);
    log->Clear();
    scene.UpdateCharacterShadow();
    scene.RenderShadowVolumes();
    EXPECT_EQ(log->Count("DrawSceneTriangles"), 0) << log->Text();
}

// The device window draws on demand: while the character carries a move the scene asks for
// each next picture, and for one more when the move stands on the character's board; her hand
// moves meanwhile.
TEST_F(QuarnSceneTest, WhileTheCharacterCarriesAMoveTheSceneAsksForItsPictures) {
    SceneDesign design("mia");
    CountingLink link;
    auto scene = MakeScene(design, link);
    LoadCharacter(*scene, "Mia");
    D3FrameBoardChar* board = scene->GetCharacterBoard();
    D3CharChess& character = *board->GetCharacter();
    Board start;
    start.SetStart(0);
    scene->SetCharacterPosition(start.squares);
    for (int i = 0; i < 600 && !board->GetShownBoard().Equals(start); ++i)
        scene->FrameMove(1.0 / 30);
    ASSERT_TRUE(board->GetShownBoard().Equals(start));
    for (int i = 0; i < 300; ++i)
        scene->FrameMove(1.0 / 30);

    const int e7 = MakeSquare(4, 6), e5 = MakeSquare(4, 4);
    board->PlayMoves(start, Move(e7, e5, 0), Move(), Move(), true, 0);
    board->PlayPendingMoves();
    const D3FrameEx* hand = character.FindBone(SString("RightHand"));
    ASSERT_NE(hand, nullptr);
    const dxmath::Vector3f rest = character.GetBoneRenderedPosition(hand);
    float reach = 0, lifted = 0;
    int frames = 0, asked = 0;
    for (; frames < 3000 && board->GetShownBoard()[e5] == 0; ++frames) {
        const int before = link.repaints;
        scene->FrameMove(1.0 / 30);
        asked += link.repaints > before ? 1 : 0;
        const dxmath::Vector3f now = character.GetBoneRenderedPosition(hand);
        reach = std::max(reach, std::hypot(now.x - rest.x, now.y - rest.y, now.z - rest.z));
        const std::array<float, 3> offset = board->GetPieces().GetPieceOffset(e7);
        lifted = std::max(lifted, std::hypot(offset[0], offset[1], offset[2]));
    }
    ASSERT_NE(board->GetShownBoard()[e5], 0) << frames;
    EXPECT_GT(reach, 1.0f) << "her hand reaches for the pawn";
    EXPECT_GT(lifted, 1.0f) << "the pawn follows her hand";
    // Every frame of the carry asks for its picture, and so does the one the move ends in.
    EXPECT_EQ(asked, frames);
    // At rest again, the scene asks for no more pictures than her idle moves need.
    const int settled = link.repaints;
    for (int i = 0; i < 90; ++i)
        scene->FrameMove(1.0 / 30);
    EXPECT_LT(link.repaints - settled, 90);
    EXPECT_EQ(board->GetPieces().GetPieceOffset(e5), (std::array<float, 3>{0, 0, 0}));
}

// ---- The board window ----

namespace {

class QuarnBoardWindowTest : public HostWindowTest {
protected:
    QuarnBoardWindowTest() : HostWindowTest(Size(640, 480), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        BindChessSettings(&chess);
    }
    void TearDown() override {
        BindChessSettings(nullptr);
        HostWindowTest::TearDown();
    }
    BoardParams settings{SString("Board")};
    ChessParams chess;
    FeedBackManager feedback;
};

} // namespace

TEST_F(QuarnBoardWindowTest, HasACharacterOnlyForTheTwoCharacterDesigns) {
    struct Case {
        const char* design;
        bool character;
    };
    for (const Case c : {Case{"mia", true}, Case{"turk", true}, Case{"wood", false},
                         Case{"staunton", false}, Case{"quarnroom", false}}) {
        settings.GetScenery().Designs().emplace(c.design, MaterialParams(SString(c.design)));
        settings.GetScenery().Current = SString(c.design);
        QuarnBoardWindow3D board(host.get(), &settings, Size(320, 240));
        EXPECT_EQ(board.HasCharacter(), c.character) << c.design;
        ASSERT_NE(board.GetQuarnScene(), nullptr) << c.design;
        EXPECT_EQ(board.GetCharacterBoard() != nullptr, c.character) << c.design;
    }
}

// On a character's board the first position is set up at once; a move from the position shown
// is the character's to play (its request waits for the move delay); any other change is set up
// at once again.
TEST_F(QuarnBoardWindowTest, TheCharacterPlaysAMoveFromTheShownPositionAndSetsUpAnyOther) {
    settings.GetScenery().Designs().emplace("mia", MaterialParams(SString("mia")));
    settings.GetScenery().Current = SString("mia");
    QuarnBoardWindow3D board(host.get(), &settings, Size(320, 240));
    D3FrameBoardChar* frame = board.GetCharacterBoard();
    ASSERT_NE(frame, nullptr);
    Board start;
    start.SetStart(0);
    board.ShowPosition(start, true);
    EXPECT_FALSE(frame->IsMovePending()) << "the first position";
    const int e2 = MakeSquare(4, 1), e4 = MakeSquare(4, 3), d2 = MakeSquare(3, 1);
    Board moved = start;
    std::swap(moved.squares[e2], moved.squares[e4]);
    board.ShowPosition(moved, true);
    EXPECT_TRUE(frame->IsMovePending()) << "e2-e4 is played";
    frame->PlayPendingMoves();
    Board changed = moved;
    changed.squares[d2] = 0;
    changed.squares[MakeSquare(3, 0)] = 0;
    board.ShowPosition(changed, true);
    EXPECT_FALSE(frame->IsMovePending()) << "two pieces gone: no move";
}

// The moves between two positions shown one after the other, as the character plays them.
TEST(QuarnBoardWindowMoves, AreFoundBetweenTwoPositions) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::uint8_t>> before;
        std::vector<std::pair<int, std::uint8_t>> after;
        bool found;
        int from, to;
        std::uint8_t special;
        int secondFrom, secondTo;
        bool forward;
        std::uint8_t captured;
    };
    const int e2 = MakeSquare(4, 1), e4 = MakeSquare(4, 3), d5 = MakeSquare(3, 4);
    const int e5 = MakeSquare(4, 4), d6 = MakeSquare(3, 5), e1 = MakeSquare(4, 0);
    const int g1 = MakeSquare(6, 0), h1 = MakeSquare(7, 0), f1 = MakeSquare(5, 0);
    const Case cases[] = {
        {"plain", {{e2, 6}}, {{e4, 6}}, true, e2, e4, 0, 0, 0, true, 0},
        {"capture",
         {{e4, 6}, {d5, 14}},
         {{d5, 6}},
         true,
         e4,
         d5,
         MoveFlag::kCapture,
         0,
         0,
         true,
         0},
        {"enPassant",
         {{e5, 6}, {MakeSquare(3, 4), 14}},
         {{d6, 6}},
         true,
         e5,
         d6,
         MoveFlag::kEnPassant | MoveFlag::kCapture,
         0,
         0,
         true,
         0},
        {"castling", {{e1, 1}, {h1, 5}}, {{g1, 1}, {f1, 5}}, true, e1, g1, 0, h1, f1, true, 0},
        {"queensideCastling",
         {{e1, 1}, {MakeSquare(0, 0), 5}},
         {{MakeSquare(2, 0), 1}, {MakeSquare(3, 0), 5}},
         true,
         e1,
         MakeSquare(2, 0),
         0,
         MakeSquare(0, 0),
         MakeSquare(3, 0),
         true,
         0},
        {"captureTakenBack", {{d5, 6}}, {{e4, 6}, {d5, 14}}, true, d5, e4, 0, 0, 0, false, 14},
        {"newPosition",
         {{e2, 6}, {e1, 1}},
         {{d5, 14}, {g1, 9}, {h1, 5}},
         false,
         0,
         0,
         0,
         0,
         0,
         true,
         0},
    };
    for (const Case& c : cases) {
        Board before, after;
        before.Clear();
        after.Clear();
        for (const auto& [square, piece] : c.before)
            before[square] = piece;
        for (const auto& [square, piece] : c.after)
            after[square] = piece;
        QuarnBoardWindow3D::PlayedMoves played;
        ASSERT_EQ(QuarnBoardWindow3D::FindPlayedMoves(before, after, played), c.found) << c.name;
        if (!c.found)
            continue;
        EXPECT_EQ(played.first.from, c.from) << c.name;
        EXPECT_EQ(played.first.to, c.to) << c.name;
        EXPECT_EQ(played.first.special, c.special) << c.name;
        EXPECT_EQ(played.second.from, c.secondFrom) << c.name;
        EXPECT_EQ(played.second.to, c.secondTo) << c.name;
        EXPECT_EQ(played.forward, c.forward) << c.name;
        EXPECT_EQ(played.captured, c.captured) << c.name;
    }
}
