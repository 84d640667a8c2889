/*
 * Edits the settings of the perspective board in a modal dialog. Values travel from the settings
 * through Load into members and through ShowValues into the controls; ReadValues and Store take
 * them back, converting units and limiting numbers. OK and Apply both store, but only Apply also
 * rebuilds the board, while Defaults merely refills the dialog. Since the dialog works on the
 * global settings, what Apply has stored stays there even if the dialog is then cancelled.
 */
#include "app/boards/board3d/c3dsettingdia.h"

#include "app/boards/board3d/d3boardwin.h"
#include "app/boards/board3d/d3setting.h"
#include "app/dialogs/colorpicker.h"
#include "app/dialogs/entry/dialogcommand.h"
#include "app/dialogs/entry/resourcehandleswitch.h"
#include "platform/controls/editcontrol.h"
#include "platform/controls/spincontrol.h"
#include "platform/controls/trackbarcontrol.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr int kTemplate = 494;
constexpr int kHelpContext = 5;
// The elevation slider shows 157 - 100 theta, theta the light's angle from the zenith.
constexpr int kElevationTop = 157;
constexpr int kAmbientTop = 100;
// A light lower than this angle from the zenith (about 17 degrees above the board) casts
// shadows too long to draw: the dialog switches them off.
constexpr double kLowestShadowLight = std::numbers::pi / 2 - 0.3;

// One up-down control: its range, the edit field beside it and the number of characters that can
// be typed there. Typing is not bound by the range (99 fits the two digits of the rotation), so
// Store limits the numbers again.
struct Spin {
    int id;
    int low;
    int high;
    int edit;
    int limit;
};
constexpr Spin kSpins[] = {{1626, 4, 80, C3DSettingDia::kRotation, 2},
                           {1629, 0, 9, C3DSettingDia::kAnimation, 1},
                           {1621, 20, 100, C3DSettingDia::kSquareSize, 3},
                           {1623, 1, 200, C3DSettingDia::kMargin, 3}};

// The leading decimal digits of a text (0 without any) kept in the range.
int ClampedNumber(const std::string& text, int low, int high) {
    // Text without a leading number counts as 0 and so ends at the lower limit: an empty square
    // size becomes 20.
    const int value = std::atoi(text.c_str());
    return std::min(std::max(value, low), high);
}

double Theta(const D3Vector& direction) {
    D3Vector spherical = direction;
    spherical.ToSpherical();
    return spherical.y;
}

} // namespace

C3DSettingDia::C3DSettingDia(plat::CWnd* parent, D3Setting& settings, D3BoardWin* board)
    : RZDialog(kTemplate, parent), settings(settings), board(board) {
    colours.fill(Color(ColorWhite));
    SetHelpContext(kHelpContext);
}

void C3DSettingDia::Load(const D3Setting& from) {
    // An angle of 0.5 radians shows as 157 - 50 = 107, and Store turns 107 back into 0.5.
    // Fractions of a slider step are cut off.
    elevation = static_cast<int>(kElevationTop - 100 * Theta(from.light.Direction()));
    ambient = static_cast<int>(kAmbientTop - (1 - from.light.Ambient()) * 100);
    grating = from.Grating;
    shadows = from.Shadows;
    rotation = std::to_string(from.Rotation);
    animation = std::to_string(from.Animation);
    // Sizes are edited in tenths: 4.5 shows as "45". Rounding guards against a product that falls
    // just below the whole number.
    squareSize = std::to_string(static_cast<int>(std::lround(from.SqSize * 10)));
    margin = std::to_string(static_cast<int>(std::lround(from.BoardMargin * 10)));
    // The order is shared with the indices in Store and with kColourButtons, whose position
    // OnCommand passes to PickColour; change all three together.
    colours = {from.ColWhitePieces,  from.ColBlackPieces, from.ColWhiteSquares,
               from.ColBlackSquares, from.ColBG,          from.ColMarg};
    pieceModel = from.Pieces;
}

void C3DSettingDia::ShowValues() {
    plat::SendMessage(GetDlgItem(kElevation), plat::TBM_SETPOS, 1, elevation);
    plat::SendMessage(GetDlgItem(kAmbient), plat::TBM_SETPOS, 1, ambient);
    CheckButton(GetDlgItem(kGrating), grating);
    CheckButton(GetDlgItem(kShadows), shadows);
    SetDlgItemText(kRotation, rotation);
    SetDlgItemText(kAnimation, animation);
    SetDlgItemText(kSquareSize, squareSize);
    SetDlgItemText(kMargin, margin);
    for (std::size_t i = 0; i < kPieceModels.size(); ++i)
        CheckButton(GetDlgItem(kPieceModels[i]), static_cast<int>(i) == pieceModel);
}

void C3DSettingDia::ReadValues() {
    elevation = static_cast<int>(plat::SendMessage(GetDlgItem(kElevation), plat::TBM_GETPOS, 0, 0));
    ambient = static_cast<int>(plat::SendMessage(GetDlgItem(kAmbient), plat::TBM_GETPOS, 0, 0));
    grating = IsButtonChecked(GetDlgItem(kGrating));
    shadows = IsButtonChecked(GetDlgItem(kShadows));
    rotation = GetDlgItemText(kRotation);
    animation = GetDlgItemText(kAnimation);
    squareSize = GetDlgItemText(kSquareSize);
    margin = GetDlgItemText(kMargin);
    // If no model button is checked, pieceModel keeps the value from Load.
    for (std::size_t i = 0; i < kPieceModels.size(); ++i)
        if (IsButtonChecked(GetDlgItem(kPieceModels[i])))
            pieceModel = static_cast<int>(i);
}

plat::BOOL C3DSettingDia::OnInitDialog() {
    RZDialog::OnInitDialog();
    // The ranges come before ShowValues, because a trackbar holds a position to its current range
    // and would cut an elevation above its default maximum of 100.
    plat::SendMessage(GetDlgItem(kElevation), plat::TBM_SETRANGE, 1,
                      plat::MAKELPARAM(0, kElevationTop));
    plat::SendMessage(GetDlgItem(kAmbient), plat::TBM_SETRANGE, 1,
                      plat::MAKELPARAM(0, kAmbientTop));
    for (const Spin& spin : kSpins) {
        plat::SendMessage(GetDlgItem(spin.id), plat::UDM_SETRANGE32,
                          static_cast<plat::WPARAM>(spin.low), spin.high);
        plat::SendMessage(GetDlgItem(spin.edit), plat::EM_LIMITTEXT,
                          static_cast<plat::WPARAM>(spin.limit), 0);
    }
    Load(settings);
    ShowValues();
    return 1;
}

// The values of the dialog into the settings, numbers kept in the dialog's ranges.
void C3DSettingDia::Store() {
    settings.Shadows = shadows;
    // Only the angle from the zenith is replaced; the light's compass direction and its intensity
    // are carried over from the settings.
    D3Vector direction = settings.light.Direction();
    direction.ToSpherical();
    direction.y = (kElevationTop - elevation) / 100.0;
    // The limit is about 1.2708: slider position 30 gives 1.27 and keeps the shadows, 29 gives
    // 1.28 and turns them off whatever the check box says.
    if (settings.Shadows && direction.y >= kLowestShadowLight)
        settings.Shadows = false;
    direction.FromSpherical();
    settings.light =
        D3Light(settings.light.Intensity(), 1 - (kAmbientTop - ambient) / 100.0, direction);
    settings.Grating = grating;
    settings.Rotation = static_cast<std::int16_t>(
        ClampedNumber(rotation, D3Setting::kMinRotation, D3Setting::kMaxRotation));
    settings.Animation =
        static_cast<std::int16_t>(ClampedNumber(animation, 0, D3Setting::kMaxAnimation));
    settings.SqSize = ClampedNumber(squareSize, 20, 100) / 10.0;
    settings.BoardMargin = ClampedNumber(margin, 1, 200) / 10.0;
    settings.ColWhitePieces = colours[0];
    settings.ColBlackPieces = colours[1];
    settings.ColWhiteSquares = colours[2];
    settings.ColBlackSquares = colours[3];
    settings.ColBG = colours[4];
    settings.ColMarg = colours[5];
    if (pieceModel >= 0)
        settings.Pieces = static_cast<std::int16_t>(pieceModel);
    // Derived from the speed just stored: true for 1, false for 0 and for 2 and above.
    settings.SmoothAnim = settings.Animation == 1;
}

void C3DSettingDia::OnOK() {
    // The controls are read before the base ends the dialog; Store then needs only the members.
    ReadValues();
    RZDialog::OnOK();
    Store();
}

void C3DSettingDia::Apply() {
    ReadValues();
    Store();
    if (board == nullptr)
        return;
    // Store has run by now, so the settings hold the new values before the board and pieces are
    // rebuilt and the settings applied.
    board->RebuildBoard();
    board->RebuildPieces();
    board->ApplySettings(settings);
}

void C3DSettingDia::PickColour(int index) {
    PickColor(colours[std::size_t(index)]);
    plat::BringWindowToTop(m_hWnd);
}

plat::BOOL C3DSettingDia::OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) {
    const int id = CommandId(wParam);
    if (id == kDefaults) {
        // Fills the dialog only; the settings change with OK or Apply. The flag stays set even if
        // values are edited afterwards.
        const D3Setting defaults;
        Load(defaults);
        ShowValues();
        defaultsPressed = true;
        return 1;
    }
    if (id == kApply) {
        Apply();
        return 1;
    }
    const auto colour = std::find(kColourButtons.begin(), kColourButtons.end(), id);
    if (colour != kColourButtons.end()) {
        PickColour(static_cast<int>(colour - kColourButtons.begin()));
        return 1;
    }
    return RZDialog::OnCommand(wParam, lParam);
}

bool RunD3SettingDialog(plat::CWnd* parent, D3BoardWin* board) {
    // Must outlive the dialog, so it is declared first and is destroyed last.
    const ResourceHandleSwitch resources;
    D3Setting& settings = D3Setting::Global();
    C3DSettingDia dialog(parent, settings, board);
    if (dialog.DoModal() != plat::IDOK)
        return false;
    // The view is not among the values Store writes, so it is reset separately, and only after OK.
    if (dialog.DefaultsPressed())
        settings.ResetView();
    return true;
}
