/*
 * Adds the edition's parts to the start and end of QuarnApp: it picks the edition from the main
 * settings file, makes the main frame under the edition's name, runs the name tune player and
 * opens the first window by start mode. Most overrides call the base method too, and whether that
 * happens before or after their own work matters, above all in DeleteManagers.
 */
#include "app/shell/q11app.h"

#include "app/core/feedback/feedbackmanager.h"
#include "app/settings/rzconfig.h"
#include "app/shell/edition/editionselection.h"
#include "app/shell/edition/q11mainframewnd.h"
#include "app/shell/edition/q11portalwin.h"
#include "app/shell/shellversion.h"
#include "app/shell/standinglobals.h"
#include "app/shell/tuneplayertimer.h"

Q11App::Q11App() = default;
Q11App::~Q11App() = default;

std::unique_ptr<ShellVersion> Q11App::CreateEditionDescriptor() {
    {
        // The block ends the life of config before the edition is created.
        RZConfig config(GetMainIniFile());
        // Reads into the index kept by the descriptors; a missing group or key leaves 0.
        ShellVersion::SetGuiVersionIndex(0);
        ShellVersion::ReadGuiVersion(config);
    }
    std::unique_ptr<ShellVersion> edition =
        CreateEditionByIndex(ShellVersion::GetGuiVersionIndex());
    // The global is a plain pointer, while the returned unique_ptr owns the edition, so the caller
    // must keep it alive. It is set before the edition file is loaded.
    ShellVersion::SetGlobal(edition.get());
    if (auto* gui = dynamic_cast<QuarnShellVersion*>(edition.get()); gui && gui->NeedsEditionFile())
        gui->LoadEditionFile();
    return edition;
}

std::unique_ptr<RZMainFrameWnd> Q11App::CreateMainFrame() {
    auto frame = std::make_unique<Q11MainFrameWnd>(*this);
    frame->Create(GetShellVersion()->GetName());
    return frame;
}

void Q11App::CreateManagers() {
    QuarnApp::CreateManagers();
    NameTunePlayer::Services services;
    services.session = GetMidiContext();
    services.makeTimer = [] { return std::make_unique<WindowTunePlayerTimer>(); };
    services.setTitle = [](const SString& title) {
        // The manager is looked up at each call instead of being captured, so a title that comes
        // when there is none is dropped.
        if (FeedBackManager* feedback = GetFeedBackManager())
            feedback->SetMainWindowTitle(title);
    };
    nameTune_ = Make<NameTunePlayer>("NameTunePlayer", std::move(services));
    SetNameTunePlayer(nameTune_.get());
}

void Q11App::DeleteManagers() {
    // The music stops and the worker ends before the objects it plays through go.
    if (nameTune_)
        nameTune_->Halt();
    QuarnApp::DeleteManagers();
    // Shutdown follows the base clean-up, and the global pointer is cleared before the player is
    // deleted, so GetNameTunePlayer users are not left with a dangling pointer.
    if (nameTune_)
        nameTune_->Shutdown();
    SetNameTunePlayer(nullptr);
    Delete(nameTune_, "NameTunePlayer");
}

void Q11App::PrepareStartWindow() {
    // The portal picture is decoded while the settings are read and the frame is made.
    Q11PortalWin::PrefetchPicture();
}

void Q11App::OpenStartWindow() {
    QuarnApp::OpenStartWindow();
    auto* frame = dynamic_cast<Q11MainFrameWnd*>(GetMainFrame());
    // A main frame of another type or without a portal gives null, and only the base part of the
    // opening takes place.
    Q11PortalWin* portal = frame ? frame->GetPortal() : nullptr;
    if (!portal)
        return;
    const auto* edition = dynamic_cast<const QuarnShellVersion*>(GetShellVersion());
    // An edition that runs no start mode actions opens the play window whatever the mode is. If
    // the edition is not a QuarnShellVersion, the mode decides.
    if (edition && !edition->RunsStartModeActions()) {
        portal->OpenPlayWindow();
        return;
    }
    switch (GetStartMode()) {
    case kStartEngine:
        portal->OpenPlayWindow();
        break;
    case kStartLogin:
        portal->OpenServerWindow();
        break;
    case kStartDatabase:
        portal->OpenDatabaseWindow();
        break;
    default:
        break;
    }
}

void Q11App::LeaveStartWindow() {
    auto* frame = dynamic_cast<Q11MainFrameWnd*>(GetMainFrame());
    // The portal's timers stop before the base class leaves the start window.
    if (Q11PortalWin* portal = frame ? frame->GetPortal() : nullptr)
        portal->StopTimers();
    QuarnApp::LeaveStartWindow();
}

bool Q11App::KeepEngineFile(const std::filesystem::path&, const std::filesystem::path&) {
    // The answer is the same for any pair of paths.
    return false;
}

void Q11App::FillCredits(plat::HWND window, std::vector<SString>& list) {
    QuarnApp::FillCredits(window, list);
    // Added after the base call, so this line follows the credits the base puts in.
    list.emplace_back("Ardenix, a chess program for Linux");
}
