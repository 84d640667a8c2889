#pragma once
// ChatterRules: the rules that decide what the talking opponent says during a game against the
// program: a greeting at a new game, a comment after a move (tried in a fixed order, the first
// that fires wins), the game's result, draw offers, the opening's recorded comment and remarks
// while the program thinks. The chosen sentence is spoken when "Talk" is on, otherwise shown in
// the play window between double quotes. Chances scale with the edition's talk level and double
// in garrulous mode. The calls it was given are recorded (TalkRecorder).
#include "app/play/quarn/talkrecorder.h"

#include <cstdint>

class Chatter;
class ChessPosition;
class Move;
class SString;
struct QuarnPlaySettings;

// What the rules read of the play kernel and where they deliver; every query has the answer of
// a kernel without an engine, clock or window.
class ChatterRulesHost {
public:
    virtual ~ChatterRulesHost() = default;
    virtual Chatter& GetChatter() = 0;
    virtual const QuarnPlaySettings& GetPlayValues() const = 0;
    // A 3D opponent character is shown.
    virtual bool HasCharacter() const { return false; }
    // The engine's evaluation in centipawns from White's side, when there is one to comment on.
    virtual bool GetEvaluation(int& centipawns) const {
        (void)centipawns;
        return false;
    }
    // The engine searches (its thinking state), and the engine's state flag.
    virtual bool IsEngineBusy() const { return false; }
    virtual bool HasEngineState() const { return false; }
    virtual bool IsClockRunning() const { return false; }
    // The kernel asks for silence (its no-comment query), and allows talking at all.
    virtual bool IsCommentBlocked() const { return false; }
    virtual bool MayTalk() const { return true; }
    // The plies of the game's main line, and the ECO value of its classification.
    virtual int GetLineLength() { return 0; }
    virtual std::int32_t ClassifyEco() { return 0; }
    // Shows the sentence (and the situation whose recording goes with it) in the play window.
    virtual void ShowSpeech(const SString& text, int situation) {
        (void)text;
        (void)situation;
    }
    // Hands a situation number to the 3D character.
    virtual void CharacterEvent(int situation) { (void)situation; }
};

// What the after-move rules read of a move and of the position after it.
struct MoveFacts {
    int mover = 0; // the side that moved
    int kind = 0;  // the moved piece's kind (1 king ... 6 pawn)
    bool capture = false;
    int plies = 0;             // of the game
    int material = 0;          // of the mover
    int forward = 0;           // ranks moved towards the opponent (negative: back)
    int fileShift = 0;         // departure file minus destination file
    int queenApproach = 0;     // a queen's non-capture within 4 of the enemy king: its distance
    bool attacksQueen = false; // a piece other than a queen attacks the enemy queen
    bool enemyQueen = false;   // the side to move still has a queen
    bool enemyHalf = false;    // arrived in the opponent's half
    bool sixthRank = false;    // arrived on the sixth rank or beyond
    bool central = false; // on the d- or e-file after a file change of more than one, by a rook or
                          // by a piece other than a pawn on rank index 3 or 4
    bool check = false;   // the side to move is in check

    // The facts of the move in the position after it; false when its destination is empty.
    bool Read(const Move& move, const ChessPosition& position);
};

class ChatterRules : public TalkRecorder {
public:
    // Event codes of HandleEvent besides the game results 0-2.
    static constexpr int kDrawOffered = 1;
    static constexpr int kUserResigned = 256;
    static constexpr int kEngineResigned = 257;
    // The edition's talk level (percent).
    static constexpr int kTalkLevel = 100;
    // Recording flags of the sound manager.
    static constexpr int kGreetingFlags = 3;
    static constexpr int kOfferFlags = 4;
    static constexpr int kMoveFlags = 16;
    // The game situations of the game window's two remarks.
    static constexpr int kWindowCommentA = 76;
    static constexpr int kWindowCommentB = 77;

    // A new game is begun at once (without a host nothing is said).
    ChatterRules() { NewGame(); }

    // The rules of the kernel; they only record their calls until SetHost gives them one.
    void SetHost(ChatterRulesHost* newHost) { host = newHost; }

    // A new game (also called Reset by the game environment): the game's flags are cleared;
    // from the second game on, the game-count greeting.
    void NewGame();
    void Reset();
    void Welcome(int games);
    void OfferComment(bool accepted);
    // A game event: a draw (1), the user resigned (256) or the engine resigned (257).
    void HandleEvent(int event);
    // The user declined the engine's draw offer: the sentence of 43, for the environment to show.
    void CommentDrawDeclined(int flag);
    void CommentNoGame(int flag);
    void CommentSessionStart();
    void CommentTurn(bool userWhite);
    void SeriesComment();
    void CountedEvent(bool flag);
    void SayCountedLine();
    void EventComment(bool flag);
    // A move just played (engineMove 1) or entered by the user (0); answers whether a sentence
    // was made.
    bool CommentMove(const Move& move, const ChessPosition& position, const SString& text,
                     int engineMove);
    bool AfterMove(const Move& move, const ChessPosition& position, const Move& previous,
                   bool engineMove);
    // The recorded comment on the game's opening, offered once per game before ply 31.
    bool EcoComment(std::int32_t eco, int plies);
    bool NameOpening(std::int32_t eco);
    bool IsOpeningNamed() const { return openingNamed; }
    void CommentEvaluation(double pawns);
    // A remark on what the game window saw (the first or the second of its two), each at most
    // once between two moves, only while the rules are active and the kernel allows comments;
    // true when it was said.
    bool WindowComment(bool second);
    // While the kernel waits for a move, after the seconds.
    void ThinkingComment(int seconds);

    // Chance P: true for r from 1 to 100 with r <= P at the talk level, r <= 2P in garrulous
    // mode when garrulous doubles.
    bool Chance(int percent, bool garrulousDoubles = true);
    // The "Chatter" setting or a 3D character.
    bool IsActive() const;
    // Speaks the pending recording when "Talk" is on; shows the quoted sentence otherwise (or
    // when forced).
    void Deliver(bool forceText);

    void SetSwitchedOff(bool off) { switchedOff = off; }
    bool IsSwitchedOff() const { return switchedOff; }
    int GetGamesBegun() const { return gamesBegun; }

private:
    // The sentence of a game-channel situation with its recording looked up.
    void Say(int situation);
    bool QuietMoveRules(const MoveFacts& facts, bool engineMove, bool hasScore, int score,
                        bool relative);
    int SituationByScore(int score, bool relative) const;

    ChatterRulesHost* host = nullptr;
    bool openingNamed = false;
    bool switchedOff = false;
    std::int16_t gamesBegun = 0;
    bool welcomeGiven = false;
    std::int16_t recordingFlags = 0;
    bool ecoDone = false;
    bool developmentSaid = false;
    bool seriesArmed = true;
    bool thinkingArmed = true;
    bool thinkingSaid = false;
    std::int32_t lastThinkingTime = 0;
    std::int16_t countedEvents = 0;
    std::int16_t seriesCount = 0;
    bool windowCommentA = false;
    bool windowCommentB = false;
};
