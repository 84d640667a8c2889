#pragma once
// The application object, alive from process start to exit. It checks that no other copy of
// this edition runs, reads the command line, starts the window framework, creates the
// global services and settings sets in their fixed order, the frame-window manager and the
// main frame, then pumps events until exit; on the way out it writes the settings back and
// destroys every global object in a set order. Layers below it override the virtual hooks.
//
// While it runs it offers process-wide services: message filters, thread callbacks that
// worker threads post to the user-interface thread, idle handlers, the floating panel, help
// files, the ini file locations, the shared version file and the document commands that later
// starts send.
#include "app/settings/frameparams.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/settings/laterparams.h"
#include "app/settings/printersetupparams.h"
#include "app/shell/startuptrace.h"
#include "framework/base/direntry.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"
#include "platform/system/messagequeue.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AppEventBus;
class AsyncCaller;
class BitmapCache;
class CPanel;
class Config;
struct ClientProductRecord;
class DXRuntime;
class DeferredCall;
class FeedBackManager;
class FrameWorkDialogs;
class InquiryList;
class RZMainFrameWnd;
class MediaLibraryLoader;
class MidiContext;
class ProgramLog;
class ProgramMessageManager;
class RZFrameWinMgr;
class RandomGenerator;
class ShellVersion;
class SpeechVoice;
class SystemInfo;
namespace plat {
class SignalWatch;
class SingleInstance;
} // namespace plat

// The parsed command line: the program's own start words and the documents to open.
class RZCommandLineInfo {
public:
    // Sets the own-start flag.
    RZCommandLineInfo() = default;
    virtual ~RZCommandLineInfo() = default;
    // One word; isFlag when it began with "-" or "/" (stripped).
    virtual void ParseParam(const SString& word, bool isFlag, bool isLast);

    bool ownStart = true;   // set while the program parses its own command line
    bool showSplash = true; // the splash switch
    SString fileToOpen;     // a document named on the command line
    int updateResult = 0;   // 0, 1 after "iup_ok", -1 after "iup_notok"
    class RZApp* app = nullptr;
};

// The thread callbacks: 100 links that worker threads reach by index.
class ThreadCallbackTable {
public:
    static constexpr int kSize = 100;
    // Reuses a free slot under the count if there is one, otherwise adds a slot at the end;
    // returns -1 once all slots are taken.
    int Register(const Link& link);
    // Clears the earliest slot holding this link; the slot stays counted.
    bool Unregister(const Link& link);
    // Calls the entry with the data (an empty entry or an index of 100 or more does nothing).
    void Call(std::uintptr_t index, void* data) const;
    // Empties every entry.
    void Clear();
    int GetCount() const { return count_; }

private:
    std::array<Link, kSize> entries_{};
    int count_ = 0;
};

class RZApp : public LinkHdl {
public:
    // A message filter: a non-zero answer consumes the message.
    using MessageFilter = long (*)(plat::HWND, plat::UINT, plat::WPARAM, plat::LPARAM);
    // Most message filters.
    static constexpr int kMaxFilters = 20;
    // Exit code of a start-up that found its resources missing.
    static constexpr int kExitNoResources = 2;

    // Empties every member and becomes the global application.
    RZApp();
    virtual ~RZApp();
    RZApp(const RZApp&) = delete;
    RZApp& operator=(const RZApp&) = delete;

    // The process: InitInstance, then Run when it answered true; the exit code.
    int Main(int argc, char** argv);

    // --- the life of the process ---
    // The start-up sequence; false when another instance runs or start-up cannot go on.
    virtual bool InitInstance();
    // Registers the version, finishes start-up, pumps events, then launches any program queued
    // for after exit; returns the event loop's exit code.
    virtual int Run();
    // The shut-down sequence, once.
    virtual int ExitInstance();
    // The message filters, then the power message; true when the message was consumed.
    virtual bool PreTranslateMessage(plat::MSG& msg);
    // The idle chain; true asks for more idle time.
    virtual bool OnIdle(long count);
    // A document command text ("[open(\"path\")]", "[print(\"path\")]"): OpenDocument.
    virtual bool OnDDECommand(const SString& command);

    // --- hooks of the layers, in slot order ---
    virtual void CloseMainWindow();
    virtual bool CanCloseAllFrames();
    virtual DirEntry GetMainIniFile() const;
    virtual DirEntry GetServerIniFile() const;
    virtual DirEntry GetShortcutsFile() const;
    virtual DirEntry GetFallbackMessageFolder() const;
    // Whether a command-line word is a switch: it names no existing file and begins with "-",
    // or with "/" and is no path (no further "/"), so that a document's absolute path, or a
    // file whose name begins with "-", stays a document.
    static bool IsSwitchWord(const std::string& word);
    // Hands each command-line word to info, as a switch (without its first character) or as
    // a document; after the word "--" every word is a document.
    static void ParseArguments(const std::vector<std::string>& arguments, RZCommandLineInfo& info);
    // Makes the path of a document named on the command line absolute (the chess layer opens
    // it once the message loop runs).
    virtual void ProcessCommandLineInfo(RZCommandLineInfo& info);
    virtual bool ParseStartWord(const SString& word);
    virtual void InstallDownloadedEngines() {}
    virtual void ResetShortcuts();
    virtual bool ResetFactorySettings() { return false; }
    virtual int GetDefaultFontSize() const;
    virtual void ForceExit();
    virtual void OnFrameCreated(void* commandManager) {}
    virtual void SendUsageStatistics() {}
    virtual int SubmitProgramStats() { return 0; }
    virtual void AskUsageStatisticsConsent();
    virtual void FillCredits(plat::HWND window, std::vector<SString>& list);
    virtual std::unique_ptr<ProgramMessageManager> CreateMessageManager();
    virtual std::unique_ptr<ShellVersion> CreateEditionDescriptor();
    virtual std::unique_ptr<RZMainFrameWnd> CreateMainFrame() = 0;
    virtual void CreateSettings() {}
    virtual std::unique_ptr<FrameWorkDialogs> CreateDialogFactory();
    // The dialog factory the application-wide commands open their dialogs through (null
    // before start-up made it).
    FrameWorkDialogs* GetDialogFactory() const { return dialogFactory_.get(); }
    virtual void CreateMediaSupport() {}
    // Starts work the start window needs later (on threads of its own), so that it overlaps the
    // settings and managers made before that window. Called on the interface thread once the
    // display is open and the instance identified.
    virtual void PrepareStartWindow() {}
    virtual void CreateManagers() {}
    virtual void DeleteManagers() {}
    virtual void CreatePrintSettings();
    virtual void CreateLayoutSettings();
    virtual std::unique_ptr<RZFrameWinMgr> CreateFrameWinMgr();
    virtual void OpenStartWindow();
    virtual bool AfterStart() { return true; }
    virtual bool MayRunMessageLoop() { return true; }
    virtual void BeforeMessageLoop() {}
    virtual bool UseSingleInstance() { return true; }
    virtual void StartPendingProgram();
    virtual bool CloseSplashAfterStart() { return true; }
    virtual void SaveSettings() {}
    virtual bool OpenDocument(int mode, const SString& path) { return false; }
    virtual bool PassCommandLineToRunningInstance() { return false; }
    virtual void ShortcutsChanged(bool) {}

    // --- services ---
    // Appends the filter while fewer than 20 are registered; the count before the call.
    int AddMessageFilter(MessageFilter filter);
    // Removes the first equal filter; the count after the call.
    int RemoveMessageFilter(MessageFilter filter);
    int RegisterThreadCallback(const Link& link) { return threadCallbacks_.Register(link); }
    bool UnregisterThreadCallback(const Link& link) { return threadCallbacks_.Unregister(link); }
    // Posts the callback's message to the user-interface thread; any thread may call it.
    bool PostThreadCallback(int index, std::uintptr_t data);
    void AddIdleHandler(const Link& link, bool once) { idleHandlers_.Add(link, once); }
    bool RemoveIdleHandler(const Link& link) { return idleHandlers_.Remove(link); }
    // Shows the floating panel or replaces its text (title and caption stay from the first
    // call).
    void ShowPanel(plat::HWND parent, const SString& title, const SString& text, bool withCaption);
    void ClosePanel();
    // The panel's text; empty without a panel.
    SString GetPanelText() const;
    // Called with the application when the user closes the panel.
    void SetPanelClosedLink(const Link& link) { panelClosed_ = link; }
    // The help page of the language and help context (the project's own HTML help).
    DirEntry GetHelpFile() const;
    // The help page of a language and help context (1 while online) in the resource folder:
    // the language's page ("eng" for most), the online variant when it exists, else English.
    static DirEntry GetHelpFileFor(int language, int helpContext);
    // The help page of the current program language as a full path.
    SString GetHelpFilePath() const;
    // Opens the help page at the context number's topic with the desktop's opener.
    bool ShowHelpContext(int context);
    // Opens the help page at the topic (the same anchors as the context numbers).
    bool ShowHelp(int topic) { return ShowHelpContext(topic); }
    // The shared version file, in the maker's local data folder (inLocalData) or the
    // configuration folder.
    DirEntry GetSharedIniFile(bool inLocalData) const;
    // Writes this program into the shared version file.
    void RegisterVersion();
    // Writes the program's group and, for a known family, replaces the family's newest
    // program when it is older than this one or its program file is gone.
    static void RegisterVersionIn(Config& config, const SString& group,
                                  const ClientProductRecord& record, const SString& program,
                                  int productFlag);
    // Opens the edition's web address, else the project's own page.
    bool OpenMakerWebPage();
    // Opens a document or address with the desktop's opener (xdg-open); false when it cannot
    // be started.
    static bool RunDocument(const SString& target);
    // A uniform random number from 0 to n - 1.
    int GetRandomNumber(int n);
    // Seconds since the last input message.
    int GetUserIdleSeconds() const;
    // Asks the feedback manager to stop, records the program to start after exit and closes
    // the main window.
    void Restart();

    // --- state ---
    RZMainFrameWnd* GetMainFrame() const { return mainFrame_.get(); }
    plat::HWND GetMainFrameHandle() const;
    RZCommandLineInfo& GetCommandLineInfo() { return commandLine_; }
    int GetUpdateResult() const { return commandLine_.updateResult; }
    void SetSwallowAlt(bool on) { swallowAlt_ = on; }
    // The help variant: 1 while online (the online variant of the help pages), else 0.
    void SetHelpContext(int context) { helpContext_ = context; }
    int GetHelpContext() const { return helpContext_; }
    FrameParams* GetFrameParams() const { return frameParams_.get(); }
    // The page and printer settings (group "Print"), or null.
    PrintParams* GetPrintParams() const { return printParams_.get(); }
    // The printer choice of the run, or null.
    PrinterSetupParams* GetPrinterSetupParams() const { return printerSetup_.get(); }
    LayoutParams* GetLayoutParams() const { return layoutParams_.get(); }
    // The keyboard-command table; null outside start-up and shut-down.
    KeyboardCommandTable* GetKeyboardTable() const { return keyboardTable_.get(); }
    // The bitmap cache of the run; null outside start-up and shut-down.
    BitmapCache* GetBitmapCache() const { return bitmapCache_.get(); }
    // The MIDI session of the run; null outside start-up and shut-down.
    MidiContext* GetMidiContext() const { return midiContext_.get(); }
    // The program's own user data folder.
    DirEntry GetUserDataFolder() const;
    // The exit code of a start-up that ended early.
    int GetStartExitCode() const { return startExitCode_; }

    // Replaces the edition descriptor: the old one is deleted and the new one becomes the
    // descriptor of the process, its texture library the one boards open.
    void ReplaceShellVersion(std::unique_ptr<ShellVersion> edition);
    // Loads the message catalogs of the frame settings' language into a new manager that
    // becomes the program's; the old one is deleted.
    void ReloadMessageCatalogs();

protected:
    // Global object creation in its fixed order (start-up step 13).
    virtual void CreateGlobals();
    // The retrieval stage of the loop: thread callbacks, texts of later starts, the Alt key.
    virtual bool HandleRetrievedMessage(plat::MSG& msg);
    // The stage after each message of the loop: a termination signal's close of the main frame.
    void CloseOnTerminationRequest();
    // Handles a text a later start sent ("raise", "dde <command>").
    void OnInstanceText(const std::string& text);
    // Raises the main frame (restored when minimised).
    void RaiseMainFrame();
    // Records the step and deletes the object (nothing for none).
    template <typename T> static void Delete(std::unique_ptr<T>& object, const char* name) {
        if (!object)
            return;
        object.reset();
        TraceStartupStep("delete", name);
    }
    // Makes the object and records the step.
    template <typename T, typename... A>
    static std::unique_ptr<T> Make(const char* name, A&&... arguments) {
        auto object = std::make_unique<T>(std::forward<A>(arguments)...);
        TraceStartupStep("create", name);
        return object;
    }

    std::unique_ptr<PrinterSetupParams> printerSetup_;
    std::unique_ptr<FrameParams> frameParams_;
    std::unique_ptr<LayoutParams> layoutParams_;
    std::unique_ptr<PrintParams> printParams_;
    std::unique_ptr<KeyboardCommandTable> keyboardTable_;

private:
    bool CheckResources();
    // Makes the system information and the edition's descriptor, takes this instance's place
    // (false, with the exit code set, when another instance runs: it was asked to raise its
    // window) and starts reading the catalogs and the main settings files. Runs on a thread of
    // its own while the display is opened.
    bool IdentifyInstance();
    // Names the edition's texture library to the board designs.
    void UseEditionTextureLibrary();
    // Hands every argument of the command line to the parsed command line.
    void ParseCommandLine();
    void SaveBaseSettings();
    void DeleteGlobals();

    std::unique_ptr<RZMainFrameWnd> mainFrame_;
    bool shutdownGuard_ = false;
    std::unique_ptr<plat::SingleInstance> singleInstance_;
    std::unique_ptr<plat::SignalWatch> signals_;
    bool swallowAlt_ = false;
    std::unique_ptr<CPanel> panel_;
    bool panelClosing_ = false;
    Link panelClosed_;
    std::vector<MessageFilter> filters_;
    ThreadCallbackTable threadCallbacks_;
    std::string pendingProgram_;
    SString pendingArguments_;
    int helpContext_ = 0;
    RZCommandLineInfo commandLine_;
    HdlChain idleHandlers_;
    plat::DWORD uiThread_ = 0;
    int startExitCode_ = 0;
    std::string programPath_;
    std::vector<std::string> arguments_;

    std::unique_ptr<SystemInfo> systemInfo_;
    std::unique_ptr<ShellVersion> shellVersion_;
    std::unique_ptr<AppEventBus> eventBus_;
    std::unique_ptr<InquiryList> inquiryList_;
    std::unique_ptr<ProgramLog> programLog_;
    std::unique_ptr<FeedBackManager> feedback_;
    std::unique_ptr<RandomGenerator> random_;
    std::unique_ptr<BitmapCache> bitmapCache_;
    std::unique_ptr<ProgramMessageManager> messageManager_;
    std::unique_ptr<DeferredCall> deferredCall_;
    std::unique_ptr<AsyncCaller> asyncCaller_;
    std::unique_ptr<DXRuntime> dxRuntime_;
    std::unique_ptr<SpeechVoice> speechVoice_;
    std::unique_ptr<MediaLibraryLoader> mediaLoader_;
    std::unique_ptr<FrameWorkDialogs> dialogFactory_;
    std::unique_ptr<MidiContext> midiContext_;
    std::unique_ptr<RZFrameWinMgr> frameWinMgr_;
};

// The application of the process; null before it exists.
RZApp* GetRZApp();
