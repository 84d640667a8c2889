// The board's sounds: which file a move sounds with each setting, the spoken notation instead,
// and positional playback with its fallback, heard through the wave sink.
#include "app/boards/board/boardsounds.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/game/direct3d/dxruntime.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "app/sound/gamesoundeffects.h"
#include "app/sound/soundmanager.h"
#include "platform/sound/playsound.h"
#include "platform/sound/tests/wavesink.h"
#include "platform/sound/wavefile.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using chesstest::SetupFromFen;
using chesstest::Square;

// Writes a short mono tone: 2 * 2205 bytes are 2205 samples of 16 bits, a tenth of a second at
// 22050 Hz. Missing parent folders are made first, so callers can name a file in a new folder.
void WriteTone(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    plat::PcmSound tone{1, 22050, 16, std::vector<std::uint8_t>(2 * 2205, 0x40)};
    plat::WriteWaveFile(path.string(), tone);
}

// A sounds folder with the board's move and capture files (castling as asked), a 3D folder
// with some of them, and the notation files of one move.
class BoardSoundsTest : public testing::Test {
protected:
    // Declared first because sounds is initialised from its folder; members are destroyed in
    // reverse, so the sink also outlasts the effects and the manager.
    soundtest::WaveSink sink;
    std::filesystem::path sounds = sink.Folder() / "sounds";
    ChessParams chess;
    GameSoundEffects effects{true};
    SoundManager manager{nullptr};

    void SetUp() override {
        // castle.wav is left out on purpose: the parameterised test adds it for the one case that
        // expects it.
        for (const char* name : {"move.wav", "move2.wav", "move3.wav", "move4.wav", "move5.wav",
                                 "move6.wav", "capture.wav", "capture2.wav", "capture3.wav",
                                 "capture4.wav", "capture5.wav", "newgame.wav"})
            WriteTone(sounds / "board" / name);
        // The 3D folder gets this one file, so a request for move3.wav there has to fall back to
        // the plain board folder.
        WriteTone(sounds / "3dboard" / "move.wav");
        for (const char* name : {"Pa.wav", "e4_lv.wav", "takes.wav", "d5.wav"})
            WriteTone(sounds / "English" / "Notation" / name);
        effects.SetSoundsFolder(sounds);
        // Resolves every language file beneath "English", where the notation tones were just
        // written, independent of any language setting.
        effects.SetLanguageLookup(
            [](const std::filesystem::path& folder, const std::string& relative) {
                return folder / "English" / relative;
            });
        BindChessSettings(&chess);
        plat::ClearPlaySoundLog();
    }
    void TearDown() override {
        // The settings are bound by pointer to a member of this fixture, so they are unbound
        // before that member is destroyed.
        BindChessSettings(nullptr);
        manager.StopAndClear();
    }

    // The file names PlaySound was given.
    static std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const std::string& path : plat::GetPlaySoundLog())
            names.push_back(std::filesystem::path(path).filename().string());
        return names;
    }
};

struct SettingCase {
    std::string name;
    bool moveSound;
    bool readNotation;
    const char* fen;
    const char* from;
    const char* to;
    bool castleFile;
    const char* heard; // the pattern of the one file PlaySound plays; empty: none
    bool spoken;
};

// BoardSoundsTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class BoardSoundSettings : public BoardSoundsTest,
                           public testing::WithParamInterface<SettingCase> {};

constexpr const char* kCapture = "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2";
// White has just the king on e1, the rook on h1 and the right to castle short, so e1 to g1 is
// castling.
constexpr const char* kCastling = "4k3/8/8/8/8/8/8/4K2R w K - 0 1";

// Each case sets the two switches, plays one move and checks both outputs: the PlaySound log for a
// board file and the sound manager for spoken notation.
TEST_P(BoardSoundSettings, SoundsOrSpeaksTheMove) {
    const SettingCase& c = GetParam();
    chess.MoveSound = c.moveSound;
    chess.ReadNotation = c.readNotation;
    if (c.castleFile)
        WriteTone(sounds / "board" / "castle.wav");
    BoardSounds board;
    board.SetBoardFolder(sounds / "board");
    const std::unique_ptr<Position> position = SetupFromFen(c.fen);
    board.PlayMoveSounds(*position, Move(Square(c.from), Square(c.to), 0), false, 0, 0, 0, 0, 0, 0);
    const std::vector<std::string> played = Played();
    // An empty pattern begins with the terminating zero, which selects the branch that expects
    // silence.
    if (*c.heard) {
        ASSERT_EQ(played.size(), 1u);
        // regex_match must cover the whole name. The optional digit accepts any numbered variant,
        // so the test does not depend on which one was picked: "capture[2-5]?\.wav" takes
        // capture.wav as well as capture3.wav.
        EXPECT_TRUE(std::regex_match(played[0], std::regex(c.heard))) << played[0];
    } else {
        EXPECT_TRUE(played.empty());
    }
    EXPECT_EQ(manager.IsPlayingPath("notation"), c.spoken);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardSoundSettings,
    testing::Values(SettingCase{"Capture", true, false, kCapture, "e4", "d5", false,
                                "capture[2-5]?\\.wav", false},
                    SettingCase{"CastlingWithoutItsFile", true, false, kCastling, "e1", "g1", false,
                                "move[2-6]?\\.wav", false},
                    SettingCase{"CastlingWithItsFile", true, false, kCastling, "e1", "g1", true,
                                "castle\\.wav", false},
                    SettingCase{"ReadNotationSpeaksInstead", true, true, kCapture, "e4", "d5",
                                false, "", true},
                    SettingCase{"BothOffIsSilentEvenForACapture", false, false, kCapture, "e4",
                                "d5", false, "", false}),
    [](const testing::TestParamInfo<SettingCase>& info) { return info.param.name; });

TEST_F(BoardSoundsTest, PositionalSetFallsBackToThePlainBoardFile) {
    BoardSounds3D board(SString((sounds / "3dboard").c_str()));
    board.SetBoardFolder(sounds / "board");
    ASSERT_NE(board.GetListener(), nullptr) << "the wave sink gives a device";
    board.PlaySound("move3.wav", false, 1, 0, 1, 0, 0, 0);
    EXPECT_EQ(Played(), (std::vector<std::string>{"move3.wav"}));
    // Without this the move3.wav entry would still be in the log and the check for an empty log
    // below would fail.
    plat::ClearPlaySoundLog();
    board.PlaySound("move.wav", false, 1, 0, 1, 0, 0, 0);
    EXPECT_TRUE(Played().empty()) << "the 3D folder's file is placed, not played plainly";
}

TEST_F(BoardSoundsTest, MoveToA1SeenFromBlackSitsAtFourZeroFour) {
    BoardSounds3D board(SString((sounds / "3dboard").c_str()));
    // The board window's placement of a move to a1 (square 0) shown from Black's side.
    const bool flipped = true;
    // Square 0 has file 0 and rank 0, so each offset from the centre is 0 - 4 = -4; Black's sign
    // of -1 makes it 4, which gives the expected (4, 0, 4). From White's side it would stay at -4.
    const double sign = flipped ? -1 : 1;
    board.SetListenerOrientation(0, 0, flipped ? 1 : -1);
    ASSERT_TRUE(
        board.Play3D(sounds / "3dboard" / "move.wav", sign * (0 - 4), 0, sign * (0 - 4), 0, 0, 0));
    EXPECT_EQ(board.GetLastPlacement().position, (plat::Vector3{4, 0, 4}));
    EXPECT_TRUE(board.GetLastPlacement().headRelative);
    EXPECT_EQ(board.GetListener()->GetPosition(), (plat::Vector3{0, 0, 1}));
    // The count is taken after the first orientation, so setting the same values again must leave
    // it unchanged.
    const int writes = board.GetListener()->GetWriteCount();
    board.SetListenerOrientation(0, 0, 1);
    EXPECT_EQ(board.GetListener()->GetWriteCount(), writes) << "an equal listener is not rewritten";
}

// The inner scope ends the life of both sets before the second pair of checks: the user count goes
// from 2 to 0, and the device goes with the last user.
TEST_F(BoardSoundsTest, TheSharedDeviceLivesWhileASetUsesIt) {
    {
        BoardSounds3D first(SString((sounds / "3dboard").c_str()));
        BoardSounds3D second(SString((sounds / "3dboard").c_str()));
        EXPECT_EQ(effects.GetDeviceUsers(), 2);
        EXPECT_NE(effects.GetSoundDevice(), nullptr);
    }
    EXPECT_EQ(effects.GetDeviceUsers(), 0);
    EXPECT_EQ(effects.GetSoundDevice(), nullptr);
}

TEST_F(BoardSoundsTest, WithTheRunTimeObjectTheSetPlaysThroughItsSoundsAndListener) {
    // The runtime is installed before the set is constructed and outlives it; the inner scope
    // destroys the set while the runtime is still registered.
    DXRuntime runtime;
    SetDXRuntime(&runtime);
    {
        BoardSounds3D board(SString((sounds / "3dboard").c_str()));
        ASSERT_NE(board.GetSoundListener(), nullptr) << "the wave sink gives a sound system";
        EXPECT_EQ(DirectSoundClient::GetUserCount(), 1);
        board.SetListenerPosition(0, 0, 1);
        EXPECT_EQ(board.GetSoundListener()->GetPosition(), (plat::Vector3{0, 0, 1}));
        ASSERT_TRUE(board.Play3D(sounds / "3dboard" / "move.wav", 4, 0, 4, 0, 0, 0));
        // The same file again at another place: the placed-sound count stays at 1, so the second
        // play reuses the sound already loaded.
        ASSERT_TRUE(board.Play3D(sounds / "3dboard" / "move.wav", -4, 0, 4, 0, 0, 0));
        EXPECT_EQ(board.GetPlacedSoundCount(), 1u) << "one sound of ten buffers overlaps itself";
        EXPECT_TRUE(Played().empty());
    }
    EXPECT_EQ(DirectSoundClient::GetUserCount(), 0);
    EXPECT_EQ(runtime.DirectSound(), nullptr) << "the last client released the system";
    // runtime is a local object, so the global pointer is cleared before it goes out of scope and
    // later tests do not see it.
    SetDXRuntime(nullptr);
}

} // namespace
