// What a media file holds and its first picture: the program's own recordings with and
// without pictures, stream addresses refused before any file access, and damaged files that
// end with an error instead of a hang.
#include "platform/media/mediafilereader.h"
#include "platform/media/mediarecording.h"

#include "common/testing/generouswait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs ReadMediaFileInfo, GrabFirstVideoFrame and IsStreamAddress over a small set of files that
// is made once for the suite: a recording with pictures, one with sound only, one of plain text
// and one cut short. SetUpTestSuite must have made them before any test runs; the tests only read
// them, so their order does not matter. Each test calls the readers with fresh results and checks
// both the answer and what a failure leaves behind. The process id in the folder name keeps test
// runs side by side apart.
class MediaFileReaderTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = fs::temp_directory_path() / ("ardenix-reader-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        Record(folder / "game.mkv", true);
        Record(folder / "sound.mkv", false);
        std::ofstream(folder / "garbage.mkv") << std::string(5000, 'x');
        // The copy needs game.mkv complete, which Record guarantees by stopping the recording
        // before it returns. Only the first 600 bytes stay, so the file begins like a real
        // recording and then breaks off.
        fs::copy_file(folder / "game.mkv", folder / "cut.mkv");
        fs::resize_file(folder / "cut.mkv", 600);
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }

    // About a second of test picture (if asked) and sound with one script command.
    static void Record(const fs::path& file, bool withVideo) {
        plat::MediaSources sources;
        if (withVideo)
            sources.video = "videotestsrc is-live=true";
        // With withVideo false, sources.video stays empty, and that is what makes a recording of
        // sound only.
        sources.audio = "audiotestsrc is-live=true";
        plat::MediaRecording recording;
        std::string error;
        // The ASSERT macros leave the function with a plain return, so a helper that uses them has
        // to return void.
        ASSERT_TRUE(recording.Start(file.string(), sources, error)) << error;
        const auto ceiling = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
        // The recording's own clock decides, 1000000000 ns being one second; the ceiling ends the
        // loop if that clock stands still.
        while (recording.ElapsedNanoseconds() < 1000000000LL &&
               std::chrono::steady_clock::now() < ceiling)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(recording.SendScript("GA", "~o"));
        ASSERT_TRUE(recording.Stop()) << recording.LastError();
    }

    static std::string File(const char* name) { return (folder / name).string(); }

    static fs::path folder;
};

fs::path MediaFileReaderTest::folder;

TEST_F(MediaFileReaderTest, ARecordingHasPictureSoundAndScript) {
    plat::MediaFileInfo info;
    std::string error;
    ASSERT_TRUE(plat::ReadMediaFileInfo(File("game.mkv"), info, error)) << error;
    EXPECT_TRUE(info.hasVideo);
    EXPECT_TRUE(info.hasAudio);
    EXPECT_TRUE(info.hasScript);
    // At least a second was recorded; half a second as the bound leaves room for streams that
    // start late or end early.
    EXPECT_GT(info.duration, 500000000LL);

    plat::MediaFrame frame;
    ASSERT_TRUE(plat::GrabFirstVideoFrame(File("game.mkv"), frame, error)) << error;
    EXPECT_EQ(frame.width, 320);
    EXPECT_EQ(frame.height, 240);
    // Three bytes a pixel and no padding: 320 * 3 = 960 bytes a row, 960 * 240 = 230400 in all.
    ASSERT_EQ(frame.rows.size(), 960u * 240u);
    // The test picture's colour bars start with a light grey bar on the left.
    const std::uint8_t* topLeft = frame.rows.data() + 960u * 239u;
    // The rows lie bottom-up, so the last one, from byte 960 * 239 = 229440, is the top of the
    // picture. All three colour bytes must be high for a light grey.
    EXPECT_GT(topLeft[0], 150);
    EXPECT_GT(topLeft[1], 150);
    EXPECT_GT(topLeft[2], 150);
}

TEST_F(MediaFileReaderTest, ASoundOnlyFileHasNoPictureButStillTellsItsScript) {
    plat::MediaFileInfo info;
    std::string error;
    ASSERT_TRUE(plat::ReadMediaFileInfo(File("sound.mkv"), info, error)) << error;
    EXPECT_FALSE(info.hasVideo);
    EXPECT_TRUE(info.hasScript);
    plat::MediaFrame frame;
    EXPECT_FALSE(plat::GrabFirstVideoFrame(File("sound.mkv"), frame, error));
    EXPECT_FALSE(error.empty());
    // A failed grab leaves the frame empty, so a caller cannot take a half-filled one for a
    // picture.
    EXPECT_TRUE(frame.rows.empty());
}

TEST_F(MediaFileReaderTest, StreamAddressesAreRefusedBeforeAnyFileAccess) {
    // The scheme counts in any letter case, and "HTTP:x" shows that no slashes are needed.
    for (const char* address : {"http://example.invalid/a.mkv", "HTTP:x", "Https://x"}) {
        EXPECT_TRUE(plat::IsStreamAddress(address)) << address;
        plat::MediaFileInfo info;
        std::string error;
        EXPECT_FALSE(plat::ReadMediaFileInfo(address, info, error));
        EXPECT_EQ(error, "Wrong input file - streams are not supported") << address;
    }
    // Only the beginning of the text decides: "http" further on in a local path is no stream
    // address.
    EXPECT_FALSE(plat::IsStreamAddress("/tmp/http.mkv"));
}

TEST_F(MediaFileReaderTest, MissingDamagedAndCutFilesEndWithAnError) {
    for (const char* name : {"missing.mkv", "garbage.mkv", "cut.mkv"}) {
        plat::MediaFileInfo info;
        plat::MediaFrame frame;
        std::string error;
        EXPECT_FALSE(plat::GrabFirstVideoFrame(File(name), frame, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        // Cleared so that the next check sees the second reader's own text and not the one left by
        // the grab.
        error.clear();
        EXPECT_FALSE(plat::ReadMediaFileInfo(File(name), info, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_FALSE(info.hasVideo || info.hasAudio || info.hasScript) << name << ": no streams";
    }
}

// Both readers refuse what is no local file before GStreamer sees it, each with its reason.
TEST_F(MediaFileReaderTest, WhatIsNoLocalFileIsRefusedWithItsReason) {
    // The exact texts are compared, since both readers must give the same reason. A folder exists
    // but is no media file, and it gets the same text as a missing path.
    const std::string missing = File("missing.mkv");
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {"", "no media file given"},
        {"http://example.invalid/a.mkv", "Wrong input file - streams are not supported"},
        {missing, "the media file does not exist: " + missing},
        {::testing::TempDir(), "the media file does not exist: " + ::testing::TempDir()},
    };
    for (const auto& c : cases) {
        plat::MediaFileInfo info;
        plat::MediaFrame frame;
        std::string error;
        EXPECT_FALSE(plat::ReadMediaFileInfo(c.path, info, error)) << c.path;
        EXPECT_EQ(error, c.error);
        error.clear();
        EXPECT_FALSE(plat::GrabFirstVideoFrame(c.path, frame, error)) << c.path;
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(frame.rows.empty());
    }
}

} // namespace
