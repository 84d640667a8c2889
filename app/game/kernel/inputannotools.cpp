/*
 * Fills an annotation block through a dialog or a colour chooser and attaches it only once the
 * user confirms. A text edit fetches the block through GetBlock, lets the dialog write into it and
 * hands it to StoreBlock; a cancelled edit deletes a block that was made just for it. The colour
 * edit bypasses those two and works on the move node directly.
 */
#include "app/game/kernel/inputannotools.h"

#include "app/chess/gamecursor.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movenode.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/kernel/cursorannotations.h"
#include "app/game/kernel/gamekernelservices.h"
#include "platform/system/uiservice.h"

#include <algorithm>
#include <memory>

namespace {

// Title messages of the annotation dialog.
constexpr int kSecondTextTitle = 869; // 869 to 871 for types 1 to 3
constexpr int kStartTextTitle = 481;
constexpr int kAfterTextTitle = 482;
constexpr int kOtherTextTitle = 483;

} // namespace

InputAnnoTools::InputAnnoTools(GameCursor& cursor, GameKernelServices* services)
    : AnnoTools(cursor) {
    // Without services the dialog stays an empty function, which EditTextAnnotation treats like a
    // cancelled edit.
    if (services != nullptr)
        dialog = [services](const SString& title, MoveAnnoBlock& block, int kind, int type) {
            return services->AskAnnotationText(title, block, kind, type);
        };
}

MoveAnnoBlock* AnnoTools::GetBlock(bool& created) {
    return GetLastMoveAnnotations(cursor, created);
}

void AnnoTools::StoreBlock(MoveAnnoBlock* block) {
    SetLastMoveAnnotations(cursor, block);
}

int InputAnnoTools::TitleMessage(int kind, int type) const {
    // The second text kind is tested before the ply, so it keeps its own title even at the start
    // of the game. Type 2 gives 869 + 2 - 1 = 870; a type outside 1 to 3 is clamped, so type 0
    // gives 869.
    if (kind == kSecondText)
        return kSecondTextTitle + std::clamp(type, 1, 3) - 1;
    if (cursor.GetPly() == 0)
        return kStartTextTitle;
    return kind == kTextAfter ? kAfterTextTitle : kOtherTextTitle;
}

bool InputAnnoTools::EditTextAnnotation(int kind, int type) {
    // No move stands before the cursor at ply 0, so both text kinds share one text there. The kind
    // changes before the title and the dialog see it.
    if (cursor.GetPly() == 0 && kind == kTextBefore)
        kind = kTextAfter;
    const SString title = GetMessageText(TitleMessage(kind, type));
    bool created = false;
    MoveAnnoBlock* block = GetBlock(created);
    if (block == nullptr)
        return false;
    if (dialog && dialog(title, *block, kind, type)) {
        StoreBlock(block);
        return true;
    }
    // A new block is not attached to anything yet, so this is its last owner. A block that was
    // already there belongs to its move or game and must not be deleted.
    if (created)
        delete block;
    return false;
}

bool InputAnnoTools::EditMoveColor() {
    const int length = cursor.GetLineLength();
    if (length == 0)
        return false;
    // Ply 3 gives index 2, the move just played; ply 0 is raised to index 0, so at the start the
    // first move of the line is coloured.
    const int index = std::min(std::max(cursor.GetPly() - 1, 0), length - 1);
    MoveNode& move = cursor.GetMove(index);
    // A negative colour means that none is set, and the chooser then starts from 0, black.
    const std::int32_t old = move.annotations == nullptr ? -1 : move.annotations->GetColor();
    std::uint32_t colour = old < 0 ? 0 : static_cast<std::uint32_t>(old);
    if (!plat::GetUiService().ChooseColor(nullptr, colour))
        return false;
    MoveAnnoBlock* block = move.GetAnnotations();
    if (block == nullptr)
        return false;
    // The mask keeps the low 24 bits, so a stored colour can't turn negative and read as unset.
    block->SetColor(static_cast<std::int32_t>(colour & 0xFFFFFF));
    return true;
}
