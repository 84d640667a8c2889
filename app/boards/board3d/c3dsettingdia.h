#pragma once
// C3DSettingDia: the dialog that edits the perspective board's view settings: light elevation
// and ambient part, shadows and outlines, square size, margin, meridians of the turned pieces,
// animation speed, piece detail and six colours. Apply shows the settings on the open board
// before the dialog closes; Defaults fills in the default values without storing them.
#include "app/dialogs/rzdialog.h"
#include "framework/draw/color.h"

#include <array>
#include <string>

class D3BoardWin;
class D3Setting;

class C3DSettingDia : public RZDialog {
public:
    // Control numbers the dialog reads and writes.
    static constexpr int kElevation = 1613;
    static constexpr int kAmbient = 1614;
    static constexpr int kGrating = 1046;
    static constexpr int kShadows = 1047;
    static constexpr int kRotation = 1625;
    static constexpr int kAnimation = 1628;
    static constexpr int kSquareSize = 1620;
    static constexpr int kMargin = 1622;
    static constexpr std::array<int, 3> kPieceModels{1631, 1594, 1595};
    static constexpr int kDefaults = 1630;
    static constexpr int kApply = 10;
    // The colour buttons in the order of the colours: white and black pieces, white and black
    // squares, background, margin.
    static constexpr std::array<int, 6> kColourButtons{1634, 1635, 1243, 1244, 1245, 1246};

    // The dialog over the settings (not owned) and the open board (not owned, may be null).
    C3DSettingDia(plat::CWnd* parent, D3Setting& settings, D3BoardWin* board);

    plat::BOOL OnInitDialog() override;
    void OnOK() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

    // Whether Defaults was pressed while the dialog was open.
    bool DefaultsPressed() const { return defaultsPressed; }

private:
    void Load(const D3Setting& from);
    void ShowValues();
    void ReadValues();
    void Store();
    void Apply();
    void PickColour(int index);

    D3Setting& settings;
    D3BoardWin* board;
    bool defaultsPressed = false;
    std::array<Color, 6> colours;
    bool grating = false;
    bool shadows = false;
    int elevation = 0;
    int ambient = 0;
    std::string rotation;
    std::string animation;
    std::string squareSize;
    std::string margin;
    int pieceModel = -1;
};

// Runs the dialog on the global view settings for the board; true when it ended with OK. OK
// after Defaults also puts the observer and the light back where a fresh view has them.
bool RunD3SettingDialog(plat::CWnd* parent, D3BoardWin* board);
