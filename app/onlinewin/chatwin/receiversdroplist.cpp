/*
 * Keeps each entry's item on the heap behind the combo box's data pointer, so text and item have
 * to be added, moved and removed together. AddItem allocates the item, while RemoveAt and the
 * destructor free it. Lookups by kind scan from the top, so the first match wins, and they reach
 * items through GetItem, which checks the range.
 */
#include "app/onlinewin/chatwin/receiversdroplist.h"

ReceiversDropList::ReceiversDropList(Window* parent) : ComboBox(parent, kStyle) {}

ReceiversDropList::~ReceiversDropList() {
    for (int index = 0; index < Count(); ++index)
        delete GetItem(index);
}

int ReceiversDropList::AddItem(const ReceiversItem& item) {
    // At 15 entries one makes way, leaving 14, and the new one brings the box back to 15. Entries
    // of the other kinds are passed over.
    if (Count() > kMaxEntries - 1) {
        for (int index = 0; index < Count(); ++index) {
            const std::int32_t kind = GetItem(index) ? GetItem(index)->kind : 0;
            if (kind == ReceiversItem::kPerson || kind == ReceiversItem::kChannel) {
                RemoveAt(index);
                // Stopping here keeps the loop from going on with indexes that the removal has
                // shifted.
                break;
            }
        }
    }
    AddString(item.text);
    // The item is attached by looking up the text, which relies on that text being unique in the
    // box.
    const int index = FindStringExact(item.text);
    if (index >= 0)
        SetDataPointer(index, new ReceiversItem(item));
    return index;
}

void ReceiversDropList::RenameEntry(const SString& oldText, const SString& newText) {
    const int index = FindStringExact(oldText);
    if (index < 0)
        return;
    ReceiversItem* item = GetItem(index);
    const bool selected = GetCurSel() == index;
    // The entry goes without its item, which the new entry at the same place takes over.
    SetDataPointer(index, nullptr);
    ComboBox::RemoveEntry(index);
    InsertString(index, newText);
    if (item)
        item->text = newText;
    SetDataPointer(index, item);
    // The selection was read before the removal and returns to the same index.
    if (selected)
        SetCurSel(index);
}

void ReceiversDropList::RemoveKind(std::int32_t kind) {
    if (const int index = IndexOfKind(kind); index >= 0)
        RemoveAt(index);
}

void ReceiversDropList::SelectKind(std::int32_t kind) {
    if (const int index = IndexOfKind(kind); index >= 0)
        SetCurSel(index);
}

ReceiversItem* ReceiversDropList::FindKind(std::int32_t kind) const {
    const int index = IndexOfKind(kind);
    return index >= 0 ? GetItem(index) : nullptr;
}

ReceiversItem* ReceiversDropList::GetItem(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return static_cast<ReceiversItem*>(GetDataPointer(index));
}

ReceiversItem* ReceiversDropList::GetSelectedItem() const {
    return GetItem(GetCurSel());
}

void ReceiversDropList::RemoveAt(int index) {
    delete GetItem(index);
    // Cleared before the entry goes, so the box never holds a pointer to the deleted item.
    SetDataPointer(index, nullptr);
    ComboBox::RemoveEntry(index);
}

int ReceiversDropList::IndexOfKind(std::int32_t kind) const {
    for (int index = 0; index < Count(); ++index)
        if (const ReceiversItem* item = GetItem(index); item && item->kind == kind)
            return index;
    return -1;
}
