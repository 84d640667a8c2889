// A game recorded from its kernel with test pictures and sound: every move the kernel plays
// reaches the file's script track at the moment it was played, and the track replays the
// whole game into another kernel.
#include "app/chess/rzgame.h"
#include "app/core/data/base64.h"
#include "app/core/data/databuffer.h"
#include "app/game/gamekernel/gamekernel.h"
#include "app/game/kernel/gameaction.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "app/gamewindow/mediapanes/mediaencoder.h"

#include "common/testing/generouswait.h"
#include "platform/media/mediascriptreader.h"
#include "platform/system/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using GameDocument::GameKernel;

constexpr int kPlies = 40;
constexpr std::int64_t kMillisecond = 1000000;

// The kernel's recorder: what the game window's recorder pane hands it.
class SessionLink : public MediaEncoderLink {
public:
    explicit SessionLink(MediaEncoder& session) : session(session) {}
    bool IsRecording() const override { return recording; }
    void SendScriptCommand(const SString& type, const SString& text) override {
        const std::uint32_t elapsed = plat::GetTickCount() - startTick;
        if (session.SendScript(elapsed, SString(""), type, text))
            sentAt.push_back(elapsed);
    }
    std::uint32_t GetStartTick() const override { return startTick; }

    MediaEncoder& session;
    bool recording = true;
    std::uint32_t startTick = plat::GetTickCount();
    // Milliseconds after the start at which each command was taken.
    std::vector<std::uint32_t> sentAt;
};

// The moves of the game: knights out and back, ten times for each side.
std::vector<Move> Moves() {
    const char* cycle[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    std::vector<Move> moves;
    for (int i = 0; i < kPlies; ++i)
        moves.push_back(MoveOf(cycle[i % 4]));
    return moves;
}

GameAction Decoded(const std::string& text) {
    Base64Coder coder;
    coder.Decode(reinterpret_cast<const std::uint8_t*>(text.data()),
                 static_cast<std::uint32_t>(text.size()));
    DataBuffer buffer(coder.GetDecoded(), coder.GetDecoded() ? coder.GetDecodedLength() : 0);
    buffer.Rewind();
    GameAction action;
    action.Read(buffer);
    return action;
}

TEST(RecordedGame, EveryMoveIsACueAtItsTimeAndTheTrackReplaysTheGame) {
    const fs::path folder =
        fs::temp_directory_path() / ("ardenix-recorded-" + std::to_string(::getpid()));
    MediaEncoderInput input;
    input.outputFile = SString((folder / "game.mkv").string().c_str());
    input.sources.video = "videotestsrc is-live=true";
    input.sources.audio = "audiotestsrc is-live=true";
    PubPointData point;
    point.streamFlags = MediaEncoder::kVideo | MediaEncoder::kAudio | MediaEncoder::kScript |
                        MediaEncoder::kSaveToFile;
    MediaEncoder session(nullptr);
    ASSERT_TRUE(session.Prepare(point, input));
    ASSERT_TRUE(session.Start());

    GameKernelWinLink link;
    GameKernel kernel(new RZGame, true, &link);
    SessionLink recorder(session);
    kernel.SetMediaEncoder(&recorder);
    kernel.StartRecording();
    const auto ceiling = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    for (const Move& move : Moves()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_LT(std::chrono::steady_clock::now(), ceiling);
        kernel.PlayMove(move, 64);
    }
    ASSERT_TRUE(session.Stop());
    ASSERT_EQ(kernel.GetCurrentPly(), kPlies);

    std::vector<plat::TimedScriptCue> cues;
    std::string error;
    ASSERT_TRUE(plat::ReadMediaScript(session.GetOutputFile().GetStr(), cues, error)) << error;
    // Every command taken is a cue, at its time after the first within 100 ms.
    ASSERT_EQ(cues.size(), recorder.sentAt.size());
    int moveCues = 0;
    for (std::size_t i = 0; i < cues.size(); ++i) {
        moveCues += Decoded(cues[i].cue.data).GetKind() == GameAction::kMove;
        const double cueGap = static_cast<double>(cues[i].time - cues[0].time) / kMillisecond;
        const double sentGap = recorder.sentAt[i] - recorder.sentAt[0];
        EXPECT_NEAR(cueGap, sentGap, 100.0) << "cue " << i;
    }
    EXPECT_EQ(moveCues, kPlies);

    GameKernelWinLink otherLink;
    GameKernel other(new RZGame, true, &otherLink);
    SessionLink idle(session);
    idle.recording = false;
    other.SetMediaEncoder(&idle);
    for (const auto& cue : cues)
        other.ExecuteScriptAction(SString(cue.cue.type.c_str()), SString(cue.cue.data.c_str()));
    EXPECT_EQ(other.GetCurrentPly(), kPlies);
    fs::remove_all(folder);
}

} // namespace
