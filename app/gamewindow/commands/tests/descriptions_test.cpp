// The menu descriptions the game commands build themselves: the save command names the game's
// database, the default-engine toggle the engine it acts on.
#include "app/gamewindow/commands/enginecommands.h"
#include "app/gamewindow/commands/savingcommands.h"
#include "app/gamewindow/commands/tests/gamecommandstesthelpers.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <functional>
#include <ostream>

namespace {

using namespace GameDocument;

// The same command object is asked twice, so its description must be put together at the moment of
// the call from the kernel's current database path. With no path set it is the bare command text.
TEST_F(GameCommandsTest, SavingNamesTheGamesDatabase) {
    GameDocument::MiniGameKernel& kernel = LoadFischerGame();
    SaveGameCmd command;
    EXPECT_EQ(std::string(command.GetDescription().GetStr()), command.GetText().GetStr());
    settingstest::ScratchFolder folder;
    // The path given is an entry of the scratch folder, yet the expected description ends in 'Club
    // Games.rzh' alone: only the file name is shown.
    kernel.SetDatabasePath(folder.Entry("Club Games.rzh"));
    EXPECT_EQ(command.GetDescription().GetStr(),
              std::string(command.GetText().GetStr()) + " -> 'Club Games.rzh'");
}

// The engine names the window reports and the description they give.
struct KibitzerCase {
    const char* situation;
    // Fills the window's names and answers; whatever it leaves out reads as an empty name or as
    // false.
    std::function<void(RecordingGameWin&)> set;
    // Number of the message expected before the colon, either kEngineText or kAddEngineText.
    std::int32_t text;
    const char* engine;
};

// GoogleTest finds this by argument-dependent lookup and prints the situation when a case fails.
void PrintTo(const KibitzerCase& row, std::ostream* out) {
    *out << row.situation;
}

class KibitzerDescription : public GameCommandsTest,
                            public ::testing::WithParamInterface<KibitzerCase> {};

TEST_P(KibitzerDescription, NamesTheEngineTheToggleActsOn) {
    // Has to come before the command is asked, because the description is built from what the
    // window reports then.
    GetParam().set(Window());
    EXPECT_EQ(std::string(ToggleDefaultKibitzerCmd().GetDescription().GetStr()),
              std::string(GetMessageText(GetParam().text).GetStr()) + ": " + GetParam().engine);
}

INSTANTIATE_TEST_SUITE_P(
    Situations, KibitzerDescription,
    ::testing::Values(KibitzerCase{"OpponentAmongTheEngines",
                                   [](RecordingGameWin& w) {
                                       w.names["GetOpponentEngineName"] = SString("Stockfish");
                                       // HasEngineNamed decides the wording for an opponent: true
                                       // gives kEngineText, while the next case leaves it false
                                       // and expects kAddEngineText for the same name.
                                       w.answers["HasEngineNamed"] = true;
                                   },
                                   ToggleDefaultKibitzerCmd::kEngineText, "Stockfish"},
                      KibitzerCase{"OpponentNotAmongTheEngines",
                                   [](RecordingGameWin& w) {
                                       w.names["GetOpponentEngineName"] = SString("Stockfish");
                                   },
                                   ToggleDefaultKibitzerCmd::kAddEngineText, "Stockfish"},
                      KibitzerCase{"MainEngine",
                                   [](RecordingGameWin& w) {
                                       w.names["GetFirstEngine"] = SString("Fruit");
                                       w.names["GetMainEngineName"] = SString("Crafty");
                                   },
                                   ToggleDefaultKibitzerCmd::kEngineText, "Crafty"},
                      KibitzerCase{"DefaultEngine",
                                   [](RecordingGameWin& w) {
                                       // With neither an opponent nor a main engine named, the
                                       // default engine is the one offered for adding.
                                       w.names["GetDefaultEngineName"] = SString("Stockfish");
                                   },
                                   ToggleDefaultKibitzerCmd::kAddEngineText, "Stockfish"}),
    [](const ::testing::TestParamInfo<KibitzerCase>& info) {
        return std::string(info.param.situation);
    });

} // namespace
