/*
 * Keeps a map from each attached game to its clock and a bare pointer to the clock on display.
 * Attaching, selecting and detaching change that pointer and redraw both displays. The clocks run
 * on their own timers and call back to draw a time, read the typed increment or report a settled
 * game. Spin scrolls travel the other way: WindowProc turns a new position into a step count, and
 * OnSpinDelta passes it to the selected clock. The games are used through bare pointers, so a game
 * must be detached before it is destroyed.
 */
#include "app/clocks/dialogs/clockinput.h"

#include <algorithm>

#include "app/clocks/dialogs/clockinputclock.h"
#include "app/clocks/dialogs/clockinputgame.h"
#include "app/clocks/dialogs/dialognumbers.h"
#include "app/clocks/windows/chessclockwindow.h"
#include "app/clocks/windows/digits.h"
#include "app/clocks/windows/windowclocktimer.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/rzframedialog.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzframewnd.h"
#include "platform/controls/spincontrol.h"

namespace {

constexpr int kFlagFallenText = 80;
constexpr int kMaxIncrement = 999;
constexpr int kDisplayTop = 10;
// The correction spins run over a wide range whose top lies below its bottom, so that the up
// arrow lowers the position: a negative step adds time, as the operator expects of "up".
constexpr int kSpinRange = 1000000;

struct Correction {
    int spin;
    bool black;
    int units; // seconds per step
};
// Used both to set up the spins and to find the side and unit of a scrolled one.
constexpr Correction kCorrections[] = {
    {CClockInput::kWhiteHours, false, 3600}, {CClockInput::kWhiteMinutes, false, 60},
    {CClockInput::kWhiteSeconds, false, 1},  {CClockInput::kBlackHours, true, 3600},
    {CClockInput::kBlackMinutes, true, 60},  {CClockInput::kBlackSeconds, true, 1}};

// A time of exactly zero is still shown as digits; the text replaces them below zero.
SString DisplayText(const Time& time) {
    return time.GetTime() < 0 ? GetPlainMessageText(kFlagFallenText) : ClockTimeText(time);
}

} // namespace

CClockInput::CClockInput(plat::CWnd* parent, ClockInputGame* game, const ClockTickSource& ticks,
                         TimerFactory makeTimer)
    : RZModelessDialog(kTemplate, parent), ticks(ticks), makeTimer(std::move(makeTimer)) {
    // No window exists yet, so this makes and selects the clock without drawing; OnInitDialog
    // draws the times later.
    AttachGame(game);
}

CClockInput::~CClockInput() {
    // The games drop their pointers while the dialog is still whole. The clocks go next, ending
    // their timers, since they hold a reference to this dialog and draw on its displays.
    for (auto& [game, clock] : clocks)
        if (game != nullptr)
            game->ForgetToolWindow(this);
    selected = nullptr;
    clocks.clear();
    whiteDisplay.reset();
    blackDisplay.reset();
}

// A game that has a clock keeps it, with its running times. Without create, an unknown game leaves
// nothing selected and both displays at zero. A deselected clock keeps counting but no longer
// draws.
void CClockInput::Select(ClockInputGame* game, bool create) {
    if (selected != nullptr)
        selected->shown = false;
    if (game == nullptr) {
        selected = nullptr;
    } else if (selected == nullptr || selected->Game() != game) {
        auto found = clocks.find(game);
        // Each clock gets two timers of its own, one for the countdown and one for settling. It
        // ticks once while being built, but shown is still false then, so it does not draw before
        // it is selected.
        if (found == clocks.end() && create)
            found = clocks
                        .emplace(game, std::make_unique<ClockInputClock>(*this, game, ticks,
                                                                         makeTimer(), makeTimer()))
                        .first;
        selected = found != clocks.end() ? found->second.get() : nullptr;
    }
    if (selected != nullptr)
        selected->shown = true;
    RefreshDisplays();
}

void CClockInput::AttachGame(ClockInputGame* game) {
    Select(game, true);
}

void CClockInput::SelectGame(ClockInputGame* game) {
    Select(game, false);
}

void CClockInput::DetachGame(ClockInputGame* game) {
    const auto found = clocks.find(game);
    if (found == clocks.end())
        return;
    // The pointer must be cleared before the erase below destroys the clock it points to.
    if (found->second.get() == selected) {
        selected = nullptr;
        RefreshDisplays();
    }
    clocks.erase(found);
}

bool CClockInput::Contains(ClockInputGame* game) const {
    return game == nullptr ? !clocks.empty() : clocks.count(game) != 0;
}

Time CClockInput::GetWhiteTime(ClockInputGame* game) const {
    const auto found = clocks.find(game);
    return found != clocks.end() ? found->second->WhiteTime() : Time(0L);
}

Time CClockInput::GetBlackTime(ClockInputGame* game) const {
    const auto found = clocks.find(game);
    return found != clocks.end() ? found->second->BlackTime() : Time(0L);
}

int CClockInput::GetIncrement() {
    if (GetWindowWrap() == nullptr)
        return 0;
    // Reads the edit afresh on each call, so a changed increment takes effect with the next
    // credit.
    UpdateData(1);
    return LeadingInteger(incrementText);
}

void CClockInput::ShowTime(bool black, const Time& time) {
    // The displays are null until OnInitDialog makes them; times reported earlier are dropped here
    // and drawn by its RefreshDisplays.
    Digits* display = black ? blackDisplay.get() : whiteDisplay.get();
    if (display != nullptr)
        display->SetText(DisplayText(time), black ? 0 : ColorWhite);
}

void CClockInput::RefreshDisplays() {
    const bool any = selected != nullptr;
    ShowTime(false, any ? selected->WhiteTime() : Time(0L));
    ShowTime(true, any ? selected->BlackTime() : Time(0L));
}

void CClockInput::Notify(ClockInputGame* game) {
    notification.Call(game);
}

long CClockInput::OnSpinDelta(int spin, int delta) {
    if (selected == nullptr)
        return 0;
    // One step up on White's minutes arrives as delta -1 and becomes Correct(false, 60, -1), which
    // adds a minute.
    for (const Correction& correction : kCorrections)
        if (correction.spin == spin)
            selected->Correct(correction.black, correction.units, delta);
    return 0;
}

plat::BOOL CClockInput::OnInitDialog() {
    RZModelessDialog::OnInitDialog();
    // The displays are built as children of this wrapper, so it has to come first. GetIncrement
    // also takes it as the sign that the controls exist.
    CreateWindowWrap();
    whiteDisplay = std::make_unique<Digits>(GetWindowWrap());
    blackDisplay = std::make_unique<Digits>(GetWindowWrap());
    // The space left is split into three equal gaps. A client width of 380 gives 20, with White's
    // display at 20 and Black's at 200.
    const int gap = (GetClientWidth() - 2 * kDisplayWidth) / 3;
    const Size size(kDisplayWidth, kDisplayHeight);
    whiteDisplay->SetPosSizePixel(Point(gap, kDisplayTop), size);
    blackDisplay->SetPosSizePixel(Point(kDisplayWidth + gap * 2, kDisplayTop), size);
    whiteDisplay->Show();
    blackDisplay->Show();
    RefreshDisplays();
    incrementText = selected != nullptr ? std::to_string(selected->Increment()) : "0";
    plat::SendMessage(GetDlgItem(kIncrementSpin), plat::UDM_SETRANGE32, 0, kMaxIncrement);
    for (const Correction& correction : kCorrections) {
        const plat::HWND spin = GetDlgItem(correction.spin);
        plat::SendMessage(spin, plat::UDM_SETRANGE32, static_cast<plat::WPARAM>(kSpinRange),
                          static_cast<plat::LPARAM>(-kSpinRange));
        plat::SendMessage(spin, plat::UDM_SETPOS32, 0, 0);
        // The remembered position must start equal to the spin's own, or the first scroll would
        // yield a false step count.
        spinPositions[correction.spin] = 0;
    }
    UpdateData(0);
    return 0;
}

void CClockInput::DoDataExchange(plat::CDataExchange* exchange) {
    plat::DDX_Text(exchange, kIncrementEdit, incrementText);
}

plat::LRESULT CClockInput::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                      plat::LPARAM lParam) {
    // lParam holds the control's handle; it is 0 when the message comes from a window's own scroll
    // bar.
    if (message == plat::WM_VSCROLL && lParam != 0) {
        const auto spin = reinterpret_cast<plat::HWND>(lParam);
        const int id = plat::GetDlgCtrlID(spin);
        const auto position = spinPositions.find(id);
        if (position != spinPositions.end()) {
            const int now = static_cast<int>(plat::SendMessage(spin, plat::UDM_GETPOS32, 0, 0));
            // Working from the last position counts several steps in one message correctly, and a
            // message without movement, such as the end of a scroll, gives 0 and corrects nothing.
            const int delta = now - position->second;
            position->second = now;
            return OnSpinDelta(id, delta);
        }
    }
    return RZModelessDialog::WindowProc(message, wParam, lParam);
}

void CClockInput::Close() {
    if (m_hWnd != nullptr)
        plat::DestroyWindow(m_hWnd); // the modeless dialog deletes itself
    else
        delete this;
}

CClockInput* CreateClockInput(ClockInputGame* game) {
    // Static because the dialog keeps a reference to it and outlives this call.
    static const SteadyClockTickSource ticks;
    auto* dialog =
        new CClockInput(nullptr, game, ticks, [] { return std::make_unique<WindowClockTimer>(); });
    const RZFrameWinMgr* frames = GetFrameWinMgr();
    // The wrapper for the parent is a member of the dialog, so it lasts as long as the window that
    // uses it.
    if (frames != nullptr && frames->GetMainFrame() != nullptr)
        dialog->mainFrame.m_hWnd = frames->GetMainFrame()->GetHwnd();
    plat::CWnd* parent = dialog->mainFrame.m_hWnd != nullptr ? &dialog->mainFrame : nullptr;
    {
        // The block limits the folder switch to the creation of the window.
        const DialogFolderSwitch library(ResourceLibraryFolder(ResourceLibrary::Ressilo));
        if (!dialog->Create(CClockInput::kTemplate, parent)) {
            // Deleting the dialog also makes the game forget it, through the destructor.
            delete dialog;
            return nullptr;
        }
    }
    // Beside the board of the active frame, so that the game stays in view.
    if (frames != nullptr && frames->GetActiveFrameHandle() != nullptr) {
        const plat::POINT corner = frames->GetPopupPosition();
        plat::SetWindowPos(dialog->m_hWnd, nullptr, corner.x, corner.y, 0, 0,
                           plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    }
    plat::ShowWindow(dialog->m_hWnd, plat::SW_SHOWNORMAL);
    return dialog;
}
