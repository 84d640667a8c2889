// The message list's dialog: made on the first line with the catalog's caption and button
// texts, the lines with the last one selected, appending to the last line, Copy (also of an
// empty list), the layout after resizing, the place the list asks for, closing by the user
// and by the list; and a picture of it.
#include "app/dialogs/messlistdia.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/dialogpicture.h"
#include "framework/window/clipboard.h"
#include "framework/window/zwinit.h"
#include "platform/controls/listboxcontrol.h"
#include "platform/window/guiapp.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace plat;

// Each test gets its own message manager and the installed dialog maker, so a list's view is a
// real dialog whose window and controls can be queried directly.
class MessListDiaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZWInit();
        setenv("ARDENIX_RESOURCES", (std::string(ARDENIX_SOURCE_DIR) + "/resources").c_str(), 1);
        SetProgramMessageManager(&messages);
        InstallMessageListDialog();
    }
    // Undoes the setup in reverse. The program's pointer to the manager must be cleared here,
    // because the manager is a member that dies with the fixture.
    void TearDown() override {
        SetMessageListViewMaker(nullptr);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        ZWExit();
    }
    // Null both when the list has no view and when its view is of another kind.
    static CMessListDia* Dialog(const BasicMessageList& list) {
        return dynamic_cast<CMessListDia*>(list.GetView());
    }
    static HWND Lines(const CMessListDia& dialog) {
        return dialog.GetDlgItem(CMessListDia::LineList);
    }
    static std::string Line(const CMessListDia& dialog, int index) {
        // The list box is given no buffer size, so a line read here must fit in 512 characters
        // with its terminator. The zeroed buffer yields an empty string if nothing is written.
        char text[512] = {};
        SendMessage(Lines(dialog), LB_GETTEXT, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(text));
        return text;
    }

    ProgramMessageManager messages{0};
};

TEST_F(MessListDiaTest, ShowsTheLinesUnderTheCatalogsCaption) {
    BasicMessageList list;
    // A list without lines has no dialog; the first added line brings it up.
    EXPECT_EQ(Dialog(list), nullptr);
    list.Add(SString("Copying games"));
    list.Add(SString("1200 games copied"));
    CMessListDia* dialog = Dialog(list);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog->m_hWnd));
    EXPECT_FALSE(list.IsClosed());
    // Expected texts are looked up by number in the same catalog, so a reworded catalog does not
    // break the test.
    EXPECT_EQ(GetWindowText(dialog->m_hWnd), GetUiMessageText(107, true).GetStr());
    EXPECT_EQ(GetWindowText(dialog->GetDlgItem(IDOK)), GetUiMessageText(2).GetStr());
    EXPECT_EQ(GetWindowText(dialog->GetDlgItem(CMessListDia::CopyButton)),
              GetUiMessageText(58).GetStr());
    EXPECT_EQ(SendMessage(Lines(*dialog), LB_GETCOUNT, 0, 0), 2);
    // Indices start at 0, so with two lines the selected last one is index 1.
    EXPECT_EQ(SendMessage(Lines(*dialog), LB_GETCURSEL, 0, 0), 1);
    list.AppendToLast(SString(" in 3 s"));
    EXPECT_EQ(Line(*dialog, 1), "1200 games copied in 3 s");
    list.Finish();
    EXPECT_EQ(Line(*dialog, 2), GetMessageText(4).GetStr());
    list.SetTitle(SString("Import"));
    EXPECT_EQ(GetWindowText(dialog->m_hWnd), "Import");
    SaveDialogPicture(dialog->m_hWnd, "message_list");
    // The lines are drawn: dark text pixels in the first line's band.
    int dark = 0;
    // Scans 116 by 11 pixels and counts those whose low byte is below 0x60; more than ten are
    // taken as drawn text rather than stray dots.
    for (int x = 4; x < 120; ++x)
        for (int y = 3; y < 14; ++y)
            if ((WindowPixel(Lines(*dialog), x, y) & 0xFF) < 0x60)
                ++dark;
    EXPECT_GT(dark, 10);
    list.Close();
    EXPECT_EQ(list.GetView(), nullptr);
}

TEST_F(MessListDiaTest, AppendToLastOnAnEmptyListAddsALine) {
    BasicMessageList list;
    list.AppendToLast(SString("first"));
    CMessListDia* dialog = Dialog(list);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SendMessage(Lines(*dialog), LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(Line(*dialog, 0), "first");
    list.Close();
}

TEST_F(MessListDiaTest, CopyPutsEveryLineOnTheClipboardAndAnEmptyTextForNoLines) {
    BasicMessageList list;
    list.Add(SString("a"));
    list.Add(SString("b"));
    CMessListDia* dialog = Dialog(list);
    ASSERT_NE(dialog, nullptr);
    SendMessage(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(CMessListDia::CopyButton, 0), 0);
    // Every line ends with a line break, the last one included.
    SString expected("a\nb\n");
    expected.ConvertLineEnd(); // the line ends of the platform's clipboard texts
    EXPECT_EQ(std::string(Clipboard::PasteString().GetStr()), expected.GetStr());
    list.Clear();
    EXPECT_EQ(SendMessage(Lines(*dialog), LB_GETCOUNT, 0, 0), 0);
    // The clipboard still holds the two lines from the first copy, so reading back an empty text
    // proves that copying an empty list replaces the old content.
    SendMessage(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(CMessListDia::CopyButton, 0), 0);
    EXPECT_EQ(std::string(Clipboard::PasteString().GetStr()), "");
    list.Close();
}

TEST_F(MessListDiaTest, ResizingLaysTheButtonsAndTheListOutAgain) {
    // The arguments are left, top, width and height. The layout is then measured in the window
    // opened at that size.
    BasicMessageList list(40, 50, 500, 300);
    list.Add(SString("line"));
    CMessListDia* dialog = Dialog(list);
    ASSERT_NE(dialog, nullptr);
    RECT window{};
    GetWindowRect(dialog->m_hWnd, &window);
    EXPECT_EQ(window.left, 40);
    EXPECT_EQ(window.top, 50);
    EXPECT_EQ(window.right - window.left, 500);
    EXPECT_EQ(window.bottom - window.top, 300);
    RECT client{};
    GetClientRect(dialog->m_hWnd, &client);
    const RECT ok = RectInDialog(dialog->m_hWnd, dialog->GetDlgItem(IDOK));
    const RECT copy = RectInDialog(dialog->m_hWnd, dialog->GetDlgItem(CMessListDia::CopyButton));
    const RECT lines = RectInDialog(dialog->m_hWnd, Lines(*dialog));
    const int button = ok.bottom - ok.top;
    // The buttons sit on either side of the client area's middle, 4 pixels from it each, which
    // leaves 8 between them.
    EXPECT_EQ(ok.left, client.right / 2 + 4);
    EXPECT_EQ(ok.top, client.bottom - button - 7);
    EXPECT_EQ(copy.right, client.right / 2 - 4);
    EXPECT_EQ(copy.top, ok.top);
    EXPECT_EQ(lines.left, 7);
    EXPECT_EQ(lines.top, 7);
    EXPECT_EQ(lines.right - lines.left, client.right - 14);
    // With client height H and button height B, the list runs from 7 to H - B - 14 and the buttons
    // start at H - B - 7. That keeps 7 pixels above the list, between list and buttons, and below
    // the buttons.
    EXPECT_EQ(lines.bottom - lines.top, client.bottom - button - 21);
    list.Close();
}

TEST_F(MessListDiaTest, TheUserClosingTheDialogClosesTheListUntilTheNextLine) {
    BasicMessageList list;
    list.Add(SString("one"));
    CMessListDia* dialog = Dialog(list);
    ASSERT_NE(dialog, nullptr);
    SendMessage(dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    EXPECT_TRUE(list.IsClosed());
    // The list has let go of its view, so the earlier dialog pointer must not be used from here
    // on; the next line brings a view that has to be fetched again.
    EXPECT_EQ(list.GetView(), nullptr);
    list.Add(SString("two"));
    CMessListDia* again = Dialog(list);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(list.IsClosed());
    // A count of 1 shows that the reopened dialog starts with the new line only; "one" does not
    // come back.
    EXPECT_EQ(SendMessage(Lines(*again), LB_GETCOUNT, 0, 0), 1);
    // Escape (Cancel) closes it as well.
    SendMessage(again->m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    EXPECT_TRUE(list.IsClosed());
}

TEST_F(MessListDiaTest, AListGoingFirstLeavesTheDialogForTheUser) {
    HWND window = nullptr;
    {
        BasicMessageList list;
        list.Add(SString("kept for reading"));
        // The window handle is kept because the dialog can no longer be reached through the list
        // once the scope ends.
        window = Dialog(list)->m_hWnd;
    }
    ASSERT_TRUE(IsWindow(window));
    // Closing it now reaches no list.
    SendMessage(window, WM_CLOSE, 0, 0);
    // The dialog outlived its list, so this close is what destroys the window; it also keeps the
    // window from lingering into later tests.
    EXPECT_FALSE(IsWindow(window));
}

} // namespace
