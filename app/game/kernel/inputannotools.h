#pragma once
// The short-lived tools through which the user edits the annotations of the move before a game
// cursor: a text in the tabbed annotation dialog, or the colour the move is shown in. The kernel
// builds one on its cursor, calls one operation and refreshes when it reports a change.
#include "framework/base/sstring.h"

#include <cstdint>
#include <functional>

class GameCursor;
class GameKernelServices;
class MoveAnnoBlock;

// The two accesses the tools need: the block of the move before the cursor (the game's own
// before the first move), made empty when absent, and storing it back in the same place.
class AnnoTools {
public:
    explicit AnnoTools(GameCursor& cursor) : cursor(cursor) {}
    virtual ~AnnoTools() = default;
    AnnoTools(const AnnoTools&) = delete;
    AnnoTools& operator=(const AnnoTools&) = delete;

protected:
    // The block of the move before the cursor; created tells whether it is new (and not yet
    // attached). Null without memory.
    MoveAnnoBlock* GetBlock(bool& created);
    // Attaches the block to the move before the cursor (or to the game).
    void StoreBlock(MoveAnnoBlock* block);

    GameCursor& cursor;
};

class InputAnnoTools : public AnnoTools {
public:
    // Text kinds: after the move, before the move, the second text kind.
    static constexpr int kTextAfter = 2;
    static constexpr int kTextBefore = 130;
    static constexpr int kSecondText = 32;

    // The tabbed annotation dialog: shows the block's text of the kind and type under the
    // title, writes the edit back into the block on OK and answers true; false on cancel.
    using TextDialog =
        std::function<bool(const SString& title, MoveAnnoBlock& block, int kind, int type)>;

    InputAnnoTools(GameCursor& cursor, TextDialog dialog)
        : AnnoTools(cursor), dialog(std::move(dialog)) {}
    // The tools with the dialog of the kernel's services; without services nothing is edited.
    InputAnnoTools(GameCursor& cursor, GameKernelServices* services);

    // Edits the text of the kind (2, 130, or 32 with type 1 to 3); before the first move a
    // text before the move becomes the game's text. True when confirmed; a cancelled edit of a
    // move that had no annotations leaves it without a block.
    bool EditTextAnnotation(int kind, int type);
    // Lets the user choose the colour of the move before the cursor (the platform's colour
    // chooser, starting from its colour or black); true when a colour was chosen. False on a
    // line without moves.
    bool EditMoveColor();
    // The dialog title of a text kind and type: 869-871 for the second text kind, 481 before
    // the first move, 482 after the move, 483 otherwise.
    int TitleMessage(int kind, int type) const;

private:
    TextDialog dialog;
};
