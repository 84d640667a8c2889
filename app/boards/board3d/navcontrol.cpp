/*
 * Runs the floating pad that moves the board's camera. Clicks and holds are turned into a button
 * number and meet in OnNavButton, which changes the board's settings in place, applies them and
 * lets the board's navigation timer run only while a button is held. The settings dialog and
 * closing the pad stop that timer too, so that it does not go on moving the camera behind them.
 */
#include "app/boards/board3d/navcontrol.h"

#include "app/boards/board3d/c3dsettingdia.h"
#include "app/boards/board3d/d3boardwin.h"
#include "app/boards/board3d/d3setting.h"
#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/shell/rzframewinmgr.h"
#include "framework/window/button.h"

namespace {

constexpr int kToolStyle = 256;
constexpr int kSettingsText = 10;
// The change flags of the design change the settings dialog broadcasts.
constexpr std::int32_t kDesignChangeFlags = 64;

struct ButtonPlace {
    unsigned picture;
    int x;
    int y;
    int width;
    int height;
};

// Picture, position and size of each camera button, in NavButton order.
constexpr ButtonPlace kPlaces[NavControl::kCount] = {
    {493, 0, 0, 45, 24},   {485, 45, 0, 25, 36},  {492, 70, 0, 45, 24}, {488, 0, 24, 45, 24},
    {486, 70, 24, 45, 24}, {490, 45, 36, 25, 36}, {489, 0, 48, 45, 24}, {487, 70, 48, 45, 24}};

} // namespace

NavControl::NavControl(Window* parent, D3BoardWin& board)
    : ToolWindow(parent, kToolStyle), board(board) {
    // A floating pad of its own among the desktop's windows: it says what it is.
    SetText(SString(kTitle));
    ChangeOutputSizePixel(Size(kWidth, kHeight));
    for (int i = 0; i < kCount; ++i) {
        const ButtonPlace& place = kPlaces[i];
        auto button = std::make_unique<BitmapButton>(this, Bitmap(place.picture));
        button->SetPosSizePixel(Point(place.x, place.y), Size(place.width, place.height));
        button->ChangeClickHdl(Link(this, static_cast<Link::Function>(&NavControl::OnClick)));
        button->ChangeHoldHdl(Link(this, static_cast<Link::Function>(&NavControl::OnHold)));
        button->Show();
        buttons[std::size_t(i)] = std::move(button);
    }
    settingsButton = std::make_unique<PushButton>(this, 0);
    settingsButton->SetText(GetUiMessageText(kSettingsText, true));
    // Lies below the camera buttons, whose lowest edge is at 48 + 24 = 72.
    settingsButton->SetPosSizePixel(Point(17, 77), Size(80, 22));
    settingsButton->ChangeClickHdl(
        Link(this, static_cast<Link::Function>(&NavControl::OnSettings)));
    settingsButton->Show();
}

NavControl::~NavControl() = default;

// The place in the array is the NavButton value that OnNavButton switches on, so the buttons must
// be stored in that order. An unknown sender gives -1.
int NavControl::ButtonOf(void* button) const {
    for (int i = 0; i < kCount; ++i)
        if (buttons[std::size_t(i)].get() == button)
            return i;
    return -1;
}

long NavControl::OnClick(void* button) {
    OnNavButton(ButtonOf(button), false);
    return 0;
}

long NavControl::OnHold(void* button) {
    OnNavButton(ButtonOf(button), true);
    return 0;
}

long NavControl::OnSettings(void*) {
    OpenSettings();
    return 0;
}

void NavControl::OnNavButton(int button, bool held) {
    D3Setting& settings = board.Settings();
    // Each press first ends the motion of the previous one; only a held, known button starts the
    // timer again below.
    board.GetNavTimer().Stop();
    // Press has to come before Preview is read, as it takes in the new button and whether it is
    // held. The divisor it returns is handed to the turns and to raising and lowering, not to
    // moving or zooming.
    const int divisor = steps.Press(button, held);
    settings.preview = steps.Preview();
    switch (button) {
    case Farther:
        settings.MoveAway(false);
        break;
    case Higher:
        settings.Raise(divisor);
        break;
    case Closer:
        settings.MoveCloser(false);
        break;
    case TurnLeft:
        settings.TurnLeft(divisor);
        break;
    case TurnRight:
        settings.TurnRight(divisor);
        break;
    case Lower:
        settings.Lower(divisor);
        break;
    case ZoomIn:
        settings.ZoomIn(false);
        break;
    case ZoomOut:
        settings.ZoomOut(false);
        break;
    default:
        // An unknown button leaves the timer stopped and applies nothing.
        return;
    }
    if (held)
        board.GetNavTimer().Start();
    board.ApplySettings(settings);
}

void NavControl::OpenSettings() {
    Hide();
    Timer& timer = board.GetNavTimer();
    // Must be read before Stop, since it decides below whether the motion goes on after the
    // dialog.
    const bool running = timer.IsActive();
    timer.Stop();
    if (RunD3SettingDialog(nullptr, &board)) {
        // Accepted settings can alter the shapes themselves, such as square size or piece detail,
        // so board and pieces are rebuilt before the settings are applied.
        board.RebuildBoard();
        board.RebuildPieces();
        // Without a running motion the board goes back to the full picture; with one, the preview
        // flag is left alone.
        if (!running)
            board.Settings().preview = false;
        board.ApplySettings(board.Settings());
        if (running)
            timer.Start();
        // Sent after the board has applied the settings, so listeners that read them find the new
        // values.
        DesignChangeEvent event(kDesignChangeFlags);
        BroadcastAppEvent(event);
    }
    Show();
    ToTop();
}

bool NavControl::Close() {
    if (board.GetNavTimer().IsActive()) {
        board.GetNavTimer().Stop();
        // The repaint list leaves out shadows and pieces during a preview, so the flag is cleared
        // and the settings applied to bring them back.
        board.Settings().preview = false;
        board.ApplySettings(board.Settings());
    }
    // Stays last: no member is used once the board has been told to let go of the pad.
    board.ReleaseNavControl();
    return true;
}
