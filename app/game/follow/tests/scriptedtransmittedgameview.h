#pragma once
// A view of a follower of a transmitted game whose answers a test sets and which writes down
// the questions it was asked, for the follower tests of every library.
#include "app/db/database/database.h"
#include "app/game/follow/transmittedgameview.h"

#include <vector>

namespace followtest {

// The answers a view gives and the questions it heard; the test keeps it, the follower owns the
// view.
struct GameQuestions {
    int listAnswer = 0;    // the list's choice (0 or less: cancelled)
    int numberAnswer = -1; // the number question's answer (negative: cancelled)
    int listed = 0;        // how often the list was shown
    int listedGames = 0;   // how many games the last list held
    // The catalog text, the offered value, the lowest and the highest of each number question.
    std::vector<std::vector<int>> numbers;
};

class ScriptedTransmittedGameView final : public TransmittedGameView {
public:
    explicit ScriptedTransmittedGameView(GameQuestions& questions) : questions(questions) {}
    int ChooseGame(Database& games) override {
        ++questions.listed;
        questions.listedGames = games.GetGameCount();
        return questions.listAnswer;
    }
    int AskNumber(int text, int defaultValue, int lowest, int highest) override {
        questions.numbers.push_back({text, defaultValue, lowest, highest});
        return questions.numberAnswer;
    }

private:
    GameQuestions& questions;
};

} // namespace followtest
