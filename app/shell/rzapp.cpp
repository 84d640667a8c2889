// The application object's start-up, message loop and shut-down.
#include "app/shell/rzapp.h"

#include "app/core/events/appeventbus.h"
#include "app/core/events/inquirylist.h"
#include "app/core/feedback/busyscope.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/log/programlog.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/core/system/systeminfo.h"
#include "app/core/texts/catalogfile.h"
#include "app/core/texts/messagecatalog.h"
#include "app/core/window/asynccaller.h"
#include "app/core/window/bitmapcache.h"
#include "app/core/window/deferredcall.h"
#include "app/core/window/registeredmessages.h"
#include "app/dialogs/general/tipdlg.h"
#include "app/game/direct3d/devicestartpanel.h"
#include "app/looks/chessmen/boarddesign.h"
#include "app/music/midi/livesynthmidiport.h"
#include "app/online/connection/logonclientconnection.h"
#include "app/settings/damagedsettings.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "app/shell/cpanel.h"
#include "app/shell/laterservices.h"
#include "app/shell/rzframewinmgr.h"
#include "app/shell/rzmainframewnd.h"
#include "app/shell/shelldialoghost.h"
#include "app/shell/shellversion.h"
#include "app/shell/standinglobals.h"
#include "app/shell/startuptrace.h"
#include "framework/window/zwinit.h"
#include "platform/controls/menu.h"
#include "platform/dialogs/dialog.h"
#include "platform/system/classiclocalescope.h"
#include "platform/system/messageloop.h"
#include "platform/system/module.h"
#include "platform/system/resources.h"
#include "platform/system/signalwatch.h"
#include "platform/system/singleinstance.h"
#include "platform/window/guiapp.h"
#include "platform/window/window.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <latch>
#include <malloc.h>
#include <optional>
#include <thread>

namespace {

std::atomic<RZApp*> globalApp{nullptr};
// The main frame's window, for the signal watcher's thread.
std::atomic<plat::HWND> mainFrameWindow{nullptr};
// How often the main frame was asked to close for the last termination request, and how
// often it is asked at most, each time at least kTerminationCloseSpacing after the one before,
// so that a frame holding its close up (a job still running, the lobby leaving the server) has
// about ten seconds to let go (on the interface thread only).
int terminationCloses = 0;
constexpr int kTerminationCloseTries = 40;
constexpr auto kTerminationCloseSpacing = std::chrono::milliseconds(250);
std::chrono::steady_clock::time_point lastTerminationClose;
// The timer whose messages give the loop a next look while the main frame holds its close up
// and nothing else comes.
plat::UINT_PTR terminationCloseTimer = 0;
// Set when a termination signal arrived; the main message loop closes the main frame for it.
std::atomic<bool> closeRequested{false};
// The thread of the windows, for the signal watcher's thread before the main frame exists.
std::atomic<plat::DWORD> interfaceThread{0};
// A message-only window of the interface thread that a termination signal's message reaches,
// whichever loop takes it: the main loop, a menu's, a dialog's or that of a command waiting for
// the user (a training question's answer).
std::atomic<plat::HWND> terminationWindow{nullptr};
constexpr plat::UINT kTerminationMessage = plat::WM_USER;
// Physical memory below which start-up warns, in KB.
constexpr std::uint32_t kLeastMemoryKB = 14000;
// Longest text from a later start that the main frame shows.
constexpr std::size_t kMaxReceivedText = 500;
// The wait before a program recorded by Restart starts.
constexpr auto kRestartDelay = std::chrono::milliseconds(500);
// The texts that later starts send.
constexpr const char* kRaiseText = "raise";
constexpr const char* kDdePrefix = "dde ";

// The largest block the C library hands out of its heap rather than mapping on its own, and
// the free space at the heap's top it keeps rather than giving back. The window pictures of
// the start below the size that gets memory of its own (platform/window/picturememory.h: the
// portal's drawing surfaces, the backings of smaller windows) come and go in quick turns: kept
// in the heap, a picture's memory serves the next one without the system clearing fresh pages
// for it each time.
constexpr int kHeldBlockBytes = 32 * 1024 * 1024;

void KeepFreedPicturesForReuse() {
    mallopt(M_MMAP_THRESHOLD, kHeldBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kHeldBlockBytes);
}

// Counts the latch down when it goes, however its scope ends.
struct LetBegin {
    std::latch& latch;
    ~LetBegin() { latch.count_down(); }
};

void TraceSettingsStep(const char* action, const char* setName) {
    TraceStartupStep(action, setName);
}

// The close runs from the main message loop itself, as File > Quit's does: a close message
// posted here could be taken by a wait that pumps messages in the middle of a command (an
// engine's start-up) and tear the windows down under it. A dialog or message box waiting for
// the user meanwhile is cancelled, so that the loop is reached. The empty message wakes the
// interface thread.
void OnTerminationSignal(int) {
    closeRequested.store(true);
    // A long job running on the interface thread sees it as a cancel at its next progress
    // check, stops, and lets the main loop be reached.
    FeedBackManager::RequestTermination();
    plat::EndRunningModalDialogs();
    if (plat::HWND window = terminationWindow.load())
        plat::PostMessage(window, kTerminationMessage, 0, 0);
    if (plat::HWND frame = mainFrameWindow.load())
        plat::PostMessage(frame, plat::WM_NULL, 0, 0);
    else if (const plat::DWORD thread = interfaceThread.load())
        plat::PostThreadMessage(thread, plat::WM_NULL, 0, 0);
}

// On the interface thread, in whichever loop took the message: an open menu ends, so does
// every dialog waiting for the user (also one opened after the signal came and before this
// message), and a drag the user holds (a window's loop that runs while it has the mouse), so
// that the loops return to the main one, which closes the program.
plat::LRESULT OnTerminationMessage(plat::HWND, plat::UINT message, plat::WPARAM, plat::LPARAM) {
    if (message == kTerminationMessage) {
        plat::EndMenu();
        plat::EndRunningModalDialogs();
        plat::ReleaseCapture();
    }
    return 0;
}

} // namespace

RZApp* GetRZApp() {
    return globalApp.load();
}

// --- command line ---

void RZCommandLineInfo::ParseParam(const SString& word, bool isFlag, bool) {
    if (isFlag && ownStart) {
        if (app && app->ParseStartWord(word)) {
            showSplash = false;
            return;
        }
        if (word == SString("iup_ok")) {
            updateResult = 1;
            return;
        }
        if (word == SString("iup_notok")) {
            updateResult = -1;
            return;
        }
    }
    if (!isFlag && fileToOpen.Len() == 0)
        fileToOpen = word;
}

// --- construction ---

RZApp::RZApp() {
    RZApp* expected = nullptr;
    if (globalApp.compare_exchange_strong(expected, this))
        InstallShellDialogHost();
    commandLine_.app = this;
}

RZApp::~RZApp() {
    RZApp* expected = this;
    if (globalApp.compare_exchange_strong(expected, nullptr))
        ReleaseShellDialogHost();
    mainFrameWindow.store(nullptr);
    if (const plat::HWND window = terminationWindow.exchange(nullptr))
        plat::DestroyWindow(window);
}

int RZApp::Main(int argc, char** argv) {
    KeepFreedPicturesForReuse();
    // Before any other thread exists, so that every thread leaves the signals to the watcher.
    signals_ = std::make_unique<plat::SignalWatch>(&OnTerminationSignal);
    // The thread's own record (a thread-local object with a destructor) comes before the
    // display's helpers: while one of those loads the display's libraries, the dynamic
    // loader's lock is taken, and a thread's first such object waits for it.
    uiThread_ = plat::GetCurrentThreadId();
    terminationWindow.store(plat::CreateMessageWindow(&OnTerminationMessage));
    interfaceThread.store(uiThread_);
    char path[1024] = {};
    plat::GetModuleFileName(path, sizeof path);
    programPath_ = path;
    arguments_.assign(argv + std::min(argc, 1), argv + argc);
    Params::SetTraceHook(&TraceSettingsStep);
    if (!InitInstance())
        return startExitCode_;
    return Run();
}

bool RZApp::IsSwitchWord(const std::string& word) {
    if (word.size() < 2)
        return false;
    // An existing file is a document, whatever it begins with: "-notes.pgn" in the working
    // folder, "/home/user/games.pgn" or an existing "/games.pgn".
    std::error_code error;
    if (std::filesystem::exists(word, error))
        return false;
    // "-engine" and "/engine" are switches; a further "/" makes a path of it.
    return word[0] == '-' || (word[0] == '/' && word.find('/', 1) == std::string::npos);
}

void RZApp::ParseArguments(const std::vector<std::string>& arguments, RZCommandLineInfo& info) {
    bool options = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (options && arguments[i] == "--") { // the words after it are documents
            options = false;
            continue;
        }
        SString word(arguments[i].c_str());
        const bool isFlag = options && IsSwitchWord(arguments[i]);
        if (isFlag)
            word.Erase(0, 1);
        info.ParseParam(word, isFlag, i + 1 == arguments.size());
    }
}

void RZApp::ParseCommandLine() {
    ParseArguments(arguments_, commandLine_);
}

bool RZApp::CheckResources() {
    const std::string folder = plat::GetResourceFolder();
    std::error_code error;
    if (!folder.empty() && std::filesystem::is_directory(folder, error) &&
        std::filesystem::is_directory(std::filesystem::path(folder) / "Messages", error))
        return true;
    std::fprintf(stderr,
                 "Ardenix cannot start: its resource folder %s%s%s is missing or incomplete "
                 "(it needs the folder Messages). Reinstall the program, or set "
                 "ARDENIX_RESOURCES to the folder.\n",
                 folder.empty() ? "" : "\"", folder.empty() ? "(none found)" : folder.c_str(),
                 folder.empty() ? "" : "\"");
    return false;
}

// --- start-up ---

bool RZApp::IdentifyInstance() {
    // The display's opening takes the user's locale for the process meanwhile; the files read
    // here are read in the C locale, as before any window.
    const plat::ClassicLocaleScope classic;
    systemInfo_ = std::make_unique<SystemInfo>(SString(programPath_.c_str()));
    TraceStartupStep("create", "SystemInfo");
    shellVersion_ = CreateEditionDescriptor();
    TraceStartupStep("create", "ShellVersion");
    UseEditionTextureLibrary();
    ClientProductRecord record;
    shellVersion_->GetClientVersion(record);
    FrameParams::SetEditionValues({shellVersion_->GetFixedLanguage(), record.minorVersion});
    // Every log-on sends the client version record of the edition running then.
    SetLogonClientVersionSource([](LogonClientVersion& version) {
        ClientProductRecord edition;
        if (const ShellVersion* running = GetShellVersion()) {
            running->GetClientVersion(edition);
            version.values = {edition.productCode, edition.minorVersion, edition.majorVersion,
                              edition.betaNumber,  edition.protocolA,    edition.protocolB};
        }
    });

    if (UseSingleInstance()) {
        singleInstance_ = std::make_unique<plat::SingleInstance>(shellVersion_->GetName().GetStr());
        if (!singleInstance_->Acquire()) {
            // Another instance runs: it raises its window; this one ends without a word.
            singleInstance_->SendToRunning(kRaiseText);
            TraceStartupStep("second", "instance");
            singleInstance_.reset();
            shellVersion_.reset();
            systemInfo_.reset();
            startExitCode_ = 0;
            return false;
        }
        const plat::DWORD thread = uiThread_;
        const plat::UINT textMessage = GetRegisteredMessages().instanceText;
        singleInstance_->Listen([thread, textMessage](const std::string& text) {
            auto* copy = new std::string(text);
            if (!plat::PostThreadMessage(thread, textMessage, 0,
                                         reinterpret_cast<plat::LPARAM>(copy)))
                delete copy;
        });
    }
    // The catalogs are read while the display is opened; the language the settings name later
    // finds them when its files are the same (always, while only English texts are installed).
    PrefetchProgramCatalogs(std::max(0, shellVersion_->GetFixedLanguage()));
    // So are the settings files the first window's settings sets read, for the start's read
    // batch.
    for (const DirEntry& file : {GetMainIniFile(), GetShortcutsFile(), GetServerIniFile()})
        RZConfig::Prefetch(file);
    return true;
}

bool RZApp::InitInstance() {
    if (!CheckResources()) {
        startExitCode_ = kExitNoResources;
        return false;
    }
    shutdownGuard_ = true;
    // The settings sets and the frames' layouts read their files once each; the batch opens
    // before the thread below, which reads the main files into it.
    std::optional<RZConfigReadBatch> readOnce(std::in_place);
    // Opening the display mostly waits for the window system's answers; meanwhile another
    // thread reads what the program is and whether it runs already. That thread is made before
    // the display's helpers start: one of them loads the display's libraries, and while it does
    // the dynamic loader's lock is taken, which making a thread waits for. The thread begins
    // its work once the helpers have started, so that the display's preparation of the locale
    // comes before it, and the helpers before the program's other work.
    std::latch displayPrepared(1);
    std::future<bool> identified = std::async(std::launch::async, [this, &displayPrepared] {
        displayPrepared.wait();
        return IdentifyInstance();
    });
    {
        // The thread begins also when the preparation fails, so that waiting for it ends.
        const LetBegin letBegin{displayPrepared};
        plat::PrepareGuiApplication();
    }
    ZWInit();
    if (!identified.get())
        return false;
    // The start window's own preparation (the portal picture's decoding) runs beside the
    // settings and the frame, which come before the window needs it; beside the display's
    // opening it would only take the processor from that.
    PrepareStartWindow();
    // The start words are read once this instance runs: an edition word replaces the
    // descriptor whose name the single-instance check used.
    ParseCommandLine();
    ProcessCommandLineInfo(commandLine_);
    shutdownGuard_ = false;

    eventBus_ = std::make_unique<AppEventBus>();
    TraceStartupStep("create", "AppEventBus");
    inquiryList_ = std::make_unique<InquiryList>();
    TraceStartupStep("create", "InquiryList");
    std::optional<BusyScope> busy;
    CreateGlobals();
    busy.emplace();
    frameWinMgr_ = CreateFrameWinMgr();
    TraceStartupStep("create", "RZFrameWinMgr");
    readOnce.reset();
    CreateMediaSupport();
    mainFrame_ = CreateMainFrame();
    if (mainFrame_) {
        mainFrame_->SetTitle(shellVersion_->GetName());
        mainFrameWindow.store(mainFrame_->GetHwnd());
        TraceStartupStep("create", "MainFrame");
    }
    frameWinMgr_->ShowAllFrames();
    if (mainFrame_)
        plat::UpdateWindow(mainFrame_->GetHwnd());
    SetZWMainFrame(nullptr, nullptr);
    CreateManagers();
    if (GetPhysicalMemoryKB() < kLeastMemoryKB)
        feedback_->ShowError("Warning: need 16MB RAM");
    feedback_->SetRunning(true);
    OpenStartWindow();
    // A damaged settings file read before the user could be told is named now, over the
    // start window.
    for (const SString& text : TakeUntoldSettingsDamage())
        feedback_->ShowError(text);
    if (commandLine_.showSplash && commandLine_.fileToOpen.Len() == 0 && frameParams_->tips &&
        frameParams_->life > 3) {
        TraceStartupStep("show", "TipOfTheDay");
        ShowTipOfTheDay(*frameParams_, GetMainIniFile());
    }
    if (CloseSplashAfterStart())
        ClosePicture();
    busy.reset();
    return true;
}

void RZApp::CreateGlobals() {
    SetMainSettingsPath(GetMainIniFile());
    programLog_ = std::make_unique<ProgramLog>();
    ProgramLog::SetGlobal(programLog_.get());
    TraceStartupStep("create", "ProgramLog");
    feedback_ = std::make_unique<FeedBackManager>();
    TraceStartupStep("create", "FeedBackManager");
    random_ = std::make_unique<RandomGenerator>(RandomGenerator::kSeedFromClock);
    RandomGenerator::SetGlobal(random_.get());
    TraceStartupStep("create", "RandomGenerator");
    printerSetup_ = std::make_unique<PrinterSetupParams>();
    TraceStartupStep("create", "PrinterSetupParams");
    printerSetup_->Load(GetMainIniFile());
    frameParams_ = std::make_unique<FrameParams>();
    TraceStartupStep("create", "FrameParams");
    frameParams_->Load(GetMainIniFile());
    ++frameParams_->life;
    BindFrameSettings(frameParams_.get());
    CreateLayoutSettings();
    BindLayoutSettings(layoutParams_.get());
    bitmapCache_ = std::make_unique<BitmapCache>();
    TraceStartupStep("create", "BitmapCache");
    messageManager_ = CreateMessageManager();
    // The free text functions of every library read the program's catalogs through it.
    SetProgramMessageManager(messageManager_.get());
    TraceStartupStep("create", "ProgramMessageManager");
    CreatePrintSettings();
    keyboardTable_ = std::make_unique<KeyboardCommandTable>();
    TraceStartupStep("create", "KeyboardCommandTable");
    keyboardTable_->Load(GetShortcutsFile());
    deferredCall_ = std::make_unique<DeferredCall>();
    TraceStartupStep("create", "DeferredCall");
    asyncCaller_ = std::make_unique<AsyncCaller>();
    TraceStartupStep("create", "AsyncCaller");
    CreateSettings();
    dxRuntime_ = std::make_unique<DXRuntime>();
    SetDXRuntime(dxRuntime_.get());
    DeviceStartPanel::Install(
        [this](const SString& title, const SString& text) {
            ShowPanel(nullptr, title, text, false);
        },
        [this] { ClosePanel(); });
    TraceStartupStep("create", "DXRuntime");
    speechVoice_ = std::make_unique<SpeechVoice>();
    TraceStartupStep("create", "SpeechVoice");
    mediaLoader_ = std::make_unique<MediaLibraryLoader>();
    TraceStartupStep("create", "MediaLibraryLoader");
    dialogFactory_ = CreateDialogFactory();
    TraceStartupStep("create", "FrameWorkDialogs");
    // The music's output system (the live software synthesiser) is made when music first plays.
    MU::DirectMusicSession::SetFactory([] { return std::make_unique<MU::LiveSynthPortSystem>(); });
    midiContext_ = std::make_unique<MidiContext>();
    TraceStartupStep("create", "MidiContext");
}

// --- the loop ---

int RZApp::Run() {
    ShortcutsChanged(true);
    if (plat::HWND frame = GetMainFrameHandle()) {
        plat::SetFocus(frame);
        plat::BringWindowToTop(frame);
    }
    feedback_->SetRunning(true);
    const bool ok = AfterStart();
    if (shellVersion_->CollectsUsageStatistics()) {
        if (frameParams_->askCollectProgramStats) {
            frameParams_->askCollectProgramStats = false;
            AskUsageStatisticsConsent();
        } else {
            SendUsageStatistics();
        }
    }
    int result = 0;
    if (MayRunMessageLoop() && ok) {
        BeforeMessageLoop();
        plat::MessageLoop loop;
        loop.SetRetrievalHook([this](plat::MSG& msg) { return HandleRetrievedMessage(msg); });
        loop.SetFilter([this](plat::MSG& msg) { return PreTranslateMessage(msg); });
        // The shared version file is written once the first window is on the screen: the
        // user waits for the window, and the record only tells other programs where this one
        // is. The loop's first idle moment comes after it has taken in what the window system
        // had waiting (the first window's exposure, which puts its picture on the screen); a
        // loop that ends before it has one writes the record on its way out.
        bool versionRecorded = false;
        const auto recordVersion = [this, &versionRecorded] {
            if (!versionRecorded)
                RegisterVersion();
            versionRecorded = true;
        };
        loop.SetIdle([this, &recordVersion](long count) {
            recordVersion();
            return OnIdle(count);
        });
        loop.SetAfterMessage([this] { CloseOnTerminationRequest(); });
        // The windows of the start paint now, before the loop's first look at the window
        // system: the screen's first paint of the portal then shows it whole, instead of
        // showing it empty and again once it has painted.
        plat::UpdateThreadWindows();
        TraceStartupStep("enter", "MessageLoop");
        if (closeRequested.exchange(false))
            CloseMainWindow();
        result = loop.Run();
        TraceStartupStep("leave", "MessageLoop");
        recordVersion();
        ExitInstance();
    } else {
        RegisterVersion();
        ExitInstance();
    }
    Delete(feedback_, "FeedBackManager");
    // A program recorded by Restart starts only after this one has shut down.
    if (!pendingProgram_.empty() || pendingArguments_.Len() > 0)
        std::this_thread::sleep_for(kRestartDelay);
    StartPendingProgram();
    return result;
}

bool RZApp::HandleRetrievedMessage(plat::MSG& msg) {
    const RegisteredMessages& messages = GetRegisteredMessages();
    if (msg.hwnd == nullptr && msg.message == messages.threadMsg) {
        threadCallbacks_.Call(msg.wParam, reinterpret_cast<void*>(msg.lParam));
        return true;
    }
    if (msg.hwnd == nullptr && msg.message == messages.instanceText) {
        std::unique_ptr<std::string> text(reinterpret_cast<std::string*>(msg.lParam));
        if (text)
            OnInstanceText(*text);
        return true;
    }
    if ((msg.message == plat::WM_KEYUP || msg.message == plat::WM_SYSKEYUP) &&
        msg.wParam == plat::VK_MENU && swallowAlt_) {
        swallowAlt_ = false;
        return true;
    }
    return false;
}

// After the message the loop took has had its handling: the close may wait for what that
// message brings (an engine's answer, a worker's end), and would wait in vain while the message
// was held back.
void RZApp::CloseOnTerminationRequest() {
    // A new signal gives the main frame its tries again.
    const auto now = std::chrono::steady_clock::now();
    if (closeRequested.exchange(false))
        terminationCloses = 0;
    else if (!FeedBackManager::IsTerminationRequested() ||
             now - lastTerminationClose < kTerminationCloseSpacing)
        return;
    // A frame closed with the main one may hold its close up (the lobby leaves the server
    // first, a worker's job ends first): the main frame is asked again after a later message,
    // which the timer brings when nothing else comes.
    const plat::HWND frame = GetMainFrameHandle();
    if (!frame || terminationCloses >= kTerminationCloseTries) {
        if (terminationCloseTimer != 0)
            plat::KillTimer(nullptr, terminationCloseTimer);
        terminationCloseTimer = 0;
        return;
    }
    ++terminationCloses;
    lastTerminationClose = now;
    if (terminationCloseTimer == 0)
        terminationCloseTimer =
            plat::SetTimer(nullptr, 0, static_cast<plat::UINT>(kTerminationCloseSpacing.count()),
                           [](plat::HWND, plat::UINT, plat::UINT_PTR, plat::DWORD) {});
    plat::SendMessage(frame, plat::WM_CLOSE, 0, 0);
    // The record shows each time the main frame held its close up, so that whoever waits for
    // the end knows at once that it waits for a frame.
    if (plat::IsWindow(frame))
        TraceStartupStep("hold", "MainFrame");
}

void RZApp::OnInstanceText(const std::string& text) {
    if (text == kRaiseText) {
        TraceStartupStep("raise", "MainFrame");
        RaiseMainFrame();
    } else if (text.rfind(kDdePrefix, 0) == 0) {
        OnDDECommand(SString(text.substr(std::string(kDdePrefix).size()).c_str()));
    } else if (mainFrame_) {
        // Any other text is shown, at most 500 characters of it.
        mainFrame_->ShowReceivedText(text.substr(0, kMaxReceivedText).c_str());
    }
}

void RZApp::RaiseMainFrame() {
    const plat::HWND frame = GetMainFrameHandle();
    if (!frame)
        return;
    if (plat::IsIconic(frame))
        plat::ShowWindow(frame, plat::SW_RESTORE);
    plat::BringWindowToTop(frame);
    plat::SetFocus(frame);
}

// --- shut-down ---

int RZApp::ExitInstance() {
    if (shutdownGuard_)
        return 0;
    shutdownGuard_ = true;
    TraceStartupStep("begin", "ExitInstance");
    if (feedback_)
        feedback_->SetRunning(false);
    threadCallbacks_.Clear();
    {
        // Every owner saves its groups of the settings files; each file is written once, at
        // the batch's end.
        const RZConfigSaveBatch oneWriteEach;
        SaveBaseSettings();
        SaveSettings();
        DeleteManagers();
    }
    DeleteGlobals();
    ZWExit();
    singleInstance_.reset();
    return 0;
}

void RZApp::SaveBaseSettings() {
    const DirEntry main = GetMainIniFile();
    printerSetup_->Save(main);
    if (printParams_)
        printParams_->Save(main);
    frameParams_->Save(main);
    layoutParams_->Save(main);
    keyboardTable_->Save(GetShortcutsFile());
}

void RZApp::ReloadMessageCatalogs() {
    std::unique_ptr<ProgramMessageManager> catalogs = CreateMessageManager();
    SetProgramMessageManager(catalogs.get());
    messageManager_ = std::move(catalogs);
}

void RZApp::ReplaceShellVersion(std::unique_ptr<ShellVersion> edition) {
    shellVersion_ = std::move(edition);
    ShellVersion::SetGlobal(shellVersion_.get());
    UseEditionTextureLibrary();
}

void RZApp::UseEditionTextureLibrary() {
    // Board designs and the dialogs' background open the library the edition names; only
    // chess editions name one.
    if (const auto* chess = dynamic_cast<const ChessShellVersion*>(shellVersion_.get()))
        SetBoardTextureLibraryName(chess->GetTextureLibraryName());
}

void RZApp::DeleteGlobals() {
    mainFrameWindow.store(nullptr);
    ClosePanel();
    Delete(midiContext_, "MidiContext");
    Delete(mainFrame_, "MainFrame");
    Delete(frameWinMgr_, "RZFrameWinMgr");
    Delete(bitmapCache_, "BitmapCache");
    RandomGenerator::SetGlobal(nullptr);
    Delete(random_, "RandomGenerator");
    Delete(deferredCall_, "DeferredCall");
    Delete(asyncCaller_, "AsyncCaller");
    Delete(systemInfo_, "SystemInfo");
    Delete(eventBus_, "AppEventBus");
    Delete(inquiryList_, "InquiryList");
    BindFrameSettings(nullptr);
    Delete(frameParams_, "FrameParams");
    Delete(printParams_, "PrintParams");
    Delete(printerSetup_, "PrinterSetupParams");
    BindLayoutSettings(nullptr);
    Delete(layoutParams_, "LayoutParams");
    SetProgramMessageManager(nullptr);
    Delete(messageManager_, "ProgramMessageManager");
    Delete(keyboardTable_, "KeyboardCommandTable");
    Delete(shellVersion_, "ShellVersion");
    Delete(dialogFactory_, "FrameWorkDialogs");
    SetDXRuntime(nullptr);
    DeviceStartPanel::Install({}, {});
    Delete(dxRuntime_, "DXRuntime");
    Delete(mediaLoader_, "MediaLibraryLoader");
    Delete(speechVoice_, "SpeechVoice");
    ProgramLog::SetGlobal(nullptr);
    Delete(programLog_, "ProgramLog");
}

// --- hooks ---

void RZApp::CloseMainWindow() {
    if (plat::HWND frame = GetMainFrameHandle())
        plat::PostMessage(frame, plat::WM_CLOSE, 0, 0);
}

bool RZApp::CanCloseAllFrames() {
    RZFrameWinMgr* frames = GetFrameWinMgr();
    return !frames || frames->CanCloseAll();
}

DirEntry RZApp::GetUserDataFolder() const {
    const SystemInfo* info = GetSystemInfo();
    return info ? info->GetAppDataProgramFolder() : DirEntry();
}

namespace {

DirEntry FileIn(const DirEntry& folder, const char* name) {
    DirEntry file(folder);
    file += DirEntry(SString(name));
    return file;
}

} // namespace

DirEntry RZApp::GetMainIniFile() const {
    return FileIn(GetUserDataFolder(), "App.ini");
}

DirEntry RZApp::GetServerIniFile() const {
    return FileIn(GetUserDataFolder(), "AppServer.ini");
}

DirEntry RZApp::GetShortcutsFile() const {
    return FileIn(GetUserDataFolder(), "Shortcuts.ini");
}

DirEntry RZApp::GetFallbackMessageFolder() const {
    return DirEntry(SString((plat::GetResourceFolder() + "/Messages").c_str()));
}

void RZApp::ProcessCommandLineInfo(RZCommandLineInfo& info) {
    // The document is opened later, from the message loop: its path must not depend on the
    // working folder then.
    if (info.fileToOpen.Len() == 0)
        return;
    std::error_code error;
    const std::filesystem::path absolute =
        std::filesystem::absolute(info.fileToOpen.GetStr(), error);
    if (!error)
        info.fileToOpen = SString(absolute.lexically_normal().c_str());
}

bool RZApp::ParseStartWord(const SString&) {
    return false;
}

void RZApp::ResetShortcuts() {
    GetShortcutsFile().Kill();
    ShortcutsChanged(false);
}

int RZApp::GetDefaultFontSize() const {
    const SystemInfo* info = GetSystemInfo();
    const ScreenClass screen = info ? info->GetScreenClass() : ScreenSmall;
    return screen == ScreenSmall ? 12 : screen == ScreenMedium ? 13 : 14;
}

void RZApp::ForceExit() {
    if (plat::HWND frame = GetMainFrameHandle())
        plat::SendMessage(frame, plat::WM_CLOSE, 0, 0);
    ExitInstance();
}

void RZApp::FillCredits(plat::HWND, std::vector<SString>& list) {
    list.emplace_back("Ardenix, a chess program for Linux");
}

std::unique_ptr<ProgramMessageManager> RZApp::CreateMessageManager() {
    SString::SetLanguage(frameParams_->language);
    return std::make_unique<ProgramMessageManager>(frameParams_->language);
}

std::unique_ptr<ShellVersion> RZApp::CreateEditionDescriptor() {
    return std::make_unique<ShellVersion>();
}

std::unique_ptr<FrameWorkDialogs> RZApp::CreateDialogFactory() {
    return std::make_unique<FrameWorkDialogs>();
}

void RZApp::CreatePrintSettings() {
    printParams_ = std::make_unique<PrintParams>();
    TraceStartupStep("create", "PrintParams");
    printParams_->Load(GetMainIniFile());
}

void RZApp::CreateLayoutSettings() {
    layoutParams_ = std::make_unique<LayoutParams>();
    TraceStartupStep("create", "LayoutParams");
    layoutParams_->Load(GetMainIniFile());
}

std::unique_ptr<RZFrameWinMgr> RZApp::CreateFrameWinMgr() {
    return std::make_unique<RZFrameWinMgr>();
}

void RZApp::OpenStartWindow() {
    if (GetUpdateResult() == -1) {
        feedback_->ShowInfo(SString("No Internet Update."));
    } else if (GetUpdateResult() == 1) {
        InstallDownloadedEngines();
        feedback_->ShowInfo(SString("Internet Update Ok."));
        frameParams_->check = true;
    }
}

void RZApp::StartPendingProgram() {
    if (pendingProgram_.empty() && pendingArguments_.Len() == 0)
        return;
    RunProgram(SString(pendingProgram_.c_str()), pendingArguments_);
}

plat::HWND RZApp::GetMainFrameHandle() const {
    return mainFrame_ ? mainFrame_->GetHwnd() : nullptr;
}
