#pragma once
// EventCommentWriter: the verbal comments an analysed game gets from its event model: who
// held the initiative or ran an attack, a file opened by a pawn run and used by the heavy
// pieces, a passed pawn that went on to advance, pawns under growing pressure, prepared pawn
// advances, and pieces brought to a square from which they threaten repeatedly.
//
// Each comment is a phrase of the talking opponent's analysis channel, named by its symbol
// with the values that fill it; the phrase files turn it into a sentence. With "Graphical"
// on, some comments also get arrows; a piece plan always colours its square.
#include "app/commentary/gameeventmodel.h"
#include "framework/base/sstring.h"

#include <functional>
#include <vector>

class MoveLine;

struct EventComment {
    int ply = 0;             // the comment goes after this ply's move
    int symbol = 0;          // the analysis phrase
    std::vector<int> values; // side, file, square or piece code, in the phrase's order
    bool atFront = false;    // before the move's comment (else appended after it)
    bool blankAfter = false; // followed by a blank
};

struct EventArrow {
    int ply = 0;
    int from = 0;
    int to = 0;
    int colour = 0;
};

struct EventSquare {
    int ply = 0;
    int square = 0;
    int colour = 0;
};

class EventCommentWriter {
public:
    // Phrase symbols.
    static constexpr int kInitiative = 199;
    static constexpr int kStrongInitiative = 200;
    static constexpr int kWinningInitiative = 201;
    static constexpr int kAttack = 202;
    static constexpr int kWinningAttack = 203;
    static constexpr int kOpenFileUsed = 204;
    static constexpr int kOpenFileUsedStrongly = 205;
    static constexpr int kPassedPawnSoon = 206;
    static constexpr int kPassedPawnLater = 207;
    static constexpr int kPawnPressure = 208;
    static constexpr int kPawnPressureHeavy = 211;
    static constexpr int kPreparedAdvance = 214;
    static constexpr int kPiecePlan = 215;
    // The start value that asks for the initiative search from ply 0.
    static constexpr int kFromFirstPly = 0x8000;
    // Colours of the graphic annotations.
    static constexpr int kAttackerColour = 3;
    static constexpr int kDefenderColour = 1;
    static constexpr int kAdvanceColour = 2;
    static constexpr int kPlanColour = 2;

    EventCommentWriter(GameEventModel& model, bool graphical);

    // The whole pass; attack is set when an attack comment was produced.
    void WriteEventComments(int start, bool& attack);

    // The sentence of an analysis phrase with its values (the talking opponent's phrases).
    using PhraseSource = std::function<SString(int symbol, const std::vector<int>& values)>;

    // Writes the comments, arrows and coloured squares into the main line's moves: comments
    // separated by ". ", arrows and squares replacing the move's lists.
    void WriteInto(MoveLine& line, const PhraseSource& phrases) const;

    const std::vector<EventComment>& Comments() const { return comments; }
    const std::vector<EventArrow>& Arrows() const { return arrows; }
    const std::vector<EventSquare>& Squares() const { return squares; }

    void CommentInitiative(const std::vector<std::unique_ptr<MoveInterval>>& intervals,
                           bool& attack);
    void CommentPawnStructure();
    void CommentOpenFile(const PawnStructureEvent& event);
    void CommentPassedPawn(const PawnStructureEvent& event);
    void CommentPawnPressure();
    void CommentPreparedAdvance();
    void CommentPiecePlans();

    // Threats and supports of the side's rook and queen slots along the file within the plies;
    // value becomes the side's view of the evaluation at the last counted event.
    void CountFileUse(int from, int to, int side, int file, int& threats, int& supports,
                      int& value) const;
    // Threats of the side's pawns from the file of the square, made from the side's advanced
    // half of the board, within the plies.
    int CountPawnThreatsOnFile(int from, int to, int side, int square) const;
    // An earlier pressure event on the same pawn exists and all of them had fewer attackers.
    bool IsGrowingPressure(int index) const;
    // The same for prepared advances and their own controllers.
    bool IsGrowingSupport(int index) const;
    // From the index on, the next plan of the slot's events: its start ply and square; the
    // index moves past it. False when there is none.
    static bool FindPiecePlan(const GameEventModel::EventList& events, std::size_t& index,
                              int& startPly, int& square);

private:
    // The evaluation at the ply from the side's view; 0 when there is none.
    int ScoreFor(int ply, int side) const;
    bool HasScore(int ply) const;
    void Add(int ply, int symbol, std::vector<int> values, bool atFront);

    GameEventModel& model;
    bool graphical;
    std::vector<EventComment> comments;
    std::vector<EventArrow> arrows;
    std::vector<EventSquare> squares;
};
