// The media file reader of the thumbnails: the streams of the program's own recordings and
// of an AVI file, the first key frame's picture, and the files it refuses or cannot decode,
// each ending with an error text and never hanging: stream addresses (before any file
// access), folders, empty, damaged and truncated files, and a file without pictures.
#include "platform/media/crostream.h"
#include "platform/media/mediarecording.h"
#include "platform/media/syncreader.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <cerrno>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The recordings and files of one test run, in a folder of their own.
class SyncReaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = fs::temp_directory_path() / ("ardenix-syncreader-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        Record(folder / "pictures.mkv", "videotestsrc is-live=true pattern=red", "");
        Record(folder / "sound.mkv", "", "audiotestsrc is-live=true");
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // A second's recording with a script command, as the recorder pane makes it.
    static void Record(const fs::path& path, const std::string& video, const std::string& audio) {
        plat::MediaSources sources;
        sources.video = video;
        sources.audio = audio;
        sources.keyFrameDistance = 1;
        plat::MediaRecording recording;
        std::string error;
        ASSERT_TRUE(recording.Start(path.string(), sources, error)) << error;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        recording.SendScript("GA", "first");
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        ASSERT_TRUE(recording.Stop()) << recording.LastError();
    }
    static fs::path Copy(const std::string& name, std::uintmax_t keep, bool damage) {
        const fs::path target = folder / name;
        fs::copy_file(folder / "pictures.mkv", target, fs::copy_options::overwrite_existing);
        fs::resize_file(target, std::min(keep, fs::file_size(target)));
        if (damage) {
            std::fstream file(target, std::ios::in | std::ios::out | std::ios::binary);
            for (std::streamoff at = 0; at < static_cast<std::streamoff>(keep); at += 7) {
                file.seekp(at);
                file.put(static_cast<char>(at * 37 + 11));
            }
        }
        return target;
    }

    static fs::path folder;
};

fs::path SyncReaderTest::folder;

TEST_F(SyncReaderTest, ARecordingsStreamsAndFirstPicture) {
    plat::SyncReader reader;
    ASSERT_EQ(reader.Open((folder / "pictures.mkv").string()), plat::SyncReader::kOk)
        << reader.LastError();
    EXPECT_EQ(reader.GetVideoStream(), 1);
    EXPECT_EQ(reader.GetAudioStream(), 0);
    EXPECT_NE(reader.GetScriptStream(), 0);
    EXPECT_TRUE(reader.HasScript()) << "the text track of the script commands";
    EXPECT_EQ(reader.GetPicture(), nullptr);
    ASSERT_EQ(reader.GrabFirstKeyFrame(), plat::SyncReader::kOk) << reader.LastError();
    const plat::MediaFrame* picture = reader.GetPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 320);
    EXPECT_EQ(picture->height, 240);
    ASSERT_EQ(picture->rows.size(), 960u * 240u) << "rows padded to four bytes";
    // The centre pixel, blue, green, red: the red test picture.
    const std::size_t centre = 120u * 960u + 160u * 3u;
    EXPECT_GT(picture->rows[centre + 2], 180);
    EXPECT_LT(picture->rows[centre + 1], 80);
    EXPECT_EQ(reader.Close(), plat::SyncReader::kOk);
    EXPECT_EQ(reader.GetPicture(), nullptr);
}

TEST_F(SyncReaderTest, ASoundRecordingHasItsScriptButNoPicture) {
    plat::SyncReader reader;
    ASSERT_EQ(reader.Open((folder / "sound.mkv").string()), plat::SyncReader::kOk)
        << reader.LastError();
    EXPECT_EQ(reader.GetVideoStream(), 0);
    EXPECT_NE(reader.GetAudioStream(), 0);
    EXPECT_TRUE(reader.HasScript());
    EXPECT_EQ(reader.GrabFirstKeyFrame(), plat::SyncReader::kFailed);
    EXPECT_EQ(reader.LastError(), "The file holds no picture stream.");
    EXPECT_EQ(reader.GetPicture(), nullptr);
}

// Addresses and files the reader refuses before it reads a byte of them.
struct RefusedCase {
    const char* name;
    std::string path;
    int result;
    const char* error;
};

// Without recordings of its own, so that it runs under the address sanitizer too ("@" names a
// place in the temporary folder).
class SyncReaderRefusal : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SyncReaderRefusal, EndsWithItsError) {
    plat::SyncReader reader;
    std::string path = GetParam().path;
    if (path.rfind("@", 0) == 0)
        path = (fs::temp_directory_path() / path.substr(1)).string();
    EXPECT_EQ(reader.Open(path), GetParam().result);
    EXPECT_NE(reader.LastError().find(GetParam().error), std::string::npos) << reader.LastError();
    EXPECT_EQ(reader.GrabFirstKeyFrame(), plat::SyncReader::kFailed);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SyncReaderRefusal,
    ::testing::Values(RefusedCase{"Empty", "", plat::SyncReader::kInvalidArgument,
                                  "Wrong input file"},
                      RefusedCase{"HttpAddress", "http://127.0.0.1:9/clip.mkv",
                                  plat::SyncReader::kInvalidArgument, "streams are not supported"},
                      RefusedCase{"HttpsInCapitals", "HTTPS://media.example/clip.mkv",
                                  plat::SyncReader::kInvalidArgument, "streams are not supported"},
                      RefusedCase{"Missing", "@ardenix-syncreader-missing.mkv",
                                  plat::SyncReader::kFailed, "Could not open file"},
                      RefusedCase{"Folder", "@", plat::SyncReader::kFailed, "Could not open file"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// A local file whose name begins with "http" is refused by its name: the reader never opens
// it.
TEST_F(SyncReaderTest, ALocalFileNamedLikeAnAddressIsRefusedByItsName) {
    const fs::path here = fs::current_path();
    fs::current_path(folder);
    fs::copy_file("pictures.mkv", "http-clip.mkv", fs::copy_options::overwrite_existing);
    plat::SyncReader reader;
    EXPECT_EQ(reader.Open("http-clip.mkv"), plat::SyncReader::kInvalidArgument);
    fs::current_path(here);
}

// Files that open as files but are no media, or are damaged or cut short: each ends with an
// error text (or, cut after its first picture, with that picture), within the ceilings.
struct BrokenCase {
    const char* name;
    std::uintmax_t keep;
    bool damage;
};

class SyncReaderBroken : public SyncReaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(SyncReaderBroken, EndsWithAnErrorAndNeverHangs) {
    const fs::path file =
        Copy(std::string(GetParam().name) + ".mkv", GetParam().keep, GetParam().damage);
    const auto start = std::chrono::steady_clock::now();
    plat::SyncReader reader;
    const int opened = reader.Open(file.string());
    const int grabbed = opened == plat::SyncReader::kOk ? reader.GrabFirstKeyFrame() : opened;
    if (grabbed != plat::SyncReader::kOk)
        EXPECT_FALSE(reader.LastError().empty());
    else
        EXPECT_NE(reader.GetPicture(), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::seconds(plat::SyncReader::kMostSeconds * 2 + 5));
}

INSTANTIATE_TEST_SUITE_P(Files, SyncReaderBroken,
                         ::testing::Values(BrokenCase{"HeaderOnly", 200, false},
                                           BrokenCase{"CutShort", 2000, false},
                                           BrokenCase{"Damaged", 1u << 20, true}),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                             return info.param.name;
                         });

TEST_F(SyncReaderTest, AnEmptyFileEndsWithAClearError) {
    const fs::path file = Copy("nothing.mkv", 0, false);
    plat::SyncReader reader;
    EXPECT_EQ(reader.Open(file.string()), plat::SyncReader::kFailed);
    EXPECT_NE(reader.LastError().find("Could not open file"), std::string::npos)
        << reader.LastError();
}

// An AVI file (Motion JPEG pictures) made by GStreamer's muxer.
TEST_F(SyncReaderTest, AnAviFilesFirstPicture) {
    const fs::path file = folder / "clip.avi";
    gst_init(nullptr, nullptr);
    GError* failure = nullptr;
    GstElement* pipeline = gst_parse_launch(
        ("videotestsrc num-buffers=3 pattern=blue ! video/x-raw,width=64,height=48 ! jpegenc ! "
         "avimux ! filesink location=" +
         file.string())
            .c_str(),
        &failure);
    ASSERT_EQ(failure, nullptr) << failure->message;
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* end = gst_bus_timed_pop_filtered(
        bus, 20 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    ASSERT_NE(end, nullptr);
    gst_message_unref(end);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);

    plat::SyncReader reader;
    ASSERT_EQ(reader.Open(file.string()), plat::SyncReader::kOk) << reader.LastError();
    EXPECT_FALSE(reader.HasScript());
    ASSERT_EQ(reader.GrabFirstKeyFrame(), plat::SyncReader::kOk) << reader.LastError();
    ASSERT_NE(reader.GetPicture(), nullptr);
    EXPECT_EQ(reader.GetPicture()->width, 64);
    EXPECT_EQ(reader.GetPicture()->height, 48);
    const std::size_t centre = 24u * 192u + 32u * 3u;
    EXPECT_GT(reader.GetPicture()->rows[centre], 180) << "blue";
}

// The file stream under the reader: an ordinary file reads and moves, an unknown origin and
// anything but a file are refused.
TEST(CROStream, ReadsOnlyOrdinaryFiles) {
    const fs::path file =
        fs::temp_directory_path() / ("ardenix-crostream-" + std::to_string(::getpid()));
    std::ofstream(file, std::ios::binary) << std::string(100, 'x');
    plat::CROStream stream;
    ASSERT_EQ(stream.Open(file.string()), 0);
    EXPECT_EQ(stream.Stat(), 100);
    std::uint8_t bytes[8];
    EXPECT_EQ(stream.Read(bytes, 8), 8);
    EXPECT_EQ(stream.Seek(-10, plat::CROStream::kFromEnd), 90);
    EXPECT_EQ(stream.Seek(5, plat::CROStream::kFromCurrent), 95);
    EXPECT_EQ(stream.Read(bytes, 8), 5);
    EXPECT_EQ(stream.Read(bytes, 8), 0) << "the end";
    EXPECT_EQ(stream.Seek(0, 3), plat::CROStream::kInvalidArgument);
    EXPECT_EQ(stream.Seek(3, plat::CROStream::kFromStart), 3);
    EXPECT_EQ(stream.Read(bytes, 2), 2);
    EXPECT_EQ(stream.Seek(0, plat::CROStream::kFromCurrent), 5);
    EXPECT_EQ(stream.Seek(0, plat::CROStream::kFromStart), 0) << "the first byte is place 0";
    EXPECT_EQ(stream.Read(bytes, -1), plat::CROStream::kInvalidArgument);
    EXPECT_EQ(stream.Read(bytes, 0), 0);
    EXPECT_EQ(stream.Open(fs::temp_directory_path().string()), plat::CROStream::kNotAFile);
    EXPECT_EQ(stream.Open("/dev/null"), plat::CROStream::kNotAFile);
    EXPECT_EQ(stream.Open((file.string() + "-missing")), -ENOENT);
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.Read(bytes, 8), plat::CROStream::kInvalidArgument) << "closed";
    EXPECT_EQ(stream.Seek(0, plat::CROStream::kFromStart), plat::CROStream::kInvalidArgument);
    EXPECT_EQ(stream.Stat(), plat::CROStream::kInvalidArgument);
    fs::remove(file);
}

} // namespace
