// The video dialog: the Fischer games carry a text whose link is a video of the database's
// video folder (eight seconds of the test picture's moving ball). File > Open Database and Return
// on the text show it in the editor frame with the video's first picture; a double click on it
// opens the program's own video window, titled with the file's name, playing the video at its own
// size in the middle of the screen. Zoom enlarges the picture by a third, First Size gives the
// first size back, and OK closes the window.
#include "app/db/database/rzgdatabase.h"
#include "app/editor/cbuffer.h"
#include "app/editor/document/rztext.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/rztextitem.h"
#include "desktop/harness/commandrun.h"
#include "desktop/tests/desktoptest.h"
#include "platform/media/mediarecording.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace desktoptest {
// A namespace of its own: the desktop tests build as one unit with the other paths' helpers.
namespace videodialog {

// A video file that its link owns, and the database's media type of videos.
constexpr int kVideoLinkType = 22;
constexpr int kVideoMediaType = 18;
constexpr const char* kVideoTextTitle = "Video notes";
// How long the video lasts: long enough to be seen playing.
constexpr auto kRecordedSeconds = std::chrono::seconds(8);
// The editor's background.
constexpr Rgb kVideoEditorBackground{0xFE, 0xFD, 0xE8};
// The video window's title; its buttons' row: Zoom at its left, OK in its middle and Original
// Size at its right, their middles this far from the window's sides and bottom in pixels, and
// the margin around the video.
constexpr const char* kVideoWindowTitle = "^Video: 1\\.avi$";
constexpr int kButtonFromSide = 50;
constexpr int kButtonFromBottom = 25;
constexpr int kButtonMargin = 12;
enum class Button { kZoom, kOk, kFirstSize };

// Appends a text to the database whose one link is a video, recorded into the database's video
// folder as its first video.
void AppendVideoText(const std::filesystem::path& database) {
    RzgDatabase db(SString(database.c_str()), false, false);
    const char* const key = "1";
    DirEntry path;
    GetMediaFilePath(&db, &path, SString(key), kVideoMediaType);
    const std::filesystem::path file(path.GetFull().GetStr());
    std::filesystem::create_directories(file.parent_path());
    // Some seconds of the test picture's moving ball, recorded as the program records.
    plat::MediaSources sources;
    sources.video = "videotestsrc is-live=true pattern=ball";
    plat::MediaRecording recording;
    std::string error;
    ASSERT_TRUE(recording.Start(file.string(), sources, error)) << error;
    std::this_thread::sleep_for(kRecordedSeconds);
    ASSERT_TRUE(recording.Stop()) << recording.LastError();
    CBuffer writer(32);
    writer.WriteWord(2 + 1 + 2);
    writer.WriteString(SString(key));
    writer.WriteString(SString());
    CBuffer reader(writer.ToString());
    EditorLinkManager links;
    RZText text;
    ASSERT_EQ(text.InsertLink(0, links.CreateLink(kVideoLinkType, reader), false), 1);
    SString chars;
    SString format;
    ASSERT_TRUE(text.Save(chars, format));
    RZTextItem item;
    item.SetTitle(SString(kVideoTextTitle), 0);
    item.SetText(chars, 0);
    item.SetFormat(format, 0);
    ASSERT_EQ(db.AppendTextItem(&item), 0);
}

// The smallest rectangle around what is not the editor's background inside its text area.
Rect PictureIn(const ScreenImage& image, const Rect& window) {
    const Rect area = image.FindColour(window, kVideoEditorBackground);
    if (area.Empty())
        return {};
    int left = area.Right(), top = area.Bottom(), right = area.x, bottom = area.y;
    for (int y = area.y + 2; y < area.Bottom() - 2; ++y)
        for (int x = area.x + 2; x < area.Right() - 2; ++x) {
            const Rgb at = image.At(x, y);
            const int distance = std::abs(at.red - kVideoEditorBackground.red) +
                                 std::abs(at.green - kVideoEditorBackground.green) +
                                 std::abs(at.blue - kVideoEditorBackground.blue);
            if (distance > 60) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    return right > left ? Rect{left, top, right - left + 1, bottom - top + 1} : Rect{};
}

class VideoDialogPath : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        CopyFischerGames(program.Home());
        AppendVideoText(program.Home() / "Fischer games.rzh");
    }
    // File > Open Database in the play frame, the Fischer games chosen; the list window.
    WindowId OpenDatabase(WindowId portal, WindowId play) {
        if (!desk.ClickMenuPath(play, PlayMenus(), "File", "Open Database", kWait))
            return 0;
        const WindowId chooser = WaitForOtherWindow({portal, play});
        if (chooser == 0)
            return 0;
        desk.Type("Fischer games");
        desk.Key("Return");
        if (!desk.WaitForWindowGone(chooser, kWait))
            return 0;
        const WindowId list = WaitForTitled("Fischer games");
        if (list != 0)
            WaitForSettledWindow(list);
        return list;
    }
};

TEST_F(VideoDialogPath, TheVideoLinkPlaysInTheProgramsVideoWindowWithItsZoom) {
    const WindowId portal = StartToPortal();
    ASSERT_NE(portal, 0u);
    const WindowId play = OpenPlayFrame(portal);
    ASSERT_NE(play, 0u);
    const WindowId list = OpenDatabase(portal, play);
    ASSERT_NE(list, 0u) << desk.Shot("no-database-window");
    desk.Key("ctrl+End");
    desk.Key("Return");
    const WindowId editor = WaitForOtherWindow({portal, play, list});
    ASSERT_NE(editor, 0u) << desk.Shot("no-editor");
    WaitForSettledWindow(editor);
    const Rect window = desk.WindowRect(editor);
    Rect picture;
    bool shown = false;
    const ScreenImage opened = desk.WaitForScreen(
        [&](const ScreenImage& now) {
            picture = PictureIn(now, window);
            return picture.width > 100 && picture.height > 80;
        },
        kWait, &shown);
    ASSERT_TRUE(shown) << "the video's picture does not show; " << desk.Shot("no-picture", opened);
    desk.Shot("video-link", opened);

    // A double click on the picture: the program's video window.
    desk.MoveMouse(picture.x + picture.width / 2, picture.y + picture.height / 2);
    desktop::RunTool({"xdotool", "click", "--repeat", "2", "--delay", "80", "1"});
    const WindowId video = desk.WaitForWindow(kVideoWindowTitle, kWait);
    ASSERT_NE(video, 0u) << "no video window; " << desk.Shot("no-video-window");
    // Not waited on to stand still: it plays.
    const Rect first = desk.WindowRect(video);
    // It plays: the video's picture inside the window changes.
    const Rect inside{first.x + kButtonMargin, first.y + kButtonMargin,
                      first.width - 2 * kButtonMargin, first.height - 4 * kButtonMargin};
    const ScreenImage start = desk.Screen();
    bool playing = false;
    desk.WaitForScreen(
        [&](const ScreenImage& now) { return !now.DifferenceFrom(start, inside).Empty(); }, kWait,
        &playing);
    EXPECT_TRUE(playing) << "the video stands; " << desk.Shot("video-stands");
    desk.Shot("video-window");

    // Zoom: the window grows by a third of the video; Original Size: back to the first size.
    const auto press = [&](const Rect& window, Button button) {
        const int y = window.Bottom() - kButtonFromBottom;
        const int x = button == Button::kZoom ? window.x + kButtonFromSide
                      : button == Button::kOk ? window.x + window.width / 2
                                              : window.Right() - kButtonFromSide;
        desk.Click(x, y);
    };
    press(first, Button::kZoom);
    Rect zoomed;
    const bool grew = WaitUntil([&] {
        zoomed = desk.WindowRect(video);
        return zoomed.width > first.width + 60;
    });
    EXPECT_TRUE(grew) << first.width << " wide, then " << zoomed.width << "; "
                      << desk.Shot("not-zoomed");
    WaitForSettledWindow(video);
    desk.Shot("video-zoomed");
    press(zoomed, Button::kFirstSize);
    Rect back;
    const bool restored = WaitUntil([&] {
        back = desk.WindowRect(video);
        return back.width == first.width && back.height == first.height;
    });
    EXPECT_TRUE(restored) << back.width << "x" << back.height << " instead of " << first.width
                          << "x" << first.height << "; " << desk.Shot("not-restored");
    WaitForSettledWindow(video);
    press(back, Button::kOk);
    EXPECT_TRUE(desk.WaitForWindowGone(video, kWait)) << desk.Shot("video-stays");
}

} // namespace videodialog
} // namespace desktoptest
