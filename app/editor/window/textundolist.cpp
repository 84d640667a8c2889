/*
 * Edits are recorded before the window carries them out and reverted newest first. Recording
 * copies the current selection and offers the edit to the newest undoable action; a refusal pushes
 * a new one. Either way the undone actions go, since their positions belong to text the new edit
 * changes.
 */
#include "app/editor/window/textundolist.h"

#include "app/editor/window/editwindow.h"

void CInsertTextAction::Apply(EditWindow& window) {
    window.Select(position, inserted);
    std::unique_ptr<TextFragment> taken = window.CopySelection();
    if (removed) {
        const std::size_t length = removed->GetLength();
        window.InsertFragment(*removed, false);
        inserted = length;
        window.Select(position, length);
    } else {
        inserted = 0;
        window.DeleteSelection(false);
    }
    // Stored last, because the insertion above still reads the old fragment. Undoing three
    // characters typed at 5 leaves inserted at 0 and those three in removed.
    removed = std::move(taken);
}

bool CInsertTextAction::MergeDeletion(std::unique_ptr<TextFragment>& copy, std::size_t at) {
    // The length test keeps the unsigned subtraction from wrapping. With position 5, a
    // one-character copy merges only at 4.
    if (!removed || inserted != 0 || !copy || removed->hasLinks || copy->hasLinks ||
        position < copy->GetLength() || position - copy->GetLength() != at)
        return false;
    TextFragment joined = *copy;
    const std::size_t front = joined.GetLength();
    removed->CopyRangeTo(joined.chars, front, 0, removed->GetLength(), TextFragment::NewlinesAsIs);
    for (std::size_t k = 0; k < removed->GetLength(); ++k) {
        const CTextStyle* style =
            removed->attributes.GetTable().Find(removed->attributes.GetStyleIndex(k));
        // A style index holds only within its own fragment's table, so the style itself is
        // interned into the joined one.
        joined.attributes.Insert(front + k, 1,
                                 joined.attributes.GetTable().Intern(style ? *style : CTextStyle()),
                                 removed->attributes.GetKind(k));
    }
    *removed = std::move(joined);
    position = at;
    return true;
}

bool CInsertTextAction::MergeInsertion(std::size_t at, std::size_t count) {
    if (position + inserted != at)
        return false;
    inserted += count;
    return true;
}

void TextUndoList::DropRedo() {
    actions.resize(current);
}

void TextUndoList::Push(std::unique_ptr<CTextAction> action) {
    DropRedo();
    actions.push_back(std::move(action));
    // An eleventh action pushes out the oldest.
    if (actions.size() > kDepth)
        actions.pop_front();
    current = actions.size();
}

void TextUndoList::RecordInsertion(std::size_t count) {
    const TextCursor& cursor = window.GetCursor();
    std::unique_ptr<TextFragment> selection = window.CopySelection();
    // Replacing a selection needs its own action, as merging would lose the selected text.
    if (current > 0 && !selection && actions[current - 1]->MergeInsertion(cursor.position, count)) {
        DropRedo();
        return;
    }
    Push(std::make_unique<CInsertTextAction>(cursor.position, count, std::move(selection)));
}

void TextUndoList::RecordDeletion() {
    const TextCursor& cursor = window.GetCursor();
    std::unique_ptr<TextFragment> selection = window.CopySelection();
    if (current > 0 && actions[current - 1]->MergeDeletion(selection, cursor.position)) {
        DropRedo();
        return;
    }
    Push(std::make_unique<CInsertTextAction>(cursor.position, 0, std::move(selection)));
}

void TextUndoList::Undo() {
    if (current == 0)
        return;
    // The action stays in the deque past current until a new edit drops it.
    --current;
    actions[current]->Apply(window);
}

void TextUndoList::Clear() {
    actions.clear();
    current = 0;
}
