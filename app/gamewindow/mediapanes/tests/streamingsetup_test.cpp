// The streaming settings sheet and the encoder set-up wizard on the screen: the broadcast
// fields follow the server's grant, a source "From File" needs its file, OK keeps the streams
// and sources as settings and the output file as a recording, the recommended video values
// follow the bandwidths, deleting recordings takes their logs along; the wizard's Next
// follows the stream checks, a video-only set-up needs no sound device, and Cancel stores no
// bandwidths; a recording without a free name runs the wizard instead. The sheet and the
// wizard pages are photographed.
#include "app/core/feedback/feedbackmanager.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/gamewindow/mediapanes/capturedevices.h"
#include "app/gamewindow/mediapanes/encodersetupwizard.h"
#include "app/gamewindow/mediapanes/mediaencoder.h"
#include "app/gamewindow/mediapanes/mediaencoderwin.h"
#include "app/gamewindow/mediapanes/streamingsettingssheet.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/window/zwinit.h"
#include "platform/controls/comboboxcontrol.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/dialogs/propertysheet.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The visible page of the sheet that holds the control; null when none does.
plat::HWND VisiblePageWith(plat::HWND sheet, int id) {
    // Only the sheet's direct children are walked, and a hidden page that holds the control is
    // passed over. A non-null result therefore also tells that this page is the one being shown.
    for (plat::HWND child = plat::GetWindow(sheet, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT))
        if (plat::IsWindowVisible(child) && plat::GetDlgItem(child, id))
            return child;
    return nullptr;
}

// CB_SETCURSEL changes the selection without telling the parent, so the CBN_SELCHANGE a user's
// pick would cause is sent by hand. Without it the page would not update the file buttons that
// depend on the source.
void SelectSource(plat::HWND page, int list, int index) {
    const plat::HWND combo = plat::GetDlgItem(page, list);
    plat::SendMessage(combo, plat::CB_SETCURSEL, index, 0);
    plat::SendMessage(page, plat::WM_COMMAND, plat::MAKEWPARAM(list, plat::CBN_SELCHANGE),
                      reinterpret_cast<plat::LPARAM>(combo));
}

// The selected entry of a drop-down list.
std::string Chosen(plat::HWND page, int list) {
    const plat::HWND combo = plat::GetDlgItem(page, list);
    const auto index = plat::SendMessage(combo, plat::CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL answers a negative value when nothing is selected; that must not go on as an
    // index.
    if (index < 0)
        return std::string();
    // CB_GETLBTEXT is not told the size of the buffer, so an entry has to fit in 255 characters
    // and the terminator.
    char text[256] = {};
    plat::SendMessage(combo, plat::CB_GETLBTEXT, index, reinterpret_cast<plat::LPARAM>(text));
    return text;
}

bool Enabled(plat::HWND page, int id) {
    return plat::IsWindowEnabled(plat::GetDlgItem(page, id)) != 0;
}

// Gives each test its own settings, scripted message boxes and file choices, a fixed list of
// capture devices and an empty folder on disk. The settings, the UI service and the device lister
// are handed to program-wide hooks, so they have to be taken back before the members they refer to
// are destroyed.
class StreamingSetup : public EntryDialogTest {
protected:
    void SetUp() override {
        EntryDialogTest::SetUp();
        ZWInit();
        BindChessSettings(&chess);
        previousUi = plat::SetUiService(&ui);
        // The lambda reads the member each time it is asked, so a test can replace the devices
        // after SetUp, as long as it does so before the dialog opens.
        SetCaptureDeviceLister([this] { return devices; });
        // The process id keeps test processes that run side by side out of each other's files.
        folder =
            fs::temp_directory_path() / ("ardenix-streamingsetup-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    // Undoes SetUp in reverse order. The lister captures this fixture and the settings are bound
    // by address, so neither may stay installed once the fixture is gone.
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not keep the hooks below from being reset.
        fs::remove_all(folder, ignored);
        SetCaptureDeviceLister(nullptr);
        plat::SetUiService(previousUi);
        BindChessSettings(nullptr);
        ZWExit();
        EntryDialogTest::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the file is on disk
    // with its one byte when the call returns.
    void Touch(const std::string& name) { std::ofstream(folder / name) << "x"; }
    // Looks for a part of the text in all boxes recorded so far. A test that expects the same
    // message twice has to clear ui.boxes in between, or the first box would satisfy the second
    // check.
    bool Told(const std::string& text) const {
        for (const auto& box : ui.boxes)
            if (box.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    ChessParams chess;
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    // The two flags are sound and picture, in that order: the camera gives a picture only, the
    // microphone sound only. In the source lists a device comes after "From File", so each of
    // these two stands at index 1.
    std::vector<CaptureDevice> devices{{SString("Camera"), false, true},
                                       {SString("Microphone"), true, false}};
    fs::path folder;
};

// The point starts with the broadcast flag 0x20 but without 0x40, the bit that opens the broadcast
// fields in the next test. The closed fields must not cost the point the flag it came with.
TEST_F(StreamingSetup, WithoutBroadcastingTheFieldsAreClosedAndOkKeepsTheChoices) {
    PubPointData point;
    point.streamFlags = 0x20 | MediaEncoder::kAudio | MediaEncoder::kVideo;
    point.spareShort = 0x10;
    chess.AudioDevice = SString("Device://Micro");
    // The choice is queued before the sheet runs, because the click on the output button takes it
    // while the sheet is still modal.
    ui.ScriptChoice((folder / "test.avi").string());
    // The lambda runs while the sheet is open, so it has to be armed before
    // RunStreamingSettingsSheet, which returns once the lambda has closed the sheet. A failing
    // ASSERT inside leaves the lambda, not the test.
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND page = VisiblePageWith(sheet, PPageSetStreamingOptions::kBroadcast);
        ASSERT_NE(page, nullptr);
        for (const int id :
             {PPageSetStreamingOptions::kBroadcast, PPageSetStreamingOptions::kServer,
              PPageSetStreamingOptions::kPointName, PPageSetStreamingOptions::kLanguage})
            EXPECT_FALSE(Enabled(page, id)) << id;
        EXPECT_EQ(Chosen(page, PPageSetStreamingOptions::kAudioSource), "Device://Microphone")
            << "the stored device by its beginning";
        // The test sets no picture source, and the list then stands on "From File" with its file
        // button open.
        EXPECT_EQ(Chosen(page, PPageSetStreamingOptions::kVideoSource), "From File");
        EXPECT_TRUE(Enabled(page, PPageSetStreamingOptions::kVideoFileButton));
        SelectSource(page, PPageSetStreamingOptions::kVideoSource, 1);
        EXPECT_FALSE(Enabled(page, PPageSetStreamingOptions::kVideoFileButton));
        // The picture was on in the starting flags, so this click turns it off and leaves the
        // sound alone.
        ClickCheck(page, PPageSetStreamingOptions::kVideo);
        ModalDialogDriver::Click(page, PPageSetStreamingOptions::kOutputButton);
        Screenshot(sheet, "streaming-settings-sheet");
        ModalDialogDriver::Click(sheet, plat::IDOK);
    });
    ASSERT_TRUE(RunStreamingSettingsSheet(point));
    // The mask 0x23 covers broadcast 0x20, sound 0x02 and picture 0x01. With the picture box
    // cleared, 0x20 + 0x02 = 0x22 is left.
    EXPECT_EQ(point.streamFlags & 0x23, 0x22) << "audio only; the broadcast flag kept";
    EXPECT_TRUE(chess.WithAudio);
    EXPECT_FALSE(chess.WithVideo);
    EXPECT_STREQ(chess.AudioDevice.GetStr(), "Device://Microphone");
    // OK carries the bandwidth bits of the point's spareShort over to the settings.
    EXPECT_EQ(chess.BandwidthCaps, 0x10);
    // The chosen test.avi comes back as test.mkv: the folder and the base name are kept and the
    // extension is replaced.
    EXPECT_EQ(fs::path(point.outputFile.GetStr()), folder / "test.mkv");
}

TEST_F(StreamingSetup, ABroadcastNeedsAServerOnlyWhereBroadcastingIsGranted) {
    PubPointData point;
    // 0x40 opens the broadcast fields, and the broadcast box is checked at the start although 0x20
    // is not set.
    point.streamFlags = MediaEncoder::kAudio | 0x40;
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND page = VisiblePageWith(sheet, PPageSetStreamingOptions::kServer);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(Enabled(page, PPageSetStreamingOptions::kServer));
        EXPECT_TRUE(Checked(page, PPageSetStreamingOptions::kBroadcast));
        // This OK is refused because the server field is empty. The sheet stays open, so the same
        // page can be filled in and confirmed again below.
        ModalDialogDriver::Click(sheet, plat::IDOK);
        EXPECT_TRUE(Told("You must fill in a server"));
        Type(page, PPageSetStreamingOptions::kServer, "127.0.0.1:8554");
        Type(page, PPageSetStreamingOptions::kPointName, "CASTER");
        // Index 1 is the microphone. With a device as its source the sound needs no file, so the
        // second OK can go through.
        SelectSource(page, PPageSetStreamingOptions::kAudioSource, 1);
        ModalDialogDriver::Click(sheet, plat::IDOK);
    });
    ASSERT_TRUE(RunStreamingSettingsSheet(point));
    EXPECT_STREQ(point.serverName.GetStr(), "127.0.0.1:8554");
    EXPECT_STREQ(point.pointName.GetStr(), "CASTER");
    // The flag was not among the starting flags, so it is OK that set it from the checked
    // broadcast box.
    EXPECT_EQ(point.streamFlags & 0x20, 0x20);
}

// The sound's file button and name follow the sound's source as the picture's follow the
// picture's: open only while the source is "From File", at the start and after a choice.
TEST_F(StreamingSetup, TheSoundsFileButtonFollowsTheSoundsSource) {
    PubPointData point;
    point.streamFlags = MediaEncoder::kAudio | MediaEncoder::kVideo;
    // A stored device makes the sound open on the microphone while the picture stands on "From
    // File". The two file buttons thus start in opposite states, and a handler that mixed them up
    // would show.
    chess.AudioDevice = SString("Device://Micro");
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND page = VisiblePageWith(sheet, PPageSetStreamingOptions::kAudioSource);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Chosen(page, PPageSetStreamingOptions::kAudioSource), "Device://Microphone");
        EXPECT_FALSE(Enabled(page, PPageSetStreamingOptions::kAudioFileButton));
        EXPECT_FALSE(Enabled(page, PPageSetStreamingOptions::kAudioFileLabel));
        SelectSource(page, PPageSetStreamingOptions::kAudioSource, 0);
        EXPECT_EQ(Chosen(page, PPageSetStreamingOptions::kAudioSource), "From File");
        EXPECT_TRUE(Enabled(page, PPageSetStreamingOptions::kAudioFileButton));
        EXPECT_TRUE(Enabled(page, PPageSetStreamingOptions::kAudioFileLabel));
        EXPECT_TRUE(Enabled(page, PPageSetStreamingOptions::kVideoFileButton))
            << "the picture's source stays as it was";
        // Going back to the device has to close the button again, and the picture's button must
        // still not move.
        SelectSource(page, PPageSetStreamingOptions::kAudioSource, 1);
        EXPECT_FALSE(Enabled(page, PPageSetStreamingOptions::kAudioFileButton));
        EXPECT_TRUE(Enabled(page, PPageSetStreamingOptions::kVideoFileButton));
        ModalDialogDriver::Click(sheet, plat::IDCANCEL);
    });
    // Cancel makes the sheet return false, which is the expected way out here.
    EXPECT_FALSE(RunStreamingSettingsSheet(point));
}

TEST_F(StreamingSetup, ASourceFromFileNeedsAnExistingFile) {
    PubPointData point;
    point.streamFlags = MediaEncoder::kAudio;
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND page = VisiblePageWith(sheet, PPageSetStreamingOptions::kAudioSource);
        ASSERT_NE(page, nullptr);
        // "From File" is chosen with no file named yet, the first of the two cases that OK must
        // refuse.
        SelectSource(page, PPageSetStreamingOptions::kAudioSource, 0);
        ModalDialogDriver::Click(sheet, plat::IDOK);
        EXPECT_TRUE(plat::IsWindow(sheet));
        EXPECT_TRUE(Told("Your audio source file does not exist"));
        // A named file that is not there is refused as well.
        ui.boxes.clear();
        // The file gone.mkv is not created anywhere in this test. With the boxes cleared just
        // before, the message found below can only come from the second OK.
        ui.ScriptChoice((folder / "gone.mkv").string());
        ModalDialogDriver::Click(page, PPageSetStreamingOptions::kAudioFileButton);
        ModalDialogDriver::Click(sheet, plat::IDOK);
        EXPECT_TRUE(plat::IsWindow(sheet));
        EXPECT_TRUE(Told("Your audio source file does not exist"));
        // The file is made before it is chosen and confirmed, so the third OK finds it on disk.
        Touch("sound.mkv");
        ui.ScriptChoice((folder / "sound.mkv").string());
        ModalDialogDriver::Click(page, PPageSetStreamingOptions::kAudioFileButton);
        // The label shows the bare file name, while the point receives the full path, as checked
        // after the sheet.
        EXPECT_EQ(Text(page, PPageSetStreamingOptions::kAudioFileLabel), "sound.mkv");
        ModalDialogDriver::Click(sheet, plat::IDOK);
    });
    ASSERT_TRUE(RunStreamingSettingsSheet(point));
    EXPECT_EQ(fs::path(point.audioDevice.GetStr()), folder / "sound.mkv");
}

TEST_F(StreamingSetup, TheRecommendedVideoValuesFollowTheBandwidths) {
    // One set of bandwidth bits and the texts that the advanced page's fields must then show.
    struct Case {
        std::uint16_t bits;
        const char* frameRate;
        const char* keyFrames;
        const char* width;
        const char* height;
    };
    // The third row sets 0x80 and 0x01 together. 0x80 alone recommends 640 by 480 at 25 frames,
    // but with 0x01 added the values drop to 160 by 120 at 10, so the lower bit decides and not
    // the higher one.
    const Case cases[] = {{0x80, "25", "2", "640", "480"},
                          {0x10, "15", "6", "320", "240"},
                          {0x81, "10", "6", "160", "120"}};
    for (const Case& c : cases) {
        // A fresh point for each row keeps the values of one row from reaching the next.
        PubPointData point;
        point.streamFlags = MediaEncoder::kVideo;
        point.spareShort = c.bits;
        driver.Arm([&](plat::HWND sheet) {
            // Page indexes count from 0, so 1 is the second page. It has to be brought up first,
            // because VisiblePageWith does not find controls on a hidden page.
            plat::SendMessage(sheet, plat::PSM_SETCURSEL, 1, 0);
            const plat::HWND page =
                VisiblePageWith(sheet, PPageAdvancedStreamingOptions::kRecommended);
            ASSERT_NE(page, nullptr);
            ModalDialogDriver::Click(page, PPageAdvancedStreamingOptions::kRecommended);
            EXPECT_EQ(Text(page, PPageAdvancedStreamingOptions::kFrameRate), c.frameRate);
            EXPECT_EQ(Text(page, PPageAdvancedStreamingOptions::kKeyFrames), c.keyFrames);
            EXPECT_EQ(Text(page, PPageAdvancedStreamingOptions::kWidth), c.width);
            EXPECT_EQ(Text(page, PPageAdvancedStreamingOptions::kHeight), c.height);
            if (c.bits == 0x80)
                Screenshot(sheet, "streaming-settings-advanced");
            ModalDialogDriver::Click(sheet, plat::IDCANCEL);
        });
        // The bits are printed with a failure to tell which row it belongs to.
        EXPECT_FALSE(RunStreamingSettingsSheet(point)) << c.bits;
    }
}

TEST_F(StreamingSetup, DeletingRecordingsCountsTheMediaFilesAndTakesTheirLogs) {
    // Two names count as recordings: VRQ1.mkv and VRQ2.MKV, whatever the case of the extension.
    // VRQ1.txt is the log that goes with the first, other.mkv lacks the VRQ beginning and VRQ3.avi
    // has another extension.
    for (const char* name : {"VRQ1.mkv", "VRQ2.MKV", "VRQ1.txt", "other.mkv", "VRQ3.avi"})
        Touch(name);
    PubPointData point;
    point.streamFlags = MediaEncoder::kAudio;
    // The output file tells in which folder to look for recordings. VRQ9.mkv itself does not exist
    // and so adds nothing to the count.
    point.outputFile = SString((folder / "VRQ9.mkv").string().c_str());
    ui.ScriptAnswers({plat::IDYES});
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND page = VisiblePageWith(sheet, PPageSetStreamingOptions::kDeleteRecordings);
        ASSERT_NE(page, nullptr);
        ModalDialogDriver::Click(page, PPageSetStreamingOptions::kDeleteRecordings);
        ModalDialogDriver::Click(sheet, plat::IDCANCEL);
    });
    // The files are deleted at the click, not at OK, so cancelling the sheet afterwards does not
    // bring them back.
    EXPECT_FALSE(RunStreamingSettingsSheet(point));
    // The log is deleted as well but not counted: three files go and the question says 2.
    EXPECT_TRUE(Told("Are you sure you want to delete 2 recording files ?"));
    EXPECT_FALSE(fs::exists(folder / "VRQ1.mkv"));
    EXPECT_FALSE(fs::exists(folder / "VRQ2.MKV"));
    EXPECT_FALSE(fs::exists(folder / "VRQ1.txt"));
    EXPECT_TRUE(fs::exists(folder / "other.mkv"));
    EXPECT_TRUE(fs::exists(folder / "VRQ3.avi"));
}

TEST_F(StreamingSetup, TheWizardsNextFollowsTheStreamsAndAVideoSetUpNeedsNoSoundDevice) {
    // No sound device is left. The lister reads this member when asked, so replacing it before the
    // wizard runs is enough.
    devices = {{SString("Camera"), false, true}};
    chess.WithAudio = false;
    chess.WithVideo = false;
    chess.BandwidthCaps = 0x20;
    PubPointData point;
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND streams = VisiblePageWith(sheet, PPageEncodingWizard1::kVideo);
        ASSERT_NE(streams, nullptr);
        // The boxes stand in bit order: index 5 belongs to 1 << 5 = 0x20, the stored value.
        EXPECT_TRUE(Checked(streams, PPageEncodingWizard1::kBandwidths[5]));
        EXPECT_TRUE(Enabled(sheet, plat::ID_WIZNEXT)) << "first display";
        // Both streams start switched off, yet Next is open on the first display. The first click
        // turns the picture on and the second turns it off again; only after that is Next seen
        // closed. The third click below opens it once more.
        ClickCheck(streams, PPageEncodingWizard1::kVideo);
        ClickCheck(streams, PPageEncodingWizard1::kVideo);
        EXPECT_FALSE(Enabled(sheet, plat::ID_WIZNEXT)) << "no stream";
        ClickCheck(streams, PPageEncodingWizard1::kVideo);
        EXPECT_TRUE(Enabled(sheet, plat::ID_WIZNEXT));
        Screenshot(sheet, "encoder-wizard-streams");
        ModalDialogDriver::Click(sheet, plat::ID_WIZNEXT);
        const plat::HWND devicesPage = VisiblePageWith(sheet, PPageEncodingWizard2::kVideoList);
        ASSERT_NE(devicesPage, nullptr);
        EXPECT_FALSE(Enabled(devicesPage, PPageEncodingWizard2::kAudioList));
        Screenshot(sheet, "encoder-wizard-devices");
        // The sound list is empty and closed here, so a page that insisted on a sound device would
        // hold the wizard back.
        ModalDialogDriver::Click(sheet, plat::ID_WIZNEXT);
        EXPECT_NE(VisiblePageWith(sheet, PPageEncodingWizard3::kStartStop), nullptr)
            << "the video-only set-up passed the device page";
        Screenshot(sheet, "encoder-wizard-test");
        ModalDialogDriver::Click(sheet, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunEncoderSetupWizard(point));
    // The test picks no device itself; the only camera was taken over when the device page was
    // left.
    EXPECT_STREQ(point.videoDevice.GetStr(), "Device://Camera");
    EXPECT_TRUE(chess.WithVideo) << "stored when the streams page was left";
    EXPECT_FALSE(chess.WithAudio);
    // The new point held no choice of its own; the bandwidths came from the settings.
    EXPECT_EQ(point.spareShort, 0x20);
}

// The stream boxes open with the stored streams, and the device page opens the list of each
// chosen stream only: the picture alone, then the sound alone.
TEST_F(StreamingSetup, TheWizardOpensWithTheStoredStreamsAndTheirDeviceLists) {
    // Each run has exactly one stream on, so every check expects video for the picture and its
    // opposite for the sound.
    for (const bool video : {true, false}) {
        chess.WithVideo = video;
        chess.WithAudio = !video;
        PubPointData point;
        driver.Arm([&](plat::HWND sheet) {
            const plat::HWND streams = VisiblePageWith(sheet, PPageEncodingWizard1::kVideo);
            ASSERT_NE(streams, nullptr);
            EXPECT_EQ(Checked(streams, PPageEncodingWizard1::kVideo), video);
            EXPECT_EQ(Checked(streams, PPageEncodingWizard1::kAudio), !video);
            // Neither box is touched before Next, so the state of the device lists comes from the
            // stored streams alone.
            ModalDialogDriver::Click(sheet, plat::ID_WIZNEXT);
            const plat::HWND devicesPage = VisiblePageWith(sheet, PPageEncodingWizard2::kVideoList);
            ASSERT_NE(devicesPage, nullptr);
            EXPECT_EQ(Enabled(devicesPage, PPageEncodingWizard2::kVideoList), video);
            EXPECT_EQ(Enabled(devicesPage, PPageEncodingWizard2::kAudioList), !video);
            ModalDialogDriver::Click(sheet, plat::IDCANCEL);
        });
        EXPECT_FALSE(RunEncoderSetupWizard(point)) << video;
    }
}

TEST_F(StreamingSetup, CancellingTheWizardStoresNoBandwidths) {
    chess.BandwidthCaps = 0x20;
    chess.WithVideo = true;
    PubPointData point;
    driver.Arm([&](plat::HWND sheet) {
        const plat::HWND streams = VisiblePageWith(sheet, PPageEncodingWizard1::kVideo);
        ASSERT_NE(streams, nullptr);
        // The stored 0x20 is checked already; index 0 adds bit 0x01, and 0x20 + 0x01 = 0x21 is
        // what the point holds afterwards. The streams page is cancelled without Next.
        ClickCheck(streams, PPageEncodingWizard1::kBandwidths[0]);
        ModalDialogDriver::Click(sheet, plat::IDCANCEL);
    });
    EXPECT_FALSE(RunEncoderSetupWizard(point));
    EXPECT_EQ(point.spareShort, 0x21) << "the point has the choice";
    EXPECT_EQ(chess.BandwidthCaps, 0x20) << "the settings do not";
}

TEST_F(StreamingSetup, RecordingWithoutAFreeNameRunsTheWizardInstead) {
    // The settings name a recording in the test folder, which sends the search for a free name
    // there.
    chess.EncodingFile = DirEntry(SString((folder / "VRQ00000000-000.mkv").string().c_str()));
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    // Takes all the numbers 000 to 999 for today, so that no name of this pattern is left. With
    // even one missing, the command could start a recording instead of showing the wizard.
    for (int n = 0; n < 1000; ++n) {
        // The name has to match the recorder's own pattern exactly. tm_mon counts from 0 and
        // tm_year from 1900, so a tm_mon of 2 is written as 03 and a tm_year of 100 as 2000.
        std::snprintf(name, sizeof name, "VRQ%02d.%02d.%04d-%03d.mkv", local.tm_mday,
                      local.tm_mon + 1, local.tm_year + 1900, n);
        Touch(name);
    }
    MediaEncoderWin win(nullptr);
    // Set inside the lambda and checked after the command: if no wizard opens, the lambda does not
    // run and the flag stays false.
    bool wizardShown = false;
    driver.Arm([&](plat::HWND sheet) {
        wizardShown = VisiblePageWith(sheet, PPageEncodingWizard1::kVideo) != nullptr;
        ModalDialogDriver::Click(sheet, plat::IDCANCEL);
    });
    // The command counts as handled even though the wizard was cancelled and nothing is recorded.
    EXPECT_TRUE(win.ProcessCommandMsg(MediaEncoderWin::kCmdRecord));
    EXPECT_TRUE(wizardShown);
    EXPECT_FALSE(win.IsRecording());
    // After the cancelled wizard the point has no output file and no broadcast flag, so nothing
    // half set up is left in it.
    EXPECT_EQ(win.GetPubPoint().outputFile.Len(), 0);
    EXPECT_EQ(win.GetPubPoint().streamFlags & MediaEncoderWin::kBroadcastFlag, 0);
}

} // namespace
