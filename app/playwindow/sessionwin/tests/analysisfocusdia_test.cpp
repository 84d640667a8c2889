// The analysis focus window of a session game window: it opens showing a focus the session
// already holds, in the bottom-right corner of the work area without a frame window
// (screenshots/online_analysis_focus.png); one request however often the button is pressed,
// the grant and the give-back; the notices of an asking member
// (screenshots/online_analysis_focus_asked.png) and of a free focus, and the automatic
// request; the toggle's posted close and the session window going first.
#include "app/core/system/systeminfo.h"
#include "app/dialogs/entry/tests/entrytesthelpers.h"
#include "app/gamewindow/gamewin/tests/gamewintesthelpers.h"
#include "app/online/models/gamesession.h"
#include "app/online/models/sessionaction.h"
#include "app/online/models/sessionhost.h"
#include "app/playwindow/sessionwin/analysisfocusdia.h"
#include "app/playwindow/sessionwin/sessiongamewin.h"
#include "app/toolkit/widgets/trafficlight.h"
#include "platform/controls/buttoncontrol.h"

#include <string>
#include <vector>

namespace {

// The two ids must differ from each other and from 0, which stands for nobody in Receive. The host
// reports 11 as the user's own id and knows a name for 42 alone.
constexpr std::int32_t kFocusOwnId = 11;
constexpr std::int32_t kFocusJoeId = 42;

// The entry dialogs' screenshot and check-box helpers.
struct FocusDialogShots : EntryDialogTest {
    using EntryDialogTest::ClickCheck;
    using EntryDialogTest::Screenshot;
};

// A host that keeps the types of the session actions sent and names the members.
class FocusHost : public SessionHost {
public:
    // Keeps the action types in the order sent. Messages of another subtype, and actions that Read
    // refuses, leave no trace, so the tests can compare the whole list.
    int Send(const SocketsMessage& message, std::int32_t) override {
        if (message.subType != SessionAction::kSubType)
            return 0;
        // The message comes in const, so Read gets a local copy to work on.
        SocketsMessage copy = message;
        SessionAction action;
        if (action.Read(copy))
            sent.push_back(static_cast<int>(action.actionType));
        return 0;
    }
    std::int32_t GetOwnId() const override { return kFocusOwnId; }
    SString GetOwnName() const override { return "ludo"; }
    std::uint32_t GetOwnStatus() const override { return 0; }
    bool IsSysop() const override { return false; }
    bool IsGuest() const override { return false; }
    bool IsVariantAllowed(int variant) const override { return variant == 0; }
    // Any id but Joe's gives an empty name, 0 included, so the word "Nobody" in the notice of a
    // free focus does not come from here.
    SString GetUserName(std::int32_t userId) const override {
        return userId == kFocusJoeId ? SString("joe") : SString();
    }
    const PlayerItem* FindPlayer(std::int32_t) const override { return nullptr; }
    void RemoveSession(GameSession&) override {}
    void Reconnect() override {}
    bool AskYesNo(const SString&) override { return false; }
    void ShowInfo(const SString&) override {}
    void Broadcast(std::int32_t) override {}
    // The clock stands at 0 and the host arms no delay timer: the tests drive everything by their
    // own calls and by Pump.
    std::uint32_t Now() const override { return 0; }
    void SetDelayTimer(ActionDelayQueue&, bool) override {}

    // Holds plain numbers: 3 is what the button sends when it asks for the focus, 4 is the
    // give-back.
    std::vector<int> sent;
};

class AnalysisFocusWindow : public GameWinTest {
protected:
    // A session window over a session of the host; a chairman holds the focus from the start.
    SessionGameWin& MakeWindow(bool chairman) {
        RZStartGameData start;
        start.sessionId = 3310;
        // The fixture owns the session and the window. The window gets a plain pointer to the
        // session, and the session one to focusHost, so the session has to exist before the window
        // and outlive it.
        session = std::make_unique<GameSession>(&focusHost, &start, chairman);
        win = std::make_unique<SessionGameWin>(host.get(), nullptr, session.get());
        win->CreateKernel(GameFromFile("fischer.pgn"), true);
        win->SetPosSizePixel(Point(0, 0), host->GetOutputSizePixel());
        win->Build();
        return *win;
    }
    // The window goes before the session it points to, and both before the base class cleans up.
    // Left to the members' own destruction, they would outlast GameWinTest::TearDown. Resetting a
    // window that a test has already dropped does nothing.
    void TearDown() override {
        win.reset();
        session.reset();
        GameWinTest::TearDown();
    }
    // A session action from the server: the member (0 for none) and the second user id.
    void Receive(SessionActionType type, std::int32_t member, std::int32_t second = 0) {
        SessionAction action;
        action.actionType = type;
        action.value1 = member;
        action.value2 = second;
        // The action is written into a message and handed straight to the session, so the tests
        // can check the dialog right after the call, without pumping. Receive(kFocusNotice, 0,
        // kFocusOwnId), for example, arrives with value1 0 and value2 11.
        SocketsMessage message;
        action.ToMessage(message);
        session->HandleSessionAction(message);
    }
    // An invited observer's window with its focus window open.
    CAnalysisFocusDia& OpenAsObserver() {
        MakeWindow(false);
        Receive(SessionActionType::kInvite, 0);
        EXPECT_NE(win->GetFocusDialog(), nullptr) << "the invitation opens the focus window";
        return *win->GetFocusDialog();
    }
    // Sends the button's command to the dialog itself and returns once it is handled. The button
    // is bypassed, so the command arrives even while the button is disabled.
    static void Press(CAnalysisFocusDia& dialog, int id) {
        plat::SendMessage(dialog.m_hWnd, plat::WM_COMMAND,
                          plat::MAKEWPARAM(static_cast<plat::WORD>(id), plat::BN_CLICKED), 0);
    }
    static std::string Text(const CAnalysisFocusDia& dialog, int id) {
        return plat::GetWindowText(dialog.GetDlgItem(id));
    }
    static bool Enabled(const CAnalysisFocusDia& dialog, int id) {
        return plat::IsWindowEnabled(dialog.GetDlgItem(id)) != 0;
    }

    // Declared in order of dependence: members are destroyed in reverse, the window first and the
    // host last.
    FocusHost focusHost;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SessionGameWin> win;
};

} // namespace

TEST_F(AnalysisFocusWindow, OpensShowingTheFocusHeldInTheWorkAreasCorner) {
    MakeWindow(true);
    win->ToggleFocusDialog();
    CAnalysisFocusDia* dialog = win->GetFocusDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(plat::GetWindowText(dialog->m_hWnd), "Analysis focus");
    EXPECT_TRUE(dialog->IsActive());
    EXPECT_EQ(dialog->GetLight()->GetState(), TrafficLightGreen);
    EXPECT_EQ(Text(*dialog, CAnalysisFocusDia::kButton), "Give the focus back");
    EXPECT_EQ(Text(*dialog, CAnalysisFocusDia::kAutoRequest),
              "Ask again by itself when the focus is free");
    EXPECT_FALSE(plat::IsWindowVisible(dialog->GetDlgItem(CAnalysisFocusDia::kLightPlace)))
        << "the light takes the hidden control's place";
    // Both rectangles are in screen coordinates. Comparing just the right and bottom edges keeps
    // the check independent of the dialog's size.
    plat::RECT place{};
    plat::GetWindowRect(dialog->m_hWnd, &place);
    const plat::ScreenRect work = GetWorkArea();
    EXPECT_EQ(place.right, work.right) << "no frame window: the work area's corner";
    EXPECT_EQ(place.bottom, work.bottom);
    FocusDialogShots::Screenshot(dialog->m_hWnd, "online_analysis_focus");
}

TEST_F(AnalysisFocusWindow, TwoPressesAskOnceAndTheGrantedFocusGoesBack) {
    CAnalysisFocusDia& dialog = OpenAsObserver();
    EXPECT_FALSE(dialog.IsActive());
    EXPECT_EQ(dialog.GetLight()->GetState(), TrafficLightRed);
    EXPECT_EQ(Text(dialog, CAnalysisFocusDia::kButton), "Ask for the focus");
    Press(dialog, CAnalysisFocusDia::kButton);
    // This press still reaches the dialog although the button is disabled by now, so the single 3
    // in the list shows that the repeated command itself is ignored.
    Press(dialog, CAnalysisFocusDia::kButton);
    EXPECT_EQ(focusHost.sent, std::vector<int>{3}) << "the first press disables the button";
    EXPECT_FALSE(Enabled(dialog, CAnalysisFocusDia::kButton));

    Receive(SessionActionType::kFocusGranted, 0);
    EXPECT_TRUE(dialog.IsActive());
    EXPECT_EQ(dialog.GetLight()->GetState(), TrafficLightGreen);
    EXPECT_TRUE(Enabled(dialog, CAnalysisFocusDia::kButton));
    EXPECT_EQ(Text(dialog, CAnalysisFocusDia::kButton), "Give the focus back");

    Press(dialog, CAnalysisFocusDia::kButton);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(focusHost.sent, (std::vector<int>{3, 4}));
    EXPECT_FALSE(dialog.IsActive()) << "the focus ends locally at once";
    EXPECT_FALSE(session->HasFocus());
    EXPECT_EQ(dialog.GetLight()->GetState(), TrafficLightRed);
    EXPECT_EQ(Text(dialog, CAnalysisFocusDia::kButton), "Ask for the focus");
}

TEST_F(AnalysisFocusWindow, NamesTheAskingMemberTheFreeFocusAndAsksAgainByItself) {
    CAnalysisFocusDia& dialog = OpenAsObserver();
    Receive(SessionActionType::kFocusHolder, kFocusJoeId);
    EXPECT_EQ(dialog.GetLight()->GetState(), TrafficLightYellow);
    EXPECT_EQ(Text(dialog, CAnalysisFocusDia::kMessage), "joe asks for the focus");
    FocusDialogShots::Screenshot(dialog.m_hWnd, "online_analysis_focus_asked");

    // Asking disables the button, so the check after the notice shows that it was enabled again.
    // The press also adds a 3 to the list.
    Press(dialog, CAnalysisFocusDia::kButton);
    Receive(SessionActionType::kFocusNotice, kFocusJoeId);
    EXPECT_EQ(Text(dialog, CAnalysisFocusDia::kMessage), "joe - the focus is free");
    EXPECT_TRUE(Enabled(dialog, CAnalysisFocusDia::kButton)) << "a free focus may be asked for";

    FocusDialogShots::ClickCheck(dialog.m_hWnd, CAnalysisFocusDia::kAutoRequest);
    EXPECT_TRUE(session->IsAutoRequest()) << "the check box sets the session's request";
    // Drops the 3 of the press above, so that the next 3 can come from the automatic request
    // alone.
    focusHost.sent.clear();
    Receive(SessionActionType::kFocusNotice, 0, kFocusJoeId);
    EXPECT_EQ(Text(dialog, CAnalysisFocusDia::kMessage),
              "Nobody holds the focus - the focus is free");
    EXPECT_EQ(focusHost.sent, std::vector<int>{3}) << "asked again at once";
    // Differs from the notice before in the second id alone: 11, the user, in place of 42. The
    // list still holds the one earlier 3, so nothing new was sent.
    Receive(SessionActionType::kFocusNotice, 0, kFocusOwnId);
    EXPECT_EQ(focusHost.sent, std::vector<int>{3}) << "not after the user's own give-back";
}

TEST_F(AnalysisFocusWindow, TheToggledCloseIsPostedAndTheSessionGivesTheFocusBack) {
    CAnalysisFocusDia& dialog = OpenAsObserver();
    // The handle is kept because the dialog object must not be touched once Pump has let the close
    // through.
    const plat::HWND handle = dialog.m_hWnd;
    win->ToggleFocusDialog();
    EXPECT_EQ(win->GetFocusDialog(), nullptr) << "forgotten at once";
    EXPECT_TRUE(plat::IsWindow(handle)) << "the close is posted";
    EXPECT_TRUE(focusHost.sent.empty());
    Pump();
    EXPECT_FALSE(plat::IsWindow(handle));
    // The 4 goes out although this observer neither asked for the focus nor was granted it.
    EXPECT_EQ(focusHost.sent, std::vector<int>{4}) << "the window's going gives the focus back";
    win->ToggleFocusDialog();
    EXPECT_NE(win->GetFocusDialog(), nullptr) << "the toggle opens it again";
}

TEST_F(AnalysisFocusWindow, GoesQuietlyWithItsSessionWindow) {
    CAnalysisFocusDia& dialog = OpenAsObserver();
    const plat::HWND handle = dialog.m_hWnd;
    win->ToggleFocusDialog();
    // The first dialog still waits for its posted close when the second opens, so the session
    // window goes with one dialog closing and one open.
    win->ToggleFocusDialog();
    const plat::HWND reopened = win->GetFocusDialog()->m_hWnd;
    win.reset();
    // Pumping after the window has gone gives the close left in the queue its chance to do harm or
    // send something.
    Pump();
    EXPECT_FALSE(plat::IsWindow(handle));
    EXPECT_FALSE(plat::IsWindow(reopened));
    // Looks for the give-back alone; other actions in the list would not fail the test.
    for (const int sent : focusHost.sent)
        EXPECT_NE(sent, 4) << "no give-back from windows that went with the session window";
}
