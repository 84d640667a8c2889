#pragma once
// The one door through which the program shows message boxes, progress displays, the wait
// cursor and choosers. The installed service decides how they appear: the default one writes
// to the standard error stream and answers the default choice; the window layer installs real
// dialogs; tests install a recorder with scripted answers.
#include "platform/system/messagequeue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Message-box buttons.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
// Message-box icons.
constexpr UINT MB_ICONERROR = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONWARNING = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
// The default button of a message box.
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
// Masks of the button set, the icon and the default button.
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;

// Message-box answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The buttons a message box of the type shows, in order.
std::vector<int> MessageBoxButtons(UINT type);
// The answer of the type's default button.
int MessageBoxDefaultAnswer(UINT type);
// The answer that takes no step, whatever the default button: Cancel where the box has it, No
// of Yes and No, Abort of Abort, Retry and Ignore, OK of a notice. What a box answers when
// nobody is asked and nothing must be done for him (a program that is ending).
int MessageBoxRefusal(UINT type);

// A progress display made by the service; 0 is none.
using ProgressId = std::uint32_t;

// What one progress display shows.
struct ProgressState {
    int templateId = 0;                       // the dialog template it stands for
    int bars = 1;                             // 1 or 2 progress bars
    bool visible = false;                     // shown
    bool cancelButton = true;                 // its cancel button is shown
    bool closeAllowed = false;                // its close box closes it
    std::string caption;                      // window title
    std::map<int, std::string> texts;         // the texts by the template's control number
    std::vector<std::int64_t> range{0, 0};    // range of each bar
    std::vector<std::int64_t> position{0, 0}; // position of each bar
};

// A filter entry of a file chooser.
struct FileFilter {
    std::string description;
    std::string pattern; // for example "*.pgn"
};

// The service behind message boxes, progress displays and choosers. All calls come from the
// user-interface thread.
class UiService {
public:
    virtual ~UiService() = default;

    // Shows a message box (MB_* type bits) and answers the pressed button (ID*).
    virtual int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                           UINT type) = 0;
    // Switches the wait cursor on or off.
    virtual void ShowWaitCursor(bool on) = 0;

    // Makes a hidden progress display with one or two bars for the dialog template; onCancel
    // runs when the user presses its cancel button. Answers its id.
    virtual ProgressId CreateProgress(HWND owner, int templateId, int bars,
                                      std::function<void()> onCancel) = 0;
    // Shows or hides the display.
    virtual void ShowProgress(ProgressId id, bool show) = 0;
    // Brings the display in front of the other windows.
    virtual void RaiseProgress(ProgressId id) = 0;
    // Sets the window title.
    virtual void SetProgressCaption(ProgressId id, const std::string& caption) = 0;
    // Sets the text of the template's text control.
    virtual void SetProgressText(ProgressId id, int control, const std::string& text) = 0;
    // Sets the range of bar 0 or 1.
    virtual void SetProgressRange(ProgressId id, int bar, std::int64_t range) = 0;
    // Sets the position of bar 0 or 1.
    virtual void SetProgressPosition(ProgressId id, int bar, std::int64_t position) = 0;
    // Shows or hides the cancel button.
    virtual void ShowProgressCancel(ProgressId id, bool show) = 0;
    // Whether the display's close box closes it; while not, the close box does nothing.
    virtual void SetProgressCloseAllowed(ProgressId id, bool allowed) = 0;
    // Closes the display; its id is no longer valid.
    virtual void DestroyProgress(ProgressId id) = 0;

    // Asks for a file to open (or to save when open is false); false when cancelled.
    virtual bool ChooseFile(HWND owner, bool open, const std::vector<FileFilter>& filters,
                            std::string& path) = 0;
    // The same; when saving with askToReplace, a chosen file that exists already is named in a
    // question whether to replace it: No shows the chooser again, Cancel ends the choice.
    // Without it the file is taken as chosen. A service whose chooser asks by itself overrides
    // this to ask once or not at all.
    virtual bool ChooseFile(HWND owner, bool open, const std::vector<FileFilter>& filters,
                            std::string& path, bool askToReplace);
    // Asks for a folder; false when cancelled.
    virtual bool ChooseFolder(HWND owner, const std::string& title, std::string& folder) = 0;
    // Asks for a colour (0x00BBGGRR); false when cancelled.
    virtual bool ChooseColor(HWND owner, std::uint32_t& color) = 0;
};

// The service that writes every message box to the standard error stream and answers its
// default button, keeps progress displays in memory, and cancels every chooser.
class ConsoleUiService : public UiService {
public:
    // A service without progress displays.
    ConsoleUiService();
    // Forgets its progress displays.
    ~ConsoleUiService() override;

    int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                   UINT type) override;
    void ShowWaitCursor(bool on) override;
    ProgressId CreateProgress(HWND owner, int templateId, int bars,
                              std::function<void()> onCancel) override;
    void ShowProgress(ProgressId id, bool show) override;
    void RaiseProgress(ProgressId id) override;
    void SetProgressCaption(ProgressId id, const std::string& caption) override;
    void SetProgressText(ProgressId id, int control, const std::string& text) override;
    void SetProgressRange(ProgressId id, int bar, std::int64_t range) override;
    void SetProgressPosition(ProgressId id, int bar, std::int64_t position) override;
    void ShowProgressCancel(ProgressId id, bool show) override;
    void SetProgressCloseAllowed(ProgressId id, bool allowed) override;
    void DestroyProgress(ProgressId id) override;
    using UiService::ChooseFile;
    bool ChooseFile(HWND owner, bool open, const std::vector<FileFilter>& filters,
                    std::string& path) override;
    bool ChooseFolder(HWND owner, const std::string& title, std::string& folder) override;
    bool ChooseColor(HWND owner, std::uint32_t& color) override;

    // What the display shows; null for an unknown id.
    const ProgressState* GetProgress(ProgressId id) const;
    // Presses the display's cancel button: runs its cancel callback.
    void PressProgressCancel(ProgressId id);

protected:
    // Writes one line of what is shown to the standard error stream.
    virtual void Report(const std::string& line);

private:
    struct Displays;
    std::unique_ptr<Displays> displays_;
};

// One message box that a RecordingUiService was asked to show.
struct RecordedMessageBox {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT type = 0;
    int answer = 0;
};

// A service for tests: records every message box and answers from a script of buttons (the
// default button once the script is used up); progress displays are kept as in the console
// service; choosers answer scripted results.
class RecordingUiService : public ConsoleUiService {
public:
    int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                   UINT type) override;
    void ShowWaitCursor(bool on) override;
    using UiService::ChooseFile;
    bool ChooseFile(HWND owner, bool open, const std::vector<FileFilter>& filters,
                    std::string& path) override;
    bool ChooseFolder(HWND owner, const std::string& title, std::string& folder) override;
    bool ChooseColor(HWND owner, std::uint32_t& color) override;

    // Answers the next message boxes with these buttons, in order.
    void ScriptAnswers(std::vector<int> answers);
    // The next choosers answer this path (files and folders) or colour; an empty path cancels.
    void ScriptChoice(std::string path, std::uint32_t color = 0);

    // Every message box shown so far.
    std::vector<RecordedMessageBox> boxes;
    // How often the wait cursor was switched on and off.
    int waitCursorOn = 0;
    int waitCursorOff = 0;

protected:
    void Report(const std::string& line) override;

private:
    std::vector<int> answers_;
    std::size_t nextAnswer_ = 0;
    std::string choicePath_;
    std::uint32_t choiceColor_ = 0;
};

// The installed service; a ConsoleUiService until another is installed.
UiService& GetUiService();
// Installs the service (not owned; it must outlive its use) or, with null, the console
// service again; answers the previous one.
UiService* SetUiService(UiService* service);

} // namespace plat
