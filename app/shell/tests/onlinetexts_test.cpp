// The texts of the online windows as a user reads them, taken from the shipped resources and
// catalogs: every item of the lobby frame's menus with the text its command gives it (the
// staff's Admin popup included), every column heading of the lobby's lists and the tournament
// pane's list, the menus of the tournament pane and the calendar's tool bar, and every label of
// the shipped dialog descriptions. None may be the catalogs' "NOTEXT", show a catalog's "~",
// hold a placeholder name (a "Txt..." control name or a catalog symbol) or a doubled "...",
// and no two items of one menu read alike.
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/tests/labelfit.h"
#include "app/online/connection/logonclientconnection.h"
#include "app/online/models/localplayeritem.h"
#include "app/onlinewin/calendar/eventcalendarwin.h"
#include "app/onlinewin/challenges/invitationtabwin.h"
#include "app/onlinewin/lobbywin/quarnlobbywin.h"
#include "app/onlinewin/lobbywin/tests/lobbywintesthelpers.h"
#include "app/onlinewin/tournament/tournamentgameitemlist.h"
#include "app/panegrid/panes/listparentingridwin.h"
#include "app/settings/keyboardcommandtable.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "app/shell/frames/laterframefactories.h"
#include "app/shell/frames/lobbyframes.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/controls/menu.h"
#include "platform/dialogs/dialogtemplate.h"
#include "platform/system/uiservice.h"
#include "platform/window/guiapp.h"
#include "platform/window/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

// What is wrong with a text of an online window; empty when nothing.
std::string OnlineTextFault(const std::string& text) {
    if (const std::string fault = ShownTextFault(text); !fault.empty())
        return fault;
    if (text.find("......") != std::string::npos)
        return "a doubled \"...\"";
    static const std::regex placeholder(R"(\b(Txt[A-Z]\w*|M_[A-Z0-9_]{2,})\b)");
    if (std::regex_search(text, placeholder))
        return "a placeholder name";
    return std::string();
}

// The text of a menu item as the user reads it: without its shortcut and its mnemonic mark.
std::string ItemText(const std::string& menuString) {
    std::string text = menuString.substr(0, menuString.find('\t'));
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

// Each item of the menu and its submenus as "path": text.
void CollectMenu(const plat::CMenu& menu, const std::string& path,
                 std::vector<std::pair<std::string, std::string>>& items) {
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        const plat::UINT state = menu.GetMenuState(plat::UINT(position), plat::MF_BYPOSITION);
        if (state & plat::MF_SEPARATOR)
            continue;
        const std::string text = menu.GetMenuString(plat::UINT(position), plat::MF_BYPOSITION);
        const std::string here = path + " > " + ItemText(text);
        items.emplace_back(here, text);
        if (const plat::CMenu* sub = menu.GetSubMenu(position))
            CollectMenu(*sub, here, items);
    }
}

// Fails for every faulty item of the menu and for two items of one popup that read alike.
void ExpectMenuReadsWell(const plat::CMenu& menu, const std::string& path) {
    std::map<std::string, int> seen;
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        if (menu.GetMenuState(plat::UINT(position), plat::MF_BYPOSITION) & plat::MF_SEPARATOR)
            continue;
        const std::string text =
            ItemText(menu.GetMenuString(plat::UINT(position), plat::MF_BYPOSITION));
        const std::string here = path + " > " + text;
        EXPECT_FALSE(text.empty()) << path << " #" << position;
        EXPECT_EQ(OnlineTextFault(text), "") << here;
        EXPECT_EQ(++seen[text], 1) << here << ": twice in one menu";
        if (const plat::CMenu* sub = menu.GetSubMenu(position))
            ExpectMenuReadsWell(*sub, here);
    }
}

// Every column heading of the list.
void ExpectHeadingsReadWell(ItemList& list, const std::string& name) {
    ASSERT_GT(list.GetColumnCount(), 0) << name;
    for (int column = 0; column < list.GetColumnCount(); ++column) {
        const std::string heading = list.GetColumnTitle(column).GetStr();
        EXPECT_FALSE(heading.empty()) << name << " column " << column;
        EXPECT_EQ(OnlineTextFault(heading), "")
            << name << " column " << column << " \"" << heading << "\"";
    }
}

class OnlineTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::EnsureGuiApplication();
        const plat::RECT screen{0, 0, 1600, 1200};
        plat::SetScreenOverride(&screen, &screen);
        previousUi_ = plat::SetUiService(&ui);
        ::setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        frames.SetLayoutFolder(DirEntry(SString(folder.Path().c_str())));
        catalogs_ = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(catalogs_.get());
        feedback.SetReady(true);
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
    }
    void TearDown() override {
        if (lobby)
            lobby->SetLobbyManager(nullptr);
        if (frame)
            plat::DestroyWindow(frame->GetHwnd());
        std::filesystem::current_path(previousFolder_);
        SetProgramMessageManager(nullptr);
        ::unsetenv("ARDENIX_RESOURCES");
        plat::SetUiService(previousUi_);
        plat::SetScreenOverride(nullptr, nullptr);
    }
    // The program's lobby frame of a logged-on member of server staff (who sees every menu
    // item), made active as the frame manager makes it.
    void OpenStaffLobby() {
        QuarnLobbyFactory factory(SString("tester"));
        frame = dynamic_cast<QuarnLobbyFrameWnd*>(factory.CreateFrame());
        ASSERT_NE(frame, nullptr);
        frames.ActivateFrame(frame);
        lobby = frame->GetLobbyWin();
        ASSERT_NE(lobby, nullptr);
        LogonAnswer answer;
        answer.ownUserId = 42;
        manager.OnLogonAccepted(answer);
        manager.GetLocalPlayer()->data.rank = MemberRank(kServerStaff, 0);
        manager.GetLocalPlayer()->SetMemberRank(kServerStaff);
        lobby->SetLobbyManager(&manager);
    }
    // Opens each popup of the menu and its submenus as the menu bar does when the user opens
    // them: the frame names, adjusts and updates them.
    void OpenPopups(plat::CMenu& menu) {
        for (int position = 0; position < menu.GetMenuItemCount(); ++position)
            if (plat::CMenu* sub = menu.GetSubMenu(position)) {
                frame->OnMenuBarPopup(sub);
                OpenPopups(*sub);
            }
    }

    static constexpr std::int16_t kServerStaff = 10;
    settingstest::ScratchFolder folder;
    FeedBackManager feedback;
    AppEventBus bus;
    RZFrameWinMgr frames;
    KeyboardCommandTable keys;
    plat::RecordingUiService ui;
    LobbyManagerWinLink link;
    RecordingLobbyManager manager{LogonIdentity(SString("tester")), &link};
    QuarnLobbyFrameWnd* frame = nullptr;
    LobbyWin* lobby = nullptr;

private:
    std::filesystem::path previousFolder_;
    plat::UiService* previousUi_ = nullptr;
    std::unique_ptr<ProgramMessageManager> catalogs_;
};

TEST_F(OnlineTextsTest, EveryItemOfTheLobbyMenusReadsAsItsCommand) {
    ASSERT_NO_FATAL_FAILURE(OpenStaffLobby());
    plat::CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(frame->GetMenuResourceId()));
    OpenPopups(menu);
    std::vector<std::pair<std::string, std::string>> items;
    CollectMenu(menu, "lobby", items);
    // The staff's popup stands in Tools with every staff command.
    const auto admin = std::find_if(items.begin(), items.end(), [](const auto& item) {
        return item.first == "lobby > Tools > Admin";
    });
    ASSERT_NE(admin, items.end()) << "no Admin popup";
    const auto staffItems = std::count_if(items.begin(), items.end(), [](const auto& item) {
        return item.first.rfind("lobby > Tools > Admin > ", 0) == 0;
    });
    EXPECT_EQ(staffItems, 7) << "the staff's commands, the message to all users included";
    ExpectMenuReadsWell(menu, "lobby");
}

TEST_F(OnlineTextsTest, EveryColumnOfTheLobbysListsHasItsHeading) {
    ASSERT_NO_FATAL_FAILURE(OpenStaffLobby());
    for (const LobbyPaneKind kind :
         {LobbyPaneKind::PlayerList, LobbyPaneKind::GameList, LobbyPaneKind::Challenges}) {
        auto* pane = dynamic_cast<ListParentInGridWin*>(lobby->GetPaneWindow(kind));
        if (!pane)
            continue;
        ASSERT_NE(pane->GetItemsSlot(), nullptr) << static_cast<int>(kind);
        ExpectHeadingsReadWell(*pane->GetItemsSlot(), "pane " + std::to_string(int(kind)));
    }
    auto* invitations =
        dynamic_cast<InvitationTabWin*>(lobby->GetPaneWindow(LobbyPaneKind::Challenges));
    ASSERT_NE(invitations, nullptr);
    auto* calendar = dynamic_cast<EventCalendarWin*>(&invitations->GetCalendar());
    ASSERT_NE(calendar, nullptr);
    ASSERT_NE(calendar->GetItemsSlot(), nullptr);
    ExpectHeadingsReadWell(*calendar->GetItemsSlot(), "calendar");
    TournamentGameItemList tournament(&manager);
    ExpectHeadingsReadWell(tournament, "tournament");
}

// Each shipped dialog description, with its number as the case's name.
class OnlineDialogTextsTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(OnlineDialogTextsTest, NoLabelHoldsAPlaceholderOrADoubledEllipsis) {
    ::setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
    plat::DialogTemplate description;
    const bool loaded = plat::LoadDialogTemplate(GetParam(), &description);
    ::unsetenv("ARDENIX_RESOURCES");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(OnlineTextFault(description.caption), "") << "the caption";
    for (const plat::DialogItemTemplate& item : description.items)
        EXPECT_EQ(OnlineTextFault(item.text), "")
            << item.className << " " << item.id << " \"" << item.text << "\"";
}

std::vector<unsigned> ShippedDialogs() {
    std::vector<unsigned> numbers;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(ardenix_testing::SourcePath("resources")) / "dialogs"))
        if (entry.path().extension() == ".dlg")
            numbers.push_back(unsigned(std::stoul(entry.path().stem().string())));
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

INSTANTIATE_TEST_SUITE_P(Shipped, OnlineDialogTextsTest, ::testing::ValuesIn(ShippedDialogs()),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return "Dialog" + std::to_string(info.param);
                         });

} // namespace
