#pragma once
// The user-interface service the program installs: message boxes are the message box dialog,
// progress displays the progress dialogs of templates 384 and 25083, the folder chooser the
// platform's folder dialog and the file and colour choosers the program's own dialogs. What
// each progress display shows is kept as the console service keeps it and handed to its
// window after every change. While dialogs are not allowed (the quiet state) message boxes
// answer their default button and choosers cancel without a window.
#include "platform/system/uiservice.h"
#include "platform/window/window.h"

#include <map>
#include <memory>

class ProgressDialog;

class DialogUiService : public plat::ConsoleUiService {
public:
    DialogUiService();
    // Destroys the progress windows still open.
    ~DialogUiService() override;

    int MessageBox(plat::HWND owner, const std::string& text, const std::string& caption,
                   plat::UINT type) override;
    void ShowWaitCursor(bool on) override;
    plat::ProgressId CreateProgress(plat::HWND owner, int templateId, int bars,
                                    std::function<void()> onCancel) override;
    void ShowProgress(plat::ProgressId id, bool show) override;
    void RaiseProgress(plat::ProgressId id) override;
    void SetProgressCaption(plat::ProgressId id, const std::string& caption) override;
    void SetProgressText(plat::ProgressId id, int control, const std::string& text) override;
    void SetProgressRange(plat::ProgressId id, int bar, std::int64_t range) override;
    void SetProgressPosition(plat::ProgressId id, int bar, std::int64_t position) override;
    void ShowProgressCancel(plat::ProgressId id, bool show) override;
    void SetProgressCloseAllowed(plat::ProgressId id, bool allowed) override;
    void DestroyProgress(plat::ProgressId id) override;
    // The program's file dialog; a save asks itself before it replaces a file.
    bool ChooseFile(plat::HWND owner, bool open, const std::vector<plat::FileFilter>& filters,
                    std::string& path) override;
    // The same; a save asks before replacing only with askToReplace.
    bool ChooseFile(plat::HWND owner, bool open, const std::vector<plat::FileFilter>& filters,
                    std::string& path, bool askToReplace) override;
    bool ChooseFolder(plat::HWND owner, const std::string& title, std::string& folder) override;
    bool ChooseColor(plat::HWND owner, std::uint32_t& color) override;

    // The window of the progress display; null for an unknown id.
    ProgressDialog* GetProgressWindow(plat::ProgressId id) const;

private:
    void Refresh(plat::ProgressId id);

    std::map<plat::ProgressId, std::unique_ptr<ProgressDialog>> windows;
    plat::HCURSOR savedCursor = nullptr;
};
