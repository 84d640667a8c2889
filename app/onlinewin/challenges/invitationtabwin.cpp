/*
 * Puts two pages on the base's tab window, the challenge list and a calendar page built by a maker
 * function, and hands textures and settings on to both. The maker is read only in the constructor,
 * so it has to be set before a pane is made. The calendar's functions may be empty and are tested
 * before each call, while its window is filled in by the constructor and then used unchecked.
 */
#include "app/onlinewin/challenges/invitationtabwin.h"

#include "app/core/texts/messagecatalog.h"
#include "app/online/lobbybase/lobbyclock.h"
#include "app/onlinewin/challenges/directchallengeswin.h"
#include "app/onlinewin/lobbywin/lobbywin.h"
#include "app/panegrid/panes/tabwindow.h"
#include "framework/base/link.h"

namespace {

InvitationTabWin::CalendarMaker calendarMaker;

} // namespace

InvitationTabWin::InvitationTabWin(Window* lobby, int)
    : TabInGridWindow(lobby, SString()), lobby_(lobby) {
    TabWindow& tabs = *GetTabWindow();
    challenges_ = std::make_unique<DirectChallengesWin>(&tabs);
    challenges_->SetTitle(SString());
    tabs.AddTab(challenges_.get(), GetPlainMessageText(kMsgChallenges));
    if (calendarMaker)
        calendar_ = calendarMaker(&tabs, GetLobbyManager());
    // Covers both a missing maker and a maker that returned no window, since GetCalendar and
    // ChangeBackgroundTexture dereference the window without a test.
    if (!calendar_.window)
        calendar_.window = std::make_unique<Window>(&tabs, 0, WinKindChild);
    tabs.AddTab(calendar_.window.get(), GetPlainMessageText(kMsgCalendar));
    tabs.OnTabShown[kCalendarTab] =
        Link(this, static_cast<Link::Function>(&InvitationTabWin::OnCalendarShown));
    tabs.SetCurSel(kChallengesTab);
}

InvitationTabWin::~InvitationTabWin() {
    // The tab callback holds a plain pointer to this pane, so it is cleared before the pages it
    // works on are destroyed.
    if (TabWindow* tabs = GetTabWindow())
        tabs->ClearCallbacks();
    calendar_.window.reset();
    challenges_.reset();
}

void InvitationTabWin::SetCalendarMaker(CalendarMaker maker) {
    calendarMaker = std::move(maker);
}

LobbyManager* InvitationTabWin::GetLobbyManager() const {
    auto* lobby = dynamic_cast<LobbyWin*>(lobby_);
    return lobby ? lobby->GetLobbyManager() : nullptr;
}

long InvitationTabWin::OnCalendarShown(void*) {
    if (calendar_.refresh)
        calendar_.refresh();
    const std::uint32_t now = LobbyClock::Get().Now();
    // The distance is taken whichever way the clock moved, as an unsigned difference would
    // otherwise wrap to a huge number. With the last request at 50000 and a reading of 49000 it is
    // 1000, so nothing is asked.
    const std::uint32_t since =
        now >= lastCalendarRequest_ ? now - lastCalendarRequest_ : lastCalendarRequest_ - now;
    if (since > kCalendarRequestPeriod) {
        if (calendar_.request)
            calendar_.request();
        lastCalendarRequest_ = now;
    }
    return 0;
}

void InvitationTabWin::ChangeBackgroundTexture(const Texture& texture) {
    TabInGridWindow::ChangeBackgroundTexture(texture);
    challenges_->ChangeBackgroundTexture(texture);
    calendar_.window->ChangeBackgroundTexture(texture);
}

void InvitationTabWin::SaveSettings(RZConfig& config) {
    challenges_->WriteSettings(config);
    if (calendar_.saveSettings)
        calendar_.saveSettings(config);
}

void InvitationTabWin::LoadSettings(RZConfig& config) {
    challenges_->ReadSettings(config);
    challenges_->ApplySettings();
    if (calendar_.loadSettings) {
        calendar_.loadSettings(config);
    }
}
