#pragma once
// The items a database record or a game window holds: the base `RZItem` with its header, and
// the game `RZGame`, a header with a move tree.
#include <cstdint>

#include "app/chess/gamebody.h"
#include "app/chess/gameheader.h"

class DataBuffer;

// The base of games and text items: every item carries a header.
class RZItem {
public:
    // A header of kind 5 (no record yet).
    RZItem() = default;
    RZItem(const RZItem&) = default;
    RZItem& operator=(const RZItem&) = default;
    // Destroys the header.
    virtual ~RZItem() = default;
    // Item kind as a code: a game is 1, a game from a set-up position 2, a text 18, others 0.
    virtual int GetItemType() const = 0;

    GameHeader header; // the item's header
};

// A game: the header and the move tree.
class RZGame : public RZItem {
public:
    // An empty classical game: header kind 1, result 3 (none), no moves.
    RZGame();
    // Deep copy of header and body.
    RZGame(const RZGame& other) = default;
    // Deep copy of header and body.
    RZGame& operator=(const RZGame& other) = default;
    // Frees the move tree and the body.
    ~RZGame() override;

    // 1 game, 2 game from a set-up position, 18 text header, 0 otherwise.
    int GetItemType() const override;
    // Appends the data-buffer form: int32 variant, header, body, an empty nested block.
    void Write(DataBuffer& buffer) const;
    // Reads the data-buffer form; true when header, body and the nested block's length were
    // read (a form cut short answers false). A non-empty nested block written by a later
    // version is skipped.
    bool Read(DataBuffer& buffer);
    // After a renumbering of the database: game number n becomes i + 1 when table[i] + 1 = n,
    // else -1; nothing without a table or game number.
    void RemapGameNumber(const std::int32_t* table, int count);

    GameBody body; // the move tree
};
