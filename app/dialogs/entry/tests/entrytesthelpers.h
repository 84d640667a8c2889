#pragma once
// What the entry dialog tests share: the program's resources (dialog descriptions and
// message catalog), a dialog host in the place of the shell's, the modal dialog driver, typing
// into controls and saving screenshots.
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/labelfit.h"
#include "app/dialogs/tests/modaldialogdriver.h"
#include "app/dialogs/tests/recordingdialoghost.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/dialogs/dialog.h"
#include "platform/system/sound.h"
#include "platform/window/guiapp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class EntryDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        SetProgramMessageManager(&messages);
        plat::ClearPlayedSounds();
    }
    void TearDown() override {
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }

    // The text of a control of the dialog.
    static std::string Text(plat::HWND dialog, int id) {
        return plat::GetWindowText(plat::GetDlgItem(dialog, id));
    }
    // Sets a control's text as typing would (the control reports the change).
    static void Type(plat::HWND dialog, int id, const std::string& text) {
        plat::SetWindowText(plat::GetDlgItem(dialog, id), text);
    }
    static bool Checked(plat::HWND dialog, int id) {
        return plat::SendMessage(plat::GetDlgItem(dialog, id), plat::BM_GETCHECK, 0, 0) ==
               plat::BST_CHECKED;
    }
    // Clicks a radio button or check box as the user would: its state changes, then the
    // dialog hears the click.
    static void ClickCheck(plat::HWND dialog, int id) {
        const plat::HWND button = plat::GetDlgItem(dialog, id);
        plat::SendMessage(button, plat::BM_CLICK, 0, 0);
    }
    // Paints the window and every window inside it that waits for painting.
    static void PaintAll(plat::HWND window) {
        plat::UpdateWindow(window);
        for (plat::HWND child = plat::GetWindow(window, plat::GW_CHILD); child;
             child = plat::GetWindow(child, plat::GW_HWNDNEXT))
            PaintAll(child);
    }
    // Writes the window's picture, painted first, as screenshots/<name>.png of the build
    // folder, checking that its labels fit.
    static void Screenshot(plat::HWND window, const std::string& name) {
        PaintAll(window);
        ExpectLabelsFit(window, name);
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(plat::SaveWindowImage(window, (shots / (name + ".png")).string()));
    }

    // Whether the control's text, drawn in its own font, fits its width (check boxes and
    // radio buttons keep room for their box).
    static bool TextFits(plat::HWND dialog, int id) {
        const plat::HWND control = plat::GetDlgItem(dialog, id);
        const std::string text = plat::GetWindowText(control);
        const plat::HDC dc = plat::GetDC(control);
        const auto font =
            reinterpret_cast<plat::HGDIOBJ>(plat::SendMessage(control, plat::WM_GETFONT, 0, 0));
        const plat::HGDIOBJ old = font ? plat::SelectObject(dc, font) : nullptr;
        plat::SIZE size{0, 0};
        plat::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
        if (old)
            plat::SelectObject(dc, old);
        plat::ReleaseDC(control, dc);
        plat::RECT client;
        plat::GetClientRect(control, &client);
        const bool boxed = plat::GetClassName(control) == plat::WC_BUTTON;
        return size.cx + (boxed ? 16 : 0) <= client.right;
    }

    // Checks that the control is shown and lies wholly inside the dialog's client area, then
    // writes the dialog's screenshot.
    static void ScreenshotInside(plat::HWND dialog, int control, const std::string& name) {
        const plat::HWND item = plat::GetDlgItem(dialog, control);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(plat::IsWindowVisible(item)) << name;
        plat::RECT client;
        plat::GetClientRect(dialog, &client);
        plat::RECT area;
        plat::GetWindowRect(item, &area);
        plat::POINT topLeft{area.left, area.top};
        plat::POINT bottomRight{area.right, area.bottom};
        plat::ScreenToClient(dialog, &topLeft);
        plat::ScreenToClient(dialog, &bottomRight);
        EXPECT_GE(topLeft.x, 0) << name;
        EXPECT_GE(topLeft.y, 0) << name;
        EXPECT_LE(bottomRight.x, client.right) << name;
        EXPECT_LE(bottomRight.y, client.bottom) << name;
        Screenshot(dialog, name);
    }

    ProgramMessageManager messages{0};
    RecordingDialogHost host;
    ModalDialogDriver driver;
};
