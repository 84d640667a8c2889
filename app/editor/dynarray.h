#pragma once
// The growable element arrays of a text: its characters (bytes) and its per-character
// attribute words. Each array has a hard maximum that an insertion may never pass, and grows by
// a fixed step, its initial capacity, beyond what an insertion needs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

template <class Element> class DynArray {
public:
    // An empty array with room for capacity elements that never holds more than maximum.
    DynArray(std::size_t capacity, std::size_t maximum) : growth(capacity), maximum(maximum) {
        data.reserve(capacity);
        data.resize(capacity);
    }
    virtual ~DynArray() = default;
    DynArray(const DynArray&) = default;
    DynArray& operator=(const DynArray&) = default;

    // Opens room for n elements at index (not cleared); false, and no change, when the count
    // would pass the maximum.
    virtual bool InsertRoom(std::size_t index, std::size_t n) {
        if (n > maximum || count > maximum - n || index > count)
            return false;
        if (count + n > data.size())
            data.resize(std::min(count + n + growth, maximum));
        std::copy_backward(data.begin() + static_cast<std::ptrdiff_t>(index),
                           data.begin() + static_cast<std::ptrdiff_t>(count),
                           data.begin() + static_cast<std::ptrdiff_t>(count + n));
        count += n;
        return true;
    }
    // Takes out the n elements from index on; the elements after them move down.
    virtual void Remove(std::size_t index, std::size_t n) {
        if (index >= count)
            return;
        n = std::min(n, count - index);
        std::copy(data.begin() + static_cast<std::ptrdiff_t>(index + n),
                  data.begin() + static_cast<std::ptrdiff_t>(count),
                  data.begin() + static_cast<std::ptrdiff_t>(index));
        count -= n;
    }
    // Empties the array; the memory stays.
    virtual void Clear() { count = 0; }

    // Inserts n elements copied from values at index; false when the array refuses the room.
    bool Insert(std::size_t index, const Element* values, std::size_t n) {
        if (!InsertRoom(index, n))
            return false;
        std::copy(values, values + n, data.begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    }
    // Sets the n elements from index on to value.
    void Fill(std::size_t index, std::size_t n, Element value) {
        std::fill(data.begin() + static_cast<std::ptrdiff_t>(index),
                  data.begin() + static_cast<std::ptrdiff_t>(index + n), value);
    }

    std::size_t GetCount() const { return count; }
    std::size_t GetCapacity() const { return data.size(); }
    std::size_t GetMaximum() const { return maximum; }
    Element& operator[](std::size_t index) { return data[index]; }
    Element operator[](std::size_t index) const { return data[index]; }
    const Element* GetData() const { return data.data(); }

private:
    std::vector<Element> data;
    std::size_t count = 0;
    std::size_t growth;
    std::size_t maximum;
};

// An array of bytes.
class DynArrayUCHAR : public DynArray<std::uint8_t> {
public:
    using DynArray::DynArray;
};

// An array of 16-bit words.
class DynArrayUSHORT : public DynArray<std::uint16_t> {
public:
    using DynArray::DynArray;
};

// The most entries the character and attribute arrays of a text hold.
inline constexpr std::size_t kTextArrayMaximum = 0x3FFFF;

// The characters of a text, always followed by one zero byte that is not part of the text.
class CTextContainer : public DynArrayUCHAR {
public:
    // Room for n characters; holds the closing zero alone.
    explicit CTextContainer(std::size_t n = 128) : DynArrayUCHAR(n + 1, kTextArrayMaximum) {
        const std::uint8_t zero = 0;
        Insert(0, &zero, 1);
    }
    // The number of characters, the closing zero left out.
    std::size_t GetLength() const { return GetCount() - 1; }
    // Empties the text back to its closing zero.
    void Clear() override {
        DynArrayUCHAR::Clear();
        const std::uint8_t zero = 0;
        Insert(0, &zero, 1);
    }
};

// One per-character attribute word array of a text.
class CAttributeContainer : public DynArrayUSHORT {
public:
    CAttributeContainer() : DynArrayUSHORT(128, kTextArrayMaximum) {}
};
