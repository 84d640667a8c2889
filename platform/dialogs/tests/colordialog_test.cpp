// The colour dialog: its start from the given colour, the basic colours from the first cell to
// the last, the parts typed into their fields, the full and the short form, and its drawing.
#include "platform/dialogs/colordialog.h"

#include "platform/controls/buttoncontrol.h"
#include "platform/controls/editcontrol.h"
#include "platform/dialogs/tests/dialogtesting.h"
#include "platform/window/gdi.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace plat {
namespace {

// A colour dialog that runs the script once it is initialised, inside its loop.
class ScriptedColorDialog : public CColorDialog {
public:
    ScriptedColorDialog(COLORREF initial, DWORD flags,
                        std::function<void(ScriptedColorDialog&)> run)
        : CColorDialog(initial, flags), script(std::move(run)) {}
    BOOL OnInitDialog() override {
        const BOOL answer = CColorDialog::OnInitDialog();
        script(*this);
        return answer;
    }
    void Click(int id) { SendMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // Puts the text into the part's field, which tells the dialog of its change.
    void Type(int field, const char* text) {
        SetDlgItemText(field, text);
        SendMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(field, EN_CHANGE),
                    reinterpret_cast<LPARAM>(GetDlgItem(field)));
    }
    void Close(int button) { PostMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0); }
    std::function<void(ScriptedColorDialog&)> script;
};

// The dialog starts with the colour's parts in its fields; OK answers the colour shown,
// Cancel the colour it started with.
TEST(ColorDialog, StartsAtTheColourAndAnswersOnOk) {
    std::string parts[3];
    ScriptedColorDialog shown(0x123456, CC_FULLOPEN, [&](ScriptedColorDialog& dialog) {
        for (int i = 0; i < 3; ++i)
            parts[i] = dialog.GetDlgItemText(IDC_COLOR_RED + i);
        dialog.Click(IDC_COLOR_BASIC + 1);
        dialog.Close(IDOK);
    });
    EXPECT_EQ(shown.DoModal(), IDOK);
    EXPECT_EQ(parts[0], "86");
    EXPECT_EQ(parts[1], "52");
    EXPECT_EQ(parts[2], "18");
    EXPECT_EQ(shown.GetColor(), ColorDialogBasicColor(1));
    ScriptedColorDialog cancelled(0x123456, CC_FULLOPEN, [&](ScriptedColorDialog& dialog) {
        dialog.Click(IDC_COLOR_BASIC + 1);
        dialog.Close(IDCANCEL);
    });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetColor(), 0x123456u);
}

// The cells run from the first basic colour to the last, the first of them alone a tab stop;
// a command one past either end is no cell, and a click only a click.
TEST(ColorDialog, BasicColoursFromTheFirstCellToTheLast) {
    ScriptedColorDialog dialog(0x123456, CC_FULLOPEN, [](ScriptedColorDialog& d) {
        EXPECT_NE(d.GetDlgItem(IDC_COLOR_BASIC + ColorDialogBasicCount - 1), nullptr);
        EXPECT_EQ(d.GetDlgItem(IDC_COLOR_BASIC + ColorDialogBasicCount), nullptr);
        EXPECT_TRUE(GetWindowStyle(d.GetDlgItem(IDC_COLOR_BASIC)) & WS_TABSTOP);
        EXPECT_FALSE(GetWindowStyle(d.GetDlgItem(IDC_COLOR_BASIC + 1)) & WS_TABSTOP);
        d.Click(IDC_COLOR_BASIC + ColorDialogBasicCount - 1);
        EXPECT_EQ(d.GetCurrentColor(), ColorDialogBasicColor(ColorDialogBasicCount - 1));
        d.Click(IDC_COLOR_BASIC);
        EXPECT_EQ(d.GetCurrentColor(), ColorDialogBasicColor(0));
        EXPECT_EQ(d.GetDlgItemText(IDC_COLOR_RED),
                  std::to_string(GetRValue(ColorDialogBasicColor(0))));
        d.Click(IDC_COLOR_BASIC + ColorDialogBasicCount);
        d.Click(IDC_COLOR_BASIC - 1);
        EXPECT_EQ(d.GetCurrentColor(), ColorDialogBasicColor(0));
        // Another notification of a cell (6: it took the focus) is no click.
        SendMessage(d.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_COLOR_BASIC + 1, 6), 0);
        EXPECT_EQ(d.GetCurrentColor(), ColorDialogBasicColor(0));
        d.Close(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_NE(ColorDialogBasicColor(0), ColorDialogBasicColor(ColorDialogBasicCount - 1));
}

// A part typed into its field is read up to its first non-digit and held at most at 255; an
// empty field is 0. Each of the three fields sets its own part.
TEST(ColorDialog, TypedPartsSetTheColour) {
    struct Case {
        const char* typed;
        int part;
    };
    const Case cases[] = {{"0", 0},  {"9", 9}, {"255", 255}, {"256", 255}, {"12x", 12},
                          {"x5", 0}, {"", 0},  {"/", 0},     {":", 0},     {"1000", 255}};
    ScriptedColorDialog dialog(0, CC_FULLOPEN, [&](ScriptedColorDialog& d) {
        for (const Case& c : cases) {
            d.Type(IDC_COLOR_GREEN, c.typed);
            EXPECT_EQ(d.GetCurrentColor(), RGB(0, c.part, 0)) << "\"" << c.typed << "\"";
        }
        d.Type(IDC_COLOR_GREEN, "0");
        d.Type(IDC_COLOR_RED, "1");
        EXPECT_EQ(d.GetCurrentColor(), RGB(1, 0, 0));
        d.Type(IDC_COLOR_BLUE, "3");
        EXPECT_EQ(d.GetCurrentColor(), RGB(1, 0, 3));
        d.Close(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(1, 0, 3));
}

// The short form shows only the basic colours and the buttons; the full form the parts and
// the sample too.
TEST(ColorDialog, TheShortFormHidesThePartsAndTheSample) {
    for (const bool full : {false, true}) {
        ScriptedColorDialog dialog(0, full ? CC_FULLOPEN : 0, [&](ScriptedColorDialog& d) {
            for (const int id : {IDC_COLOR_RED, IDC_COLOR_BLUE, IDC_COLOR_SAMPLE})
                EXPECT_EQ((GetWindowStyle(d.GetDlgItem(id)) & WS_VISIBLE) != 0, full) << id;
            for (const int id : {IDC_COLOR_BASIC, IDC_COLOR_BASIC + 7, IDOK, IDCANCEL})
                EXPECT_TRUE(GetWindowStyle(d.GetDlgItem(id)) & WS_VISIBLE) << id;
            d.Close(IDCANCEL);
        });
        dialog.DoModal();
    }
}

// The cell of the colour shown is framed in black; every cell shows its colour inside, and the
// sample shows the colour.
TEST(ColorDialog, TheCurrentCellIsFramedAndTheSampleShowsTheColour) {
    ScriptedColorDialog dialog(0, CC_FULLOPEN, [](ScriptedColorDialog& d) {
        d.Click(IDC_COLOR_BASIC + 2);
        PumpDialogMessages();
        for (const int cell : {0, 1, 2, 3, ColorDialogBasicCount - 1}) {
            const HWND button = d.GetDlgItem(IDC_COLOR_BASIC + cell);
            UpdateWindow(button);
            const HDC dc = GetDC(button);
            EXPECT_EQ(GetPixel(dc, 1, 1) == 0, cell == 2) << cell;
            EXPECT_EQ(GetPixel(dc, 6, 6), ColorDialogBasicColor(cell)) << cell;
            ReleaseDC(button, dc);
        }
        const HWND sample = d.GetDlgItem(IDC_COLOR_SAMPLE);
        UpdateWindow(sample);
        const HDC dc = GetDC(sample);
        EXPECT_EQ(GetPixel(dc, 20, 20), ColorDialogBasicColor(2));
        ReleaseDC(sample, dc);
        d.Close(IDCANCEL);
    });
    dialog.DoModal();
}

} // namespace
} // namespace plat
