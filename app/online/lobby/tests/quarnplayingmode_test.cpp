// The lobby's playing mode command: the mode text the dialog sets reaches the own player item,
// and the robot operations the lobby window gave the host reach the dialog as they were.
#include "app/online/lobby/lobbydialogs.h"
#include "app/online/lobby/quarnlobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"
#include "app/online/models/localplayeritem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(QuarnEditPlayingMode, TheDialogsModeTextNamesTheOwnPlayer) {
    LobbyTestBed bed;
    LobbyDialogsScope dialogs;
    QuarnLobbyManager manager{LogonIdentity("tester"), nullptr};
    std::vector<std::string> calls;
    LobbyDialogs::Get().playingMode = [](PlayingModeSettings& settings, PlayingModeHost& shown) {
        shown.startEngineRobot();
        shown.setModeText(shown.engineName());
        settings.mode = PlayingModeSettings::kComputer;
        return true;
    };
    PlayingModeHost host;
    host.startEngineRobot = [&calls] { calls.push_back("start"); };
    host.engineName = [] { return SString("Stockfish"); };
    EXPECT_TRUE(manager.EditPlayingMode(host));
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    EXPECT_STREQ(manager.GetLocalPlayer()->text.GetStr(), "Stockfish");

    // Back to the human mode: the mode text empties.
    LobbyDialogs::Get().playingMode = [](PlayingModeSettings& settings, PlayingModeHost& shown) {
        shown.setModeText(SString());
        settings.mode = PlayingModeSettings::kHuman;
        return true;
    };
    PlayingModeHost again;
    EXPECT_TRUE(manager.EditPlayingMode(again));
    EXPECT_STREQ(manager.GetLocalPlayer()->text.GetStr(), "");
}

// A cancelled dialog answers false (the command reports it not completed) and changes nothing.
TEST(QuarnEditPlayingMode, ACancelledDialogAnswersFalseAndKeepsTheMode) {
    LobbyTestBed bed;
    LobbyDialogsScope dialogs;
    QuarnLobbyManager manager{LogonIdentity("tester"), nullptr};
    const auto before = manager.GetLocalPlayer()->modeSettings.mode;
    LobbyDialogs::Get().playingMode = [before](PlayingModeSettings& settings, PlayingModeHost&) {
        settings.mode = before == PlayingModeSettings::kComputer ? PlayingModeSettings::kHuman
                                                                 : PlayingModeSettings::kComputer;
        return false;
    };
    PlayingModeHost host;
    EXPECT_FALSE(manager.EditPlayingMode(host));
    EXPECT_EQ(manager.GetLocalPlayer()->modeSettings.mode, before);
}

} // namespace
