#pragma once
// Container: the library's list of untyped pointers with a built-in cursor.
// The pointers live in a chain of blocks, so inserting or removing in a long list moves
// at most one block's worth of pointers. A container never owns what it holds.
#include <cstdint>

// The list position that means "none".
inline constexpr std::uint32_t EntryNotFound = 0xFFFFFFFF;

// One block of a container's chain; the used slots are always the first `count`.
struct CBlock {
    CBlock* prev = nullptr;
    CBlock* next = nullptr;
    std::uint16_t size = 0;  // places allocated in `slots`
    std::uint16_t count = 0; // places used
    void** slots = nullptr;  // array of `size` pointers, owned by the block
};

class Container {
public:
    // An empty container with the given block settings (adjusted as the constructor's rules say).
    Container(std::uint16_t blockSize, std::uint16_t initSize, std::uint16_t reSize);
    // A container of n null pointers (n = 0 counts as 1), cursor on the first one.
    explicit Container(std::uint32_t n);
    // Copies settings, blocks and cursor position; the objects themselves are shared.
    Container(const Container& other);
    // Replaces this container by a copy of the other one.
    Container& operator=(const Container& other);
    // Frees the blocks, never the objects.
    ~Container();

    // Inserts p at the cursor.
    void Insert(void* p);
    // Inserts p so that it gets position min(pos, Count()).
    void Insert(void* p, std::uint32_t pos);
    // Inserts p at the position of `before`; does nothing when `before` is not held.
    void Insert(void* p, void* before);

    // Removes the current object and returns it; null when empty.
    void* Remove();
    // Removes the object at pos and returns it; null when pos is out of range.
    void* Remove(std::uint32_t pos);
    // Removes the first occurrence of p and returns it; null when p is not held.
    void* Remove(void* p);

    // Stores p at the cursor and returns the previous pointer; null (no change) when empty.
    void* Replace(void* p);
    // Stores p at pos and returns the previous pointer; null (no change) when out of range.
    void* Replace(void* p, std::uint32_t pos);
    // Stores p in place of the first `old` and returns it; null (no change) when not held.
    void* Replace(void* p, void* old);

    // Removes everything; one empty block of `initSize` places remains, cursor on position 0.
    void Clear();

    // The current object, or null when empty.
    void* GetCurObject() const;
    // The position of the current object, or EntryNotFound when empty.
    std::uint32_t GetCurPos() const;
    // The object at pos, or null when pos >= Count().
    void* GetCntObject(std::uint32_t pos) const;
    // The address of the slot at pos (for writing in place), or null when out of range.
    void** GetObjectPtr(std::uint32_t pos) const;
    // The first position holding p, or EntryNotFound.
    std::uint32_t GetPos(const void* p) const;
    // The number of objects.
    std::uint32_t Count() const { return count; }
    // The number of objects (same as Count).
    std::uint32_t GetSize() const { return count; }

    // Moves the cursor to the first object and returns it (null when empty).
    void* First();
    // Moves the cursor to the last object and returns it (null when empty).
    void* Last();
    // Moves the cursor one on and returns that object; null (cursor kept) at the end.
    void* Next();
    // Moves the cursor one back and returns that object; null (cursor kept) at the start.
    void* Prev();
    // Moves the cursor to min(pos, Count() - 1) and returns that object (null when empty).
    void* Seek(std::uint32_t pos);
    // Moves the cursor to the first occurrence of p and returns it; null (cursor kept) when absent.
    void* Seek(void* p);

    // Makes the container hold exactly n objects (cutting at the end or appending nulls);
    // returns the previous count. A size of 0 empties the container like Clear.
    std::uint32_t ChangeSize(std::uint32_t n);

    // Same count and the same pointer at every position.
    bool operator==(const Container& other) const;
    // Not equal.
    bool operator!=(const Container& other) const { return !(*this == other); }

    // The largest number of objects in one block (after the constructor's adjustment).
    std::uint16_t BlockSize() const { return blockSize; }
    // The places of a fresh first block (after adjustment).
    std::uint16_t InitSize() const { return initSize; }
    // The growth and shrink step of a block's array (after adjustment).
    std::uint16_t ReSize() const { return reSize; }
    // The first block of the chain, for reading the block layout.
    const CBlock* FirstBlock() const { return first; }

private:
    void InitEmpty();
    void CopyFrom(const Container& other);
    void FreeBlocks();
    CBlock* BlockForRead(std::uint32_t pos, std::uint16_t& index) const;
    CBlock* BlockForInsert(std::uint32_t pos, std::uint16_t& index) const;
    std::uint32_t PositionOf(const CBlock* block, std::uint16_t index) const;
    void InsertAt(CBlock* block, std::uint16_t index, void* p);
    void InsertIntoBlock(CBlock* block, std::uint16_t index, void* p);
    void SplitBlock(CBlock* block, std::uint16_t index, void* p);
    void* RemoveAt(CBlock* block, std::uint16_t index);
    void UnlinkBlock(CBlock* block);
    void ShrinkTo(std::uint32_t n);
    void GrowTo(std::uint32_t n);

    CBlock* first = nullptr;
    CBlock* last = nullptr;
    CBlock* cursorBlock = nullptr;
    std::uint16_t cursorIndex = 0;
    std::uint16_t initSize = 0;
    std::uint16_t reSize = 0;
    std::uint16_t blockSize = 0;
    std::uint32_t count = 0;
};
