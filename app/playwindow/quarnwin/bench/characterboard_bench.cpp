// Mia's board plays the first 40 moves of a game on the recording device with the watching eye
// running beside it. BM_CharacterBoardMovePlanned times one move from the scene's request to
// the character's queued transfers (the eye told of the move and the engine's line, the
// line's arrows handed to the character); the frames in between are played untimed.
// BM_CharacterBoardFrame times one frame while the game goes on (10000 frames carry the 40 moves):
// the character's step with the carried pieces, its drawing, the lit squares of the line's arrows
// and the clock texts, the eye's eased pose and its drawing; the next move is requested whenever
// the character has played the last one.
#include "app/boards/boarddx/d3designsettings.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/characters/d3charqueue.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/game/direct3d/orbitcamera.h"
#include "app/game/eye/eyemanager.h"
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "app/playwindow/quarnwin/d3frameboardchar.h"
#include "common/testing/testfolders.h"
#include "platform/gl/recordingdevice.h"
#include "platform/system/uiservice.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr double kBoardFrameStep = 0.02;
constexpr int kBoardGameMoves = 40;
// At most this many frames for one move's carry (a minute at 50 frames a second).
constexpr int kFramesPerMoveCeiling = 3000;
constexpr float kBoardSquareSize = 3.0f;

// The first 40 moves of an Italian game without castling, as from and to squares.
const std::array<const char*, kBoardGameMoves> kBoardGame = {
    "e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8c5", "c2c3", "g8f6", "d2d4", "e5d4",
    "c3d4", "c5b4", "c1d2", "b4d2", "b1d2", "d7d5", "e4d5", "f6d5", "d1b3", "c6e7",
    "a2a4", "c7c6", "d2e4", "c8e6", "e4c5", "d8b6", "b3b6", "a7b6", "c5e6", "f7e6",
    "a1a3", "e8d7", "f3e5", "d7d6", "c4d5", "e6d5", "a3b3", "h8f8", "f2f3", "e7f5"};

int BoardGameSquare(const char* text) {
    return MakeSquare(text[0] - 'a', text[1] - '1');
}

struct CharacterBoardGame {
    CharacterBoardGame() {
        previousUi = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        runtime = std::make_unique<DXRuntime>(
            [](std::string& failure) -> std::unique_ptr<plat::gl::GraphicsSystem> {
                failure = "none";
                return nullptr;
            },
            []() -> std::unique_ptr<plat::SoundSystem> { return nullptr; });
        SetDXRuntime(runtime.get());
        plat::gl::PresentParameters parameters;
        parameters.backBufferWidth = 640;
        parameters.backBufferHeight = 480;
        device = std::make_unique<plat::gl::RecordingDevice>(
            log, plat::gl::AdapterScript::DefaultCaps(), parameters);
        runtime->SetDevice(device.get());
        scenery.Designs().emplace("mia", MaterialParams(SString("mia")));
        scenery.Current = SString("mia");
        frame = std::make_unique<D3FrameBoardMia>(nullptr, &view);
        frame->SetDevice(device.get());
        frame->CreateCharacter();
        frame->GetCharacter()->SetFolder(std::filesystem::path(ARDENIX_BUILD_DIR) / "3d" /
                                         "Character" / "Mia");
        frame->InitDeviceObjects();
        frame->RestoreDeviceObjects();
        eye = std::make_unique<EyeManager>(nullptr, &camera, kBoardSquareSize,
                                           std::filesystem::path(ARDENIX_BUILD_DIR) / "3d" / "Eye");
        eye->InitDeviceObjects(device.get());
        eye->RestoreDeviceObjects();
        Restart();
    }
    ~CharacterBoardGame() {
        eye.reset();
        if (frame)
            frame->DeleteDeviceObjects();
        frame.reset();
        SetDXRuntime(nullptr);
        runtime.reset();
        feedback.reset();
        plat::SetUiService(previousUi);
    }
    bool Loaded() const { return frame->GetCharacter() != nullptr && eye->GetPart(0) != nullptr; }

    // The start position stands on the character's board.
    void Restart() {
        board.SetStart(0);
        next = 0;
        frame->ShowBoardWithCharacter(board);
        PlayOut();
    }

    // The next move of the game requested, planned and queued for the character; the eye
    // turns to it and follows the line of the moves after it.
    void RequestMove() {
        if (next == kBoardGameMoves)
            Restart();
        const int from = BoardGameSquare(kBoardGame[std::size_t(next)]);
        const int to = BoardGameSquare(kBoardGame[std::size_t(next)] + 2);
        const std::uint8_t captured = board[to];
        frame->PlayMoves(board, Move(from, to, 0), Move(), Move(), true, captured);
        frame->PlayPendingMoves();
        board[to] = board[from];
        board[from] = 0;
        eye->OnMoves(from, to);
        std::vector<std::int32_t> line;
        for (int ahead = next + 1; ahead < kBoardGameMoves && ahead <= next + 3; ++ahead) {
            line.push_back(BoardGameSquare(kBoardGame[std::size_t(ahead)]));
            line.push_back(BoardGameSquare(kBoardGame[std::size_t(ahead)] + 2));
        }
        eye->SetEngineLine(0.3f, line);
        ArrowList arrows;
        for (std::size_t k = 0; k + 1 < line.size(); k += 2)
            arrows.Add(BoardArrow{std::int32_t(k / 2 + 1), line[k], line[k + 1]});
        frame->SetArrows(arrows);
        frame->OnArrowsTimer();
        ++next;
        ++moves;
    }

    // The character has played its commands and their animations.
    bool Idle() const {
        D3CharChess* character = frame->GetCharacter();
        D3FrameEx* root = character->GetRootFrame();
        return character->GetQueue()->Count() == 0 && (!root || root->PendingAnimationCount() == 0);
    }

    void Frame() {
        frame->FrameMove(kBoardFrameStep);
        frame->RenderCharacter(dxmath::Matrix::Identity(), false);
        frame->RenderArrows(dxmath::Matrix::Identity());
        frame->ShowClockTexts(SString("0:05:00"), SString("0:04:55"), true);
        eye->FrameMove(kBoardFrameStep);
        eye->Render(dxmath::Matrix::Identity(), dxmath::Matrix::Identity(),
                    dxmath::Matrix::Identity());
        log->Clear();
        ++frames;
    }

    // Frames until the character has played its queue and its animations.
    void PlayOut() {
        for (int i = 0; i < kFramesPerMoveCeiling && !Idle(); ++i)
            Frame();
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
    std::shared_ptr<plat::gl::CallLog> log = std::make_shared<plat::gl::CallLog>();
    std::unique_ptr<DXRuntime> runtime;
    std::unique_ptr<plat::gl::RecordingDevice> device;
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
    std::unique_ptr<D3FrameBoardMia> frame;
    OrbitCamera camera;
    std::unique_ptr<EyeManager> eye;
    Board board;
    int next = 0;
    int moves = 0;
    long frames = 0;
};

void BM_CharacterBoardMovePlanned(benchmark::State& state) {
    CharacterBoardGame game;
    if (!game.Loaded()) {
        state.SkipWithError("the build's Mia or eye folder did not load");
        return;
    }
    for (auto _ : state) {
        game.RequestMove();
        state.PauseTiming();
        game.PlayOut();
        state.ResumeTiming();
    }
    state.counters["moves"] = double(game.moves);
    state.counters["frames"] = double(game.frames);
}
BENCHMARK(BM_CharacterBoardMovePlanned)->Iterations(kBoardGameMoves)->Unit(benchmark::kMicrosecond);

void BM_CharacterBoardFrame(benchmark::State& state) {
    CharacterBoardGame game;
    if (!game.Loaded()) {
        state.SkipWithError("the build's Mia or eye folder did not load");
        return;
    }
    game.moves = 0;
    game.frames = 0;
    for (auto _ : state) {
        if (game.Idle())
            game.RequestMove();
        game.Frame();
    }
    state.counters["moves"] = double(game.moves);
}
BENCHMARK(BM_CharacterBoardFrame)->Iterations(10000)->Unit(benchmark::kMicrosecond);

} // namespace
