#pragma once
// VectorTemplate: the one collection class under every collection of the music model.
#include "framework/base/sstring.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace MU {

// The texts with which a bad access to a collection is reported.
inline constexpr const char* kOutOfBoundIndex = "Array out of bound: []";
inline constexpr const char* kOutOfBoundFront = "Array out of bound: Front()";
inline constexpr const char* kOutOfBoundBack = "Array out of bound: Back()";

// Enters a bad collection access into the program log. It never opens a window: collections
// are used by the composition worker, and the caller is handed a neutral element instead.
void ReportOutOfBound(const char* text);

// A growable array of elements held by value, in order (index 0 is the front), with checked
// access: an index outside the collection, and Front or Back of an empty one, are logged and
// answered with a fresh default element, never with memory outside the array. T must be
// default-constructible and copyable; an element's text form is its ToText (through the
// pointer for pointer elements).
template <typename T> class VectorTemplate {
public:
    VectorTemplate() = default;
    // A copy of every element of the other collection, in order.
    VectorTemplate(const VectorTemplate& other) : elements(other.elements) {}
    // Replaces the contents by copies of the other's elements; self-assignment changes nothing.
    VectorTemplate& operator=(const VectorTemplate& other) {
        if (this != &other)
            elements = other.elements;
        return *this;
    }
    // Destroys the elements in order.
    virtual ~VectorTemplate() = default;

    // The text that ToText puts before the elements: none.
    virtual SString GetTitle() const { return SString(); }
    // Removes and destroys every element.
    virtual void Clear() { elements.clear(); }
    // Appends copies of the elements start .. start + count - 1 (cut at the end) behind what
    // the destination holds. When start lies beyond the last element, or start or count is
    // negative, nothing is copied and the answer is count - 1 of this collection; otherwise
    // the answer is the index of the last element copied.
    virtual std::int32_t CopyRange(VectorTemplate& destination, std::int32_t start,
                                   std::int32_t count) const {
        const std::int32_t n = GetCount();
        if (start > n - 1 || start < 0 || count < 0)
            return n - 1;
        if (static_cast<std::int64_t>(start) + count > n)
            count = n - start;
        const std::vector<T> copied(elements.begin() + start, elements.begin() + start + count);
        destination.elements.insert(destination.elements.end(), copied.begin(), copied.end());
        return start + count - 1;
    }
    // The text that ToText puts between two elements.
    virtual SString GetSeparator() const { return ", "; }

    // The number of elements.
    std::int32_t GetCount() const { return static_cast<std::int32_t>(elements.size()); }
    // True when the collection holds no element.
    bool IsEmpty() const { return elements.empty(); }

    // The element at the index; a bad index is reported and answered with a neutral element.
    T& operator[](std::int32_t index) {
        if (index < 0 || index >= GetCount())
            return Neutral(kOutOfBoundIndex);
        return elements[static_cast<std::size_t>(index)];
    }
    const T& operator[](std::int32_t index) const {
        return const_cast<VectorTemplate&>(*this)[index];
    }
    // The first element; on an empty collection reported and answered with a neutral element.
    T& Front() { return elements.empty() ? Neutral(kOutOfBoundFront) : elements.front(); }
    const T& Front() const { return const_cast<VectorTemplate&>(*this).Front(); }
    // The last element; on an empty collection reported and answered with a neutral element.
    T& Back() { return elements.empty() ? Neutral(kOutOfBoundBack) : elements.back(); }
    const T& Back() const { return const_cast<VectorTemplate&>(*this).Back(); }

    // Appends a copy of the element.
    void Add(const T& element) { elements.push_back(element); }
    // Removes the last element; nothing when the collection is empty.
    void RemoveLast() {
        if (!elements.empty())
            elements.pop_back();
    }

    // GetTitle, then every element's text with GetSeparator between two of them.
    SString ToText() const {
        SString text = GetTitle();
        const SString separator = GetSeparator();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (i > 0)
                text += separator;
            if constexpr (std::is_pointer_v<T>)
                text += elements[i] ? elements[i]->ToText() : SString();
            else
                text += elements[i].ToText();
        }
        return text;
    }

    typename std::vector<T>::iterator begin() { return elements.begin(); }
    typename std::vector<T>::iterator end() { return elements.end(); }
    typename std::vector<T>::const_iterator begin() const { return elements.begin(); }
    typename std::vector<T>::const_iterator end() const { return elements.end(); }

protected:
    // The collection's contents; the derived collections insert, remove and sort in it.
    std::vector<T> elements;

private:
    // Reports the bad access and hands back this thread's spare element, freshly reset, so a
    // caller that writes to it changes nothing of the collection.
    static T& Neutral(const char* text) {
        ReportOutOfBound(text);
        thread_local T spare{};
        spare = T{};
        return spare;
    }
};

} // namespace MU
