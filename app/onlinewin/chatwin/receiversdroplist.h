#pragma once
// The recipient chooser's entries: ReceiversItem names one kind of recipient (a player, the
// current list of players, a channel, the observers with or without the players, the room), and
// ReceiversDropList is the combo box of at most 15 of them, each entry owning a copy of its item.
// Persons and channels chosen before stay in it as a short history.
#include "framework/base/sstring.h"
#include "framework/window/combobox.h"

#include <cstdint>
#include <memory>

class ReceiversItem {
public:
    // The kinds of entry.
    static constexpr std::int32_t kPerson = 1;
    static constexpr std::int32_t kPlayerList = 2;
    static constexpr std::int32_t kChannel = 3;
    static constexpr std::int32_t kObserversAndPlayers = 4;
    static constexpr std::int32_t kObservers = 5;
    static constexpr std::int32_t kRoom = 6;

    ReceiversItem(const SString& text, std::int32_t kind) : text(text), kind(kind) {}
    virtual ~ReceiversItem() = default;

    SString text;
    std::int32_t kind;
};

class ReceiversDropList : public ComboBox {
public:
    // The most entries the box holds.
    static constexpr int kMaxEntries = 15;
    // The framework's combo box style of the drop list.
    static constexpr int kStyle = 0x8000;

    explicit ReceiversDropList(Window* parent);
    // Deletes the items of every entry.
    ~ReceiversDropList() override;

    // With more than 14 entries, first removes the first person or channel entry (one only);
    // then adds a copy of the item under its text and answers its index.
    int AddItem(const ReceiversItem& item);
    // The entry with the old text gets the new text at its place, keeping its item and its
    // selection.
    void RenameEntry(const SString& oldText, const SString& newText);
    // Removes the first entry of the kind.
    void RemoveKind(std::int32_t kind);
    // Selects the first entry of the kind.
    void SelectKind(std::int32_t kind);
    // The first item of the kind, none when there is none.
    ReceiversItem* FindKind(std::int32_t kind) const;
    bool HasKind(std::int32_t kind) const { return IndexOfKind(kind) >= 0; }
    // The item of the entry at the index; none outside.
    ReceiversItem* GetItem(int index) const;
    // The item of the selected entry; none without a selection.
    ReceiversItem* GetSelectedItem() const;
    // Removes the entry at the index with its item.
    void RemoveAt(int index);

private:
    int IndexOfKind(std::int32_t kind) const;
};
