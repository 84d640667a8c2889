// The lobby's commands for the hosted event go to the event model's assistant, and answer what
// it answers: the tournament file dialog for a new or an existing tournament, and the simul.
#include "app/online/lobby/lobbyassistants.h"
#include "app/online/lobby/lobbymanager.h"
#include "app/online/lobby/tests/lobbytestbed.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lobbyeventcommandstest {

// An assistant that writes down what it was asked and answers as the test says.
class AnsweringAssistant : public TournamentAssistant {
public:
    AnsweringAssistant(std::vector<std::string>& asked, bool answer)
        : asked(asked), answer(answer) {}
    bool ChooseTournamentFile(bool newTournament) override {
        asked.push_back(newTournament ? "new tournament" : "existing tournament");
        return answer;
    }
    bool OpenSimul() override {
        asked.push_back("simul");
        return answer;
    }
    std::vector<std::string>& asked;
    bool answer;
};

class LobbyEventCommands : public testing::TestWithParam<bool> {
protected:
    LobbyEventCommands() {
        TournamentAssistant::SetMaker(
            [this](LobbyManager&) -> std::unique_ptr<TournamentAssistant> {
                return std::make_unique<AnsweringAssistant>(asked, GetParam());
            });
        manager = std::make_unique<LobbyManager>(LogonIdentity("tester"), nullptr);
    }
    ~LobbyEventCommands() override { TournamentAssistant::SetMaker(nullptr); }

    LobbyTestBed bed;
    std::vector<std::string> asked;
    std::unique_ptr<LobbyManager> manager;
};

TEST_P(LobbyEventCommands, EachCommandAsksTheAssistantOnceAndAnswersItsAnswer) {
    EXPECT_EQ(manager->OpenTournament(true), GetParam());
    EXPECT_EQ(manager->OpenTournament(false), GetParam());
    EXPECT_EQ(manager->OpenSimul(), GetParam());
    EXPECT_EQ(asked, (std::vector<std::string>{"new tournament", "existing tournament", "simul"}));
}

INSTANTIATE_TEST_SUITE_P(Answers, LobbyEventCommands, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Done" : "Refused");
                         });

} // namespace lobbyeventcommandstest
