/*
 * Keeps raw pointers to the open frames in one list, least recently activated first, and routes
 * activation, dialogs, long operations, design changes and shutdown through it. The first manager
 * constructed becomes the global one and installs the callbacks that menus, rebars, lists and
 * grids use to reach it. Activation reports from the frames reorder the list, which decides the
 * fallback active frame, the owner of questions and the tiling partner. While the manager itself
 * shows or moves frames, the arranging flag freezes that order, so loops over the list stay valid.
 * A design change goes from SetDesign through the layout settings and the event bus to
 * HandleDesignEvent.
 */
#include "app/shell/rzframewinmgr.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/core/system/systeminfo.h"
#include "app/core/window/asynccaller.h"
#include "app/panegrid/grid/gridparentwindow.h"
#include "app/settings/framelayout.h"
#include "app/settings/laterparams.h"
#include "app/shell/rzapp.h"
#include "app/shell/rzframewnd.h"
#include "app/shell/rzmainframewnd.h"
#include "app/shell/shelldialoghost.h"
#include "app/shell/shellversion.h"
#include "app/toolkit/lists/configuredlistcontrol.h"
#include "app/toolkit/widgets/rzpopupmenu.h"
#include "app/toolkit/widgets/rzrebar.h"
#include "framework/window/sound.h"
#include "framework/window/window.h"
#include "framework/window/zwdata.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"

#include <algorithm>
#include <exception>
#include <new>

namespace {

// Set by the first manager constructed and cleared only by that same object's destructor. The
// callbacks below read it at each call, so they must cope with null.
RZFrameWinMgr* globalManager = nullptr;

// Places under which the manager reports what went wrong in its operations.
constexpr std::int32_t kPlaceFrameClosing = 11400;
constexpr std::int32_t kPlaceActivateFrame = 11401;
constexpr std::int32_t kPlaceFrameActivated = 11402;
constexpr std::int32_t kPlaceDesignEvent = 11404;
constexpr std::int32_t kPlaceOperationMode = 11405;
constexpr std::int32_t kPlaceAddFrame = 11406;
constexpr std::int32_t kPlaceRemoveFrame = 11407;
constexpr std::int32_t kPlaceFrameOfWindow = 11408;
// Out of memory is reported under this code with the place as number.
constexpr std::int32_t kOutOfMemoryCode = 1000;
// The visual-style design kind.
constexpr int kVisualStyleDesign = 6;

// Runs the work; an exception is reported under the place (out of memory as code 1000 with
// the place) and ends the work. Answers whether the work finished.
template <class Work> bool RunReportingPlace(std::int32_t place, Work&& work) {
    // May be null; the exception is then swallowed without a report. Nothing is rolled back in
    // either case: whatever the work changed before it threw stays changed.
    FeedBackManager* feedback = GetFeedBackManager();
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
        // This handler has to stand before the one for std::exception, its base class. Running out
        // of memory in AddFrame reports (1000, 11406), while any other standard exception there
        // reports 11406 with its what() text.
        if (feedback)
            feedback->ReportRuntimeError(kOutOfMemoryCode, place);
    } catch (const std::exception& error) {
        if (feedback)
            feedback->ReportRuntimeError(place, SString(error.what()));
    } catch (...) {
        if (feedback)
            feedback->ReportRuntimeError(place, SString());
    }
    return false;
}

// Sends WM_THEMECHANGED to the window and every window below it.
void SendThemeChanged(plat::HWND window) {
    // The message is sent, not posted, so a window has handled it before its children are visited.
    // The walk goes depth first through children and their siblings.
    plat::SendMessage(window, plat::WM_THEMECHANGED, 0, 0);
    for (plat::HWND child = plat::GetWindow(window, plat::GW_CHILD); child;
         child = plat::GetWindow(child, plat::GW_HWNDNEXT))
        SendThemeChanged(child);
}

LayoutParams* ProgramLayoutParams() {
    RZApp* app = GetRZApp();
    return app ? app->GetLayoutParams() : nullptr;
}

} // namespace

RZFrameWinMgr* GetFrameWinMgr() {
    return globalManager;
}

namespace {

// The dialogs of the program that are open, for the popup menus.
int CountFrameManagerDialogs() {
    return globalManager ? globalManager->dialogCount() : 0;
}

// The help text of a command of the frame around the window, for the rebars' tool tips.
SString FrameCommandHelpText(plat::HWND window, unsigned command) {
    const RZFrameWnd* frame = GetFrameOfCWnd(window);
    const CommandManager* commands = frame ? frame->GetCommandManager() : nullptr;
    return commands ? commands->GetToolTipById(command) : SString();
}

// The menu-select handler of the frame around the window, for the report list controls.
MenuSelectHandler* FrameMenuSelectHandler(Window& window) {
    RZFrameWnd* frame = GetFrameOfWindow(&window);
    return frame ? frame->GetMenuSelectHandler() : nullptr;
}

// The default layout file and the active frame, for the pane grids.
DirEntry ManagerDefaultLayoutPath() {
    // Without a manager the result is the bare file name with no folder in front.
    return globalManager ? globalManager->GetDefaultLayoutPath() : DirEntry(SString("Default.lay"));
}
plat::HWND ManagerActiveFrame() {
    return globalManager ? globalManager->GetActiveFrameHandle() : nullptr;
}

} // namespace

void SetActiveFrameInfoText(const SString& text) {
    if (globalManager)
        globalManager->SetInfoText(text);
}

void SetFramesOperationMode(bool starting, const OperationRequest& request) {
    if (globalManager)
        globalManager->SetOperationMode(starting, request);
}

RZFrameWnd* GetFrameOfWindow(Window* window) {
    RZFrameWnd* frame = nullptr;
    // The result is assigned inside the work, so a lookup that throws leaves it null and callers
    // see the same answer as for a window outside any frame.
    if (window)
        RunReportingPlace(kPlaceFrameOfWindow, [&] { frame = GetFrameOfCWnd(window->GetHWND()); });
    return frame;
}

RZFrameWinMgr::RZFrameWinMgr() {
    // A second manager alive at the same time installs nothing and leaves the first one's
    // callbacks in place; it can still be used through its own pointer.
    if (globalManager == nullptr) {
        globalManager = this;
        FeedBackManager::SetOperationModeHandler(&SetFramesOperationMode);
        RZPopupMenu::SetDialogCounter(&CountFrameManagerDialogs);
        RZReBar::SetCommandTextSource(&FrameCommandHelpText);
        ConfiguredListControl::SetMenuSelectSource(&FrameMenuSelectHandler);
        GridParentWindow::SetFrameServices(
            {&GetFrameOfWindow, &ManagerDefaultLayoutPath, &ManagerActiveFrame});
        InstallShellDialogHost();
    }
}

RZFrameWinMgr::~RZFrameWinMgr() {
    // The timer belongs to no window, so no window's destruction would end it; it has to be killed
    // here.
    if (deactivationTimer)
        plat::KillTimer(nullptr, deactivationTimer);
    if (globalManager == this) {
        // Cleared before the callbacks are withdrawn, so one that is called in between finds no
        // manager instead of a half-destroyed one.
        globalManager = nullptr;
        FeedBackManager::SetOperationModeHandler(nullptr);
        RZPopupMenu::SetDialogCounter(nullptr);
        RZReBar::SetCommandTextSource(nullptr);
        ConfiguredListControl::SetMenuSelectSource(nullptr);
        GridParentWindow::SetFrameServices({});
        ReleaseShellDialogHost();
    }
}

bool RZFrameWinMgr::SetReady(bool on) {
    ready = on;
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->SetReady(on);
    return on;
}

// --- the frame list ---

void RZFrameWinMgr::UpdateQuestionOwner() {
    // Called after InitMainFrame, AddFrame, RemoveFrame and FrameActivated change the list or the
    // active frame. FrameDeactivated and ForgetActiveFrame do not call it, so the owner set last
    // stays while the program is in the background.
    if (FeedBackManager* manager = GetFeedBackManager())
        manager->SetQuestionOwner(GetActiveFrameHandle());
}

void RZFrameWinMgr::InitMainFrame(RZFrameWnd* frame) {
    mainFrame = frame;
    // Reads the design from the layout settings before ApplyDesignToFrames hands it on. The
    // settings therefore have to be loaded before this call if the first frame is to get the
    // stored design.
    UpdateDesignTexture();
    // Replaces the whole list, so frames listed earlier are dropped without being closed. The
    // frame must not be null, as the next step calls it.
    frames.assign(1, frame);
    ApplyDesignToFrames();
    UpdateQuestionOwner();
}

void RZFrameWinMgr::AddFrame(RZFrameWnd* frame) {
    if (!frame)
        return;
    RunReportingPlace(kPlaceAddFrame, [&] {
        // A frame that is already listed, or one that comes when 50 are listed, is neither
        // appended nor shown again, but it still receives the focus below.
        if (std::find(frames.begin(), frames.end(), frame) == frames.end() && CanAddFrame()) {
            // Listed before it is shown: showing can activate the window, and FrameActivated can
            // only put a frame in order that is already in the list.
            frames.push_back(frame);
            frame->ApplyDesignTexture(design);
            frame->ShowFrame();
        }
        if (frame->GetHwnd())
            plat::SetFocus(frame->GetHwnd());
        UpdateQuestionOwner();
    });
}

void RZFrameWinMgr::RemoveFrame(RZFrameWnd* frame) {
    const auto found = std::find(frames.begin(), frames.end(), frame);
    if (found != frames.end())
        frames.erase(found);
    if (mainFrame == frame)
        mainFrame = nullptr;
    // A frame may close while its operation still runs; clearing the pointer keeps the end of the
    // operation from calling a frame that is gone.
    if (operationFrame == frame)
        operationFrame = nullptr;
    if (activeFrame == frame) {
        // The frame is already erased, so back() is the most recently activated of those left.
        // With frames A, B, C and C closing, B becomes active and is raised.
        activeFrame = frames.empty() ? nullptr : frames.back();
        if (activeFrame)
            RunReportingPlace(kPlaceRemoveFrame, [&] { ActivateFrame(activeFrame); });
    }
    // Needed even when the closed frame was not the active one: with no active frame the owner
    // falls back to the last listed frame, which may just have left.
    UpdateQuestionOwner();
}

void RZFrameWinMgr::FrameActivated(RZFrameWnd* frame) {
    RunReportingPlace(kPlaceFrameActivated, [&] {
        // An activation within the delay cancels the pending count, so moving from one frame to
        // another is not taken for the program going to the background.
        if (deactivationTimer) {
            plat::KillTimer(nullptr, deactivationTimer);
            deactivationTimer = 0;
        }
        activeFrame = frame;
        // The active frame was set above even while arranging; only the reordering is held back.
        // The test for an empty list protects the end() - 1 below.
        if (!arranging && !frames.empty()) {
            // The search leaves out the last entry, so a frame already at the end and a frame not
            // listed both give end() - 1 and change nothing. Otherwise the rotation moves the
            // frame to the end and keeps the others in order: A, B, C, D with B activated becomes
            // A, C, D, B.
            const auto found = std::find(frames.begin(), frames.end() - 1, frame);
            if (found != frames.end() - 1)
                std::rotate(found, found + 1, frames.end());
        }
        UpdateQuestionOwner();
    });
}

void RZFrameWinMgr::FrameDeactivated(RZFrameWnd* frame) {
    if (activeFrame == frame)
        activeFrame = nullptr;
    StartDeactivationDelay();
}

void RZFrameWinMgr::StartDeactivationDelay() {
    // With a null window SetTimer creates a new timer at each call and does not replace the old
    // one, so the running timer has to be killed first. Repeated deactivations thus restart one
    // delay and count once.
    if (deactivationTimer)
        plat::KillTimer(nullptr, deactivationTimer);
    deactivationTimer =
        plat::SetTimer(nullptr, 0, kDeactivationDelayMs, &RZFrameWinMgr::OnDeactivationTimer);
}

void RZFrameWinMgr::CountDeactivationUnlessActive(Window* window) {
    RZFrameWnd* active = activeFrame;
    // With no active frame or a null window the delay starts, since nothing shows that the program
    // is still in front.
    if (active && window && GetFrameOfWindow(window) == active)
        return;
    StartDeactivationDelay();
}

void RZFrameWinMgr::OnDeactivationTimer(plat::HWND, plat::UINT, plat::UINT_PTR id, plat::DWORD) {
    // Windows timers repeat until they are killed; this one is meant to fire once.
    plat::KillTimer(nullptr, id);
    // A timer message already queued can still arrive after KillTimer. Comparing the id drops such
    // a late call, so a delay that FrameActivated cancelled is not counted.
    if (globalManager && globalManager->deactivationTimer == id) {
        globalManager->deactivationTimer = 0;
        globalManager->CountDeactivation();
    }
}

void RZFrameWinMgr::CountDeactivation() {
    ++deactivationCount;
}

void RZFrameWinMgr::ForgetActiveFrame(RZFrameWnd* frame) {
    if (activeFrame == frame)
        activeFrame = nullptr;
}

void RZFrameWinMgr::FrameClosing(RZFrameWnd* frame) {
    RunReportingPlace(kPlaceFrameClosing, [&] {
        // The hook runs while the frame is still listed and may still be the active or operation
        // frame; RemoveFrame then clears these links.
        frame->OnBeforeRemove();
        RemoveFrame(frame);
    });
}

RZFrameWnd* RZFrameWinMgr::GetActiveFrame() const {
    if (activeFrame)
        return activeFrame;
    // After FrameDeactivated no frame is active, so the most recently activated one stands in.
    // Message owners and texts thus still have a target while the program is in the background.
    return frames.empty() ? nullptr : frames.back();
}

plat::HWND RZFrameWinMgr::GetActiveFrameHandle() const {
    RZFrameWnd* frame = GetActiveFrame();
    return frame ? frame->GetHwnd() : nullptr;
}

plat::POINT RZFrameWinMgr::GetPopupPosition() const {
    const plat::HWND frame = GetActiveFrameHandle();
    if (!frame)
        return plat::POINT{0, 0};
    plat::RECT client;
    plat::GetClientRect(frame, &client);
    // A client area of 1200 by 900 gives (600, 150), which is then converted to screen pixels. The
    // client rectangle starts at (0, 0), so right and bottom are its width and height.
    plat::POINT corner{client.right / 2, client.bottom / 6};
    plat::ClientToScreen(frame, &corner);
    return corner;
}

RZFrameWnd* RZFrameWinMgr::FindFrameByHandle(plat::HWND window) const {
    // A frame without a window has a null handle, so a null argument would otherwise match such a
    // frame.
    if (!window)
        return nullptr;
    for (RZFrameWnd* frame : frames)
        if (frame->GetHwnd() == window)
            return frame;
    return nullptr;
}

void RZFrameWinMgr::ActivateFrame(RZFrameWnd* frame) {
    if (!frame || !frame->GetHwnd())
        return;
    RunReportingPlace(kPlaceActivateFrame, [&] {
        if (plat::IsIconic(frame->GetHwnd()))
            plat::ShowWindow(frame->GetHwnd(), plat::SW_RESTORE);
        plat::BringWindowToTop(frame->GetHwnd());
    });
}

void RZFrameWinMgr::BringFrameToTopLater(RZFrameWnd* frame) {
    if (!frame)
        return;
    // The cast needs BringToTop to keep the signature long(void*). The frame travels as an untyped
    // pointer and is checked again when the call arrives.
    if (AsyncCaller* caller = GetAsyncCaller())
        caller->PostMemberCall(this, static_cast<Link::Function>(&RZFrameWinMgr::BringToTop),
                               frame);
}

long RZFrameWinMgr::BringToTop(void* frame) {
    // The frame may have closed meanwhile: only a listed frame comes to the top.
    auto* target = static_cast<RZFrameWnd*>(frame);
    // The search compares addresses only, so the pointer is not followed until the frame is known
    // to be listed.
    if (std::find(frames.begin(), frames.end(), target) != frames.end() && target->GetHwnd())
        plat::BringWindowToTop(target->GetHwnd());
    return 0;
}

void RZFrameWinMgr::UpdateOtherFrames(RZFrameWnd* frame) {
    for (RZFrameWnd* other : frames)
        if (other != frame && other->GetHwnd())
            plat::UpdateWindow(other->GetHwnd());
}

void RZFrameWinMgr::RefreshFrames() {
    for (RZFrameWnd* frame : frames)
        frame->Refresh();
}

// --- dialogs and closing ---

void RZFrameWinMgr::NoteDialog(plat::HWND parent, bool opened) {
    if (opened) {
        // Each open dialog adds an entry, even over the same parent: two dialogs over window A
        // give A, A, and closing one leaves A, so IsDialogOpenOver still answers true.
        if (dialogCount() < kMaxDialogs)
            dialogParents.push_back(parent);
        // The full-screen board would cover the dialog. A copy runs: the board sets its
        // handlers anew while it leaves.
        if (fullScreen3D && leaveFullScreen3D) {
            const std::function<void()> leave = leaveFullScreen3D;
            leave();
        }
        return;
    }
    const auto found = std::find(dialogParents.begin(), dialogParents.end(), parent);
    if (found != dialogParents.end())
        dialogParents.erase(found);
    // Leaving full screen is requested at each opening, but returning waits until the last noted
    // dialog has closed, so nested dialogs do not bring the board back too early.
    if (fullScreen3D && dialogParents.empty() && restoreFullScreen3D) {
        const std::function<void()> restore = restoreFullScreen3D;
        restore();
    }
}

bool RZFrameWinMgr::IsDialogOpenOver(plat::HWND window) const {
    return std::find(dialogParents.begin(), dialogParents.end(), window) != dialogParents.end();
}

bool RZFrameWinMgr::CanCloseAll() const {
    if (!dialogParents.empty())
        return false;
    for (RZFrameWnd* frame : frames)
        if (!frame->QueryClose())
            return false;
    return true;
}

bool RZFrameWinMgr::CanCloseAllButMain() const {
    const FeedBackManager* feedback = GetFeedBackManager();
    if (!dialogParents.empty() || (feedback && feedback->IsMessageBoxShowing())) {
        // The parent is raised only when exactly one dialog is noted and its parent is not null.
        // With several dialogs, or a message box alone, the answer is false and no window moves.
        if (dialogParents.size() == 1 && dialogParents.front())
            plat::BringWindowToTop(dialogParents.front());
        return false;
    }
    bool all = true;
    for (RZFrameWnd* frame : frames)
        if (frame != mainFrame && !frame->CanClose())
            all = false;
    return all;
}

void RZFrameWinMgr::CloseAllButMain() {
    // Posted, not sent: a frame closing at once would remove itself from the list while this loop
    // is still walking it.
    for (RZFrameWnd* frame : frames)
        if (frame != mainFrame && frame->GetHwnd())
            plat::PostMessage(frame->GetHwnd(), plat::WM_CLOSE, 0, 0);
}

void RZFrameWinMgr::CloseAllFrames() {
    const DirEntry layout = GetDefaultLayoutPath();
    SaveArrangement(layout);
    // Closing takes frames out of the list, so the loop starts again from the front each time
    // instead of keeping an iterator. The least recently activated frame closes first.
    while (!frames.empty()) {
        RZFrameWnd* first = frames.front();
        first->CloseWithLayout(layout);
        if (!frames.empty() && frames.front() == first)
            RemoveFrame(first); // a frame that did not leave the list ends no loop
    }
}

// --- arranging ---

void RZFrameWinMgr::ShowAllFrames() {
    arranging = true;
    for (RZFrameWnd* frame : frames)
        frame->ShowFrame();
    arranging = false;
}

void RZFrameWinMgr::MaximizeAllFrames() {
    // Remembered before the loop, because maximising can activate each frame in turn, and
    // FrameActivated changes the active frame even while arranging.
    RZFrameWnd* active = GetActiveFrame();
    arranging = true;
    for (RZFrameWnd* frame : frames)
        frame->ShowMaximized();
    arranging = false;
    if (active && active->GetHwnd())
        plat::BringWindowToTop(active->GetHwnd());
}

bool RZFrameWinMgr::CanTileTwo(int) const {
    return frameCount() > 2;
}

bool RZFrameWinMgr::CanBeTiled(RZFrameWnd* frame) const {
    return frame && frame != mainFrame && !dynamic_cast<RZMainFrameWnd*>(frame);
}

void RZFrameWinMgr::TileWithPartner(RZFrameWnd* frame, int mode) {
    if (!CanBeTiled(frame)) {
        Sound::Beep(SoundError);
        return;
    }
    RZFrameWnd* partner = nullptr;
    // Finds the fallback partner, the most recently activated frame of any other kind than the
    // main frame. The next loop replaces it when a frame of exactly the same type exists. With A1,
    // A2, B listed, tiling A2 first picks B here and then ends with A1.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        if (*it != frame && *it != mainFrame && !dynamic_cast<RZMainFrameWnd*>(*it)) {
            partner = *it;
            break;
        }
    }
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        if (*it != frame && typeid(**it) == typeid(*frame)) {
            partner = *it;
            break;
        }
    }
    if (!partner) {
        Sound::Beep(SoundError);
        return;
    }
    TilePair(frame, partner, mode);
}

void RZFrameWinMgr::TilePair(RZFrameWnd* first, RZFrameWnd* second, int mode) {
    plat::RECT area{};
    plat::SystemParametersInfo(plat::SPI_GETWORKAREA, 0, &area, 0);
    // The sizes as the framework's rectangle measures them (both edges counted).
    const int x = area.left;
    const int y = area.top;
    const int w = area.right - area.left + 1;
    const int h = area.bottom - area.top + 1;
    CRectangle places[2];
    // For a work area from (0, 0) to (1920, 1040), w is 1921 and h is 1041. Mode 1 splits at x =
    // 960 and mode 2 at y = 520. Otherwise tw is 1280 and th is 694, so the second frame starts at
    // (641, 347) and overlaps the first.
    switch (mode) {
    case 1:
        places[0] = CRectangle(x, y, x + w / 2, y + h);
        places[1] = CRectangle(x + w / 2, y, x + w / 2 + w / 2, y + h);
        break;
    case 2:
        places[0] = CRectangle(x, y, x + w, y + h / 2);
        places[1] = CRectangle(x, y + h / 2, x + w, y + h / 2 + h / 2);
        break;
    default: {
        const int tw = 2 * w / 3;
        const int th = 2 * h / 3;
        places[0] = CRectangle(x, y, x + tw, y + th);
        places[1] = CRectangle(x + w - tw, y + h - th, x + w, y + h);
        break;
    }
    }
    arranging = true;
    RZFrameWnd* pair[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        const plat::HWND hwnd = pair[i]->GetHwnd();
        if (!hwnd)
            continue;
        // Full screen, minimised and maximised states are left before the frame is placed, so that
        // the rectangle applies to a normal window.
        if (pair[i]->IsFullScreen())
            pair[i]->SetFullScreen(false);
        if (plat::IsIconic(hwnd) || plat::IsZoomed(hwnd))
            plat::ShowWindow(hwnd, plat::SW_RESTORE);
        const CRectangle& r = places[i];
        plat::SetWindowPos(hwnd, nullptr, r.Left(), r.Top(), r.Right() - r.Left(),
                           r.Bottom() - r.Top(), plat::SWP_NOZORDER);
    }
    arranging = false;
    // Set after both frames have their places, and also for a frame that had no window to move.
    first->SetArranged(true);
    second->SetArranged(true);
}

// --- keyboard ---

bool RZFrameWinMgr::ExecuteShortcut(const KeyEvent& event) {
    // A command may run its own message loop, for instance in a dialog. Keys that arrive here
    // meanwhile are refused, so no second command starts inside the first.
    if (keyGuard)
        return false;
    keyGuard = true;
    bool ran = false;
    if (RZFrameWnd* frame = GetActiveFrame())
        if (CommandManager* commands = frame->GetCommandManager())
            ran = commands->ExecuteShortcut(event);
    keyGuard = false;
    return ran;
}

bool RZFrameWinMgr::ExecuteShortcutFor(plat::HWND window, const KeyEvent& event) {
    // Works from the given window, not from the active frame, and does not take part in the
    // keyGuard check.
    RZFrameWnd* frame = GetFrameOfCWnd(window);
    CommandManager* commands = frame ? frame->GetCommandManager() : nullptr;
    return commands && commands->ExecuteShortcut(event);
}

void RZFrameWinMgr::SetInfoText(const SString& text) {
    if (RZFrameWnd* frame = GetActiveFrame())
        frame->SetInfoText(text);
}

void RZFrameWinMgr::SetMessageBarText(const SString& text) {
    if (RZFrameWnd* frame = GetActiveFrame())
        frame->SetMessageText(text);
}

void RZFrameWinMgr::SetMessageBarTexts(const SString& text, const SString& secondText) {
    if (RZFrameWnd* frame = GetActiveFrame())
        frame->SetMessageTexts(text, secondText);
}

// --- operation mode ---

void RZFrameWinMgr::SetOperationMode(bool starting, const OperationRequest& request) {
    // Hiding and showing windows makes Windows activate others; without the flag FrameActivated
    // would reorder the list during the loops over it. Exceptions are caught in RunReportingPlace,
    // so the flag is reset after a failure too.
    arranging = true;
    RunReportingPlace(kPlaceOperationMode, [&] { OperationModeOfFrames(starting, request); });
    arranging = false;
}

void RZFrameWinMgr::OperationModeOfFrames(bool starting, const OperationRequest& request) {
    if (starting) {
        // The owner is looked up only at the start and kept for the end, when another frame may be
        // active. An owner that is null or not a listed frame falls back to the active frame.
        operationFrame = FindFrameByHandle(request.owner);
        if (!operationFrame)
            operationFrame = GetActiveFrame();
    }
    // Read from the request on both calls, so the ending request has to carry the flag again for
    // the hidden frames to return.
    const bool hideOthers = (request.flags & OperationRequest::HideOtherFrames) != 0;
    // The test for an opened frame has to come before the loop: the others are still hidden then,
    // so a visible one came up during the operation. After the loop they would all be visible.
    if (operationFrame && hideOthers) {
        // A frame the operation opened at its end (a match's database) stands shown in front
        // and stays there.
        const bool frameOpened =
            !starting && std::any_of(frames.begin(), frames.end(), [this](RZFrameWnd* frame) {
                return frame != operationFrame && frame != mainFrame && frame->GetHwnd() &&
                       plat::IsWindowVisible(frame->GetHwnd());
            });
        // At the end each frame is put directly behind the operation's frame, in list order, so
        // the later ones push the earlier ones back. With A, B and the operation's frame Op, the
        // result from the front is Op, B, A, which matches the order of activation.
        for (RZFrameWnd* frame : frames) {
            if (frame == operationFrame || !frame->GetHwnd())
                continue;
            if (starting)
                plat::ShowWindow(frame->GetHwnd(), plat::SW_HIDE);
            else if (frame != mainFrame) {
                // Back again, just behind the operation's frame, without taking activation:
                // the user stays in the frame that ran the operation.
                plat::SetWindowPos(frame->GetHwnd(), operationFrame->GetHwnd(), 0, 0, 0, 0,
                                   plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_NOACTIVATE);
                plat::ShowWindow(frame->GetHwnd(), plat::SW_SHOWNA);
            }
        }
        // The frames shown again come up behind the operation's frame, which stays in front as
        // it stood while they were hidden, unless the operation opened a frame of its own.
        if (!starting && !frameOpened && operationFrame->GetHwnd())
            plat::BringWindowToTop(operationFrame->GetHwnd());
    }
    if (operationFrame)
        operationFrame->SetOperationMode(starting, request);
    // Cleared only after the frame has switched back, since the steps above still need it.
    if (!starting)
        operationFrame = nullptr;
    if (hideOthers) {
        hidingFrames = starting;
        SetReady(!starting);
    }
}

// --- design ---

void RZFrameWinMgr::SetDesign(int kind) {
    SetVisualStyleForDesign(kind);
    // The settings must take the kind before the event goes out: HandleDesignEvent reads the
    // design back from them and would otherwise restore the old one. The assignment below matters
    // when there are no settings to read.
    if (LayoutParams* layout = ProgramLayoutParams())
        layout->ApplyDesign(kind);
    design = kind;
    DesignChangeEvent event(DesignChangeEvent::kWindowDesign);
    ++designBroadcasts;
    if (GetAppEventBus())
        BroadcastAppEvent(event);
    else
        HandleDesignEvent(event);
}

bool RZFrameWinMgr::HandleDesignEvent(const AppEvent& event) {
    // Flags 2 and 8 make the mask 10. A word of 32 gives 0 and is refused, while 40 (32 + 8)
    // passes and also rebuilds the tool bars. An exception in the work also makes the answer
    // false.
    if (event.kind != DesignChangeEvent::kKind ||
        (event.word & (DesignChangeEvent::kWindowDesign | DesignChangeEvent::kToolBarButtons)) == 0)
        return false;
    return RunReportingPlace(kPlaceDesignEvent, [&] {
        // Comes first so that the frames receive the new kind and not the one held before.
        UpdateDesignTexture();
        ApplyDesignToFrames();
        if (event.word & DesignChangeEvent::kToolBarButtons)
            RefreshToolBars();
    });
}

void RZFrameWinMgr::ApplyDesignToFrames() {
    for (RZFrameWnd* frame : frames)
        frame->ApplyDesignTexture(design);
}

void RZFrameWinMgr::RefreshToolBars() {
    for (RZFrameWnd* frame : frames)
        frame->RefreshToolBarButtons();
}

void RZFrameWinMgr::UpdateDesignTexture() {
    if (const LayoutParams* layout = ProgramLayoutParams()) {
        design = layout->GetDesign();
        designTexture = layout->backgroundTexture;
    }
}

void RZFrameWinMgr::ApplyEditionDesign() {
    const ShellVersion* edition = GetShellVersion();
    LayoutParams* layout = ProgramLayoutParams();
    // Changes the settings only; the manager and its frames follow when UpdateDesignTexture runs
    // and the design is applied.
    if (edition && layout)
        layout->ApplyDesign(edition->GetDefaultDesign());
}

void RZFrameWinMgr::LoadLayoutParams() {
    RZApp* app = GetRZApp();
    LayoutParams* layout = ProgramLayoutParams();
    if (!app || !layout)
        return;
    layout->Load(app->GetMainIniFile());
    layout->UpdateBackgroundTexture();
}

void RZFrameWinMgr::SetVisualStyleForDesign(int kind) {
    visualStyles = kind == kVisualStyleDesign;
    ApplyVisualStyles();
}

void RZFrameWinMgr::ApplyVisualStyles() {
    ZWData* data = GetPZWData();
    // The framework's own state counts when it is there; appliedVisualStyles stands in for it
    // otherwise. The old value has to be read before either is overwritten.
    const bool before = data ? data->HasVisualStyles() : appliedVisualStyles;
    appliedVisualStyles = visualStyles;
    // The switch is set before any window hears of it, so a window that asks while handling the
    // message gets the new state.
    if (data)
        data->SetVisualStyles(visualStyles);
    if (before == visualStyles)
        return;
    for (RZFrameWnd* frame : frames)
        if (frame->GetHwnd())
            SendThemeChanged(frame->GetHwnd());
}

// --- layout files ---

DirEntry RZFrameWinMgr::GetDefaultLayoutPath() const {
    DirEntry folder;
    // A folder set through SetLayoutFolder wins over the application-data folder. With neither of
    // them, the path is just the file name.
    if (layoutFolder)
        folder = *layoutFolder;
    else if (const SystemInfo* info = GetSystemInfo())
        folder = info->GetAppDataProgramFolder();
    folder += DirEntry(SString("Default.lay"));
    return folder;
}

bool RZFrameWinMgr::IsLayoutFile(const DirEntry& path) {
    return LayoutFiles::IsLayoutFile(path);
}

void RZFrameWinMgr::DeleteLayoutFiles() {
    // Goes through the virtual path, so a derived manager that moves the default layout also moves
    // the folder emptied here.
    DirEntry folder = GetDefaultLayoutPath();
    folder.CutName();
    if (!LayoutFiles::DeleteLayoutFiles(folder))
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->ShowError(SString("The layout files could not all be deleted."));
}

void RZFrameWinMgr::ResetLayouts() {
    DeleteLayoutFiles();
    // Kind 0 is not the visual-style kind, so this also switches visual styles off and tells the
    // frames if they were on.
    SetDesign(0);
}
