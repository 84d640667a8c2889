#pragma once
// A list model over a vector of elements whose rows refer to the elements by index, so that
// sorting reorders only the rows: VectorRefListItem is a row (the vector and an element's
// index), VectorRefItemList<T> the model that owns the vector and the rows. T gives
// IsLess(a, b), GetImageIndex() and GetCellText(column).
#include "app/core/lists/listitem.h"
#include "app/toolkit/lists/itemlist.h"
#include "common/pointerlist.h"

#include <cstdint>
#include <vector>

template <class T> class VectorRefListItem : public ListItem {
public:
    // Three words of the row kept as received; 255 until set.
    static constexpr std::uint16_t kUnsetWord = 255;

    VectorRefListItem(const std::vector<T>* elements, std::size_t index)
        : ListItem(SString(), 0), elements(elements), index(index) {}

    const T& GetElement() const { return (*elements)[index]; }
    std::size_t GetIndex() const { return index; }
    // The element's picture.
    std::int32_t GetImageIndex() const override { return GetElement().GetImageIndex(); }

    std::uint16_t words[3] = {kUnsetWord, kUnsetWord, kUnsetWord};

private:
    const std::vector<T>* elements;
    std::size_t index;
};

template <class T> class VectorRefItemList : public ItemList {
public:
    using Row = VectorRefListItem<T>;

    explicit VectorRefItemList(int columns) : ItemList(columns) { SetComparators(); }
    ~VectorRefItemList() override { rows.RemoveAll(); }

    // Every column sorts by the elements' IsLess, either way.
    void SetComparators() {
        for (int column = 0; column < GetColumnCount(); ++column)
            ItemList::SetComparators(column, &Less, &Greater);
    }
    // A copy of the element at the end, with its row.
    void Append(const T& element) {
        elements.push_back(element);
        rows.Append(new Row(&elements, elements.size() - 1));
    }
    // No rows, no elements.
    void Clear() {
        rows.RemoveAll();
        elements.clear();
    }
    // The other's elements, one row each in their order.
    void Assign(const VectorRefItemList& other) {
        rows.RemoveAll();
        elements = other.elements;
        for (std::size_t index = 0; index < elements.size(); ++index)
            rows.Append(new Row(&elements, index));
    }

    MinListItem* GetItem(int row) override {
        return row >= 0 && row < rows.GetCount() ? rows[row] : nullptr;
    }
    RZListBase* GetItems() override { return &rows; }
    void ClearItems() override { Clear(); }
    SString GetCellText(int row, int column) override {
        const T* element = GetElement(row);
        return element ? element->GetCellText(column) : SString();
    }
    // The element of the row as shown; null outside the rows.
    const T* GetElement(int row) const {
        return row >= 0 && row < rows.GetCount() ? &rows[row]->GetElement() : nullptr;
    }
    const std::vector<T>& GetElements() const { return elements; }

private:
    static bool Less(const MinListItem* a, const MinListItem* b) {
        return T::IsLess(static_cast<const Row*>(a)->GetElement(),
                         static_cast<const Row*>(b)->GetElement());
    }
    static bool Greater(const MinListItem* a, const MinListItem* b) { return Less(b, a); }

    std::vector<T> elements;
    PointerList<Row> rows{16, true};
};
