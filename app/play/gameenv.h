#pragma once
// GameEnv: the world around the board of one played game (sounds, the talking opponent, the 3D
// opponent character). The play kernel calls it at new games, moves, game ends, draw offers and
// resignations. This base reacts to nothing but keeps the list of the new games it was told of;
// the product's environment (QuarnGameEnv) brings the voices.
#include <cstdint>
#include <string>
#include <vector>

class ChessPosition;
class Move;
class SString;
class SituationAnnouncer;
class ChatterRules;

class GameEnv {
public:
    virtual ~GameEnv() = default;
    // A new game starts.
    virtual void OnNewGame() { calls.push_back("new game"); }
    // The user resigned after moves were played.
    virtual void OnUserResigned() {}
    // The engine resigned.
    virtual void OnEngineResigned() {}
    // agreed 0: the engine offers a draw; 1: the draw is agreed.
    virtual void OnDrawOffer(int agreed) { (void)agreed; }
    // The engine declined the user's draw offer.
    virtual void OnDrawDeclined(int flag) { (void)flag; }
    // Resigning or offering a draw before the first move (or while the colour is open).
    virtual void OnNoGame() {}
    // The game's result was set (0-2; 3 for a running game).
    virtual void OnGameResult(int result) { (void)result; }
    // An engine match, tournament or correspondence analysis is about to take the window.
    virtual void OnEngineSessionStart() {}
    // The side to move is mated; answers whether the end was handled.
    virtual bool OnMate() { return false; }
    // Stalemate; answers whether the end was handled.
    virtual bool OnStalemate() { return false; }
    // After each change of colour or position.
    virtual void OnPositionUpdated() {}
    // A counted event of the clock (the running time in whole seconds).
    virtual void OnCountedEvent() {}
    // Situation 28 of the character; the value is not used.
    virtual void OnSituation28(int value) { (void)value; }
    // Comments a move just played (engineMove: 1 the engine's, 0 the user's); answers whether
    // a comment was made.
    virtual bool CommentMove(const Move& move, const ChessPosition& position, const SString& text,
                             int engineMove) {
        (void)move, (void)position, (void)text, (void)engineMove;
        return false;
    }
    // Whether the opening was named already (or naming is over).
    virtual bool IsOpeningNamed() const { return false; }
    // Names the opening of the ECO code (0: the position's); answers whether it was named.
    virtual bool NameOpening(std::int32_t eco) {
        (void)eco;
        return false;
    }
    // Comments the engine's evaluation (in pawns).
    virtual void CommentEvaluation(double pawns) { (void)pawns; }
    // Whether the board window shows a 3D opponent character.
    virtual bool HasCharacter() const { return false; }
    // Whether the board window is the 3D board.
    virtual bool IsDirectXBoard() const { return false; }
    // The two talking-opponent objects; none in the base.
    virtual ChatterRules* GetMoveCommentRules() { return nullptr; }
    virtual SituationAnnouncer* GetSituationAnnouncer() { return nullptr; }
    // Loads the English phrases (a character is present) or those of the program's language.
    virtual void LoadEnglishPhrases() {}
    virtual void LoadPhrases() {}

    // What the base was told, in order.
    const std::vector<std::string>& GetCalls() const { return calls; }

private:
    std::vector<std::string> calls;
};
