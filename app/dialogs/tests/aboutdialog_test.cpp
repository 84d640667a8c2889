// The about box: its lines, the "&" of an edition name shown as a character, and a picture in
// screenshots/aboutdialog.png.
#include "app/dialogs/aboutdialog.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/labelfit.h"
#include "app/dialogs/tests/recordingdialoghost.h"
#include "platform/controls/staticcontrol.h"
#include "platform/window/gdi.h"
#include "platform/window/guiapp.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace plat;

// The child's place in the dialog's client coordinates. GetWindowRect answers in screen
// coordinates, so both corners are converted one by one, which keeps width and height.
RECT ClientRectOfChild(HWND dialog, int id) {
    RECT rect{};
    const HWND child = GetDlgItem(dialog, id);
    GetWindowRect(child, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// How many pixels of the rectangle differ from the colour.
int InkedPixels(HDC dc, const RECT& rect, COLORREF background) {
    // Right and bottom are exclusive, so a rectangle without width or height gives 0.
    int inked = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            inked += GetPixel(dc, x, y) != background ? 1 : 0;
    return inked;
}

TEST(AboutDialog, ShowsTheEditionNameWithItsAmpersandCentredAndOk) {
    EnsureGuiApplication();
    ProgramMessageManager messages{0};
    // Installed before the dialog, so that its OK caption and the expected text from
    // GetUiMessageText come from the same catalog.
    SetProgramMessageManager(&messages);
    RecordingDialogHost host;
    {
        // The inner block ends the dialog's life before the host is checked again: its parent is
        // recorded on construction, before a window exists, and must be gone after destruction.
        AboutDialog dialog(SString("Ardenix & Friends"), nullptr);
        EXPECT_EQ(host.GetDialogParents().size(), 1u);
        ASSERT_TRUE(dialog.CreateIndirect(dialog.GetTemplate(), nullptr));
        EXPECT_EQ(dialog.GetDlgItemText(AboutDialog::kNameLine), "Ardenix & Friends");
        EXPECT_EQ(dialog.GetDlgItemText(IDOK), GetUiMessageText(3).GetStr());
        // Without SS_NOPREFIX a static control takes "&" as the mark of a shortcut letter and does
        // not draw it.
        EXPECT_NE(GetWindowStyle(GetDlgItem(dialog.m_hWnd, AboutDialog::kNameLine)) & SS_NOPREFIX,
                  0u);

        // Both lines and the button sit in the middle of the box.
        RECT client{};
        GetClientRect(dialog.m_hWnd, &client);
        for (int id : {AboutDialog::kNameLine, AboutDialog::kDescriptionLine, int(IDOK)}) {
            const RECT item = ClientRectOfChild(dialog.m_hWnd, id);
            // left + right is twice the item's centre and client.right twice the box's, as the
            // client area starts at 0. An item from 40 to 160 in a box 200 wide gives 200 on both
            // sides; the 3 allows the centre to be 1.5 pixels off.
            EXPECT_NEAR(item.left + item.right, client.right, 3) << id;
        }
        UpdateWindow(dialog.m_hWnd);
        for (HWND child = GetWindow(dialog.m_hWnd, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT))
            UpdateWindow(child);
        // Each window keeps its own pixels: the name inside its line, the box's face around.
        const HDC dc = GetDC(dialog.m_hWnd);
        // A pixel near the corner stands for the background colour in both pixel counts.
        const COLORREF face = GetPixel(dc, 2, 2);
        const RECT name = ClientRectOfChild(dialog.m_hWnd, AboutDialog::kNameLine);
        EXPECT_EQ(InkedPixels(dc, RECT{2, 2, client.right - 2, name.top - 1}, face), 0)
            << "nothing above the name";
        ReleaseDC(dialog.m_hWnd, dc);
        const HWND nameLine = GetDlgItem(dialog.m_hWnd, AboutDialog::kNameLine);
        const HDC lineDc = GetDC(nameLine);
        RECT line{};
        GetClientRect(nameLine, &line);
        EXPECT_GT(InkedPixels(lineDc, line, face), 20) << "the name is drawn";
        ReleaseDC(nameLine, lineDc);
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        ExpectLabelsFit(dialog.m_hWnd, "aboutdialog");
        EXPECT_TRUE(SaveWindowImage(dialog.m_hWnd, (shots / "aboutdialog.png").string()));
        DestroyWindow(dialog.m_hWnd);
    }
    EXPECT_TRUE(host.GetDialogParents().empty());
    // messages is a local object, so the global pointer is taken back before it goes.
    SetProgramMessageManager(nullptr);
}

} // namespace
