/*
 * Answers the program's user-interface requests with real windows on top of the console service.
 * For progress displays the base class holds the state under an id and this class holds the window
 * under the same id. A change goes to the base first, and Refresh then hands the whole state to
 * the window. An id may have state but no window, so lookups have to allow for a missing one.
 * Choosers write to the caller's variable only after the user accepts.
 */
#include "app/dialogs/dialoguiservice.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/dialogs/browseforfolder.h"
#include "app/dialogs/colorpicker.h"
#include "app/dialogs/filedialog.h"
#include "app/dialogs/messageboxdialog.h"
#include "app/dialogs/progressdialog.h"
#include "app/dialogs/rzdialog.h"
#include "framework/base/direntry.h"
#include "platform/window/window.h"

DialogUiService::DialogUiService() = default;

DialogUiService::~DialogUiService() = default;

// The termination test comes before the quiet-state test, so a program that is both ending and
// quiet gives the refusal and not the default answer.
int DialogUiService::MessageBox(plat::HWND owner, const std::string& text,
                                const std::string& caption, plat::UINT type) {
    // A program told to end shows nothing and takes no step for a user who was not asked (a
    // challenge that comes meanwhile is not accepted); the close's own questions are answered
    // where they are asked.
    if (FeedBackManager::IsTerminationRequested())
        return plat::MessageBoxRefusal(type);
    if (!DialogsAllowed())
        return plat::MessageBoxDefaultAnswer(type);
    return ShowMessageBoxDialog(owner, text, caption, type);
}

void DialogUiService::ShowWaitCursor(bool on) {
    if (on) {
        const plat::HCURSOR previous = plat::SetCursor(plat::LoadCursor(plat::IDC_WAIT));
        // A repeated call finds a cursor already saved and keeps it, otherwise the wait cursor
        // itself would be restored later. Calls are not counted: one call with false ends the wait
        // however many calls with true came before.
        if (!savedCursor)
            savedCursor = previous;
    } else {
        plat::SetCursor(savedCursor ? savedCursor : plat::LoadCursor(plat::IDC_ARROW));
        savedCursor = nullptr;
    }
}

plat::ProgressId DialogUiService::CreateProgress(plat::HWND owner, int templateId, int bars,
                                                 std::function<void()> onCancel) {
    // The base creates the state first because the cancel handler captures the id it returns.
    const plat::ProgressId id = ConsoleUiService::CreateProgress(owner, templateId, bars, onCancel);
    // The window asks the service at the moment of the click, so a display destroyed
    // meanwhile is never called.
    auto window = std::make_unique<ProgressDialog>(templateId, [this, id] {
        PressProgressCancel(id);
        Refresh(id);
    });
    // A window that could not be created is dropped, yet the id stays valid: the base still tracks
    // the display and Refresh passes over it.
    if (window->CreateHidden())
        windows[id] = std::move(window);
    Refresh(id);
    return id;
}

void DialogUiService::Refresh(plat::ProgressId id) {
    const auto found = windows.find(id);
    const plat::ProgressState* state = GetProgress(id);
    // Does nothing when either the window or the state is gone, so callers need not check the id
    // first.
    if (found != windows.end() && state)
        found->second->Show(*state);
}

void DialogUiService::ShowProgress(plat::ProgressId id, bool show) {
    ConsoleUiService::ShowProgress(id, show);
    Refresh(id);
}

void DialogUiService::RaiseProgress(plat::ProgressId id) {
    // Stacking order is not part of the kept state, so this acts on the window directly and needs
    // no Refresh.
    if (ProgressDialog* window = GetProgressWindow(id))
        plat::BringWindowToTop(window->m_hWnd);
}

void DialogUiService::SetProgressCaption(plat::ProgressId id, const std::string& caption) {
    ConsoleUiService::SetProgressCaption(id, caption);
    Refresh(id);
}

void DialogUiService::SetProgressText(plat::ProgressId id, int control, const std::string& text) {
    ConsoleUiService::SetProgressText(id, control, text);
    Refresh(id);
}

void DialogUiService::SetProgressRange(plat::ProgressId id, int bar, std::int64_t range) {
    ConsoleUiService::SetProgressRange(id, bar, range);
    Refresh(id);
}

void DialogUiService::SetProgressPosition(plat::ProgressId id, int bar, std::int64_t position) {
    ConsoleUiService::SetProgressPosition(id, bar, position);
    Refresh(id);
}

void DialogUiService::ShowProgressCancel(plat::ProgressId id, bool show) {
    ConsoleUiService::ShowProgressCancel(id, show);
    Refresh(id);
}

void DialogUiService::SetProgressCloseAllowed(plat::ProgressId id, bool allowed) {
    ConsoleUiService::SetProgressCloseAllowed(id, allowed);
    Refresh(id);
}

void DialogUiService::DestroyProgress(plat::ProgressId id) {
    // The window goes before the state it shows.
    windows.erase(id);
    ConsoleUiService::DestroyProgress(id);
}

ProgressDialog* DialogUiService::GetProgressWindow(plat::ProgressId id) const {
    const auto found = windows.find(id);
    return found == windows.end() ? nullptr : found->second.get();
}

bool DialogUiService::ChooseFile(plat::HWND owner, bool open,
                                 const std::vector<plat::FileFilter>& filters, std::string& path) {
    return ChooseFile(owner, open, filters, path, true);
}

bool DialogUiService::ChooseFile(plat::HWND owner, bool open,
                                 const std::vector<plat::FileFilter>& filters, std::string& path,
                                 bool askToReplace) {
    FileDialog chooser(owner, open ? FileDialog::OpenFile : FileDialog::SaveFile);
    chooser.SetAskToReplace(askToReplace);
    for (const plat::FileFilter& filter : filters)
        chooser.AddFilter(SString(filter.description.c_str()), SString(filter.pattern.c_str()));
    // The incoming path is the preset name; it is overwritten only after the dialog is accepted,
    // so cancelling leaves it as it was.
    chooser.SetFileName(SString(path.c_str()));
    if (!chooser.DoModal())
        return false;
    path = chooser.GetFileName().GetStr();
    return true;
}

bool DialogUiService::ChooseFolder(plat::HWND, const std::string& title, std::string& folder) {
    // Checked here because the folder chooser is called directly; the owner window is not used.
    if (!DialogsAllowed())
        return false;
    DirEntry chosen{SString(folder.c_str())};
    if (!BrowseForFolder(SString(title.c_str()), chosen))
        return false;
    folder = chosen.GetFull().GetStr();
    return true;
}

bool DialogUiService::ChooseColor(plat::HWND owner, std::uint32_t& color) {
    Color chosen(static_cast<unsigned long>(color));
    if (!ShowColorDialog(owner, chosen))
        return false;
    // Only the low 24 bits are returned, so a value of 0x02336699 leaves as 0x336699.
    color = static_cast<std::uint32_t>(static_cast<unsigned long>(chosen) & 0xFFFFFF);
    return true;
}
