// The broadcast's pictures in the lobby's panes: a picture notice shows its caption at once
// and its picture when it has arrived, on the picture tab; the series steps forward and back;
// a 404, a download that is no JPEG and an address that is no http(s) keep the picture shown;
// the temporary files go. The broadcaster's pane takes pictures under 100,000 bytes of 16 bits
// or more, uploads them by FTP and tells the room.
#include "app/core/system/lastactiontrace.h"
#include "app/online/connection/logonidentity.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/lobbymanagerwinlink.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/onlinewin/streaming/fitproportionalsize.h"
#include "app/onlinewin/streaming/lobbystreamingpanes.h"
#include "app/panegrid/grid/tests/gridtesthelpers.h"
#include "app/panegrid/panes/tabwindow.h"
#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "common/testing/pumpmessages.h"
#include "platform/internet/tests/internetpeer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<char> ColourJpeg() {
    std::ifstream in(ardenix_testing::SourcePath("app/online/streaming/tests/data/colour.jpg"),
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The colour picture padded with comment segments to exactly the size.
void WritePaddedJpeg(const fs::path& path, std::size_t size) {
    const std::vector<char> base = ColourJpeg();
    // The first two bytes are the JPEG start marker, which must stay in front; the padding goes
    // between it and the rest of the picture.
    std::string out(base.begin(), base.begin() + 2);
    // The size must be that of the base picture or at least 4 bytes more. A smaller one would wrap
    // this unsigned subtraction, and a segment cannot be shorter than 4 bytes.
    std::size_t remaining = size - base.size();
    while (remaining > 0) {
        // A segment's length field has two bytes and ends at 65535, so larger padding is split
        // into several segments.
        std::size_t segment = std::min<std::size_t>(remaining, 60000);
        // Never leaves a rest of 1 to 3 bytes, which no segment could fill. With 60002 remaining,
        // 60000 would leave 2, so the segment shrinks to 59996 and leaves 6.
        if (remaining - segment > 0 && remaining - segment < 4)
            segment -= 4;
        // The length field counts its own two bytes but not the two of the marker. A segment of
        // 60000 thus has the length 59998 and holds 59996 filler bytes.
        const std::size_t length = segment - 2;
        out += static_cast<char>(0xFF);
        out += static_cast<char>(0xFE);
        // JPEG stores lengths with the high byte first: 59998 is written as EA 5E.
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(length & 0xFF);
        out.append(length - 2, 'c');
        remaining -= segment;
    }
    // The two marker bytes, the padding and this remainder add up to exactly the size asked for.
    out.append(base.begin() + 2, base.end());
    std::ofstream(path, std::ios::binary) << out;
}

// Runs the panes against a local HTTP peer and a lobby manager that has no server: notices are put
// straight into the manager's receive queue, and the downloads they start are real. The peer
// serves pic-5, pic-6 and a false pic-8; pic-7 is left out so that asking for it fails.
class StreamingPicturesTest : public HostWindowTest {
protected:
    StreamingPicturesTest() : HostWindowTest(Size(640, 480), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        // The settings bound here are the fixture's own member, so TearDown unbinds them before
        // that member is destroyed.
        BindChessSettings(&chess);
        // The same room number that Notice writes into its messages.
        manager.GetCurrentRoom().roomId = 9;
        manager.GetCurrentRoom().flags |= StreamingHelper::kRoomMediaFlag;
        const std::vector<char> colour = ColourJpeg();
        for (const char* name : {"pic-5.jpg", "pic-6.jpg"})
            std::ofstream(http.Served() / name, std::ios::binary)
                .write(colour.data(), static_cast<std::streamsize>(colour.size()));
        // This download succeeds as a transfer, so it is the JPEG check in OnPictureLoaded that
        // has to refuse it.
        std::ofstream(http.Served() / "pic-8.jpg") << "<html>no picture</html>";
    }
    void TearDown() override {
        BindChessSettings(nullptr);
        HostWindowTest::TearDown();
    }
    // The test owns the pane, so it is destroyed before the fixture's manager, whose address it
    // was given.
    std::unique_ptr<LobbyStreamingTabWin> MakeViewer() {
        auto pane = std::make_unique<LobbyStreamingTabWin>(host.get(), &manager);
        pane->CreateTabs();
        pane->SetPosSizePixel(Point(0, 0), Size(640, 480));
        pane->Show();
        Pump();
        return pane;
    }
    // Writes the fields in the order room, address, caption, the order in which the upload test
    // reads them back from a sent message.
    void Notice(const std::string& name, const char* caption) {
        SocketsMessage notice(StreamingHelper::kMsgPicture, 1, 0);
        notice.GetStream().WriteInt(9);
        notice.GetStream().WriteString(SString(Address(name).c_str()));
        notice.GetStream().WriteString(SString(caption));
        manager.RunReceiveQueue(notice);
    }
    std::string Address(const std::string& name) const {
        return "http://" + http.HostAndPort() + "/" + name;
    }
    // Downloads finish through the message loop, so a test must pump before it looks at the
    // result; callers assert the answer, so that a transfer that never ends fails there.
    static bool Settled(StreamingWin& win) {
        return ardenix_testing::PumpUntil([&] { return win.PendingDownloads() == 0; });
    }
    // The prefix is the one StreamingWin gives its temporary files. The folder is shared with
    // other programs and earlier runs, so a test should compare with a count taken beforehand and
    // not with zero.
    static std::vector<fs::path> PictureFiles() {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
            if (entry.path().filename().string().rfind("ardenix-picture-", 0) == 0)
                files.push_back(entry.path());
        return files;
    }

    GridTestApp app;
    LobbyTestBed bed;
    ChessParams chess;
    // Declared before the manager, which is built with its address, and therefore destroyed after
    // it.
    LobbyManagerWinLink link;
    LobbyManager manager{LogonIdentity(SString("Viewer")), &link};
    internettest::InternetPeer http{"http"};
};

// Each pane enters a command into the program's trace before it handles it; the entry before
// moves to the second place.
TEST_F(StreamingPicturesTest, EveryPaneCommandIsTracedBeforeItIsHandled) {
    auto viewer = MakeViewer();
    // No notice has come yet, so there is no picture to step from, but the command is entered in
    // the trace all the same.
    viewer->GetStreamingWin()->ProcessCommandMsg(StreamingWin::kCmdNext);
    EXPECT_STREQ(LastCommandTrace::GetFirst().GetStr(), "StreamingWin=1144");
    manager.GetStreamingHelper()->player.ProcessCommand(ServerMediaPlayerWin::kCmdPause);
    EXPECT_STREQ(LastCommandTrace::GetFirst().GetStr(), "Streaming_1148");
    // The player's entry has pushed the pane's entry from first to second place.
    EXPECT_STREQ(LastCommandTrace::GetSecond().GetStr(), "StreamingWin=1144");
    EncoderWin upload(host.get(), manager.GetStreamingHelper(), &manager);
    // A command the pane does not know is traced too.
    upload.ProcessCommandMsg(1);
    EXPECT_STREQ(LastCommandTrace::GetFirst().GetStr(), "EncoderWin_1");
    // The trace is reached through static calls and would carry these entries into the next test.
    LastCommandTrace::Clear();
}

TEST_F(StreamingPicturesTest, ANoticeShowsItsPictureAndTheSeriesSteps) {
    ASSERT_GT(http.Port(), 0);
    // Counted before the viewer exists, as the base for both file counts below.
    const std::size_t filesBefore = PictureFiles().size();
    auto viewer = MakeViewer();
    StreamingWin& win = *viewer->GetStreamingWin();
    Notice("pic-5.jpg", "The opening");
    // Checked before any pumping: the caption does not wait for the download.
    EXPECT_STREQ(win.GetCaption().GetStr(), "The opening");
    EXPECT_EQ(viewer->GetTabWindow()->GetCurSel(), LobbyStreamingTabWin::kPictureTab);
    ASSERT_TRUE(Settled(win));
    EXPECT_TRUE(win.HasPicture()) << win.GetStatus().GetStr();
    EXPECT_EQ(win.GetShownUrl().GetStr(), Address("pic-5.jpg"));
    Pump();
    SaveScreenshot(*host, "streaming_picture_window.png");

    // Stepping changes the number in the address, from pic-5 to pic-6. Going back downloads pic-5
    // again, so the three fetches make three temporary files, two of which are gone by the count
    // below.
    ASSERT_TRUE(win.ProcessCommandMsg(StreamingWin::kCmdNext));
    ASSERT_TRUE(Settled(win));
    EXPECT_EQ(win.GetShownUrl().GetStr(), Address("pic-6.jpg"));
    win.ProcessCommandMsg(StreamingWin::kCmdPrevious);
    ASSERT_TRUE(Settled(win));
    EXPECT_EQ(win.GetShownUrl().GetStr(), Address("pic-5.jpg"));
    // Only the shown picture's file is kept.
    EXPECT_EQ(PictureFiles().size(), filesBefore + 1);
    // The pane's destructor deletes the file of the picture still shown.
    viewer.reset();
    EXPECT_EQ(PictureFiles().size(), filesBefore);
}

TEST_F(StreamingPicturesTest, WhatCannotBeShownKeepsThePictureShown) {
    auto viewer = MakeViewer();
    StreamingWin& win = *viewer->GetStreamingWin();
    // Puts up a good picture first; each refusal below must leave this one in place.
    Notice("pic-5.jpg", "First");
    ASSERT_TRUE(Settled(win));
    // A 404: the caption changes at once, the picture stays.
    Notice("pic-7.jpg", "Missing");
    ASSERT_TRUE(Settled(win));
    EXPECT_STREQ(win.GetCaption().GetStr(), "Missing");
    // The shown address changes only after a successful load, so it tells which picture is on
    // display.
    EXPECT_EQ(win.GetShownUrl().GetStr(), Address("pic-5.jpg"));
    // No JPEG: the picture stays and the pane says so.
    Notice("pic-8.jpg", "Broken");
    ASSERT_TRUE(Settled(win));
    EXPECT_EQ(win.GetShownUrl().GetStr(), Address("pic-5.jpg"));
    EXPECT_STREQ(win.GetStatus().GetStr(), StreamingWin::kBadPicture);
    // Another scheme is not fetched.
    win.ShowPicture(SString("file:///etc/passwd-1.jpg"), SString("Local"));
    // Fetch turns the address down before it starts a transfer, so the result can be checked
    // without pumping.
    EXPECT_EQ(win.PendingDownloads(), 0u);
    EXPECT_EQ(win.GetShownUrl().GetStr(), Address("pic-5.jpg"));
}

TEST_F(StreamingPicturesTest, ThePicturePaneTakesOnlyPicturesThatPassTheChecks) {
    EncoderWin pane(host.get(), manager.GetStreamingHelper(), &manager);
    // The two sizes lie on either side of the limit: 99999 bytes are taken, 100000 are not.
    const struct {
        const char* name;
        std::size_t size;
        bool taken;
    } cases[] = {{"under.jpg", 99999, true}, {"limit.jpg", 100000, false}};
    for (const auto& c : cases) {
        const fs::path path = bed.folder / c.name;
        WritePaddedJpeg(path, c.size);
        // Makes sure of the padding, since one byte more or less would test another case.
        ASSERT_EQ(fs::file_size(path), c.size);
        // Emptied for each case, so that a box from the case before cannot answer for this one.
        bed.ui.boxes.clear();
        EXPECT_EQ(pane.TakePicture(SString(path.string().c_str())), c.taken) << c.name;
        // The box about the size must appear exactly when the picture is refused.
        EXPECT_EQ(bed.BoxSays(GetUiMessageText(EncoderWin::kMsgTooLarge).GetStr()), !c.taken)
            << c.name;
    }
    bed.ui.boxes.clear();
    EXPECT_FALSE(pane.TakePicture(
        SString(ardenix_testing::SourcePath("app/online/streaming/tests/data/grey.jpg"))));
    EXPECT_TRUE(bed.BoxSays(GetUiMessageText(EncoderWin::kMsgTooFewColours).GetStr()));
    // The refused limit.jpg and the grey picture have not displaced the last one taken.
    EXPECT_STREQ(pane.GetPicture().GetName().GetStr(), "under.jpg");
}

TEST(FitAspectSizeTest, KeepsThePicturesShapeInsideTheBox) {
    // In the wide box the height decides: 300 / 12 = 25, and 16 * 25 = 400. In the tall box the
    // width does: 300 / 16 = 18.75, and 12 * 18.75 = 225. The tiny box shows that 10 by 10 is the
    // least size, even when the box is smaller. For 5 by 6 in 12 by 14 the exact width at full
    // height would be 11.67, and 12 is expected.
    const struct {
        const char* name;
        Size picture;
        Size box;
        Size fitted;
    } cases[] = {{"wide box", Size(16, 12), Size(600, 300), Size(400, 300)},
                 {"tall box", Size(16, 12), Size(300, 600), Size(300, 225)},
                 {"flat picture", Size(100, 4), Size(707, 2000), Size(707, 1000)},
                 {"tiny box", Size(16, 12), Size(3, 3), Size(10, 10)},
                 {"height filled exactly", Size(5, 6), Size(12, 14), Size(12, 14)}};
    for (const auto& c : cases) {
        const Size fitted = FitAspectSize(c.picture, c.box);
        EXPECT_EQ(fitted.Width(), c.fitted.Width()) << c.name;
        EXPECT_EQ(fitted.Height(), c.fitted.Height()) << c.name;
    }
}

// The broadcaster's picture server settings come from the program's settings into the
// dialog and go back only on OK, and only in a room with media.
TEST_F(StreamingPicturesTest, TheServerSettingsAreEditedInAMediaRoomAndKeptOnlyOnOK) {
    EncoderWin pane(host.get(), manager.GetStreamingHelper(), &manager);
    chess.PictureFTPServer = SString("old.example");
    chess.PictureFTPPassword.Set(SString("old-secret"));
    int asked = 0;
    bool confirmed = false;
    // Stands in for the real dialog: it checks what the pane filled in, edits each field and
    // answers with confirmed, where true means OK. It is called twice and expects the old values
    // both times, so a cancelled edit must leave the settings unchanged.
    EncoderWin::SetSettingsDialog([&](PictureServerRecord& record) {
        ++asked;
        EXPECT_STREQ(record.server.GetStr(), "old.example");
        EXPECT_STREQ(record.password.GetStr(), "old-secret");
        record.server = SString("new.example");
        record.folder = SString("shots");
        record.user = SString("caster");
        record.password = SString("new-secret");
        record.webLink = SString("http://pics.example/shots");
        return confirmed;
    });
    EXPECT_TRUE(pane.ProcessCommandMsg(EncoderWin::kCmdServerSettings));
    EXPECT_EQ(asked, 1);
    // The record was edited although the answer was false, so the edits must have stayed in the
    // record.
    EXPECT_STREQ(chess.PictureFTPServer.GetStr(), "old.example") << "cancelled";
    confirmed = true;
    chess.PictureFTPServer = SString("old.example");
    EXPECT_TRUE(pane.ProcessCommandMsg(EncoderWin::kCmdServerSettings));
    EXPECT_EQ(asked, 2);
    EXPECT_STREQ(chess.PictureFTPServer.GetStr(), "new.example");
    EXPECT_STREQ(chess.PictureFTPDir.GetStr(), "shots");
    EXPECT_STREQ(chess.PictureFTPUser.GetStr(), "caster");
    EXPECT_STREQ(chess.PictureFTPPassword.Get().GetStr(), "new-secret");
    EXPECT_STREQ(chess.PictureURL.GetStr(), "http://pics.example/shots");

    manager.GetCurrentRoom().flags &= ~StreamingHelper::kRoomMediaFlag;
    bed.ui.boxes.clear();
    EXPECT_TRUE(pane.ProcessCommandMsg(EncoderWin::kCmdServerSettings));
    // Still 2: the pane shows its message box without opening the dialog.
    EXPECT_EQ(asked, 2) << "no media in the room";
    EXPECT_TRUE(bed.BoxSays(GetUiMessageText(EncoderWin::kMsgNoMedia).GetStr()));
    // The function holds references to asked and confirmed, which end with this test, so it must
    // not stay installed.
    EncoderWin::SetSettingsDialog(nullptr);
}

TEST_F(StreamingPicturesTest, ThePicturePanesButtonsAnswerTheirCommands) {
    EncoderWin pane(host.get(), manager.GetStreamingHelper(), &manager);
    const fs::path path = bed.folder / "chosen.jpg";
    WritePaddedJpeg(path, 5000);
    // Prepares the answer to the file choice that the next command asks for.
    bed.ui.ScriptChoice(path.string());
    EXPECT_TRUE(pane.ProcessCommandMsg(EncoderWin::kCmdChoosePicture));
    EXPECT_STREQ(pane.GetPicture().GetName().GetStr(), "chosen.jpg");
    manager.GetCurrentRoom().flags &= ~StreamingHelper::kRoomMediaFlag;
    // The command counts as handled even though the upload is refused for lack of media in the
    // room.
    EXPECT_TRUE(pane.ProcessCommandMsg(EncoderWin::kCmdUploadNow));
    EXPECT_TRUE(bed.BoxSays(GetUiMessageText(EncoderWin::kMsgNoMedia).GetStr()));
    EXPECT_FALSE(pane.ProcessCommandMsg(1)) << "a command of nobody's";
}

TEST_F(StreamingPicturesTest, AViewerShowsNoPictureBeforeTheFirstArrives) {
    auto viewer = MakeViewer();
    EXPECT_FALSE(viewer->GetStreamingWin()->HasPicture());
    // Both commands return true whether or not the series has an address to fetch; true means only
    // that the command belongs to this pane.
    EXPECT_TRUE(viewer->GetStreamingWin()->ProcessCommandMsg(StreamingWin::kCmdPrevious));
    EXPECT_TRUE(viewer->GetStreamingWin()->ProcessCommandMsg(StreamingWin::kCmdNext));
    EXPECT_FALSE(viewer->GetStreamingWin()->HasPicture());
}

// The room's messages the broadcaster's pane sent.
class RoomTextManager : public LobbyManager {
public:
    using LobbyManager::LobbyManager;
    // Keeps a copy of the messages of the one type the test reads and reports 1 for each message,
    // while nothing goes out.
    int Send(const SocketsMessage& message, std::int32_t) override {
        if (message.type == 122)
            sent.push_back(message);
        return 1;
    }
    std::vector<SocketsMessage> sent;
};

TEST_F(StreamingPicturesTest, AnUploadedPictureIsAnnouncedWithItsCaption) {
    // The peer accepts the same user and password that are put into the settings below.
    internettest::InternetPeer ftp{"ftp", {"caster", "pic-secret"}};
    ASSERT_GT(ftp.Port(), 0);
    // The folder named in the settings is made in advance on the peer's side.
    fs::create_directories(ftp.Served() / "shots");
    chess.PictureFTPServer = SString(ftp.HostAndPort().c_str());
    chess.PictureFTPUser = SString("caster");
    chess.PictureFTPPassword.Set(SString("pic-secret"));
    chess.PictureFTPDir = SString("shots");
    chess.PictureURL = SString("http://pics.example/shots");
    // Takes the place of the fixture's manager, which does not record what it sends. Its room is
    // its own and starts without the media flag, so the first upload is refused.
    RoomTextManager caster{LogonIdentity(SString("Caster")), &link};
    caster.GetCurrentRoom().roomId = 9;
    EncoderWin pane(host.get(), caster.GetStreamingHelper(), &caster);
    pane.UploadPicture();
    EXPECT_TRUE(bed.BoxSays(GetUiMessageText(EncoderWin::kMsgNoMedia).GetStr()));

    caster.GetCurrentRoom().flags |= StreamingHelper::kRoomMediaFlag;
    const fs::path picture = bed.folder / "pic-1.jpg";
    WritePaddedJpeg(picture, 5000);
    ASSERT_TRUE(pane.TakePicture(SString(picture.string().c_str())));
    pane.SetCaption(SString("After move 20"));
    pane.UploadPicture();
    // Read before any pumping, while the transfer is still pending.
    EXPECT_STREQ(pane.GetStatusText().GetStr(), "Uploading...");
    ASSERT_TRUE(ardenix_testing::PumpUntil([&] { return pane.PendingUploads() == 0; }));
    EXPECT_STREQ(pane.GetStatusText().GetStr(), "Succesfull");
    // The whole file has arrived, in the configured folder and under its own name.
    EXPECT_EQ(fs::file_size(ftp.Served() / "shots" / "pic-1.jpg"), 5000u);
    // Stops the test if nothing was announced, since the next line takes the first entry.
    ASSERT_EQ(caster.sent.size(), 1u);
    SocketsMessage copy = caster.sent[0];
    DataBuffer& in = copy.GetReadStream();
    // The fields must be read in the order they were written: room, address, caption.
    EXPECT_EQ(in.ReadInt(), 9);
    SString url, caption;
    ASSERT_TRUE(in.ReadString(url, 1024));
    ASSERT_TRUE(in.ReadString(caption, 1024));
    // Viewers get the web address from the settings with the file name added, not the address of
    // the FTP server.
    EXPECT_STREQ(url.GetStr(), "http://pics.example/shots/pic-1.jpg");
    EXPECT_STREQ(caption.GetStr(), "After move 20");
}

} // namespace
