#pragma once
// TransmittedGameView: what a follower of a transmitted game asks of the window it follows the
// game for, once, when the first state of its source holds several games: the game picked from
// a list of the collection's games, or for a long collection a game number. A window implements
// both, so one that leaves a question out does not compile; a follower without a view takes
// every question as cancelled and follows the collection's last game.
class Database;

class TransmittedGameView {
public:
    virtual ~TransmittedGameView() = default;

    // The game picked from a list of the collection's games: its number, or 0 or less when
    // cancelled.
    virtual int ChooseGame(Database& games) = 0;
    // A game number asked with the catalog text, offered defaultValue, within lowest to highest;
    // negative when cancelled.
    virtual int AskNumber(int text, int defaultValue, int lowest, int highest) = 0;
};
