#pragma once
// The endgame tablebases as the search controllers ask them. The tablebase library comes with
// the plug-in engines; until it is installed the access answers "no tablebase answer".
class Position;

namespace ChessEngine64 {

struct SearchReplyRecord;

class TablebaseAccess {
public:
    virtual ~TablebaseAccess() = default;
    // Whether the tablebases hold the position.
    virtual bool CoversPosition(const Position& position) = 0;
    // Fills the reply record (main line, score, move list) from the tablebases; false when
    // they have no answer.
    virtual bool Probe(const Position& position, SearchReplyRecord& record) = 0;
    // Prepares the tablebases for a new game.
    virtual void NewGame() {}

    // The installed access (not owned), or null when there are no tablebases.
    static TablebaseAccess* Get();
    // Installs an access (null removes it).
    static void Install(TablebaseAccess* access);
};

} // namespace ChessEngine64
