#pragma once
// The undo history of an editor window. An edit is kept as an action: where it happened, how
// many characters it put in and the fragment it took out. Applying an action swaps the two, so
// the same action applied again redoes the edit. Consecutive typing and consecutive backward
// deletion merge into one action.
#include "app/editor/textfragment.h"

#include <cstddef>
#include <deque>
#include <memory>

class EditWindow;

class CTextAction {
public:
    CTextAction(std::size_t position, std::unique_ptr<TextFragment> removed)
        : position(position), removed(std::move(removed)) {}
    virtual ~CTextAction() = default;
    CTextAction(const CTextAction&) = delete;
    CTextAction& operator=(const CTextAction&) = delete;

    // Takes the edit back (or, applied again, redoes it).
    virtual void Apply(EditWindow&) {}
    virtual void ApplyAgain(EditWindow&) {}
    // Takes a deletion ending where this one began into this action; refuses here.
    virtual bool MergeDeletion(std::unique_ptr<TextFragment>&, std::size_t) { return false; }
    // Takes an insertion of count characters at the position into this action; refuses here.
    virtual bool MergeInsertion(std::size_t, std::size_t) { return false; }
    // The message numbers describing the undo and the redo.
    virtual int UndoDescription() const { return 0; }
    virtual int RedoDescription() const { return 0; }

    std::size_t position;
    std::unique_ptr<TextFragment> removed;
};

class CInsertTextAction : public CTextAction {
public:
    CInsertTextAction(std::size_t position, std::size_t inserted,
                      std::unique_ptr<TextFragment> removed)
        : CTextAction(position, std::move(removed)), inserted(inserted) {}

    // Swaps the inserted range and the removed fragment in the window.
    void Apply(EditWindow& window) override;
    void ApplyAgain(EditWindow& window) override { Apply(window); }
    // A deletion ending where this deletion began, neither holding links.
    bool MergeDeletion(std::unique_ptr<TextFragment>& copy, std::size_t at) override;
    // An insertion right behind this one's inserted characters.
    bool MergeInsertion(std::size_t at, std::size_t count) override;
    // 1066 with removed text, else 1067; the redo the other one.
    int UndoDescription() const override { return removed ? 1066 : 1067; }
    int RedoDescription() const override { return removed ? 1067 : 1066; }

    std::size_t inserted;
};

class TextUndoList {
public:
    // The most actions kept.
    static constexpr std::size_t kDepth = 10;

    explicit TextUndoList(EditWindow& window) : window(window) {}

    // Called before the window inserts count characters at its cursor.
    void RecordInsertion(std::size_t count);
    // Called before the window deletes its selection.
    void RecordDeletion();
    // Takes back the current action; nothing without one.
    void Undo();
    // Forgets every action.
    void Clear();
    // The number of actions that can be undone.
    std::size_t UndoableCount() const { return current; }
    // The number of actions kept.
    std::size_t GetCount() const { return actions.size(); }

private:
    // Drops the undone actions, adds the action as the newest and current one.
    void Push(std::unique_ptr<CTextAction> action);
    // Drops the actions newer than the current one.
    void DropRedo();

    EditWindow& window;
    // Oldest first; the first `current` actions can be undone.
    std::deque<std::unique_ptr<CTextAction>> actions;
    std::size_t current = 0;
};
