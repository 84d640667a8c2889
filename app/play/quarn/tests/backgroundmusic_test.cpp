// The background music: the choice of the piece from the date and time, the listing of a style
// folder, and the pieces heard through the wave sink with their end notices.
#include "app/play/quarn/backgroundmusic.h"
#include "common/testing/generouswait.h"
#include "platform/sound/mci.h"
#include "platform/sound/midirenderer.h"
#include "platform/sound/tests/wavesink.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

// A one-track MIDI file holding one note of the length in ticks (96 a beat, 120 beats a minute:
// 96 ticks last half a second).
void WriteMidi(const std::filesystem::path& path, int ticks) {
    std::filesystem::create_directories(path.parent_path());
    // The note's length is a two-byte variable-length number: the high seven bits with the
    // continuation bit set, then the low seven. 96 ticks become 0x80 0x60. Two bytes hold at most
    // 16383 ticks. The last four bytes are the end-of-track event, which a track must have.
    const std::vector<unsigned char> track = {0x00,
                                              0x90,
                                              60,
                                              100,
                                              std::uint8_t(0x80 | (ticks >> 7)),
                                              std::uint8_t(ticks & 0x7F),
                                              0x80,
                                              60,
                                              0,
                                              0x00,
                                              0xFF,
                                              0x2F,
                                              0x00};
    // The header announces format 0, one track and 96 ticks a beat. No tempo event is written, so
    // the MIDI default of 120 beats a minute applies. Only the lowest byte of the track length is
    // filled in, which is enough for the 13 bytes of this track.
    std::vector<unsigned char> file = {
        'M', 'T', 'h', 'd', 0,   0,   0,   6, 0, 0, 0,
        1,   0,   96,  'M', 'T', 'r', 'k', 0, 0, 0, std::uint8_t(track.size())};
    file.insert(file.end(), track.begin(), track.end());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

// Takes the month as 1 to 12, while tm counts from 0, so March is stored as 2. The year and
// weekday stay zero, so only the date within the year and the time are meaningful.
std::tm At(int month, int day, int hour, int minute) {
    std::tm time{};
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    return time;
}

// Dispatches the thread's messages while waiting, because timers and end notices arrive as window
// messages and would stay in the queue during a plain sleep. The condition is tested before the
// deadline, so one that already holds succeeds even with a wait of 0 ms. A false result after the
// full wait is what some tests expect.
template <class Condition> bool PumpUntil(Condition done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// One date and time with the folder and the piece index expected for it. The index counts from 0,
// so 3 means the fourth file; files is the number of pieces to choose from.
struct ChoiceCase {
    std::string name;
    int style, month, day, hour, minute, files;
    std::string folder;
    int index;
};

class MusicChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(MusicChoice, FolderAndPieceFollowTheDateAndTime) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(BackgroundMusic::ChooseSubfolder(c.style, c.day, c.hour, c.month), c.folder);
    EXPECT_EQ(BackgroundMusic::ChoosePiece(c.day, c.hour, c.minute, c.files), c.index);
}

// The cases include the last day of the year in its first hour, a folder with a single piece,
// where only index 0 is possible, and a style without a folder of its own, which gives an empty
// subfolder name while the piece is still chosen.
INSTANTIATE_TEST_SUITE_P(
    Cases, MusicChoice,
    testing::Values(ChoiceCase{"VocalOnFourteenthMarchAtHalfPastNine", 2, 3, 14, 9, 30, 7,
                               "XMasOrat", 3},
                    ChoiceCase{"VocalFirstFolder", 2, 1, 1, 2, 0, 5, "Cantatas", 1},
                    ChoiceCase{"Organ", 3, 3, 14, 9, 30, 1, "Organ", 0},
                    ChoiceCase{"KeyboardLastFolder", 4, 12, 31, 0, 59, 10, "French", 0},
                    ChoiceCase{"Concerts", 5, 6, 1, 23, 1, 4, "Concert", 2},
                    ChoiceCase{"OtherStyleUsesThePieceFolder", 7, 6, 1, 23, 1, 4, "", 2}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

class MusicTest : public testing::Test {
protected:
    // The sink must be declared before pieces, whose initialiser asks it for its folder; members
    // are built in the order of their declaration.
    soundtest::WaveSink sink;
    std::filesystem::path pieces = sink.Folder() / "pelvorn";

    void TearDown() override {
        // Devices are closed before the folder is removed, so no piece is still open or playing
        // when its file goes.
        plat::mciSendString("close all", nullptr, 0, nullptr);
        std::filesystem::remove_all(pieces);
    }
};

TEST_F(MusicTest, OnlyTheFirstHundredMidiFilesCount) {
    for (int i = 0; i < 150; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "p%03d.%s", i, i % 2 ? "MID" : "mid");
        std::ofstream(pieces / "Organ" / name, std::ios::app);
        std::filesystem::create_directories(pieces / "Organ");
        std::ofstream(pieces / "Organ" / name) << "x";
    }
    std::ofstream(pieces / "Organ" / "notes.txt") << "x";
    // Even numbers have the extension mid and odd ones MID, so the expected last name p099.MID
    // shows that both spellings count. The text file sorts before every p name; if it were listed,
    // it would be at the front and push p099 out of the hundred.
    const std::vector<std::string> files = BackgroundMusic::ListMidiFiles(pieces / "Organ");
    ASSERT_EQ(files.size(), 100u);
    EXPECT_EQ(std::filesystem::path(files.front()).filename(), "p000.mid");
    EXPECT_EQ(std::filesystem::path(files.back()).filename(), "p099.MID");
}

TEST_F(MusicTest, FourteenthMarchPlaysTheFourthOfSevenVocalPieces) {
    if (!plat::IsMidiSynthAvailable())
        GTEST_SKIP() << "no General MIDI sound font";
    for (int i = 1; i <= 7; ++i)
        WriteMidi(pieces / "XMasOrat" / ("piece" + std::to_string(i) + ".mid"), 96);
    BackgroundMusic music;
    music.SetPieceFolder(pieces);
    // The fixed clock makes the choice repeatable: style 2 on 14 March leads to XMasOrat, and
    // index 3 of the seven files is piece4.mid.
    music.SetClock([] { return At(3, 14, 9, 30); });
    music.PlayNextPiece(2);
    EXPECT_EQ(std::filesystem::path(music.GetCurrentPiece()).filename(), "piece4.mid");
    EXPECT_TRUE(music.IsPlaying());
    // A piece that still plays is left alone.
    music.SetClock([] { return At(3, 14, 9, 31); });
    music.PlayNextPiece(2);
    EXPECT_EQ(std::filesystem::path(music.GetCurrentPiece()).filename(), "piece4.mid");
}

TEST_F(MusicTest, TheNextPieceFollowsOnlyWhileContinuing) {
    if (!plat::IsMidiSynthAvailable())
        GTEST_SKIP() << "no General MIDI sound font";
    // 24 ticks are a quarter of a beat, about 0.125 seconds, so the end comes quickly. The folder
    // holds one file, so the next piece is the same one again and only the number of calls shows
    // that it was started anew.
    WriteMidi(pieces / "Organ" / "short.mid", 24);
    BackgroundMusic music;
    music.SetPieceFolder(pieces);
    music.PlayNextPiece(3);
    ASSERT_FALSE(music.GetCurrentPiece().empty());
    EXPECT_TRUE(
        PumpUntil([&] { return music.GetCalls().size() == 2; }, ardenix_testing::kGenerousWaitMs))
        << "the successful end starts the next piece";

    music.ClearPlayingFlag();
    // Here the timeout is the expected result. The 1500 ms are many times the length of the piece,
    // enough for a wrongly started third call to appear.
    EXPECT_FALSE(PumpUntil([&] { return music.GetCalls().size() == 3; }, 1500))
        << "after ClearPlayingFlag the piece ends and none follows";

    music.PlayNextPiece(3);
    ASSERT_EQ(music.GetCalls().size(), 3u);
    ASSERT_TRUE(music.IsPlaying());
    // Stopping the device by its alias ends the piece from outside while the music is still set to
    // continue, which separates a stop from the successful end tested above.
    ASSERT_EQ(plat::mciSendString("stop currmusic", nullptr, 0, nullptr), plat::MCIERR_NONE);
    EXPECT_FALSE(PumpUntil([&] { return music.GetCalls().size() == 4; }, 800))
        << "a stopped piece starts nothing, also while continuing";
    const soundtest::Measure heard = sink.Finish();
    EXPECT_GT(heard.rms, 0.001);
}

// A path of exactly the length inside the folder, made of folders of 200 characters and a
// MIDI file name.
std::string PathOfLength(const std::filesystem::path& folder, std::size_t length) {
    std::string path = folder.string();
    // Each round adds 201 characters and runs only while more than 211 are missing, so at least 11
    // remain for the slash and the file name, and no name grows beyond 210 characters. The file
    // name then fills the rest exactly: slash, remainder less 5 letters, and .mid. The length must
    // exceed that of the folder by at least 5, since the subtractions are unsigned.
    while (length - path.size() > 1 + 200 + 10)
        path += "/" + std::string(200, 'd');
    return path + "/" + std::string(length - path.size() - 5, 'p') + ".mid";
}

// The open command ("open \"<path>\" type sequencer alias currmusic wait", 43 characters
// around the path) is sent up to 599 characters; a longer one is refused and nothing is opened.
TEST_F(MusicTest, AnOpenCommandOfUpTo599CharactersIsSentALongerOneRefused) {
    const std::string longest = PathOfLength(pieces, 599 - 43);
    const std::string tooLong = PathOfLength(pieces, 600 - 43);
    ASSERT_EQ(longest.size(), 556u);
    ASSERT_EQ(tooLong.size(), 557u);
    WriteMidi(longest, 96);
    WriteMidi(tooLong, 96);
    BackgroundMusic music;
    EXPECT_FALSE(music.OpenPiece(tooLong, false));
    // Asking for the alias shows that the refused call left no device open. This half comes before
    // the skip because it needs no synthesizer.
    char answer[80];
    EXPECT_EQ(plat::mciSendString("status currmusic length", answer, 80, nullptr),
              plat::MCIERR_INVALID_DEVICE_NAME);
    if (!plat::IsMidiSynthAvailable())
        GTEST_SKIP() << "no General MIDI sound font";
    EXPECT_TRUE(music.OpenPiece(longest, false));
    EXPECT_EQ(plat::mciSendString("status currmusic length", answer, 80, nullptr),
              plat::MCIERR_NONE);
}

// A notice for another window is not the music's: its timer there starts no piece.
TEST_F(MusicTest, ANoticeForAnotherWindowIsNotTheMusics) {
    BackgroundMusic music;
    music.SetPieceFolder(pieces);
    plat::HWND other = plat::CreateMessageWindow(BackgroundMusicHook);
    EXPECT_FALSE(music.OnMciNotify(other, plat::WM_TIMER, 1, 0));
    // Even a notice of a successful end, which would start the next piece in the music's own
    // window, must be reported as not handled and leave the call list empty.
    EXPECT_FALSE(music.OnMciNotify(other, plat::MM_MCINOTIFY, plat::MCI_NOTIFY_SUCCESSFUL, 0));
    EXPECT_TRUE(music.GetCalls().empty());
    plat::DestroyWindow(other);
}

TEST_F(MusicTest, PathWithAQuoteIsRefused) {
    BackgroundMusic music;
    // The quote would close the path early in the open command, and the rest would be read as
    // parameters that open a device under the alias x. The status query then shows that no such
    // alias exists.
    EXPECT_FALSE(music.OpenPiece((pieces / "a\" type waveaudio alias x \"b.mid").string(), false));
    char answer[80];
    EXPECT_EQ(plat::mciSendString("status x length", answer, 80, nullptr),
              plat::MCIERR_INVALID_DEVICE_NAME);
}

} // namespace
