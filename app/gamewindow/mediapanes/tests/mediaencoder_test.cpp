// The recording session: the streams the point selects, the file names, the status texts,
// the script log beside the file, and the limit on a command's data.
#include "app/gamewindow/mediapanes/mediaencoder.h"
#include "app/gamewindow/mediapanes/mediaencoderwin.h"

#include "platform/media/mediascriptreader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class MediaEncoderTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder;
        // TearDown removes it with all its files.
        folder = fs::temp_directory_path() / ("ardenix-encoder-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // Only the parent folder is created here. The test that records into "Media files"
        // therefore also shows that the session makes the folder it needs.
        input.mediaFolder = SString((folder / "Media files").string().c_str());
        input.sources.video = "videotestsrc is-live=true";
        input.sources.audio = "audiotestsrc is-live=true";
    }
    void TearDown() override { fs::remove_all(folder); }

    // The poster captures the fixture, so an encoder that holds it must not outlive the test; the
    // tests keep their encoders as locals.
    MediaEncoder::StatusPoster Poster() {
        return [this](const SString& text) { statuses.emplace_back(text.GetStr()); };
    }

    static PubPointData Point(std::uint16_t flags) {
        PubPointData point;
        point.streamFlags = flags;
        // The bit rate set: 0x20 selects the single audience 262144, as the SoundOnly profile case
        // shows. With no bit set, Prepare reports that validating the bit rates failed.
        point.spareShort = 0x20;
        return point;
    }

    // Opened as binary so that the "\r\n" line ends of the log are compared as written. A file
    // that cannot be opened reads as an empty text.
    static std::string Read(const SString& path) {
        std::ifstream file(path.GetStr(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    fs::path folder;
    MediaEncoderInput input;
    std::vector<std::string> statuses;
};

TEST_F(MediaEncoderTest, AVideoDeviceNamingAnExistingFileMakesItTheInput) {
    const fs::path source = folder / "source.mkv";
    // The temporary stream closes at the end of this statement, so the file is on disk before
    // Prepare looks for it. Its one byte is no media, so Prepare must also succeed when the input
    // holds no readable script.
    std::ofstream(source) << "x";
    struct Case {
        std::string device;
        bool fromFile;
    };
    // Only a path to an existing file counts as input: the same kind of path with no file behind
    // it, and a device text, both leave the input file empty.
    const Case cases[] = {{source.string(), true},
                          {(folder / "missing.mkv").string(), false},
                          {"Device://Camera", false}};
    for (const Case& c : cases) {
        MediaEncoder encoder(Poster());
        PubPointData point = Point(MediaEncoder::kVideo);
        point.videoDevice = SString(c.device.c_str());
        ASSERT_TRUE(encoder.Prepare(point, input)) << c.device;
        EXPECT_EQ(encoder.IsInputFromFile(), c.fromFile) << c.device;
        EXPECT_STREQ(encoder.GetInputFile().GetStr(), c.fromFile ? c.device.c_str() : "")
            << c.device;
    }
}

TEST_F(MediaEncoderTest, TheRecordersSourcesFollowThePointsDeviceTexts) {
    const fs::path source = folder / "source.mkv";
    std::ofstream(source) << "x";
    // This file exists, but its name holds a space, ';' and '!', and '!' links the elements of a
    // pipeline description. The expected source is therefore the automatic one and not a filesrc
    // with this path.
    const fs::path odd = folder / "odd name;!.mkv";
    std::ofstream(odd) << "x";
    struct Case {
        std::string video;
        std::string audio;
        std::string videoSource;
        std::string audioSource;
    };
    // The cases are the named test devices, one file that feeds both picture and sound through
    // separate decoders, and texts that fall back to the automatic sources.
    const Case cases[] = {
        {"Device://Test Picture", "Device://Test Tone", "videotestsrc is-live=true",
         "audiotestsrc is-live=true wave=ticks"},
        {source.string(), source.string(),
         "filesrc location=" + source.string() + " ! decodebin ! videoconvert",
         "filesrc location=" + source.string() + " ! decodebin ! audioconvert"},
        {odd.string(), "Device://Wave Mapper", "autovideosrc", "autoaudiosrc"},
    };
    for (const Case& c : cases) {
        PubPointData point;
        point.videoDevice = SString(c.video.c_str());
        point.audioDevice = SString(c.audio.c_str());
        point.videoWidth = 640;
        point.videoHeight = 480;
        // SourcesOf is static and works from the point alone, so no recorder window is needed
        // here.
        const plat::MediaSources sources = MediaEncoderWin::SourcesOf(point);
        EXPECT_EQ(sources.video, c.videoSource) << c.video;
        EXPECT_EQ(sources.audio, c.audioSource) << c.audio;
        EXPECT_EQ(sources.width, 640);
        EXPECT_EQ(sources.frameRate, 25) << "the point's default";
    }
}

TEST_F(MediaEncoderTest, StoppingASessionThatNeverRecordedPostsStopped) {
    MediaEncoder encoder(Poster());
    // Stop succeeds even without Prepare and still posts its status, so a caller need not ask
    // first whether a session runs.
    EXPECT_TRUE(encoder.Stop());
    EXPECT_EQ(statuses, std::vector<std::string>{"Stopped"});
    EXPECT_FALSE(encoder.IsRunning());
    EXPECT_FALSE(encoder.SendScript(0, SString(""), SString("GA"), SString("x")));
}

TEST(MediaEncoderProfileFolder, IsTheMediaProfilesFolderOfTheLocalApplicationData) {
    const std::string folder = MediaEncoder::GetProfileFolder().GetStr();
    const std::string tail = std::string(MediaEncoder::kProfileFolderName) + "/";
    // Guards the subtraction below: the sizes are unsigned, and a folder shorter than the tail
    // would wrap to a huge offset. The tail ends in a slash, so a file name can be appended
    // directly.
    ASSERT_GE(folder.size(), tail.size());
    EXPECT_EQ(folder.substr(folder.size() - tail.size()), tail);
}

TEST_F(MediaEncoderTest, APointWithoutPictureOrSoundIsRefused) {
    MediaEncoder encoder(Poster());
    // A script stream alone does not make a recording; Prepare fails and posts the reason.
    EXPECT_FALSE(encoder.Prepare(Point(MediaEncoder::kScript), input));
    EXPECT_EQ(statuses.back(), "At least one stream must be specified");
}

TEST_F(MediaEncoderTest, RecordsToTheMediaFolderWithoutAnArchiveFile) {
    MediaEncoder encoder(Poster());
    input.outputFile = SString((folder / "ignored.mkv").string().c_str());
    // Without kSaveToFile the output file set above is passed over, and the recording goes to the
    // media folder as "NoName". The log takes the same path with the ending "txt".
    ASSERT_TRUE(encoder.Prepare(Point(MediaEncoder::kAudio | MediaEncoder::kScript), input));
    EXPECT_EQ(fs::path(encoder.GetOutputFile().GetStr()), folder / "Media files" / "NoName.mkv");
    EXPECT_EQ(fs::path(encoder.GetLogFile().GetStr()), folder / "Media files" / "NoName.txt");
    ASSERT_TRUE(encoder.Start());
    EXPECT_TRUE(encoder.Stop());
    // The whole list is compared, so a status posted twice or in another order fails too.
    EXPECT_EQ(statuses, (std::vector<std::string>{"Ok", "Recording", "Stopped"}));
    EXPECT_TRUE(fs::exists(encoder.GetOutputFile().GetStr()));
}

TEST_F(MediaEncoderTest, CommandsGoToTheFileAndTheLogUntilOneIsTooLarge) {
    MediaEncoder encoder(Poster());
    // The "games" folder does not exist yet; the session has to create it.
    input.outputFile = SString((folder / "games" / "game.mkv").string().c_str());
    ASSERT_TRUE(encoder.Prepare(Point(MediaEncoder::kVideo | MediaEncoder::kAudio |
                                      MediaEncoder::kScript | MediaEncoder::kSaveToFile),
                                input));
    EXPECT_EQ(fs::path(encoder.GetLogFile().GetStr()), folder / "games" / "game.txt");
    ASSERT_TRUE(encoder.Start());
    // Data of exactly kMaxScriptData characters is still accepted; one character more is refused.
    const SString longest(std::string(MediaEncoder::kMaxScriptData, '?').c_str());
    EXPECT_TRUE(encoder.SendScript(1234, SString("GameAction: GotoIndex: 3"), SString("GA"),
                                   SString("~o")));
    EXPECT_TRUE(encoder.SendScript(65300, SString(""), SString("COMMAND"), longest));
    const SString tooLong(std::string(MediaEncoder::kMaxScriptData + 1, '?').c_str());
    // The oversized command returns false and ends the session, so the checks below read the
    // finished file without a call to Stop.
    EXPECT_FALSE(encoder.SendScript(70000, SString(""), SString("GA"), tooLong));
    EXPECT_FALSE(encoder.IsRunning());
    EXPECT_EQ(statuses.back(), "Stopped");

    // Each entry has the time to a tenth of a second and the description on one line, then type
    // and data on the next: 1234 ms gives 0:00:01.2 and 65300 ms gives 0:01:05.3. An empty
    // description leaves only the time. The refused command is logged as well.
    EXPECT_EQ(Read(encoder.GetLogFile()), "0:00:01.2: GameAction: GotoIndex: 3\r\nGA:~o\r\n"
                                          "0:01:05.3: \r\nCOMMAND:" +
                                              std::string(longest.GetStr()) +
                                              "\r\n"
                                              "0:01:10.0: \r\nGA:" +
                                              std::string(tooLong.GetStr()) + "\r\n");
    std::vector<plat::TimedScriptCue> cues;
    std::string error;
    ASSERT_TRUE(plat::ReadMediaScript(encoder.GetOutputFile().GetStr(), cues, error)) << error;
    // Two cues against three log entries: the oversized command reached the log but not the script
    // track.
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0].cue.type, "GA");
    EXPECT_EQ(cues[0].cue.data, "~o");
    EXPECT_EQ(cues[1].cue.data.size(), MediaEncoder::kMaxScriptData);
}

TEST_F(MediaEncoderTest, AMediaFileAsInputGivesItsScriptCommandsAsTheScriptItems) {
    // A recording of two commands.
    input.outputFile = SString((folder / "recorded.mkv").string().c_str());
    {
        // The recorder is stopped and destroyed within this block, so the file is complete before
        // the next session reads it as input.
        MediaEncoder recorder(Poster());
        ASSERT_TRUE(recorder.Prepare(
            Point(MediaEncoder::kVideo | MediaEncoder::kScript | MediaEncoder::kSaveToFile),
            input));
        ASSERT_TRUE(recorder.Start());
        EXPECT_TRUE(recorder.SendScript(1200, SString(""), SString("GA"), SString("~o")));
        EXPECT_TRUE(
            recorder.SendScript(3400, SString(""), SString("TEXT"), SString("Well played")));
        ASSERT_TRUE(recorder.Stop());
    }
    MediaEncoder encoder(Poster());
    PubPointData point = Point(MediaEncoder::kVideo | MediaEncoder::kScript);
    point.videoDevice = SString((folder / "recorded.mkv").string().c_str());
    input.outputFile = SString((folder / "again.mkv").string().c_str());
    // Prepare alone reads the script commands of the input file; the session is not started in
    // this test.
    ASSERT_TRUE(encoder.Prepare(point, input));
    ScriptItemList& items = encoder.GetScriptItems();
    ASSERT_EQ(items.GetItemCount(), 2);
    const auto* first = static_cast<const ScriptItem*>(items.GetItem(0));
    const auto* second = static_cast<const ScriptItem*>(items.GetItem(1));
    EXPECT_STREQ(first->GetType().GetStr(), "GA");
    EXPECT_STREQ(first->GetData().GetStr(), "~o");
    EXPECT_STREQ(second->GetData().GetStr(), "Well played");
    // The track times the commands as they reached it, in order.
    EXPECT_LE(first->GetTimeStamp(), second->GetTimeStamp());
    // Sequence numbers count from 0, so the second item has 1.
    EXPECT_EQ(second->GetSequence(), 1);

    // A device that is no file leaves the list empty.
    MediaEncoder live(Poster());
    // This point has no device text at all, which also counts as no input file.
    ASSERT_TRUE(live.Prepare(Point(MediaEncoder::kVideo), input));
    EXPECT_EQ(live.GetScriptItems().GetItemCount(), 0);
}

} // namespace

namespace {

// One point and the profile expected of it. The content type adds up the streams: 1 for sound, 16
// for picture and 256 for script, so all three give 273.
struct ProfileCase {
    const char* name;
    std::uint16_t flags;
    std::uint16_t bitRates;
    std::int32_t contentType;
    std::vector<std::int32_t> audiences;
};

class MediaEncoderProfile : public testing::TestWithParam<ProfileCase> {};

TEST_P(MediaEncoderProfile, FollowsTheStreamsAndTheBitRateSet) {
    const ProfileCase& c = GetParam();
    PubPointData point;
    point.streamFlags = c.flags;
    point.spareShort = c.bitRates;
    MediaEncoderInput input;
    // Both sources are set in every case, so the profile has to follow the point's stream flags
    // and not the sources at hand.
    input.sources.video = "videotestsrc";
    input.sources.audio = "audiotestsrc";
    input.sources.frameRate = 25;
    input.sources.keyFrameDistance = 2;
    std::vector<std::string> statuses;
    MediaEncoder encoder([&](const SString& text) { statuses.emplace_back(text.GetStr()); });
    // The result is not checked, because the profile is examined even for the case without an
    // audience, whose validation fails.
    encoder.Prepare(point, input);
    const MediaProfile& profile = encoder.GetProfile();
    EXPECT_EQ(profile.name, SString("Default recording profile"));
    EXPECT_EQ(profile.contentType, c.contentType);
    EXPECT_EQ(profile.audiences, c.audiences);
    const bool video = (c.flags & MediaEncoder::kVideo) != 0;
    EXPECT_EQ(profile.constantVideo, video);
    EXPECT_EQ(profile.constantAudio, (c.flags & MediaEncoder::kAudio) != 0);
    // The profile holds the frame rate in thousandths, so 25 becomes 25000, and the key frame
    // distance times 10,000,000, so 2 becomes 20000000. Both stay 0 without a picture.
    EXPECT_EQ(profile.frameRate, video ? 25000 : 0);
    EXPECT_EQ(profile.keyFrameDistance, video ? 20000000 : 0);
    // Equality of two conditions: the failure must be the first status when there is no audience
    // and must not be it otherwise. Reading front() needs Prepare to have posted at least one
    // status.
    EXPECT_EQ(statuses.front() == "Validating bitrate settings failed", c.audiences.empty());
}

// Each bit of the set selects one audience, lowest first: 0x20 is the sixth bit and gives the
// sixth rate, 262144, 0xFF gives all eight and 0 gives none. The names become part of the test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Points, MediaEncoderProfile,
    testing::Values(ProfileCase{"SoundOnly", MediaEncoder::kAudio, 0x20, 1, {262144}},
                    ProfileCase{"AllStreamsEveryAudience",
                                MediaEncoder::kVideo | MediaEncoder::kAudio | MediaEncoder::kScript,
                                0xFF,
                                1 + 16 + 256,
                                {8192, 16384, 28672, 65536, 131072, 262144, 393216, 524288}},
                    ProfileCase{"NoAudience", MediaEncoder::kVideo, 0, 16, {}}),
    [](const testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

} // namespace
