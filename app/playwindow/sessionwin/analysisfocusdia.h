#pragma once
// CAnalysisFocusDia: the small modeless window over a server game window that shows and drives
// the analysis focus of its game session. A three-state light shows the state (0 nobody asked
// or the focus ended, 1 a member asked, 2 the user holds the focus), a text line names the
// member concerned, one button asks for the focus or gives it back, and a check box lets the
// session ask again by itself when the focus becomes free. The session game window opens it
// with OpenAnalysisFocusWindow and keeps it without owning it: the dialog deletes itself when
// its window goes, and its destructor tells the session window.
#include "app/dialogs/rzdialog.h"
#include "framework/base/sstring.h"

#include <memory>

class GameSession;
class SessionGameWin;
class TrafficLight;
class Window;

class CAnalysisFocusDia : public RZModelessDialog {
public:
    static constexpr unsigned kTemplate = 5055;
    static constexpr int kButton = 2056;
    static constexpr int kLightPlace = 2057;
    static constexpr int kAutoRequest = 2058;
    static constexpr int kMessage = 1073;
    // Catalog texts: the title, the button's two texts, the endings of the two notices and the
    // check box.
    static constexpr int kTitleText = 1963;
    static constexpr int kGiveBackText = 1959;
    static constexpr int kAskText = 1960;
    static constexpr int kRequestedText = 1961;
    static constexpr int kFreeText = 1962;
    static constexpr int kAutoRequestText = 3250;

    // The dialog of the session window (not owned).
    explicit CAnalysisFocusDia(SessionGameWin& window);
    // Tells the session window that the dialog is gone (unless it forgot the dialog first);
    // the light goes with the dialog.
    ~CAnalysisFocusDia() override;

    // Title, texts, the light over its hidden place in state 0, the check box from the session.
    plat::BOOL OnInitDialog() override;
    plat::BOOL OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;

    // --- the session's notices ---
    // The user holds the focus: light 2, the give-back text, the button enabled.
    void ShowFocusGranted();
    // The user's focus ended: light 0, the ask text.
    void ShowFocusEnded();
    // The member asks for the focus: light 1 and "<name> asks for the focus".
    void ShowFocusRequested(const SString& name);
    // The focus is free: the button enabled and "<name> - the focus is free".
    void ShowFocusFree(const SString& name);

    // The button: gives the focus back while the user holds it, else asks for it once (the
    // button stays disabled until the session reports the outcome).
    void OnFocusButton();
    // The check box: the session's automatic request follows it.
    void OnAutoRequest();

    // The session window goes first: the dialog no longer reaches it.
    void ForgetWindow() { window_ = nullptr; }
    bool IsActive() const { return active_; }
    const SString& GetMessage() const { return message_; }
    // The light; null before the dialog is initialised.
    TrafficLight* GetLight() const;

private:
    GameSession* GetSession() const;
    // The message and the check box into their controls.
    void ShowData();
    void SetButtonText(int textId);
    void SetLightState(int state);

    SessionGameWin* window_;
    std::unique_ptr<Window> light_;
    bool active_ = false;
    bool autoRequest_ = false;
    SString message_;
};

// Opens the focus window of the session window: made from its description in the dialogs'
// resource library, its bottom-right corner on the bottom-right corner of the current frame
// window (of the screen's work area without one), shown without changing its size or z-order.
// Null when its window cannot be made.
CAnalysisFocusDia* OpenAnalysisFocusWindow(SessionGameWin& window);
