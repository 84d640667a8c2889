// The accelerated board's smaller operations without a device: the board frame's design hooks
// in their order, its half extent and labels; the scene's hover square, notices and design
// sounds; the device window's design description, its physics answer, a scene whose set-up
// throws, F8 and the character's calls; the host's board sounds, drop square, board state,
// clock link, pointer, full-screen keyboard, start answer, zoom commands and notices.
#include "app/boards/board/boardsounds.h"
#include "app/boards/board/tests/countingkernellink.h"
#include "app/boards/board/tests/ownerlinkrecorder.h"
#include "app/boards/boarddx/boarddxwin.h"
#include "app/boards/boarddx/boardwindow3d.h"
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/tests/boardwindow3dfixture.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/feedback/questions.h"
#include "app/game/d3scene/effectprogram.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/mediafiles.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/gl/recordingdevice.h"
#include "platform/system/uiservice.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A scenery with the named designs, the first current.
struct DesignScenery {
    explicit DesignScenery(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            scenery.Designs().emplace(name, MaterialParams(SString(name.c_str())));
        scenery.Current = SString(names.front().c_str());
    }
    MaterialParams& Current() { return MaterialParams::GetCurrent(scenery); }
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
};

// A board frame that writes down which of its hooks ran, in order.
class HookFrame : public D3FrameBoard {
public:
    HookFrame(D3Scene* scene, D3DesignSettings* settings) : D3FrameBoard(scene, settings) {}
    void PreInitFirst() override { calls.push_back("PreInitFirst"); }
    void PreInitSecond() override { calls.push_back("PreInitSecond"); }
    void PreInitThird() override { calls.push_back("PreInitThird"); }
    plat::gl::Result LoadBoardTexture() override {
        calls.push_back("LoadBoardTexture");
        return 0;
    }
    void CreatePhysicsBody() override { calls.push_back("CreatePhysicsBody"); }
    void AfterPieceObjects() override { calls.push_back("AfterPieceObjects"); }
    void OnKeyCommand() override { calls.push_back("OnKeyCommand"); }
    void OnSceneNotify(const SString& text) override {
        calls.push_back(std::string("OnSceneNotify ") + text.GetStr());
    }
    bool StraightenPiece(std::int32_t, plat::gl::Matrix, plat::gl::Matrix) override {
        calls.push_back("StraightenPiece");
        return true;
    }
    void SetCharacterView(const Link& link) override {
        calls.push_back("SetCharacterView");
        view = link;
    }
    void PrepareNewGame() override { calls.push_back("PrepareNewGame"); }
    void Say(const SString& text, std::int16_t value) override {
        calls.push_back(std::string("Say ") + text.GetStr() + " " + std::to_string(value));
    }
    void CharacterEvent(std::int32_t code) override {
        calls.push_back("CharacterEvent " + std::to_string(code));
    }
    std::vector<std::string> calls;
    Link view;
};

// A scene whose board frame is the hook frame.
class HookScene : public D3Scene {
public:
    HookScene(D3SceneLink* link, D3DesignSettings* settings)
        : D3Scene(link, settings, nullptr, 0, nullptr) {}
    void CreateBoardFrame() override {
        m_pBoard = std::make_unique<HookFrame>(this, GetDesignSettings());
    }
    HookFrame& Frame() const { return static_cast<HookFrame&>(*GetBoardFrame()); }
};

// A link that writes down the sounds the scene asks it to play.
class SoundLink : public D3SceneLink {
public:
    bool PlaySoundAt(std::int32_t sound, float x, float y, float z) override {
        played.push_back({float(sound), x, y, z});
        return true;
    }
    std::vector<std::array<float, 4>> played;
};

TEST(BoardFrameHooks, RunInTheirOrderAroundTheTexturesAndThePieceObjects) {
    DesignScenery wood({"wood"});
    SoundLink link;
    HookScene scene(&link, &wood.view);
    scene.Init();
    HookFrame& frame = scene.Frame();
    frame.calls.clear();
    frame.InitDeviceObjects();
    frame.CreatePieceObjects();
    const std::vector<std::string> expected = {"PreInitFirst",      "PreInitSecond",
                                               "PreInitThird",      "LoadBoardTexture",
                                               "CreatePhysicsBody", "AfterPieceObjects"};
    EXPECT_EQ(frame.calls, expected);

    frame.calls.clear();
    EXPECT_FALSE(frame.ForEachPlacedPiece()) << "no body strayed: square 63 answers false";
    EXPECT_TRUE(frame.calls.empty()) << "nothing to set straight";
    EXPECT_TRUE(frame.ArePiecesReady());
    EXPECT_FALSE(frame.HasSymbolPieces());
    EXPECT_EQ(frame.GetDecorationObject(), nullptr);
    EXPECT_EQ(frame.smallFontHeight, 12);
    frame.SetPieceVertexFormat(274);
    frame.SetPieceVertexSize(32);
    EXPECT_EQ(frame.GetPieces().GetVertexSize(), 32u);
}

TEST(BoardFrameHooks, TheHalfExtentComesFromTheDesignAtConstruction) {
    struct Case {
        const char* design;
        float extent;
    };
    const Case cases[] = {{"air", 11.18f},
                          {"wood", 11.18f},
                          {"vexmor", 11.18f},
                          {"staunton", 11.4f},
                          {"glass", 11.4f}};
    for (const Case& c : cases) {
        DesignScenery scenery({c.design});
        D3FrameBoard frame(nullptr, &scenery.view);
        EXPECT_FLOAT_EQ(frame.extentFactor, c.extent) << c.design;
        EXPECT_FLOAT_EQ(frame.GetHalfExtent(), frame.GetSquareSize() * c.extent / 2.6f) << c.design;
    }
    D3FrameBoard plain;
    EXPECT_FLOAT_EQ(plain.extentFactor, 11.4f) << "without settings";
}

TEST(BoardFrameHooks, TheLabelMeshesWaitForTheFontsTexture) {
    D3FrameBoard frame;
    frame.RestoreDeviceObjects();
    for (const auto& label : frame.labelMeshes)
        EXPECT_FALSE(label.has_value()) << "no device: no font texture, no label meshes";
    frame.InvalidateDeviceObjects();
    EXPECT_FALSE(frame.labelMeshes.front().has_value());
}

TEST(SceneOperations, TheHoverSquareClearsTheRingAndNoticesReachTheFrame) {
    DesignScenery wood({"wood"});
    SoundLink link;
    HookScene scene(&link, &wood.view);
    scene.Init();
    scene.GetBoardFrame()->selectedSquare = 12;
    EXPECT_EQ(scene.GetHoverSquare(Point(10, 10)), -1);
    EXPECT_EQ(scene.GetBoardFrame()->selectedSquare, -1);
    scene.Frame().calls.clear();
    scene.PassToBoardNotice(SString("e2e4"));
    EXPECT_EQ(scene.Frame().calls, std::vector<std::string>{"OnSceneNotify e2e4"});
}

TEST(SceneOperations, EnvironmentSoundsPlayOnlyWithTheDesignsSetting) {
    DesignScenery wood({"wood"});
    SoundLink link;
    HookScene scene(&link, &wood.view);
    scene.Init();
    wood.Current().EnviromentSounds = false;
    EXPECT_FALSE(scene.PlayEnvironmentSound(3, 1, 2, 3));
    EXPECT_TRUE(link.played.empty());
    wood.Current().EnviromentSounds = true;
    EXPECT_TRUE(scene.PlayEnvironmentSound(3, 1, 2, 3));
    ASSERT_EQ(link.played.size(), 1u);
    EXPECT_EQ(link.played.front(), (std::array<float, 4>{3, 1, 2, 3}));
}

TEST(SceneLinkDefaults, HaveNoDepthOfFieldAndPlayNoSound) {
    D3SceneLink link;
    EXPECT_EQ(link.GetDepthOfField(), nullptr);
    EXPECT_FALSE(link.PlaySoundAt(1, 0, 0, 0));
    BoardDXWin window;
    EXPECT_EQ(window.GetSceneLink().GetDepthOfField(), nullptr) << "before the device";
    EXPECT_FALSE(window.GetSceneLink().PlaySoundAt(1, 0, 0, 0)) << "no host, no sounds";
}

class DeviceWindowOperations : public testing::Test {
protected:
    void SetUp() override { previousUi = plat::SetUiService(&ui); }
    void TearDown() override {
        BoardDXWin::ConsecutiveFailures() = 0;
        plat::SetUiService(previousUi);
    }
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
};

TEST_F(DeviceWindowOperations, DescribeTheDesignWithItsPiecesResolution) {
    struct Case {
        std::int32_t resolution;
        const char* text;
    };
    for (const Case c : {Case{0, "wood, low"}, Case{1, "wood, standard"}, Case{2, "wood, high"}}) {
        DesignScenery wood({"wood"});
        wood.Current().PiecesResolution = c.resolution;
        BoardDXWin window;
        window.SetDesignSettings(&wood.view);
        EXPECT_EQ(std::string(window.GetDesignDescription().GetStr()), c.text);
    }
    EXPECT_EQ(std::string(BoardDXWin().GetDesignDescription().GetStr()), "");
}

TEST_F(DeviceWindowOperations, AnswerPhysicsAndTheHoverSquareFromTheDesign) {
    DesignScenery wood({"wood"});
    BoardDXWin window;
    window.SetDesignSettings(&wood.view);
    for (const bool on : {false, true}) {
        wood.Current().Physics = on;
        EXPECT_EQ(window.IsPhysicsOn(), on);
        EXPECT_EQ(window.IsPhysicsOn2(), on);
    }
    EXPECT_EQ(window.GetHoverSquare(Point(5, 5)), -1);
    EXPECT_EQ(window.GetDepthOfField(), nullptr);
}

// A scene whose set-up fails after its base's.
class ThrowingScene : public D3Scene {
public:
    using D3Scene::D3Scene;
    void Init() override {
        D3Scene::Init();
        throw std::runtime_error("the design's scene failed");
    }
};

class ThrowingWindow : public BoardDXWin {
protected:
    std::unique_ptr<D3Scene> CreateScene(D3SceneLink* link, D3DesignSettings* settings,
                                         const DeviceCaps* caps, RenderParams* params) override {
        return std::make_unique<ThrowingScene>(link, settings, caps, 0, params);
    }
};

TEST_F(DeviceWindowOperations, AFailingSceneShowsTheErrorAndRebuildsWithThePlainScene) {
    DesignScenery wood({"wood"});
    ThrowingWindow window;
    ui.boxes.clear();
    window.SetDesignSettings(&wood.view);
    ASSERT_EQ(ui.boxes.size(), 2u) << "the error, then the rebuild's message 3238";
    EXPECT_EQ(ui.boxes.front().text, "Severe error in BoardDXWin::InitScene");
    EXPECT_EQ(BoardDXWin::ConsecutiveFailures(), 1) << "counted as the board's failure";
    EXPECT_EQ(dynamic_cast<ThrowingScene*>(&window.GetScene()), nullptr)
        << "the plain scene stands in";
    EXPECT_NO_THROW(window.GetCamera().GetYaw());
}

// A device window whose scene has the hook frame.
class HookWindow : public BoardDXWin {
public:
    HookWindow() = default;
    explicit HookWindow(Window* parent) : BoardDXWin(parent) {}

protected:
    std::unique_ptr<D3Scene> CreateScene(D3SceneLink* link, D3DesignSettings* settings,
                                         const DeviceCaps*, RenderParams*) override {
        return std::make_unique<HookScene>(link, settings);
    }
};

TEST_F(DeviceWindowOperations, F8ReachesTheCommandKeyOfMiasBoardOnly) {
    struct Case {
        const char* name;
        bool mia;
        bool turk;
        bool command;
    };
    const Case cases[] = {
        {"mia", true, false, true}, {"turk", false, true, false}, {"wood", false, false, false}};
    for (const Case& c : cases) {
        DesignScenery scenery({c.name});
        scenery.Current().firstCharacter = c.mia;
        scenery.Current().secondCharacter = c.turk;
        HookWindow window;
        window.SetDesignSettings(&scenery.view);
        auto& frame = static_cast<HookFrame&>(*window.GetBoardFrame());
        frame.calls.clear();
        EXPECT_TRUE(window.KeyInput(KeyEvent(0, KeyCode(KEY_F1 + 7, 0), 0))) << c.name;
        EXPECT_TRUE(window.KeyInput(KeyEvent(0, KeyCode(KEY_F1 + 8, 0), 0))) << c.name;
        const bool command = frame.calls == std::vector<std::string>{"OnKeyCommand"};
        EXPECT_EQ(command, c.command) << c.name;
        // F8 knocks the white king over only outside the character rooms; F9 always the black.
        window.GetScene().OnKingTimer();
        EXPECT_EQ(frame.GetPieces().IsWhiteKingFallPending(), !c.mia && !c.turk) << c.name;
        EXPECT_TRUE(frame.GetPieces().IsBlackKingFallPending()) << c.name;
    }
}

// The character's calls reach the board frame: a new game on Mia's and the Turk's boards,
// speech on Mia's active board, and events on an active board while the run-time object is
// there.
TEST_F(DeviceWindowOperations, TheCharacterCallsReachTheFrameOfTheirBoardsOnly) {
    struct Case {
        const char* label;
        const char* design;
        bool mia;
        bool turk;
        bool active;
        bool runtime;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"mia",
         "mia",
         true,
         false,
         true,
         true,
         {"PrepareNewGame", "Say Check 3", "CharacterEvent 28"}},
        {"turk", "turk", false, true, true, true, {"PrepareNewGame", "CharacterEvent 28"}},
        {"wood", "wood", false, false, true, true, {"CharacterEvent 28"}},
        {"inactive mia", "mia", true, false, false, true, {"PrepareNewGame"}},
        {"mia without the run-time object",
         "mia",
         true,
         false,
         true,
         false,
         {"PrepareNewGame", "Say Check 3"}},
    };
    DXRuntime runtime;
    for (const Case& c : cases) {
        DesignScenery scenery({c.design});
        scenery.Current().firstCharacter = c.mia;
        scenery.Current().secondCharacter = c.turk;
        HookWindow window;
        window.SetDesignSettings(&scenery.view);
        if (c.active)
            window.Activate();
        else
            window.Deactivate();
        SetDXRuntime(c.runtime ? &runtime : nullptr);
        auto& frame = static_cast<HookFrame&>(*window.GetBoardFrame());
        frame.calls.clear();
        window.PrepareCharacterNewGame();
        window.Say(SString("Check"), 3);
        window.CharacterEvent(28);
        EXPECT_EQ(frame.calls, c.calls) << c.label;
        SetDXRuntime(nullptr);
    }
}

class HostOperations : public boarddxtesting::BoardWindow3DFixture {
protected:
    HostOperations() : BoardWindow3DFixture(Size(800, 600)) {}
    std::unique_ptr<BoardWindow3D> MakeBoard() {
        return BoardWindow3DFixture::MakeBoard(Size(400, 300));
    }
};

TEST_F(HostOperations, TheBoardSoundsFollowTheSoundFlagAndThe3dSoundSetting) {
    struct Case {
        const char* name;
        bool sounds;
        bool sound3D;
        bool made;
        bool positional;
    };
    const Case cases[] = {{"sound flag off", false, true, false, false},
                          {"plain sounds", true, false, true, false},
                          {"positional sounds", true, true, true, true}};
    for (const Case& c : cases) {
        settings.boardSounds = c.sounds;
        settings.sound3D = c.sound3D;
        auto board = MakeBoard();
        BoardSounds* sounds = board->GetSounds();
        EXPECT_EQ(sounds != nullptr, c.made) << c.name;
        auto* positional = dynamic_cast<BoardSounds3D*>(sounds);
        EXPECT_EQ(positional != nullptr, c.positional) << c.name;
        if (positional) {
            const std::string folder = positional->GetFolder().GetStr();
            EXPECT_NE(folder.find("3d/MATERIAL/wood/standard/sounds3d"), std::string::npos)
                << folder;
        }
        EXPECT_EQ(board->PlaySoundAt(2, 0, 0, 0), c.made) << c.name;
    }
}

TEST_F(HostOperations, TheMoveSoundSitsWhereTheSceneSetIt) {
    settings.boardSounds = true;
    settings.sound3D = false;
    auto board = MakeBoard();
    std::unique_ptr<Position> position(CreatePosition(0));
    board->GetScene()->moveSoundPosition = {1.5f, 0.25f, -2.0f};
    board->PlayMoveSound(*position, ::Move(12, 28, 0));
    const BoardSounds& sounds = *board->GetSounds();
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0].move.to, 28);
    EXPECT_FLOAT_EQ(float(sounds.played[0].x), 1.5f);
    EXPECT_FLOAT_EQ(float(sounds.played[0].y), 0.25f);
    EXPECT_FLOAT_EQ(float(sounds.played[0].z), -2.0f);
}

TEST_F(HostOperations, AnswerSquaresAndKeepTheBoardState) {
    auto board = MakeBoard();
    EXPECT_TRUE(board->Is3D());
    int file = 0, rank = 0;
    board->GetDropSquare(Point(200, 150), file, rank);
    EXPECT_EQ(file, -1) << "no device: no square";
    EXPECT_EQ(rank, -1);
    EXPECT_FALSE(board->IsPointOnBoard(Point(200, 150)));

    BoardMarks state;
    state.squares.SetAt(12, 2);
    board->SetBoardState(state);
    EXPECT_FALSE(board->marks.Differs(state));
    board->SetSpareByte(7);
    EXPECT_EQ(board->GetSpareByte(), 7);

    // The move sound of e2-e4 sits on e2's centre and points along the e file.
    D3FrameBoard& frame = *board->GetScene()->GetBoardFrame();
    frame.arrowsShown = true;
    board->SetMoveSound(0, 4 * 8 + 1, 4 * 8 + 3, 0);
    const float s = frame.GetSquareSize();
    EXPECT_FLOAT_EQ(board->GetScene()->moveSoundPosition[0], 0.5f * s);
    EXPECT_FLOAT_EQ(board->GetScene()->moveSoundPosition[2], -2.5f * s);
    EXPECT_FLOAT_EQ(board->GetScene()->moveSoundDirection[0], 0);
    EXPECT_FLOAT_EQ(board->GetScene()->moveSoundDirection[2], 2 * s);
    EXPECT_FALSE(frame.arrowsShown) << "the pieces go back and the arrows away";
}

TEST_F(HostOperations, TheClockLinkHandsClockEventsToTheScene) {
    auto board = MakeBoard();
    Link link = board->GetClockLink();
    SceneClockEvent event;
    event.flags = 0x11;
    event.time = 3725;
    link.Call(&event);
    EXPECT_EQ(std::string(board->GetScene()->GetScene().GetClockText(1).GetStr()), "1:02:05");
    const SString before = board->GetScene()->GetScene().GetClockText(2);
    event.flags = 0x00;
    event.time = 10;
    link.Call(&event);
    EXPECT_EQ(board->GetScene()->GetScene().GetClockText(2), before)
        << "an event without 0x10 changes nothing";
}

// A host whose device window's scene has the hook frame.
class HookHost : public BoardWindow3D {
public:
    HookHost(Window* area, BoardParams* settings)
        : BoardWindow3D(area, settings, Size(400, 300), DeviceWindowMaker([](Window* parent) {
                            return std::make_unique<HookWindow>(parent);
                        })) {}
    HookFrame& Frame() const { return static_cast<HookFrame&>(*GetScene()->GetBoardFrame()); }
};

// The owner of a view link: the link's handler.
struct ViewOwner : LinkHdl {
    long OnView(void*) { return 1; }
};

TEST_F(HostOperations, TheViewRecordReachesTheBoardFrameOnce) {
    HookHost board(host.get(), &settings);
    board.Frame().calls.clear();
    ViewOwner owner;
    const Link view(&owner, static_cast<Link::Function>(&ViewOwner::OnView));
    board.PassToBoardRecord(view);
    EXPECT_EQ(board.Frame().calls, std::vector<std::string>{"SetCharacterView"});
    EXPECT_EQ(board.Frame().view, view) << "the same handler and function";
    board.PassToBoardRecord(Link());
    EXPECT_FALSE(board.Frame().view.IsSet()) << "an empty record clears the view";
}

// A host that writes down the pointer events its device window passes on.
class PointerHost : public BoardWindow3D {
public:
    PointerHost(Window* area, BoardParams* settings)
        : BoardWindow3D(area, settings, Size(400, 300)) {}
    void MouseButtonDown(const MouseEvent& event) override { Note("down", event); }
    void MouseMove(const MouseEvent& event) override { Note("move", event); }
    void MouseButtonUp(const MouseEvent& event) override { Note("up", event); }
    std::vector<std::string> events;

private:
    void Note(const char* what, const MouseEvent& event) {
        events.push_back(std::string(what) + " " + std::to_string(event.GetPosPixel().X()));
    }
};

MouseEvent PointerAt(int x, int y, std::uint16_t buttons) {
    MouseEvent event(nullptr, Point(x, y));
    event.SetButtonsAndKeys(buttons);
    return event;
}

// The device window passes a free pointer's moves and a piece's press, drag and release on to
// the host, also where the piece is dragged across the navigation pad.
TEST_F(HostOperations, ThePointerOfAPieceGoesOnToTheHostAlsoAcrossThePad) {
    PointerHost board(host.get(), &settings);
    BoardDXWin& dx = *board.GetScene();
    ASSERT_NE(dx.GetScene().GetNavControl(), nullptr);
    dx.GetScene().GetNavControl()->SetViewportHeight(300);
    dx.MouseMove(PointerAt(300, 100, 0));
    dx.MouseButtonDown(PointerAt(300, 100, MouseLeft));
    dx.MouseMove(PointerAt(310, 100, MouseLeft));
    // Across the pad's ball, 75 pixels into the pad at the lower-left corner.
    dx.MouseMove(PointerAt(75, 300 - 75, MouseLeft));
    dx.MouseButtonUp(PointerAt(75, 300 - 75, 0));
    EXPECT_EQ(board.events,
              (std::vector<std::string>{"move 300", "down 300", "move 310", "move 75", "up 75"}));
}

// The full-screen board takes the keyboard back from the game window below it (or from no
// window) at a press, so that Escape reaches it; a dialog's window keeps the keyboard.
TEST_F(HostOperations, TheFullScreenBoardTakesTheKeyboardFromTheGameWindowButNotFromADialog) {
    auto board = MakeBoard();
    BoardDXWin& dx = *board->GetScene();
    dx.EnterFullScreen();
    ASSERT_TRUE(dx.IsFullScreen());
    Window dialog(static_cast<CWnd*>(nullptr), 0, WinKindTool);
    dialog.Show();
    struct Case {
        const char* name;
        plat::HWND focus;
        plat::HWND after;
    };
    const Case cases[] = {{"the game window", host->GetHWND(), dx.GetHWND()},
                          {"no window", nullptr, dx.GetHWND()},
                          {"a dialog", dialog.GetHWND(), dialog.GetHWND()}};
    for (const Case& c : cases) {
        plat::SetFocus(c.focus);
        dx.MouseButtonDown(PointerAt(300, 100, MouseRight));
        dx.MouseButtonUp(PointerAt(300, 100, 0));
        EXPECT_EQ(plat::GetFocus(), c.after) << c.name;
    }
    plat::SetFocus(nullptr);
    dx.LeaveFullScreen();
}

// Starting answers whether the device came up: on the recording system it does, without a
// device system it does not.
TEST_F(HostOperations, StartAnswersWhetherTheDeviceCameUp) {
    settings.ShowToolbar = false;
    for (const bool system : {true, false}) {
        auto log = std::make_shared<plat::gl::CallLog>();
        DXRuntime recording(
            [log, system](std::string&) -> std::unique_ptr<plat::gl::GraphicsSystem> {
                if (!system)
                    return nullptr;
                return std::make_unique<plat::gl::RecordingSystem>(plat::gl::SystemScript{}, log);
            },
            [] { return nullptr; });
        SetDXRuntime(&recording);
        auto board = MakeBoard();
        EXPECT_EQ(board->Start(), system) << (system ? "recording system" : "none");
        board->GetScene()->DestroyDevice();
        board.reset();
        SetDXRuntime(nullptr);
    }
}

// The tool bar's zoom, fit and screenshot commands are the board's: each is taken, the zooms
// change the camera; other commands go on.
TEST_F(HostOperations, TheToolBarCommandsAreTakenAndTheZoomsMoveTheCamera) {
    auto board = MakeBoard();
    const OrbitCamera& camera = board->GetScene()->GetCamera();
    const double distance = camera.GetDistance();
    EXPECT_TRUE(board->ProcessCommandMsg(BoardWindow3D::kZoomInCommand));
    EXPECT_LT(camera.GetDistance(), distance);
    const double nearer = camera.GetDistance();
    EXPECT_TRUE(board->ProcessCommandMsg(BoardWindow3D::kZoomOutCommand));
    EXPECT_GT(camera.GetDistance(), nearer);
    EXPECT_TRUE(board->ProcessCommandMsg(BoardWindow3D::kFitCommand));
    EXPECT_FALSE(board->ProcessCommandMsg(1)) << "not the board's";
    // The screenshot command asks for the tiles first; cancelled there, it is taken all the same.
    std::vector<int> asked;
    SetNumberAnswerer([&asked](const SString&, int& value, int, int) {
        asked.push_back(value);
        return false;
    });
    EXPECT_TRUE(board->ProcessCommandMsg(BoardWindow3D::kScreenshotCommand));
    SetNumberAnswerer({});
    EXPECT_EQ(asked, std::vector<int>{1});
}

// The host's notices: 0 knocks the white king over, 2 the black, 1 neither.
TEST_F(HostOperations, NoticeZeroKnocksTheWhiteKingOverTwoTheBlackAndOneNeither) {
    struct Case {
        std::int32_t kind;
        bool white;
        bool black;
    };
    for (const Case c : {Case{0, true, false}, Case{1, false, false}, Case{2, false, true}}) {
        auto board = MakeBoard();
        board->NotifyBoard(c.kind);
        board->GetScene()->GetScene().OnKingTimer();
        const PieceContainer& pieces = board->GetScene()->GetBoardFrame()->GetPieces();
        EXPECT_EQ(pieces.IsWhiteKingFallPending(), c.white) << "kind " << c.kind;
        EXPECT_EQ(pieces.IsBlackKingFallPending(), c.black) << "kind " << c.kind;
    }
}

// On llvmpipe with the build's data folder: the drop square under each square's centre, the
// board frame's label meshes and the pieces ready.
class HostOnDevice : public HostOperations {
protected:
    void SetUp() override {
        HostOperations::SetUp();
        UseDevice();
        settings.boardSounds = false;
    }
};

TEST_F(HostOnDevice, DropSquaresLabelsAndPiecesFollowTheDevice) {
    BoardWindow3D board(host.get(), &settings, Size(640, 480));
    EXPECT_FALSE(board.ArePiecesReady()) << "no device, no pieces";
    if (!board.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    BoardDXWin& dx = *board.GetScene();
    for (const int square : {0, 7, 28, 36, 56, 63}) {
        const Point centre = dx.ProjectToWindow(dx.GetBoardFrame()->GetSquareCentre(square));
        int file = -1, rank = -1;
        board.GetDropSquare(centre, file, rank);
        EXPECT_EQ(file, square / 8) << "square " << square;
        EXPECT_EQ(rank, square % 8) << "square " << square;
        EXPECT_TRUE(board.IsPointOnBoard(centre)) << "square " << square;
    }
    int file = 0, rank = 0;
    board.GetDropSquare(Point(2, 2), file, rank);
    EXPECT_EQ(file, -1) << "the window's corner is off the squares";

    const D3FrameBoard& frame = *dx.GetBoardFrame();
    ASSERT_TRUE(frame.labelMeshes.front().has_value());
    EXPECT_EQ(std::string(frame.labelMeshes[0]->text.GetStr()), "A");
    EXPECT_EQ(std::string(frame.labelMeshes[7]->text.GetStr()), "H");
    EXPECT_EQ(std::string(frame.labelMeshes[8]->text.GetStr()), "1");
    EXPECT_EQ(std::string(frame.labelMeshes[15]->text.GetStr()), "8");
    EXPECT_GT(frame.labelMeshes[0]->width, 0);
    EXPECT_EQ(board.ArePiecesReady(), dx.HasPieceMeshes());
    dx.DestroyDevice();
}

// The click input of the 3D board: a click on a piece the side to move can move reaches the
// owner as a click (from and to its square), as on the 2D board, and then picks the piece up
// (the mouse stays captured); the next press puts it down: the owner hears one drop and one
// move for a click-click move, as for a drag, and a drop off the board (pick square 255) for a
// piece put back. Clicks on other squares stay clicks for the owner. The mouse is let go
// after the second click in every case.
struct ClickPair {
    const char* name;
    // The squares clicked ("e2", "off" for the window's corner, "right" for a right click).
    const char* first;
    const char* second;
    bool picked;                    // after the first click
    std::vector<std::string> calls; // what the owner heard after both
};

void PrintTo(const ClickPair& pair, std::ostream* out) {
    *out << pair.first << " then " << pair.second;
}

// The owner's drops and moves with the pick listener's calls.
class ClickOwner : public OwnerLinkRecorder, public BoardPiecePickListener {
public:
    explicit ClickOwner(BoardView& board) : OwnerLinkRecorder(board) {
        board.SetPiecePickCallback(this);
    }
    void BoardPiecePicked(BoardView& picked) override {
        calls.push_back("pick " + std::to_string(picked.fromSquare) + "-" +
                        std::to_string(picked.toSquare));
    }
};

class ClickPairs : public HostOnDevice, public testing::WithParamInterface<ClickPair> {};

int SquareNamed(const std::string& name) {
    return MakeSquare(name[0] - 'a', name[1] - '1');
}

TEST_P(ClickPairs, ReachTheOwnerAsOneMoveOrNothing) {
    const ClickPair& pair = GetParam();
    BoardWindow3D board(host.get(), &settings, Size(640, 480));
    if (!board.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    Board start;
    start.SetStart(0);
    board.ShowPosition(start, true);
    // White to move: the pawns and the knights can move.
    std::vector<std::uint8_t> movable;
    for (int file = 0; file < 8; ++file)
        movable.push_back(std::uint8_t(MakeSquare(file, 1)));
    movable.push_back(std::uint8_t(MakeSquare(1, 0)));
    movable.push_back(std::uint8_t(MakeSquare(6, 0)));
    board.SetMovableSquares(movable.data(), int(movable.size()));
    ClickOwner owner(board);
    BoardDXWin& dx = *board.GetScene();
    const auto click = [&](const std::string& where) {
        const bool right = where == "right";
        const Point point =
            right || where == "off"
                ? Point(2, 2)
                : dx.ProjectToWindow(dx.GetBoardFrame()->GetSquareCentre(SquareNamed(where)));
        MouseEvent event(nullptr, point);
        event.SetButtonsAndKeys(right ? MouseRight : MouseLeft);
        board.MouseButtonDown(event);
        board.MouseButtonUp(event);
    };
    click(pair.first);
    EXPECT_EQ(board.IsPiecePicked(), pair.picked);
    EXPECT_EQ(plat::GetCapture() == board.GetHWND(), pair.picked)
        << "a picked piece holds the mouse";
    EXPECT_FALSE(board.IsDragging()) << "the click ended the drag";
    if (pair.picked) {
        EXPECT_EQ(board.GetScene()->GetBoardFrame()->selectedSquare, SquareNamed(pair.first))
            << "the picked square is shown selected";
    }
    click(pair.second);
    EXPECT_EQ(owner.calls, pair.calls);
    EXPECT_FALSE(board.IsPiecePicked());
    EXPECT_EQ(plat::GetCapture(), nullptr) << "the mouse is let go";
    EXPECT_EQ(board.GetScene()->GetBoardFrame()->selectedSquare, -1) << "nothing selected";
    dx.DestroyDevice();
}

// Squares as numbers: file * 8 + rank.
const std::string kE2 = std::to_string(MakeSquare(4, 1));
const std::string kE4 = std::to_string(MakeSquare(4, 3));
const std::string kE5 = std::to_string(MakeSquare(4, 4));
const std::string kE7 = std::to_string(MakeSquare(4, 6));
const std::string kD2 = std::to_string(MakeSquare(3, 1));
const std::string kG1 = std::to_string(MakeSquare(6, 0));
const std::string kF3 = std::to_string(MakeSquare(5, 2));

// What the owner hears of a piece picked up on one square and clicked onto another: the
// lift, the drop asked there, and the move it judges.
std::vector<std::string> MovedCalls(const std::string& from, const std::string& to) {
    return {"pick " + from + "-" + from, "drop " + from + "-" + from, "drop " + from + "-" + to,
            "pick " + from + "-" + to, "move " + from + "-" + to};
}
// ... and of a piece picked up and put back.
std::vector<std::string> PutBackCalls(const std::string& from) {
    return {"pick " + from + "-" + from, "drop " + from + "-" + from, "drop " + from + "-off"};
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ClickPairs,
    testing::Values(
        ClickPair{"PawnToAnEmptySquare", "e2", "e4", true, MovedCalls(kE2, kE4)},
        ClickPair{"KnightJump", "g1", "f3", true, MovedCalls(kG1, kF3)},
        ClickPair{"OntoAnOpponentsPieceTheOwnerJudges", "e2", "e7", true, MovedCalls(kE2, kE7)},
        ClickPair{"OntoAnOwnPieceTheOwnerJudges", "e2", "d2", true, MovedCalls(kE2, kD2)},
        ClickPair{"SameSquareTwicePutsBack", "e2", "e2", true, PutBackCalls(kE2)},
        ClickPair{"OffTheSquaresPutsBack", "e2", "off", true, PutBackCalls(kE2)},
        ClickPair{"RightClickPutsBack", "e2", "right", true, PutBackCalls(kE2)},
        ClickPair{"EmptySquareStaysAClick",
                  "e4",
                  "e5",
                  false,
                  {"drop " + kE4 + "-" + kE4, "drop " + kE5 + "-" + kE5}},
        ClickPair{
            "OpponentsPieceStaysAClick",
            "e7",
            "e5",
            false,
            {"pick " + kE7 + "-" + kE7, "drop " + kE7 + "-" + kE7, "drop " + kE5 + "-" + kE5}}),
    [](const auto& info) { return std::string(info.param.name); });

// A game kernel bound to the 3D board, the clicks sent as the platform routes them (to the
// window that holds the mouse, else the device window): a click-click move is entered once,
// a piece put back (also by a double click), dropped by a right click or put on a square it
// cannot reach (empty or the opponent's) plays nothing and leaves the kernel free.
class ClickKernel : public HostOnDevice {
protected:
    // A click of the left or right button; a double click's second press comes twice, as a
    // press and as a double click, as the platform reports it.
    enum class Press { kLeft, kRight, kDoubleClick };
    void Click(BoardWindow3D& board, const char* where, Press press = Press::kLeft) {
        BoardDXWin& dx = *board.GetScene();
        const Point at =
            dx.ProjectToWindow(dx.GetBoardFrame()->GetSquareCentre(SquareNamed(where)));
        const auto send = [&](unsigned message, plat::WPARAM flags) {
            const plat::HWND target = plat::GetCapture() ? plat::GetCapture() : dx.GetHWND();
            plat::SendMessage(target, message, flags, plat::MAKELPARAM(at.X(), at.Y()));
        };
        const bool right = press == Press::kRight;
        send(right ? plat::WM_RBUTTONDOWN : plat::WM_LBUTTONDOWN,
             right ? plat::MK_RBUTTON : plat::MK_LBUTTON);
        if (press == Press::kDoubleClick)
            send(plat::WM_LBUTTONDBLCLK, plat::MK_LBUTTON);
        send(right ? plat::WM_RBUTTONUP : plat::WM_LBUTTONUP, 0);
    }

    CountingKernelLink link;
};

TEST_F(ClickKernel, ClickClickEntersTheMoveOncePutBackAndRightClickEnterNothing) {
    BoardWindow3D board(host.get(), &settings, Size(640, 480));
    if (!board.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    GameDocument::MiniGameKernel kernel(new RZGame, true, &link);
    kernel.SetBoard(&board);
    const auto lastMove = [&] {
        const Move last = kernel.GetLastMove();
        const auto name = [](int square) {
            return std::string{char('a' + square / 8), char('1' + square % 8)};
        };
        return name(last.from) + name(last.to);
    };

    Click(board, "e2");
    EXPECT_TRUE(board.IsPiecePicked());
    Click(board, "e2");
    EXPECT_FALSE(board.IsPiecePicked());
    EXPECT_EQ(kernel.GetCurrentPly(), 0) << "the same square twice puts the pawn back";
    Click(board, "d2");
    Click(board, "d2", Press::kDoubleClick);
    EXPECT_FALSE(board.IsPiecePicked()) << "a double click puts the pawn back, once";
    EXPECT_EQ(plat::GetCapture(), nullptr);

    Click(board, "g1");
    Click(board, "f3", Press::kRight);
    EXPECT_EQ(plat::GetCapture(), nullptr);
    Click(board, "f3");
    EXPECT_EQ(kernel.GetCurrentPly(), 0) << "the right click dropped the knight's choice";
    Click(board, "f4");
    EXPECT_EQ(kernel.GetCurrentPly(), 0) << "two clicks on empty squares play nothing";
    for (const char* target : {"e5", "e7"}) {
        Click(board, "e2");
        Click(board, target);
        EXPECT_EQ(kernel.GetCurrentPly(), 0) << "e2 to " << target << " is refused";
        EXPECT_FALSE(board.IsPiecePicked());
        EXPECT_FALSE(kernel.IsBusy());
        EXPECT_EQ(plat::GetCapture(), nullptr);
    }
    EXPECT_EQ(link.alerts, 3) << "the empty squares, e5 and e7 were refused";

    Click(board, "e2");
    Click(board, "e4");
    EXPECT_EQ(kernel.GetCurrentPly(), 1);
    EXPECT_EQ(lastMove(), "e2e4");
    EXPECT_EQ(link.entered, 1) << "one move entered";
    EXPECT_NE(board.GetShown()[SquareNamed("e4")], 0) << "the pawn is shown on e4";
    EXPECT_EQ(board.GetShown()[SquareNamed("e2")], 0);
    EXPECT_FALSE(kernel.IsBusy());
    EXPECT_EQ(plat::GetCapture(), nullptr);

    Click(board, "g8");
    Click(board, "f6");
    EXPECT_EQ(kernel.GetCurrentPly(), 2);
    EXPECT_EQ(lastMove(), "g8f6");
    EXPECT_EQ(link.entered, 2);
    EXPECT_EQ(link.alerts, 3) << "the good moves were not refused";
    kernel.DetachBoard();
    board.GetScene()->DestroyDevice();
}

// With the options' single-click entry by the piece, a click on a piece with one legal move
// plays it at once, as on the 2D board, for either side: after 1.e4 e5 the kings have one move
// each. A piece with several moves is picked up as before, and its move follows the put-down.
TEST_F(ClickKernel, APieceWithOneMovePlaysItAtTheFirstClick) {
    BoardWindow3D board(host.get(), &settings, Size(640, 480));
    if (!board.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    GameDocument::MiniGameKernel kernel(new RZGame, true, &link);
    kernel.settings.oneClickLevel = 2;
    kernel.SetBoard(&board);
    const auto lastMove = [&] {
        const Move last = kernel.GetLastMove();
        return std::string{char('a' + last.from / 8), char('1' + last.from % 8),
                           char('a' + last.to / 8), char('1' + last.to % 8)};
    };
    Click(board, "e2");
    EXPECT_TRUE(board.IsPiecePicked()) << "the pawn has two moves: it is picked up";
    Click(board, "e4");
    Click(board, "e7");
    Click(board, "e5");
    ASSERT_EQ(kernel.GetCurrentPly(), 2);

    for (const auto& [king, move] : {std::pair{"e1", "e1e2"}, std::pair{"e8", "e8e7"}}) {
        SCOPED_TRACE(king);
        const int ply = kernel.GetCurrentPly();
        Click(board, king);
        EXPECT_EQ(kernel.GetCurrentPly(), ply + 1) << "the king's one move at the first click";
        EXPECT_EQ(lastMove(), move);
        EXPECT_FALSE(board.IsPiecePicked()) << "nothing waits for a put-down";
        EXPECT_EQ(plat::GetCapture(), nullptr) << "the mouse is let go";
        EXPECT_EQ(board.GetScene()->GetBoardFrame()->selectedSquare, -1);
        EXPECT_FALSE(kernel.IsBusy());
    }
    EXPECT_EQ(link.entered, 4);

    // Off, the same click picks the king up, and the put-down back on its square plays nothing.
    kernel.settings.oneClickLevel = 0;
    Click(board, "e2");
    EXPECT_TRUE(board.IsPiecePicked());
    Click(board, "e2");
    EXPECT_FALSE(board.IsPiecePicked());
    EXPECT_EQ(kernel.GetCurrentPly(), 4);
    // A piece put back leaves the kernel's clicks clear: the next click picks up again.
    Click(board, "d2");
    EXPECT_TRUE(board.IsPiecePicked());
    Click(board, "d3");
    EXPECT_EQ(kernel.GetCurrentPly(), 5);
    EXPECT_EQ(lastMove(), "d2d3");
    kernel.DetachBoard();
    board.GetScene()->DestroyDevice();
}

// The owner cancelling the gesture (its position changed) drops a picked piece too: nothing
// selected, the mouse let go, no call to the owner.
TEST_F(HostOnDevice, CancelDragDropsAPickedPiece) {
    BoardWindow3D board(host.get(), &settings, Size(640, 480));
    if (!board.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    Board start;
    start.SetStart(0);
    board.ShowPosition(start, true);
    const std::uint8_t e2 = std::uint8_t(MakeSquare(4, 1));
    board.SetMovableSquares(&e2, 1);
    OwnerLinkRecorder owner(board);
    BoardDXWin& dx = *board.GetScene();
    MouseEvent event(nullptr, dx.ProjectToWindow(dx.GetBoardFrame()->GetSquareCentre(e2)));
    event.SetButtonsAndKeys(MouseLeft);
    board.MouseButtonDown(event);
    board.MouseButtonUp(event);
    ASSERT_TRUE(board.IsPiecePicked());
    board.CancelDrag();
    EXPECT_FALSE(board.IsPiecePicked());
    EXPECT_EQ(plat::GetCapture(), nullptr);
    EXPECT_EQ(dx.GetBoardFrame()->selectedSquare, -1);
    const std::string e2Click = "drop " + std::to_string(e2) + "-" + std::to_string(e2);
    EXPECT_EQ(owner.calls, std::vector<std::string>{e2Click})
        << "the click, nothing for the cancel";
    board.MouseButtonDown(event);
    board.MouseButtonUp(event);
    EXPECT_TRUE(board.IsPiecePicked()) << "the next click picks up again";
    board.CancelDrag();
    dx.DestroyDevice();
}

// An owner that takes no moves and only hears the presses (a training's squares): a click on
// a movable piece picks nothing up, so each later press reaches the owner.
struct PressOwner : BoardSquareListener {
    explicit PressOwner(BoardView& board) { board.squarePressed.Bind(this); }
    void OnBoardSquarePressed(BoardView&, int square) override { presses.push_back(square); }
    std::vector<int> presses;
};

TEST_F(HostOnDevice, AnOwnerWithoutAMoveLinkHearsEveryPress) {
    BoardWindow3D board(host.get(), &settings, Size(640, 480));
    if (!board.Start())
        GTEST_SKIP() << "no OpenGL 3.3 core on EGL: " << runtime.GetDebugText();
    Board start;
    start.SetStart(0);
    board.ShowPosition(start, true);
    const int e2 = MakeSquare(4, 1), e4 = MakeSquare(4, 3);
    const std::uint8_t movable = std::uint8_t(e2);
    board.SetMovableSquares(&movable, 1);
    PressOwner owner(board);
    BoardDXWin& dx = *board.GetScene();
    for (const int square : {e2, e4}) {
        MouseEvent event(nullptr, dx.ProjectToWindow(dx.GetBoardFrame()->GetSquareCentre(square)));
        event.SetButtonsAndKeys(MouseLeft);
        board.MouseButtonDown(event);
        board.MouseButtonUp(event);
        EXPECT_FALSE(board.IsPiecePicked());
    }
    EXPECT_EQ(owner.presses, (std::vector<int>{e2, e4}));
    EXPECT_EQ(plat::GetCapture(), nullptr);
    dx.DestroyDevice();
}

} // namespace
