#pragma once
// The application object of the program, the newest layer: it chooses the edition from the
// main settings file, makes the start portal the main frame, owns the name-tune player, and
// carries out the command line's start mode on the portal once the message loop runs.
#include "app/shell/quarnapp.h"

class NameTunePlayer;

class Q11App : public QuarnApp {
public:
    Q11App();
    ~Q11App() override;

    // The edition of the stored GUI version index, with its edition file read when it asks
    // for one.
    std::unique_ptr<ShellVersion> CreateEditionDescriptor() override;
    // The start portal's frame.
    std::unique_ptr<RZMainFrameWnd> CreateMainFrame() override;
    // The product layer's managers, then the name-tune player.
    void CreateManagers() override;
    // Halts the tune player (music, output, worker); the product layer's objects; then the
    // player shuts down and goes.
    void DeleteManagers() override;
    // The product layer's start window, then the portal's action of the start mode (posted,
    // so that it runs from the message loop).
    void OpenStartWindow() override;
    void PrepareStartWindow() override;
    // The portal's timers stop, then it is hidden.
    void LeaveStartWindow() override;
    // Downloaded engine files are never installed: every one is deleted.
    bool KeepEngineFile(const std::filesystem::path& file,
                        const std::filesystem::path& targetFolder) override;
    // The chess layers' lines, then the program's own.
    void FillCredits(plat::HWND window, std::vector<SString>& list) override;

private:
    std::unique_ptr<NameTunePlayer> nameTune_;
};
