#pragma once
// KeyboardMoveEntry: the move a user types on the keyboard of a game window. Digits 1 to 8 and
// letters a to h (also with Shift) collect a coordinate move, "e2e4" or "5254"; Backspace takes
// the last character back and Delete empties the text. Four characters naming the squares of a
// legal move are the move, with the promotion piece asked for when it promotes. It also holds
// the kernel's key filter, which lets the frame hand the navigation keys to the kernel.
#include "app/chess/move.h"
#include "framework/base/link.h"
#include "framework/base/sstring.h"

#include <cstdint>

class MoveEntryQuestions;
class Position;

namespace GameDocument {

class KeyboardMoveEntry : public LinkHdl {
public:
    // Adds the key (its code with the modifier bits 0x1000 Shift, 0x2000 Ctrl, 0x4000 Alt) to
    // the text; false, the text unchanged, for a key that types no part of a move.
    bool TakeKey(std::int32_t keyCode);
    // The move the text names in the position; false while the text names none. A promotion
    // whose piece question is cancelled (no questions: cancelled) empties the text and gives
    // no move.
    bool ReadMove(const Position& position, MoveEntryQuestions* questions, Move& move);
    // Empties the text; answers whether it held any.
    bool Clear();
    // The typed characters of a move not yet complete.
    const SString& GetText() const { return keyboardMoveText; }

    // The key filter for a key press (a MiniGameKernel::KeyPress): 1 for the cursor keys with
    // any modifiers and for Escape alone without a character, else 0.
    long FilterKey(void* press);

private:
    SString keyboardMoveText;
};

} // namespace GameDocument
