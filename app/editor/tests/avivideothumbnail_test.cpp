// The video links' thumbnails: a recording's first picture and its script track, a sound
// recording's script track without a picture, stream addresses and missing files refused, and
// the placeholder picture in place of a picture narrower than four pixels or of none.
#include "app/editor/avivideo.h"
#include "platform/media/mediarecording.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Recording takes real time, so the three files are made once and shared by the suite's tests,
// which only read them.
class AviVideoThumbnail : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Set before any test runs, because the placeholder picture comes from the resources.
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("ardenix-thumbnail-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // One file has only pictures, one only sound, and one pictures two pixels wide, below the
        // limit of four. Each also gets a script command from Record.
        Record("pictures.mkv", "videotestsrc is-live=true pattern=green", "", 320);
        Record("sound.mkv", "", "audiotestsrc is-live=true", 320);
        Record("narrow.mkv", "videotestsrc is-live=true", "", 2);
    }
    static void TearDownTestSuite() {
        // With an error code remove_all reports a failure there and does not throw, so the
        // variable is still unset afterwards.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        unsetenv("ARDENIX_RESOURCES");
    }
    // Makes one recording in the suite's folder; an empty video or audio description leaves that
    // source out. A failed ASSERT returns from this helper only, so SetUpTestSuite goes on to the
    // next recording.
    static void Record(const char* name, const std::string& video, const std::string& audio,
                       int width) {
        plat::MediaSources sources;
        sources.video = video;
        sources.audio = audio;
        sources.width = width;
        sources.keyFrameDistance = 1;
        plat::MediaRecording recording;
        std::string error;
        ASSERT_TRUE(recording.Start((folder / name).string(), sources, error)) << error;
        // The sources are live and deliver at the pace of real time, so the waits decide how much
        // is recorded: about 300 ms before the script command and 500 ms after it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        recording.SendScript("GA", "move");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_TRUE(recording.Stop()) << recording.LastError();
    }
    static SString Path(const char* name) { return SString((folder / name).c_str()); }

    static fs::path folder;
};

fs::path AviVideoThumbnail::folder;

TEST_F(AviVideoThumbnail, ARecordingGivesItsFirstPictureAndItsScriptTrack) {
    plat::MediaFrame picture;
    bool hasScript = false;
    EXPECT_EQ(AviVideo::GetMediaThumbnail(Path("pictures.mkv"), picture, hasScript),
              AviVideo::kThumbnailTaken);
    EXPECT_TRUE(hasScript);
    EXPECT_EQ(picture.width, 320);
    // Record sets only the width, so the height of 240 is not chosen by this test.
    EXPECT_EQ(picture.height, 240);
    EXPECT_TRUE(AviVideo::HasScriptStream(Path("pictures.mkv")));
}

TEST_F(AviVideoThumbnail, ASoundRecordingHasItsScriptTrackButNoPicture) {
    plat::MediaFrame picture;
    // None of the recordings is 7 pixels wide, so a write to the frame would show in the last
    // check.
    picture.width = 7;
    bool hasScript = false;
    EXPECT_EQ(AviVideo::GetMediaThumbnail(Path("sound.mkv"), picture, hasScript),
              AviVideo::kNoPicture);
    EXPECT_TRUE(hasScript) << "the script flag also without a picture";
    EXPECT_EQ(picture.width, 7) << "the caller's picture untouched";
}

TEST_F(AviVideoThumbnail, AddressesAndMissingFilesGiveNoPicture) {
    for (const char* file : {"http://127.0.0.1:9/clip.mkv", "missing.mkv", ""}) {
        plat::MediaFrame picture;
        // Starts as true so that the check below proves the call itself clears the flag, even when
        // it refuses the file.
        bool hasScript = true;
        EXPECT_EQ(AviVideo::GetMediaThumbnail(SString(file), picture, hasScript),
                  AviVideo::kNoPicture)
            << file;
        EXPECT_FALSE(hasScript) << file;
        EXPECT_FALSE(AviVideo::HasScriptStream(SString(file))) << file;
    }
}

TEST_F(AviVideoThumbnail, ANarrowOrMissingPictureBecomesThePlaceholder) {
    const plat::MediaFrame placeholder = AviVideo::PlaceholderPicture();
    ASSERT_EQ(placeholder.width, 16) << "bitmap 253 of the resources";
    ASSERT_EQ(placeholder.height, 16);
    plat::MediaFrame picture;
    // The result tells whether the file gave a picture, not whether that picture was kept: the
    // narrow one counts as taken although the placeholder replaces it, while the missing file
    // below gives kNoPicture and still fills in the placeholder.
    EXPECT_EQ(AviVideo::GetAviThumbnail(Path("narrow.mkv"), picture), AviVideo::kThumbnailTaken);
    EXPECT_EQ(picture.width, 16) << "two pixels wide: the placeholder";
    // Comparing the rows shows that the content is the placeholder's, not just its size.
    EXPECT_EQ(picture.rows, placeholder.rows);
    plat::MediaFrame none;
    EXPECT_EQ(AviVideo::GetAviThumbnail(Path("missing.avi"), none), AviVideo::kNoPicture);
    EXPECT_EQ(none.rows, placeholder.rows);
    // The counter-check: a picture 320 pixels wide passes through unreplaced.
    plat::MediaFrame taken;
    EXPECT_EQ(AviVideo::GetAviThumbnail(Path("pictures.mkv"), taken), AviVideo::kThumbnailTaken);
    EXPECT_EQ(taken.width, 320);
}

// The players the program looks for on the search path: the first of mpv, ffplay, vlc and
// gst-play-1.0 found in the path's folders, in the path's order.
class AviVideoPlayer : public ::testing::Test {
protected:
    // The tests replace PATH for the whole process, so it is saved here and put back in TearDown.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("ardenix-player-" + std::to_string(::getpid()));
        fs::create_directories(folder / "first");
        fs::create_directories(folder / "second");
        const char* path = std::getenv("PATH");
        // The text is copied because a later setenv may invalidate the pointer from getenv; a null
        // pointer, for an unset variable, must not reach the string.
        savedPath = path ? path : "";
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        // The opener outlives a test and may hold references to its local variables, so it is
        // removed here even when a failed ASSERT ended the test early.
        AviVideo::SetVideoDialogOpener(nullptr);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // A player that writes its arguments into the file "played" of the folder.
    void Install(const char* where, const char* program) {
        // The script writes to a ".part" file and renames it, so "played" appears only once its
        // line is complete and a waiting test can't read half of it. The full path of mv is needed
        // because PATH then holds just the test's folders; echo is built into the shell.
        const fs::path file = folder / where / program;
        // The temporary stream closes at the end of this statement, so the script is completely
        // written before it is made executable and run.
        std::ofstream(file) << "#!/bin/sh\necho \"$@\" > '" << (folder / "played").string()
                            << ".part' && /bin/mv '" << (folder / "played").string() << ".part' '"
                            << (folder / "played").string() << "'\n";
        fs::permissions(file, fs::perms::owner_all);
    }
    // Replaces the whole path, so a player installed on the machine can't be found in place of the
    // test's own.
    void SearchPath(const std::string& path) { setenv("PATH", path.c_str(), 1); }

    fs::path folder;
    std::string savedPath;
};

TEST_F(AviVideoPlayer, TheFirstPlayerOfTheFirstFolderIsTaken) {
    const std::string first = (folder / "first").string();
    const std::string second = (folder / "second").string();
    SearchPath(first + ":" + second);
    EXPECT_EQ(AviVideo::FindPlayer(), "");
    Install("second", "vlc");
    EXPECT_EQ(AviVideo::FindPlayer(), (folder / "second" / "vlc").string());
    // Within one folder the order of the names decides, not the order of installation: ffplay
    // comes before vlc although it was added later.
    Install("second", "ffplay");
    EXPECT_EQ(AviVideo::FindPlayer(), (folder / "second" / "ffplay").string());
    // The last folder of the path is searched as any other; an empty entry is no folder, not
    // even the current one.
    SearchPath("::" + second);
    EXPECT_EQ(AviVideo::FindPlayer(), (folder / "second" / "ffplay").string());
    Install("first", "mpv");
    const fs::path before = fs::current_path();
    // A shell takes an empty path entry as the current folder. With mpv lying there, a search that
    // did the same would return it and not the ffplay of the second folder.
    fs::current_path(folder / "first");
    SearchPath("::" + (folder / "second").string());
    const std::string found = AviVideo::FindPlayer();
    // Restored before the check, since the current folder belongs to the whole process and
    // TearDown deletes this one.
    fs::current_path(before);
    EXPECT_EQ(found, (folder / "second" / "ffplay").string());
}

// A video link opens its file in the installed dialog, else in the player found, which is given
// its own window's option and the file; a missing file or no player opens nothing.
TEST_F(AviVideoPlayer, AVideoOpensOnlyWithItsFileAndAPlayer) {
    const fs::path video = folder / "game.avi";
    // The content is no real video; neither the opener nor the script looks into it.
    std::ofstream(video) << "video";
    const SString missing((folder / "gone.avi").c_str());
    const SString present(video.c_str());
    std::vector<std::string> shown;
    AviVideo::SetVideoDialogOpener([&](const SString& path) {
        shown.emplace_back(path.GetStr());
        return true;
    });
    // The opener would accept any path, so the refusal comes from the missing file, and the list
    // below holds the present one alone.
    EXPECT_FALSE(AviVideo::OpenVideoDialog(nullptr, 0, missing, SString(), 0));
    EXPECT_TRUE(AviVideo::OpenVideoDialog(nullptr, 0, present, SString(), 0));
    EXPECT_EQ(shown, std::vector<std::string>{video.string()});

    AviVideo::SetVideoDialogOpener(nullptr);
    SearchPath((folder / "first").string());
    EXPECT_FALSE(AviVideo::OpenVideoDialog(nullptr, 0, present, SString(), 0)) << "no player";
    Install("first", "mpv");
    EXPECT_FALSE(AviVideo::OpenVideoDialog(nullptr, 0, missing, SString(), 0));
    ASSERT_TRUE(AviVideo::OpenVideoDialog(nullptr, 0, present, SString(), 0));
    // The player's output may arrive after OpenVideoDialog has returned, so the test polls for it;
    // the deadline ends the wait if the script never ran.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(folder / "played") && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream played(folder / "played");
    std::string arguments;
    std::getline(played, arguments);
    // echo joins its arguments with single spaces, so the whole line shows the option first, then
    // the file, and nothing else.
    EXPECT_EQ(arguments, "--force-window=yes " + video.string());
}

} // namespace
