// The recorder pane records a media file again: the file's script commands (three moves made
// at about 0.1 s, 1.3 s and 2.5 s) reach the pane's play kernel by the replay timer, once a
// second, each once its whole second since the start has come, in their order; the two of the
// first seconds come with the first tick, the third a second later.
#include "app/chess/rzgame.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/gamewindow/mediapanes/mediaencoder.h"
#include "app/gamewindow/mediapanes/mediaencoderwin.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "common/testing/generouswait.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/media/mediarecording.h"
#include "platform/system/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using GameDocument::GameKernel;

// What the recorded kernel hands the session while the input file is made.
class InputLink : public MediaEncoderLink {
public:
    explicit InputLink(MediaEncoder& session) : session(session) {}
    bool IsRecording() const override { return true; }
    void SendScriptCommand(const SString& type, const SString& text) override {
        session.SendScript(plat::GetTickCount() - startTick, SString(""), type, text);
    }
    std::uint32_t GetStartTick() const override { return startTick; }

    MediaEncoder& session;
    std::uint32_t startTick = plat::GetTickCount();
};

// Records the test picture into the file, the kernel's moves made at the milliseconds after the
// start into its script track (none: a file without script commands).
void RecordInput(const fs::path& file, const std::vector<std::pair<int, const char*>>& moves) {
    MediaEncoderInput input;
    input.outputFile = SString(file.string().c_str());
    input.sources.video = "videotestsrc is-live=true";
    PubPointData point;
    point.streamFlags = MediaEncoder::kVideo | MediaEncoder::kScript | MediaEncoder::kSaveToFile;
    MediaEncoder session(nullptr);
    ASSERT_TRUE(session.Prepare(point, input));
    ASSERT_TRUE(session.Start());
    GameKernelWinLink link;
    GameKernel kernel(new RZGame, true, &link);
    InputLink recorder(session);
    kernel.SetMediaEncoder(&recorder);
    kernel.StartRecording();
    const auto start = std::chrono::steady_clock::now();
    for (const auto& [at, move] : moves) {
        std::this_thread::sleep_until(start + std::chrono::milliseconds(at));
        kernel.PlayMove(MoveOf(move), 64);
    }
    std::this_thread::sleep_until(start + std::chrono::milliseconds(3000));
    ASSERT_TRUE(session.Stop());
    ASSERT_TRUE(fs::exists(file));
}

class RecordingAgainTest : public HostWindowTest {
protected:
    RecordingAgainTest() : HostWindowTest(Size(480, 360), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        folder = fs::temp_directory_path() / ("ardenix-replay-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        BindChessSettings(&chess);
        encoder = std::make_unique<MediaEncoderWin>(host.get());
        encoder->SetPosSizePixel(Point(0, 0), Size(480, 360));
        encoder->Show();
        encoder->SetPlayKernel(&kernel);
        Pump();
    }
    void TearDown() override {
        encoder.reset();
        BindChessSettings(nullptr);
        fs::remove_all(folder);
        HostWindowTest::TearDown();
    }
    // Records the input file again: the pane's point takes its pictures from the file, the
    // recording's own picture from the test source.
    bool RecordAgain(const fs::path& input) {
        PubPointData point;
        point.videoDevice = SString(input.string().c_str());
        point.streamFlags = MediaEncoder::kVideo | MediaEncoder::kSaveToFile;
        point.outputFile = SString((folder / "again.mkv").string().c_str());
        plat::MediaSources sources;
        sources.video = "videotestsrc is-live=true";
        encoder->SetSources(sources);
        return encoder->StartEncoding(point);
    }
    // Pumps until the kernel has played the plies; the milliseconds it took, -1 after the
    // generous wait.
    long WaitForPly(int ply, std::chrono::steady_clock::time_point start) {
        const auto ceiling = start + ardenix_testing::kGenerousWait;
        while (kernel.GetCurrentPly() < ply) {
            if (std::chrono::steady_clock::now() > ceiling)
                return -1;
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count());
    }

    fs::path folder;
    ChessParams chess;
    GameKernelWinLink link;
    GameKernel kernel{new RZGame, true, &link};
    std::unique_ptr<MediaEncoderWin> encoder;
};

TEST_F(RecordingAgainTest, TheFilesScriptCommandsReachTheKernelSecondBySecond) {
    const fs::path input = folder / "input.mkv";
    ASSERT_NO_FATAL_FAILURE(RecordInput(input, {{100, "e2e4"}, {1300, "e7e5"}, {2500, "g1f3"}}));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RecordAgain(input)) << encoder->GetStatusText().GetStr();
    ASSERT_TRUE(encoder->GetSession()->IsInputFromFile());
    ASSERT_EQ(encoder->GetSession()->GetScriptItems().GetItemCount(), 3);
    EXPECT_EQ(kernel.GetCurrentPly(), 0) << "nothing before the first tick";

    // The first tick (a second in) replays the commands of seconds 0 and 1 together.
    const long two = WaitForPly(1, start);
    ASSERT_GE(two, 0) << "the replay did not come";
    EXPECT_EQ(kernel.GetCurrentPly(), 2) << "the first tick replays both of its commands";
    EXPECT_GE(two, static_cast<long>(MediaEncoderWin::kReplayPeriod) - 50);
    // The command of second 2 needs the next tick.
    const long three = WaitForPly(3, start);
    ASSERT_GE(three, 0) << "the third command did not come";
    EXPECT_GE(three, 2 * static_cast<long>(MediaEncoderWin::kReplayPeriod) - 50);
    EXPECT_EQ(kernel.GetCurrentPly(), 3) << "each command once";
    const std::vector<std::string> expected = {"e2e4", "e7e5", "g1f3"};
    for (int ply = 1; ply <= 3; ++ply) {
        kernel.GotoMove(ply);
        const Move last = kernel.GetLastMove();
        const std::string played{char('a' + last.from / 8), char('1' + last.from % 8),
                                 char('a' + last.to / 8), char('1' + last.to % 8)};
        EXPECT_EQ(played, expected[static_cast<std::size_t>(ply - 1)]);
    }
    encoder->StopRecording();
    EXPECT_FALSE(encoder->IsRecording());
}

} // namespace
