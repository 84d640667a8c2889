#include "framework/base/container.h"

#include <algorithm>

namespace {

constexpr std::uint16_t MinBlockSize = 4;
constexpr std::uint16_t MaxBlockSize = 16368;

CBlock* NewBlock(std::uint16_t size) {
    auto* block = new CBlock;
    block->size = size;
    block->slots = new void*[size];
    return block;
}

void FreeBlock(CBlock* block) {
    delete[] block->slots;
    delete block;
}

// Gives the block an array of newSize places, keeping its used slots.
void ResizeSlots(CBlock* block, std::uint16_t newSize) {
    void** slots = new void*[newSize];
    std::copy_n(block->slots, block->count, slots);
    delete[] block->slots;
    block->slots = slots;
    block->size = newSize;
}

// Links `block` into the chain after `after` (at the front when `after` is null).
void LinkAfter(CBlock*& first, CBlock*& last, CBlock* after, CBlock* block) {
    block->prev = after;
    block->next = after ? after->next : first;
    if (block->next)
        block->next->prev = block;
    else
        last = block;
    if (after)
        after->next = block;
    else
        first = block;
}

} // namespace

Container::Container(std::uint16_t blockSize_, std::uint16_t initSize_, std::uint16_t reSize_) {
    std::uint16_t b = std::clamp(blockSize_, MinBlockSize, MaxBlockSize);
    std::uint16_t r = reSize_;
    std::uint16_t i = initSize_;
    if (r < b) {
        r = std::max<std::uint16_t>(r, 2);
        if (b % r != 0)
            b = static_cast<std::uint16_t>(b + b % r - r);
    } else {
        r = b;
    }
    if (i < r) {
        i = r;
    } else if (i < b) {
        if (i % r != 0)
            i = static_cast<std::uint16_t>(i + i % r - r);
    } else {
        i = b;
    }
    blockSize = b;
    reSize = r;
    initSize = i;
    InitEmpty();
}

Container::Container(std::uint32_t n) : initSize(1), reSize(1), blockSize(MaxBlockSize) {
    InitEmpty();
    GrowTo(std::max<std::uint32_t>(n, 1));
    cursorBlock = first;
    cursorIndex = 0;
}

Container::Container(const Container& other) {
    CopyFrom(other);
}

Container& Container::operator=(const Container& other) {
    if (this != &other) {
        FreeBlocks();
        CopyFrom(other);
    }
    return *this;
}

Container::~Container() {
    FreeBlocks();
}

void Container::InitEmpty() {
    first = last = cursorBlock = NewBlock(initSize);
    cursorIndex = 0;
    count = 0;
}

void Container::CopyFrom(const Container& other) {
    initSize = other.initSize;
    reSize = other.reSize;
    blockSize = other.blockSize;
    count = other.count;
    first = last = cursorBlock = nullptr;
    cursorIndex = other.cursorIndex;
    for (const CBlock* src = other.first; src; src = src->next) {
        CBlock* block = NewBlock(src->size);
        block->count = src->count;
        std::copy_n(src->slots, src->count, block->slots);
        LinkAfter(first, last, last, block);
        if (src == other.cursorBlock)
            cursorBlock = block;
    }
}

void Container::FreeBlocks() {
    for (CBlock* block = first; block;) {
        CBlock* next = block->next;
        FreeBlock(block);
        block = next;
    }
    first = last = cursorBlock = nullptr;
}

// The block in which pos lies for reading: the first at whose end the running total exceeds pos.
CBlock* Container::BlockForRead(std::uint32_t pos, std::uint16_t& index) const {
    std::uint32_t before = 0;
    for (CBlock* block = first; block; block = block->next) {
        if (before + block->count > pos) {
            index = static_cast<std::uint16_t>(pos - before);
            return block;
        }
        before += block->count;
    }
    return nullptr;
}

// The block that receives an insertion at pos: the first at whose end the running total
// reaches pos, so an object at the boundary of two blocks goes to the end of the earlier one.
CBlock* Container::BlockForInsert(std::uint32_t pos, std::uint16_t& index) const {
    std::uint32_t before = 0;
    for (CBlock* block = first;; block = block->next) {
        if (before + block->count >= pos || !block->next) {
            index = static_cast<std::uint16_t>(pos - before);
            return block;
        }
        before += block->count;
    }
}

std::uint32_t Container::PositionOf(const CBlock* target, std::uint16_t index) const {
    std::uint32_t pos = 0;
    for (const CBlock* block = first; block != target; block = block->next)
        pos += block->count;
    return pos + index;
}

void Container::Insert(void* p) {
    if (count == 0)
        InsertAt(first, 0, p);
    else
        InsertAt(cursorBlock, cursorIndex, p);
}

void Container::Insert(void* p, std::uint32_t pos) {
    std::uint16_t index = 0;
    CBlock* block = BlockForInsert(std::min(pos, count), index);
    InsertAt(block, index, p);
}

void Container::Insert(void* p, void* before) {
    const std::uint32_t pos = GetPos(before);
    if (pos != EntryNotFound)
        Insert(p, pos);
}

void Container::InsertAt(CBlock* block, std::uint16_t index, void* p) {
    const bool wasEmpty = count == 0;
    if (block->count < blockSize)
        InsertIntoBlock(block, index, p);
    else
        SplitBlock(block, index, p);
    ++count;
    if (wasEmpty) {
        cursorBlock = block;
        cursorIndex = 0;
    }
}

void Container::InsertIntoBlock(CBlock* block, std::uint16_t index, void* p) {
    if (block->count == block->size)
        ResizeSlots(block, static_cast<std::uint16_t>(block->size + reSize));
    std::copy_backward(block->slots + index, block->slots + block->count,
                       block->slots + block->count + 1);
    block->slots[index] = p;
    ++block->count;
    if (cursorBlock == block && cursorIndex >= index && count > 0)
        ++cursorIndex;
}

// Splits a full block: the smaller side moves into a new block together with p.
void Container::SplitBlock(CBlock* block, std::uint16_t index, void* p) {
    const bool before = index <= block->count / 2;
    const std::uint16_t moved = before ? index : static_cast<std::uint16_t>(block->count - index);
    CBlock* fresh = NewBlock(static_cast<std::uint16_t>((moved / reSize + 1) * reSize));
    fresh->count = static_cast<std::uint16_t>(moved + 1);
    const bool cursorHere = cursorBlock == block;
    if (before) {
        std::copy_n(block->slots, index, fresh->slots);
        fresh->slots[index] = p;
        std::copy(block->slots + index, block->slots + block->count, block->slots);
        block->count = static_cast<std::uint16_t>(block->count - index);
        LinkAfter(first, last, block->prev, fresh);
        if (cursorHere && cursorIndex < index)
            cursorBlock = fresh;
        else if (cursorHere)
            cursorIndex = static_cast<std::uint16_t>(cursorIndex - index);
    } else {
        fresh->slots[0] = p;
        std::copy(block->slots + index, block->slots + block->count, fresh->slots + 1);
        block->count = index;
        LinkAfter(first, last, block, fresh);
        if (cursorHere && cursorIndex >= index) {
            cursorBlock = fresh;
            cursorIndex = static_cast<std::uint16_t>(cursorIndex - index + 1);
        }
    }
}

void* Container::Remove() {
    if (count == 0)
        return nullptr;
    return RemoveAt(cursorBlock, cursorIndex);
}

void* Container::Remove(std::uint32_t pos) {
    std::uint16_t index = 0;
    CBlock* block = BlockForRead(pos, index);
    return block ? RemoveAt(block, index) : nullptr;
}

void* Container::Remove(void* p) {
    const std::uint32_t pos = GetPos(p);
    return pos == EntryNotFound ? nullptr : Remove(pos);
}

void* Container::RemoveAt(CBlock* block, std::uint16_t index) {
    void* removed = block->slots[index];
    if (count == 1) {
        block->count = 0;
        cursorIndex = 0;
    } else if (block->count == 1) {
        if (cursorBlock == block) {
            cursorBlock = block->next ? block->next : block->prev;
            cursorIndex = block->next ? 0 : static_cast<std::uint16_t>(block->prev->count - 1);
        }
        UnlinkBlock(block);
    } else {
        const int shrinkAt = block->size - reSize - reSize / 4 + 1;
        const bool shrink = block->count == shrinkAt;
        std::copy(block->slots + index + 1, block->slots + block->count, block->slots + index);
        --block->count;
        if (shrink)
            ResizeSlots(block, static_cast<std::uint16_t>(block->size - reSize));
        if (cursorBlock == block &&
            (index < cursorIndex || (index == cursorIndex && index == block->count)))
            --cursorIndex;
    }
    --count;
    return removed;
}

void Container::UnlinkBlock(CBlock* block) {
    (block->prev ? block->prev->next : first) = block->next;
    (block->next ? block->next->prev : last) = block->prev;
    FreeBlock(block);
}

void* Container::Replace(void* p) {
    if (count == 0)
        return nullptr;
    void* previous = cursorBlock->slots[cursorIndex];
    cursorBlock->slots[cursorIndex] = p;
    return previous;
}

void* Container::Replace(void* p, std::uint32_t pos) {
    void** slot = GetObjectPtr(pos);
    if (!slot)
        return nullptr;
    void* previous = *slot;
    *slot = p;
    return previous;
}

void* Container::Replace(void* p, void* old) {
    const std::uint32_t pos = GetPos(old);
    return pos == EntryNotFound ? nullptr : Replace(p, pos);
}

void Container::Clear() {
    FreeBlocks();
    InitEmpty();
}

void* Container::GetCurObject() const {
    return count == 0 ? nullptr : cursorBlock->slots[cursorIndex];
}

std::uint32_t Container::GetCurPos() const {
    return count == 0 ? EntryNotFound : PositionOf(cursorBlock, cursorIndex);
}

void* Container::GetCntObject(std::uint32_t pos) const {
    void** slot = GetObjectPtr(pos);
    return slot ? *slot : nullptr;
}

void** Container::GetObjectPtr(std::uint32_t pos) const {
    std::uint16_t index = 0;
    CBlock* block = BlockForRead(pos, index);
    return block ? &block->slots[index] : nullptr;
}

std::uint32_t Container::GetPos(const void* p) const {
    std::uint32_t before = 0;
    for (const CBlock* block = first; block; block = block->next) {
        const auto end = block->slots + block->count;
        const auto found = std::find(block->slots, end, p);
        if (found != end)
            return before + static_cast<std::uint32_t>(found - block->slots);
        before += block->count;
    }
    return EntryNotFound;
}

void* Container::First() {
    cursorBlock = first;
    cursorIndex = 0;
    return GetCurObject();
}

void* Container::Last() {
    if (count == 0)
        return nullptr;
    cursorBlock = last;
    cursorIndex = static_cast<std::uint16_t>(last->count - 1);
    return GetCurObject();
}

void* Container::Next() {
    if (count == 0)
        return nullptr;
    if (cursorIndex + 1 < cursorBlock->count) {
        ++cursorIndex;
    } else if (cursorBlock->next) {
        cursorBlock = cursorBlock->next;
        cursorIndex = 0;
    } else {
        return nullptr;
    }
    return GetCurObject();
}

void* Container::Prev() {
    if (count == 0)
        return nullptr;
    if (cursorIndex > 0) {
        --cursorIndex;
    } else if (cursorBlock->prev) {
        cursorBlock = cursorBlock->prev;
        cursorIndex = static_cast<std::uint16_t>(cursorBlock->count - 1);
    } else {
        return nullptr;
    }
    return GetCurObject();
}

void* Container::Seek(std::uint32_t pos) {
    if (count == 0)
        return nullptr;
    cursorBlock = BlockForRead(std::min(pos, count - 1), cursorIndex);
    return GetCurObject();
}

void* Container::Seek(void* p) {
    const std::uint32_t pos = GetPos(p);
    return pos == EntryNotFound ? nullptr : Seek(pos);
}

std::uint32_t Container::ChangeSize(std::uint32_t n) {
    const std::uint32_t previous = count;
    if (n == 0)
        Clear();
    else if (n < count)
        ShrinkTo(n);
    else if (n > count)
        GrowTo(n);
    return previous;
}

// Keeps the blocks up to the one holding position n - 1, cut to exactly the places needed.
// A cursor that lay beyond the new end is placed on the new last object, so that it never
// designates a freed block.
void Container::ShrinkTo(std::uint32_t n) {
    const std::uint32_t cursorPos = GetCurPos();
    std::uint16_t index = 0;
    CBlock* keep = BlockForRead(n - 1, index);
    for (CBlock* block = keep->next; block;) {
        CBlock* next = block->next;
        FreeBlock(block);
        block = next;
    }
    keep->next = nullptr;
    last = keep;
    keep->count = static_cast<std::uint16_t>(index + 1);
    ResizeSlots(keep, keep->count);
    count = n;
    if (cursorPos >= n) {
        cursorBlock = last;
        cursorIndex = static_cast<std::uint16_t>(last->count - 1);
    }
}

// Fills the last block up to `blockSize` with nulls, then adds blocks of nulls.
void Container::GrowTo(std::uint32_t n) {
    std::uint32_t missing = n - count;
    CBlock* block = last;
    while (missing > 0) {
        if (block->count == blockSize) {
            const auto places =
                static_cast<std::uint16_t>(std::min<std::uint32_t>(missing, blockSize));
            CBlock* fresh = NewBlock(places);
            LinkAfter(first, last, block, fresh);
            block = fresh;
        }
        const auto added =
            static_cast<std::uint16_t>(std::min<std::uint32_t>(missing, blockSize - block->count));
        if (block->count + added > block->size)
            ResizeSlots(block, static_cast<std::uint16_t>(block->count + added));
        std::fill_n(block->slots + block->count, added, nullptr);
        block->count = static_cast<std::uint16_t>(block->count + added);
        missing -= added;
    }
    count = n;
}

bool Container::operator==(const Container& other) const {
    if (count != other.count)
        return false;
    const CBlock* a = first;
    const CBlock* b = other.first;
    std::uint16_t i = 0;
    std::uint16_t j = 0;
    for (std::uint32_t pos = 0; pos < count; ++pos) {
        while (i == a->count) {
            a = a->next;
            i = 0;
        }
        while (j == b->count) {
            b = b->next;
            j = 0;
        }
        if (a->slots[i++] != b->slots[j++])
            return false;
    }
    return true;
}
