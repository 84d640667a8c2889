#pragma once
// The platform's colour dialog (ChooseColor, the class library's CColorDialog): a dialog of
// the layer with 48 basic colours to click and, opened fully, fields for the red, green and
// blue parts and a sample of the colour being chosen. OK answers the chosen colour in
// m_cc.rgbResult; Cancel leaves it as it was.
#include "platform/dialogs/commondialog.h"
#include "platform/window/gdiobject.h"

#include <array>

namespace plat {

// Flags of the dialog (CHOOSECOLOR::Flags).
constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_SOLIDCOLOR = 0x00000080;

// The controls of the colour dialog: the basic colours are the first 48 identifiers from
// IDC_COLOR_BASIC on.
constexpr int IDC_COLOR_RED = 706;
constexpr int IDC_COLOR_GREEN = 707;
constexpr int IDC_COLOR_BLUE = 708;
constexpr int IDC_COLOR_SAMPLE = 709;
constexpr int IDC_COLOR_BASIC = 720;
constexpr int ColorDialogBasicCount = 48;

// What the colour dialog starts with and answers.
struct CHOOSECOLOR {
    HWND hwndOwner = nullptr;
    COLORREF rgbResult = 0; // the starting colour with CC_RGBINIT; the answer after OK
    DWORD Flags = 0;
};

// The dialog's basic colour of the index (0 to 47).
COLORREF ColorDialogBasicColor(int index);

class CColorDialog : public CCommonDialog {
public:
    // A dialog starting at the colour (0x00BBGGRR) with the flags over the parent.
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    ~CColorDialog() override;

    // Runs the dialog; IDOK when a colour was chosen, IDCANCEL otherwise.
    LONG_PTR DoModal() override;
    // The chosen colour (the starting one before OK).
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // The colour the dialog shows now.
    COLORREF GetCurrentColor() const { return m_current; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT kind) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CHOOSECOLOR m_cc;

private:
    void ShowColor(COLORREF colour, bool toFields);
    void ReadFields();
    void DrawCell(const DRAWITEMSTRUCT& item);

    COLORREF m_current = 0;
    bool m_filling = false;
    HBRUSH m_sampleBrush = nullptr;
};

} // namespace plat
