/*
 * Turns key codes into a short text and that text into a legal move. TakeKey only edits the text
 * and sets no limit on its length; ReadMove judges it against a position and leaves it in place,
 * except when a promotion question is cancelled. After a move is played the caller has to empty
 * the text with Clear. FilterKey uses none of this state.
 */
#include "app/game/kernel/keyboard/keyboardmoveentry.h"

#include "app/chess/position.h"
#include "app/game/kernel/kernelkeys.h"
#include "app/game/kernel/legalmovecompletion.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/moveentryquestions.h"

#include <string>

namespace GameDocument {

namespace {

// The length of a coordinate move's text.
constexpr int kMoveTextLength = 4;

// The square of a file and rank character pair ("e2" or "52"); -1 when it is none.
int SquareOfText(char file, char rank) {
    // Letters and digits name the same files: "e2" and "52" both give file 4 and rank 1, so square
    // 4 * 8 + 1 = 33. Squares run from 0 for a1 to 63 for h8, file by file.
    const int f =
        file >= 'a' && file <= 'h' ? file - 'a' : (file >= '1' && file <= '8' ? file - '1' : -1);
    const int r = rank >= '1' && rank <= '8' ? rank - '1' : -1;
    return f < 0 || r < 0 ? -1 : f * 8 + r;
}

} // namespace

bool KeyboardMoveEntry::TakeKey(std::int32_t keyCode) {
    const std::int32_t key = keyCode & KernelKey::kKeyMask;
    const std::int32_t modifiers = keyCode & KernelKey::kModifierMask;
    std::string typed(keyboardMoveText.GetStr());
    // The eight digit codes are 257 to 264, so 258 types "2"; the letter codes 512 to 519 type "a"
    // to "h".
    if (key >= KernelKey::kDigit1 && key < KernelKey::kDigit1 + 8 && modifiers == 0)
        typed += static_cast<char>('1' + key - KernelKey::kDigit1);
    else if (key >= KernelKey::kLetterA && key < KernelKey::kLetterA + 8 &&
             (modifiers == 0 || (modifiers & KernelKey::kShift) != 0))
        typed += static_cast<char>('a' + key - KernelKey::kLetterA);
    else if (key == KernelKey::kBackspace && modifiers == 0)
        typed = typed.empty() ? typed : typed.substr(0, typed.size() - 1);
    else if (key == KernelKey::kDelete && modifiers == 0)
        typed.clear();
    else
        return false;
    keyboardMoveText = SString(typed.c_str());
    return true;
}

bool KeyboardMoveEntry::ReadMove(const Position& position, MoveEntryQuestions* questions,
                                 Move& move) {
    // A fifth character makes the text unreadable until Backspace takes it away.
    if (keyboardMoveText.Len() != kMoveTextLength)
        return false;
    const char* typed = keyboardMoveText.GetStr();
    const int from = SquareOfText(typed[0], typed[1]);
    const int to = SquareOfText(typed[2], typed[3]);
    if (from < 0 || to < 0)
        return false;
    // The caller's move is overwritten from here on, even when the answer turns out false, so it
    // may be used only after true.
    move = Move(from, to, 0);
    if (!CompleteLegalMove(position, move))
        return false;
    // The first completion runs without a piece just to learn from the legal move's flags whether
    // this is a promotion.
    if ((move.special & MoveFlag::kPromotion) == 0)
        return true;
    const int piece = questions != nullptr ? questions->AskPromotion() : 0;
    if (piece == 0) {
        Clear();
        return false;
    }
    // The move is built afresh with the chosen piece, because the first completion has already
    // filled in the piece of whichever promotion it met first.
    move = Move(from, to, piece);
    return CompleteLegalMove(position, move);
}

bool KeyboardMoveEntry::Clear() {
    if (keyboardMoveText.Len() == 0)
        return false;
    keyboardMoveText = SString();
    return true;
}

long KeyboardMoveEntry::FilterKey(void* press) {
    // The pointer is cast unchecked, so callers must pass a KeyPress and nothing else.
    const auto& key = *static_cast<const MiniGameKernel::KeyPress*>(press);
    // The group mask leaves the modifier bits out: Left is 0x402 and Alt with Left 0x4402, and
    // both give 0x400.
    if ((key.code & KernelKey::kGroupMask) == KernelKey::kCursorGroup)
        return 1;
    return (key.code & KernelKey::kKeyMask) == KernelKey::kEscape &&
           (key.code & KernelKey::kModifierMask) == KernelKey::kNone && key.character == 0;
}

} // namespace GameDocument
