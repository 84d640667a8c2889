// The product's play commands as one table: each command's name, number, texts, key, dialog
// flag and mask, its enabling under the display-flag words of normal play (-1), of engine
// tournaments and two-computer matches (0x01262888), of a rated game (0x0DC70181), of a
// calculation training (0x404047) and none (0), its check mark, and the operation it runs on
// its target; the rated game that can no longer be cancelled; the default database's command;
// the numbers that reach another command; the database replay bound only in the product's
// frames; the message of a training switched off.
#include "app/playwindow/quarnframe/playquarngamecommands.h"
#include "app/playwindow/quarnframe/tests/quarnframetesthelpers.h"
#include "app/shell/rzframewinmgr.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

using namespace ProductPlay;

namespace {

struct ProductCommandCase {
    const char* name;
    std::uint32_t id;
    std::int32_t text;
    std::int32_t toolTip;
    std::int32_t key;
    bool ellipsis;
    std::uint32_t mask;
    bool availableWhileBusy;
    const char* operation; // what Execute runs on the target
    bool checkable;
};

void PrintTo(const ProductCommandCase& c, std::ostream* out) {
    *out << c.name;
}

const ProductCommandCase kProductCommands[] = {
    {"ToggleMainEnginePane", 32889, 1305, 1306, 362, false, 0x00000008, false, "ToggleEnginePane",
     true},
    {"ChangeMainEngine", 40227, 1307, 1308, 363, true, 0x00000008, false, "ChangeMainEngine",
     false},
    {"SetLevelFriend", 32836, 50071, 50072, 364, true, 0x00000400, false, "SetLevelFriend(0)",
     true},
    {"SetLevelSparring", 32835, 50073, 50074, 365, true, 0x00000400, false, "SetLevelSparring(0)",
     true},
    {"SetLevelHandicap", 32834, 50075, 50076, 366, true, 0x00000400, false, "SetLevelHandicap(0)",
     true},
    {"SetLevelOptimal", 33022, 50081, 50082, 367, false, 0x00000400, false, "SetLevelOptimal",
     false},
    {"SetLevelFixedDepth", 32967, 50077, 50078, 368, true, 0x00000400, false, "SetLevelFixedDepth",
     true},
    {"SetLevelFixedTime", 32968, 50079, 50080, 369, true, 0x00000400, false, "SetLevelFixedTime",
     true},
    {"SetInfiniteAnalysis", 32823, 1470, 1471, 370, false, 0x00000400, false,
     "ToggleInfiniteAnalysis", true},
    {"Testsuite", 32853, 50055, 50056, 371, true, 0xFFFFFFFF, false, "RunTestSuite", false},
    {"MonteCarlo", 40529, 50318, 50319, 377, true, 0xFFFFFFFF, false, "RunMonteCarlo", false},
    {"MateSearch", 32837, 50067, 50068, 378, true, 0xFFFFFFFF, false, "SearchMate", false},
    {"QuarnMark", 32858, 50069, 50070, 379, true, 0xFFFFFFFF, false, "StartBenchmark", false},
    {"NewGameRated", 32960, 50083, 50084, 380, true, 0x00000440, false, "NewRatedGame", false},
    {"NewGameFriend", 32985, 50085, 50086, 381, true, 0x00000440, false, "SetLevelFriend(1)",
     false},
    {"NewGameSparring", 32955, 50087, 50088, 382, true, 0x00000440, false, "SetLevelSparring(1)",
     false},
    {"NewGameHandicap", 32984, 50089, 50090, 383, true, 0x00000440, false, "SetLevelHandicap(1)",
     false},
    {"NewPositionHandicap", 40537, 50337, 50338, 384, true, 0x00000440, false,
     "SetPositionHandicap", false},
    {"NewEngineTournament", 32953, 50091, 50092, 385, true, 0xFFFFFFFF, false,
     "RunEngineTournament(1)", false},
    {"NewEngineMatch", 32954, 50095, 50096, 387, true, 0xFFFFFFFF, false, "NewEngineMatch", false},
    {"NewAuto232Match", 32972, 50097, 50098, 388, true, 0xFFFFFFFF, false, "NewAuto232Match",
     false},
    {"OpenEngineTournament", 32963, 50093, 50094, 386, true, 0xFFFFFFFF, false,
     "RunEngineTournament(0)", false},
    {"ToggleEvProfile", 40067, 50099, 50100, 389, false, 0xFFFFFFFF, false,
     "ToggleEvaluationProfile", true},
    {"PrintProfile", 33075, 50107, 50108, 390, true, 0x00008900, false, "PrintProfile", false},
    {"BookSettings", 32868, 50109, 50110, 391, true, 0x00000410, false, "EditBookSettings", false},
    {"BookResetLearn", 32865, 50128, 50129, 392, true, 0x00000200, false, "ResetBookLearning",
     false},
    {"BookLearnFromGames", 32864, 50130, 50131, 393, true, 0x00000200, false, "BookLearnFromGames",
     false},
    {"BookAddPriorityAnalysis", 32991, 50132, 50133, 394, true, 0x00000200, false,
     "BookAddPriorityAnalysis", false},
    {"BookImportOldBook", 32866, 50134, 50135, 395, true, 0x00000200, false, "BookImportOldBook",
     false},
    {"GotoTarvex", 40282, 50138, 50139, 396, false, 0xFFFFFFFF, false, "GotoTarvex", false},
    {"CoachHint", 32838, 1824, 1825, 398, true, 0xFFFFFFFF, false, "Hint", false},
    {"CoachSuggestion", 32839, 1826, 1827, 399, false, 0xFFFFFFFF, false, "Suggestion", false},
    {"CoachWatching", 32845, 1832, 1833, 400, true, 0xFFFFFFFF, false, "ToggleCoachWatching", true},
    {"CoachExplainAll", 32841, 1830, 1831, 401, true, 0xFFFFFFFF, false, "ToggleMoveTutor", true},
    {"ToggleChatter", 40070, 50162, 50163, 402, true, 0xFFFFFFFF, false, "ToggleChatter", true},
    {"EngineTextout", 40071, 50169, 50170, 403, true, 0xFFFFFFFF, false, "ToggleEngineText", true},
    {"NextEngineGame", 33019, 50174, 50175, 404, true, 0xFFFFFFFF, false, "NextEngineGame", false},
    {"NextHumanGame", 32857, 50176, 50177, 405, true, 0xFFFFFFFF, false, "NextHumanGame", false},
    {"Double", 40312, 50178, 50179, 406, false, 0x0DC70181, false, "UserDoubles", false},
    {"CancelSerious", 40309, 50182, 50183, 408, false, 0x0DC70181, false, "CancelSeriousGame",
     false},
    {"Adjudicate", 40307, 50184, 50185, 409, true, 0x01262888, true, "Adjudicate", false},
    {"CrossTable", 40308, 50186, 50187, 410, true, 0x00002000, true, "ShowCrossTable", false},
    {"Jadoube", 40313, 50180, 50181, 407, false, 0x0DC70181, false, "Jadoube", false},
    {"UserInfo", 32920, 1551, 1552, 411, true, 0xFFFFFFFF, false, "UserInfo", false},
    {"LoadDevice", 32872, 1553, 1554, 412, true, 0xFFFFFFFF, false, "LoadDevice", false},
    {"NewThemeTraining", 40394, 50250, 50251, 415, true, 0xFFFFFFFF, false, "ToggleTraining(1)",
     true},
    {"NewOpeningTraining", 40373, 50226, 50227, 413, true, 0xFFFFFFFF, false, "ToggleTraining(2)",
     true},
    {"NewEndgameTraining", 40400, 50248, 50249, 414, true, 0xFFFFFFFF, false, "ToggleTraining(3)",
     true},
    {"SwitchOffEngine", 40380, 50236, 50237, 416, false, 0x00000400, false, "SwitchOffEngine",
     true},
    {"OpenDefaultDB", 40431, 50305, 50273, 418, true, 0xFFFFFFFF, false, "OpenDefaultDatabase",
     false},
    {"AttackTraining", 40477, 50285, 50286, 420, true, 0xFFFFFFFF, false, "StartAttackTraining",
     false},
    {"CheckTraining", 40478, 50287, 50288, 421, true, 0xFFFFFFFF, false, "StartCheckTraining",
     false},
    {"DefenceTraining", 40479, 50289, 50290, 422, true, 0xFFFFFFFF, false, "StartDefenceTraining",
     false},
    {"MediaRecording", 40498, 50308, 50309, 424, true, 0xFFFFFFFF, false, "MediaRecording", false},
};

// The display-flag words the commands are asked under.
constexpr std::array<std::uint32_t, 5> kStates = {0xFFFFFFFFu, 0x01262888u, 0x0DC70181u, 0x404047u,
                                                  0u};

// Whether the command should be enabled under the state word when its target allows
// everything: the mask holds, the engine change needs bit 14, and the default database's
// command needs its file, which these tests do not give.
bool ExpectedEnabled(const ProductCommandCase& c, std::uint32_t state) {
    if ((state & c.mask) != c.mask)
        return false;
    if (std::string(c.name) == "ChangeMainEngine")
        return (state & PlayQuarnGameCommand::kEngineChangeFlag) != 0;
    return std::string(c.name) != "OpenDefaultDB";
}

std::vector<PlayQuarnGameCommand*> ProductCommands(const CommandManager& manager) {
    std::vector<PlayQuarnGameCommand*> found;
    for (const auto& command : manager.GetCommands())
        if (auto* product = dynamic_cast<PlayQuarnGameCommand*>(command.get()))
            found.push_back(product);
    return found;
}

class ProductCommandTable : public QuarnFrameTest,
                            public ::testing::WithParamInterface<ProductCommandCase> {};

TEST_P(ProductCommandTable, HasItsNumbersMaskEnablingCheckMarkAndOperation) {
    const ProductCommandCase& c = GetParam();
    PlayGameWin& window = MakeQuarnWindow(true);
    PlayQuarnGameCommandMgr manager;
    EXPECT_EQ(manager.GetName(), SString("Play Quarn Window"));
    const std::vector<PlayQuarnGameCommand*> commands = ProductCommands(manager);
    ASSERT_EQ(commands.size(), std::size_t(PlayQuarnGameCommandMgr::kProductCommands -
                                           PlayQuarnGameCommandMgr::kProductForms));
    const auto at = std::find_if(commands.begin(), commands.end(), [&](auto* command) {
        return command->GetName() == SString(c.name);
    });
    ASSERT_NE(at, commands.end());
    const auto row =
        std::find_if(std::begin(kProductCommands), std::end(kProductCommands),
                     [&](const ProductCommandCase& other) { return other.id == c.id; });
    EXPECT_EQ(at - commands.begin(), row - std::begin(kProductCommands))
        << "registered in the table's order";
    PlayQuarnGameCommand& command = **at;
    EXPECT_EQ(command.GetCommandId(), c.id);
    EXPECT_EQ(command.GetKeyNumber(), c.key);
    EXPECT_EQ(command.GetToolTip(), GetMessageText(c.toolTip));
    EXPECT_NE(command.GetToolTip(), SString("NOTEXT"));
    if (std::string(c.name) != "OpenDefaultDB")
        EXPECT_EQ(command.GetLabel(), GetUiMessageText(c.text));
    EXPECT_EQ(std::string(command.GetMenuText().GetStr()).find("...") != std::string::npos,
              c.ellipsis);
    EXPECT_EQ(command.GetRequiredDisplayFlags(), c.mask);
    EXPECT_EQ(command.IsAvailableWhileBusy(), c.availableWhileBusy);

    ASSERT_TRUE(command.BindTo(quarnFrame.get()));
    ASSERT_EQ(command.GetTarget(), target);
    for (std::uint32_t state : kStates) {
        command.SetEnabled(true);
        window.SetDisplayFlags(state);
        EXPECT_EQ(command.IsEnabled(), ExpectedEnabled(c, state)) << std::hex << "state " << state;
        EXPECT_EQ(command.IsEnabledInState(state), (state & c.mask) == c.mask);
        command.SetEnabledFromState(state);
        EXPECT_EQ(command.IsEnabledFlag(), command.IsEnabledInState(state));
    }
    command.SetEnabled(true);
    window.ResetDisplayFlags();
    EXPECT_EQ(command.IsChecked(), c.checkable);
    target->answer = false;
    EXPECT_FALSE(command.IsChecked());
    target->answer = true;
    target->calls.clear();
    EXPECT_TRUE(command.Execute());
    ASSERT_EQ(target->calls.size(), 1u);
    EXPECT_EQ(target->calls.front(), c.operation);
}

INSTANTIATE_TEST_SUITE_P(Commands, ProductCommandTable, ::testing::ValuesIn(kProductCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// A command bound to a plain play frame has no target and stays disabled.
TEST_F(QuarnFrameTest, CommandsOfAnotherPlayFrameHaveNoTarget) {
    MakeWindow();
    NewGameFriendCmd command;
    ASSERT_TRUE(command.BindTo(frame.get()));
    EXPECT_EQ(command.GetTarget(), nullptr);
    EXPECT_FALSE(command.IsEnabled());
    EXPECT_FALSE(command.Execute());
}

// The analyses of a whole game or position: the game frame's commands in the product's form.
struct AnalysisCase {
    const char* name;
    std::uint32_t id;
    std::int32_t text;
    std::int32_t toolTip;
    std::int32_t key;
    const char* operation; // what Execute runs on the target
};

void PrintTo(const AnalysisCase& c, std::ostream* out) {
    *out << c.name;
}

const AnalysisCase kAnalyses[] = {
    {"AnnotateGame", 32939, 50057, 50058, 372, "AnnotateGame"},
    {"BlunderCheckGame", 32936, 50059, 50060, 373, "BlunderCheckGame"},
    {"CorrespondenceAnalysis", 32937, 50061, 50062, 374, "AnalyseCorrespondenceGame"},
    {"ShootoutPosition", 32949, 50063, 50064, 375, "ShootOutPosition"},
    {"CompareEngines", 32938, 50065, 50066, 376, "CompareEngines"},
};

class ProductAnalysisTable : public QuarnFrameTest,
                             public ::testing::WithParamInterface<AnalysisCase> {
protected:
    void TearDown() override {
        frames.ForgetActiveFrame(quarnFrame.get());
        QuarnFrameTest::TearDown();
    }
    RZFrameWinMgr frames;
};

// The registry holds one command with the analysis's number, the product's form, with the game
// frame's name, texts, key and "..."; bound to the active product frame it is enabled under the
// display-flag word of normal play only and while the target allows it, and runs the play
// window's tool; it binds to no other frame.
TEST_P(ProductAnalysisTable, StandsInThePlaceOfTheGameFramesCommandAndRunsThePlayWindowsTool) {
    const AnalysisCase& c = GetParam();
    PlayGameWin& window = MakeQuarnWindow(true);
    PlayQuarnGameCommandMgr manager;
    std::vector<Command*> withNumber;
    for (const auto& command : manager.GetCommands())
        if (command->GetCommandId() == c.id)
            withNumber.push_back(command.get());
    ASSERT_EQ(withNumber.size(), 1u) << "one command per number";
    Command& command = *withNumber.front();
    EXPECT_EQ(dynamic_cast<PlayQuarnGameCommand*>(&command), nullptr);
    ASSERT_NE(dynamic_cast<GameDocument::GameCommand*>(&command), nullptr);
    EXPECT_EQ(command.GetName(), SString(c.name));
    EXPECT_EQ(command.GetKeyNumber(), c.key);
    EXPECT_EQ(command.GetToolTip(), GetMessageText(c.toolTip));
    EXPECT_EQ(command.GetLabel(), GetUiMessageText(c.text));
    EXPECT_NE(std::string(command.GetMenuText().GetStr()).find("..."), std::string::npos);

    EXPECT_FALSE(command.Bind()) << "no frame is active";
    EXPECT_FALSE(command.Execute());
    TestPlayFrame plainFrame;
    frames.FrameActivated(&plainFrame);
    EXPECT_FALSE(command.Bind()) << "a plain play frame";
    frames.ForgetActiveFrame(&plainFrame);

    frames.FrameActivated(quarnFrame.get());
    ASSERT_TRUE(command.Bind());
    for (std::uint32_t state : kStates) {
        window.SetDisplayFlags(state);
        EXPECT_EQ(command.IsEnabled(), state == 0xFFFFFFFFu) << std::hex << "state " << state;
    }
    window.ResetDisplayFlags();
    target->answer = false;
    EXPECT_FALSE(command.IsEnabled()) << "the target does not allow it";
    target->answer = true;
    EXPECT_TRUE(command.IsEnabled());
    target->calls.clear();
    EXPECT_TRUE(command.Execute());
    EXPECT_EQ(target->calls, std::vector<std::string>{c.operation});
}

INSTANTIATE_TEST_SUITE_P(Analyses, ProductAnalysisTable, ::testing::ValuesIn(kAnalyses),
                         [](const auto& info) { return std::string(info.param.name); });

// The database replay: the play frame's command in the product's form, with the product's key,
// the only one with its number in the registry; bound to a product frame it is enabled under the
// display-flag word of normal play only, and runs the target's replay.
TEST_F(QuarnFrameTest, TheDatabaseReplayIsThePlayFramesInTheProductsForm) {
    PlayGameWin& window = MakeQuarnWindow(true);
    PlayQuarnGameCommandMgr manager;
    std::vector<Command*> withNumber;
    for (const auto& command : manager.GetCommands())
        if (command->GetCommandId() == 40482)
            withNumber.push_back(command.get());
    ASSERT_EQ(withNumber.size(), 1u) << "one command per number";
    auto* command = dynamic_cast<ProductPlay::ReplayDBCmd*>(withNumber.front());
    ASSERT_NE(command, nullptr);
    EXPECT_NE(dynamic_cast<::ReplayDBCmd*>(command), nullptr);
    EXPECT_EQ(command->GetName(), SString("ReplayDB"));
    EXPECT_EQ(command->GetKeyNumber(), 423);
    EXPECT_EQ(command->GetToolTip(), GetMessageText(50304));
    EXPECT_EQ(command->GetLabel(), GetUiMessageText(50303));

    ::ReplayDBCmd playFrames;
    EXPECT_EQ(playFrames.GetKeyNumber(), 0) << "the play frame's keeps no key";

    for (std::uint32_t state : kStates) {
        window.SetDisplayFlags(state);
        command->SetEnabled(true);
        EXPECT_EQ(command->IsEnabled(), false) << "unbound, state " << std::hex << state;
    }
    RZFrameWinMgr frames;
    frames.FrameActivated(quarnFrame.get());
    ASSERT_TRUE(command->Bind());
    for (std::uint32_t state : kStates) {
        window.SetDisplayFlags(state);
        EXPECT_EQ(command->IsEnabled(), state == 0xFFFFFFFFu) << std::hex << "state " << state;
    }
    window.ResetDisplayFlags();
    target->calls.clear();
    EXPECT_TRUE(command->Execute());
    EXPECT_EQ(target->calls, std::vector<std::string>{"ReplayDatabase"});
    frames.ForgetActiveFrame(quarnFrame.get());
    // An active play frame of another kind has no product's target: the command stays unbound.
    TestPlayFrame plain;
    frames.FrameActivated(&plain);
    EXPECT_FALSE(command->Bind());
    frames.ForgetActiveFrame(&plain);
}

// A target whose trainings switch on and off as asked.
class SwitchingTarget : public RecordingTarget {
public:
    SwitchingTarget() : RecordingTarget(true) {}
    bool ToggleTraining(Training kind) override {
        on[int(kind)] = !on[int(kind)];
        return true;
    }
    bool IsTrainingOn(Training kind) const override { return on[int(kind)]; }
    std::array<bool, 4> on{};
};

// Each training switched on starts silently; switched off again it tells the user that it ended.
TEST_F(QuarnFrameTest, ATrainingSwitchedOffTellsThatItEnded) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    MakeQuarnWindow(true);
    quarnFrame->SetCommandTarget(std::make_unique<SwitchingTarget>());
    struct Case {
        const char* name;
        std::unique_ptr<PlayQuarnGameCommand> command;
        int ended;
    };
    Case cases[] = {{"Theme", std::make_unique<ThemeTrainingCmd>(), 50247},
                    {"Opening", std::make_unique<OpeningTrainingCmd>(), 50245},
                    {"Endgame", std::make_unique<EndgameTrainingCmd>(), 50246}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.boxes.clear();
        ASSERT_TRUE(c.command->BindTo(quarnFrame.get()));
        EXPECT_TRUE(c.command->Execute());
        EXPECT_TRUE(ui.boxes.empty()) << "switched on silently";
        EXPECT_TRUE(c.command->Execute());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, std::string(GetMessageText(c.ended).GetStr()));
    }
    plat::SetUiService(previous);
}

// After two plies or a doubling the rated game can no longer be cancelled: the command says
// so with message 767 and cancels nothing.
TEST_F(QuarnFrameTest, ARatedGameThatCanNoLongerBeCancelledShowsWhy) {
    plat::RecordingUiService ui;
    plat::UiService* previous = plat::SetUiService(&ui);
    MakeQuarnWindow(false);
    CancelSeriousCmd command;
    ASSERT_TRUE(command.BindTo(quarnFrame.get()));
    EXPECT_FALSE(command.Execute());
    EXPECT_TRUE(target->calls.empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, std::string(GetMessageText(767).GetStr()));
    plat::SetUiService(previous);
}

// The default database's command: off without its file, on with it, and titled by its name.
TEST_F(QuarnFrameTest, TheDefaultDatabaseCommandNeedsItsFileAndIsTitledByItsName) {
    MakeQuarnWindow(true);
    OpenDefaultDBCmd command;
    ASSERT_TRUE(command.BindTo(quarnFrame.get()));
    const std::string path = (folder.Path() / "Training Disc.rzh").string();
    target->defaultDatabase = SString(path.c_str());
    EXPECT_FALSE(command.IsEnabled());
    std::ofstream(path) << "database";
    EXPECT_TRUE(command.IsEnabled());
    EXPECT_EQ(command.GetLabel(), SString("Training Disc.rzh"));
    target->defaultDatabase = SString();
    EXPECT_FALSE(command.IsEnabled());
}

// 32868 and 40509 reach the book settings' command, 32841 and 40072 the move tutor's; the
// registry holds one command for each pair.
TEST_F(QuarnFrameTest, TwoNumbersReachOneCommandEach) {
    for (const auto& [number, command] : std::vector<std::pair<unsigned, unsigned>>{
             {40509, 32868}, {32868, 32868}, {40072, 32841}, {32841, 32841}, {32877, 32877}})
        EXPECT_EQ(PlayQuarnFrameWnd::CommandNumber(number), command) << number;
    PlayQuarnGameCommandMgr manager;
    for (unsigned number : {32868u, 32841u, 40509u, 40072u})
        EXPECT_EQ(std::count_if(manager.GetCommands().begin(), manager.GetCommands().end(),
                                [&](const auto& c) { return c->GetCommandId() == number; }),
                  number < 40000 ? 1 : 0)
            << number;
}

} // namespace
