/*
 * Keeps 8-bit texts in counted heap buffers that several handles can share, and gives a handle its
 * own copy before its characters change. An operation reads or swaps the handle's buffer pointer
 * under that handle's spin lock. It then either writes in place, when the buffer has one holder
 * and enough room, or builds a new buffer and hands it to Adopt, which lets go of the old one
 * last. Methods that take another text first make a local handle on it, so its characters stay
 * alive and unchanged without a second lock being held. The lock is not re-entrant, so a locked
 * section must not call a method that locks the same handle.
 */
#include "framework/base/sstring.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <thread>

// Chars() finds the characters directly behind the header, so this size is also their offset in
// the block. The largest block relies on it too: 12 + 262128 + 4 bytes is 262144, or 256 KiB.
static_assert(sizeof(StringBuffer) == 12, "the buffer header is three 32-bit words");

namespace {

// Only the low 31 bits of a share count count; the top bit is masked off.
constexpr std::uint32_t ShareMask = 0x7FFFFFFFu;
// Spare bytes behind the character places of every heap buffer.
constexpr std::size_t SpareBytes = 4;
// Length and capacity of the full buffer an overflowing insertion makes.
constexpr unsigned FullCapacity = StringMaxLength + 1;

// The block of the shared empty text: its header and the zero behind it.
struct EmptyBlock {
    StringBuffer header;
    // Must follow the header without a gap, because Chars() on the header has to land on this
    // zero.
    char chars[SpareBytes];
};
// Constant initialization makes the block ready before any constructor runs at start-up, so a
// global text in another source file can already point to it.
constinit EmptyBlock emptyBlock{{0, 0, 0}, {}};

// Length of a zero-terminated text, measured up to `limit` characters.
unsigned MeasuredLength(const char* text, unsigned limit) {
    // The search stops at the first zero, so a text shorter than `limit` is not read past its end.
    // Without a zero in the first `limit` bytes the result is `limit`: "abcdef" with limit 3 gives
    // 3.
    const void* zero = std::memchr(text, 0, limit);
    return zero ? static_cast<unsigned>(static_cast<const char*>(zero) - text) : limit;
}

} // namespace

StringBuffer& EmptyBuffer = emptyBlock.header;

std::atomic<int> SString::m_staticLanguageId{0};

// ---- The handle lock -------------------------------------------------------------------

void SString::HandleLock::Wait(std::atomic<std::uint32_t>& word) {
    do {
        // Waiting only reads the word, and the exchange is tried again once it looks free. Another
        // thread may win that exchange, in which case it returns 1 and the outer loop starts over.
        while (word.load(std::memory_order_relaxed) != 0)
            std::this_thread::yield();
    } while (word.exchange(1, std::memory_order_acquire) != 0);
}

// ---- Buffers ---------------------------------------------------------------------------

StringBuffer* SString::NewBuffer(unsigned length) {
    // A count this large cannot be held by any buffer; the capacity would wrap.
    if (length > 0xFFFFFFEFu)
        throw std::bad_alloc();
    // Rounds to the next multiple of 16 strictly above the length, so the zero has a place too: 15
    // gives 16, and 16 gives 32. Length 0xFFFFFFEF still gives 0xFFFFFFF0, while one more would
    // wrap to 0.
    return NewBuffer(length, (length | 15) + 1);
}

// Needs capacity >= length. When both are equal, the zero at index `length` falls into the spare
// bytes. The caller becomes the one holder (count 0) and must fill the characters, which are left
// uninitialized.
StringBuffer* SString::NewBuffer(unsigned length, unsigned capacity) {
    void* block = ::operator new(sizeof(StringBuffer) + capacity + SpareBytes);
    auto* b = new (block) StringBuffer{length, 0, capacity};
    b->Chars()[length] = 0;
    return b;
}

// The count is one less than the number of holders. With two holders it is 1: the first to let go
// reads 1 and leaves the block, the second reads 0 and frees it.
void SString::Release(StringBuffer* b) {
    if (b == &EmptyBuffer)
        return;
    // A sole holder frees at once: no other handle can change the count. Otherwise the
    // count before the decrement decides, so two holders letting go at once free it once.
    if ((b->shareCount.load(std::memory_order_acquire) & ShareMask) == 0 ||
        (b->shareCount.fetch_sub(1, std::memory_order_acq_rel) & ShareMask) == 0) {
        b->~StringBuffer();
        ::operator delete(b);
    }
}

// The caller must keep `b` alive during the call, through the lock of a handle that points to it
// or through a handle of its own. The result may be a different buffer than `b`, so callers have
// to store what is returned.
StringBuffer* SString::AddReference(StringBuffer* b) {
    if (b == &EmptyBuffer)
        return b;
    if ((b->shareCount.load(std::memory_order_relaxed) & ShareMask) != ShareMask) {
        b->shareCount.fetch_add(1, std::memory_order_relaxed);
        return b;
    }
    // The count is saturated: this holder gets a private copy.
    StringBuffer* copy = NewBuffer(b->length);
    std::memcpy(copy->Chars(), b->Chars(), b->length);
    return copy;
}

// EmptyBuffer has count 0 like a buffer with one holder, but many handles point to it, so it is
// ruled out by address. The acquire load pairs with the decrement in Release: a former holder has
// finished with the characters before this one writes over them.
bool SString::IsUnshared(const StringBuffer* b) {
    return b != &EmptyBuffer && (b->shareCount.load(std::memory_order_acquire) & ShareMask) == 0;
}

// Reusing `old` changes its length at once, so a caller must save the old length first. With a new
// buffer, `old` stays as it was, and the caller copies the characters and then calls Adopt.
StringBuffer* SString::Reserve(unsigned newLength, StringBuffer* old) {
    const bool unshared = IsUnshared(old);
    // Length may equal capacity here; the zero then goes into the spare bytes.
    if (unshared && old->capacity >= newLength) {
        old->length = newLength;
        old->Chars()[newLength] = 0;
        return old;
    }
    if (newLength > 0xFFFFFFEFu)
        throw std::bad_alloc();
    // Growing by half keeps repeated appends from reallocating each time. An unshared buffer of
    // capacity 64 that needs 65 characters would get 80 by rounding; 64 / 2 = 32 exceeds 80 / 3 =
    // 26, so it gets 96. A shared buffer gets the rounded size only.
    unsigned capacity = (newLength | 15) + 1;
    if (unshared && old->capacity / 2 > capacity / 3)
        capacity = old->capacity + old->capacity / 2;
    // Growth stops at the text limit; a caller-given longer length keeps its own room.
    if (capacity > StringMaxLength)
        capacity = std::max(StringMaxLength, newLength);
    return NewBuffer(newLength, capacity);
}

// Needs pos <= own->length, or length - pos would wrap. `text` may point into `own`, because `own`
// is only read here and the caller releases it afterwards.
StringBuffer* SString::BuildInsert(const StringBuffer* own, const char* text, unsigned n,
                                   unsigned pos) {
    const char* chars = own->Chars();
    const unsigned length = own->length;
    // The sum is taken in 64 bits so that a large `n` cannot wrap and pass the test.
    if (length + static_cast<unsigned long long>(n) <= StringMaxLength) {
        StringBuffer* b = NewBuffer(length + n);
        std::memcpy(b->Chars(), chars, pos);
        std::memcpy(b->Chars() + pos, text, n);
        std::memcpy(b->Chars() + pos + n, chars + pos, length - pos);
        return b;
    }
    StringBuffer* b = NewBuffer(StringMaxLength, FullCapacity);
    // Room goes first to the head, then to the inserted text, then to the old tail. Inserting 3
    // characters at 10 into a text of 262127 gives head 10, inserted 3 and rest 262114, so the
    // last 3 old characters drop out. The head is limited as well, since Expand can make a text
    // longer than StringMaxLength.
    const unsigned head = std::min(pos, StringMaxLength);
    const unsigned inserted = std::min(n, StringMaxLength - head);
    const unsigned rest = std::min(length - pos, StringMaxLength - head - inserted);
    std::memcpy(b->Chars(), chars, head);
    std::memcpy(b->Chars() + head, text, inserted);
    std::memcpy(b->Chars() + head + inserted, chars + pos, rest);
    return b;
}

// Takes over the caller's reference to `b`. After the swap `b` names the old buffer, so any
// pointer into the old characters must not be used after this call.
void SString::Adopt(StringBuffer* b) {
    std::swap(buffer, b);
    Release(b);
}

// The caller holds the handle's lock. An empty text stays on EmptyBuffer, so callers must not
// write characters after this call when the length is 0.
void SString::MakeUnique() {
    if (buffer == &EmptyBuffer || IsUnshared(buffer))
        return;
    StringBuffer* copy = NewBuffer(buffer->length);
    std::memcpy(copy->Chars(), buffer->Chars(), buffer->length);
    Adopt(copy);
}

// The characters are copied before the old buffer is released, so `text` may lie inside this
// handle's own buffer; the erasing methods depend on that. With n = 0 `text` is not touched and
// may be null.
void SString::InitStringRes(const char* text, unsigned n) {
    if (n == 0) {
        Adopt(&EmptyBuffer);
        return;
    }
    StringBuffer* b = NewBuffer(n);
    std::memcpy(b->Chars(), text, n);
    Adopt(b);
}

// ---- Construction ----------------------------------------------------------------------

SString::SString() : buffer(&EmptyBuffer), lock(0) {}

SString::SString(const SString& s) : buffer(&EmptyBuffer), lock(0) {
    // The lock spans both reading the pointer and counting the new holder. Otherwise another
    // thread could change `s` in between and free the buffer. The new handle needs no lock, as no
    // other thread knows it yet.
    HandleLock guard(s);
    buffer = AddReference(s.buffer);
}

SString::SString(const char* text) : buffer(&EmptyBuffer), lock(0) {
    Init(text);
}

SString::SString(const char* text, unsigned start, unsigned count, bool exact)
    : buffer(&EmptyBuffer), lock(0) {
    if (!text)
        return;
    // This test comes before `exact`, so StringToEnd means "up to the zero" whatever `exact` says.
    // The limit is measured from the start of `text`, so the piece has at most StringMaxLength -
    // start characters.
    if (count == StringToEnd) {
        const unsigned length = MeasuredLength(text, StringMaxLength);
        if (start < length)
            InitStringRes(text + start, length - start);
    } else if (exact) {
        InitStringRes(text + start, count);
    } else if (MeasuredLength(text, start) == start) {
        InitStringRes(text + start, MeasuredLength(text + start, count));
    }
}

SString::SString(const SString& s, unsigned pos, unsigned count) : buffer(&EmptyBuffer), lock(0) {
    const SString source(s);
    const unsigned length = source.buffer->length;
    if (pos > length || pos >= StringMaxLength)
        return;
    // Both differences are kept from wrapping by the test above. Length 5, pos 3 and count 10 give
    // 2 characters; pos equal to the length gives 0 and so the empty text.
    const unsigned n = std::min({count, length - pos, StringMaxLength - pos});
    InitStringRes(source.buffer->Chars() + pos, n);
}

SString::SString(char c) : buffer(&EmptyBuffer), lock(0) {
    if (c != 0)
        InitStringRes(&c, 1);
}

SString::SString(const plat::CString& text) : buffer(&EmptyBuffer), lock(0) {
    Init(text.GetString());
}

SString::~SString() {
    // No other operation can run on a handle that is being destroyed, so no lock is taken.
    Release(buffer);
}

void SString::Init(const char* text) {
    InitStringRes(text, text ? MeasuredLength(text, StringMaxLength) : 0);
}

// ---- Assignment and appending ----------------------------------------------------------

SString& SString::operator=(const SString& s) {
    // The reference to the source is taken under the source's lock only, so this
    // operation holds one lock at a time.
    StringBuffer* shared;
    {
        HandleLock guard(s);
        shared = AddReference(s.buffer);
    }
    {
        HandleLock guard(*this);
        // Either way `shared` is left with one reference to drop: the old buffer after a swap, or
        // the extra reference just taken when both handles already had the same buffer. The single
        // Release below, done outside the lock, covers both cases.
        if (shared != buffer)
            std::swap(buffer, shared);
    }
    Release(shared);
    return *this;
}

SString& SString::operator=(const char* text) {
    const unsigned n = text ? MeasuredLength(text, StringMaxLength) : 0;
    HandleLock guard(*this);
    if (n == 0) {
        Adopt(&EmptyBuffer);
    } else if (IsUnshared(buffer) && buffer->capacity >= n) {
        // memmove, because `text` may point into this same buffer: assigning GetStr() + 2 of
        // "abcdef" moves "cdef" to the front over itself.
        std::memmove(buffer->Chars(), text, n);
        buffer->length = n;
        buffer->Chars()[n] = 0;
    } else {
        InitStringRes(text, n);
    }
    return *this;
}

void SString::AppendChars(const char* text, unsigned n) {
    HandleLock guard(*this);
    const unsigned length = buffer->length;
    // The inner min stops the subtraction from wrapping for a text that Expand made longer than
    // the limit. At length 262125 with n = 5, only 2 characters are added.
    const unsigned added = std::min(n, StringMaxLength - std::min(length, StringMaxLength));
    if (added == 0)
        return;
    // `length` was read before this call because Reserve may already set the new one. Adopt comes
    // after both copies, since `text` may lie in the buffer it releases.
    StringBuffer* target = Reserve(length + added, buffer);
    if (target != buffer)
        std::memcpy(target->Chars(), buffer->Chars(), length);
    std::memcpy(target->Chars() + length, text, added);
    if (target != buffer)
        Adopt(target);
}

SString& SString::operator+=(const SString& s) {
    // Holding a reference keeps the source characters unchanged while they are copied,
    // and makes appending a handle to itself build a new buffer.
    const SString source(s);
    if (source.buffer->length == 0)
        return *this;
    {
        HandleLock guard(*this);
        if (buffer->length == 0) {
            Adopt(AddReference(source.buffer));
            return *this;
        }
    }
    // The lock is free again here because AppendChars takes it itself. AppendChars also reads the
    // length anew, so text that another thread added in the meantime is kept.
    AppendChars(source.buffer->Chars(), source.buffer->length);
    return *this;
}

SString& SString::operator+=(const char* text) {
    if (text && *text)
        AppendChars(text, MeasuredLength(text, StringMaxLength));
    return *this;
}

SString& SString::operator+=(char c) {
    if (c == 0)
        return *this;
    HandleLock guard(*this);
    const unsigned length = buffer->length;
    if (length >= StringMaxLength)
        return *this;
    // The common case of adding one character skips Reserve. The new length may reach the
    // capacity, with the zero then in the spare bytes.
    if (IsUnshared(buffer) && length < buffer->capacity) {
        buffer->Chars()[length] = c;
        buffer->length = length + 1;
        buffer->Chars()[length + 1] = 0;
        return *this;
    }
    StringBuffer* target = Reserve(length + 1, buffer);
    if (target != buffer)
        std::memcpy(target->Chars(), buffer->Chars(), length);
    target->Chars()[length] = c;
    if (target != buffer)
        Adopt(target);
    return *this;
}

// `result` starts by sharing the buffer of `a`, and the append then finds it shared and builds a
// new one, so `a` keeps its text. If `b` is empty, no characters are copied at all.
SString operator+(const SString& a, const SString& b) {
    SString result(a);
    result += b;
    return result;
}

SString operator+(const SString& a, const char* b) {
    SString result(a);
    result += b;
    return result;
}

SString operator+(const char* a, const SString& b) {
    SString result(a);
    result += b;
    return result;
}

bool SString::IsEmptyLocked() const {
    HandleLock guard(*this);
    return buffer->length == 0;
}

SString& SString::AddSeparated(const SString& s, char sep) {
    // A handle of its own lets `s` be this very text: "ab" with ',' becomes "ab,ab", although the
    // separator is added to the text first. The lock is taken anew for each step, not held across
    // the whole operation.
    const SString piece(s);
    if (!IsEmptyLocked() && sep != 0 && piece.Len() != 0)
        *this += sep;
    return *this += piece;
}

SString& SString::AddSeparated(const SString& s, const SString& sep) {
    const SString piece(s);
    const SString separator(sep);
    if (!IsEmptyLocked() && separator.Len() != 0 && piece.Len() != 0)
        *this += separator;
    return *this += piece;
}

// ---- Element access --------------------------------------------------------------------

char& SString::operator[](unsigned index) {
    {
        HandleLock guard(*this);
        // The reference must be used before this handle is copied or changed. A copy made later
        // shares this buffer, so a write through the reference would show in both texts.
        MakeUnique();
    }
    return buffer->Chars()[index];
}

char& SString::operator[](int index) {
    return (*this)[static_cast<unsigned>(index)];
}

char& SString::operator[](unsigned short index) {
    return (*this)[static_cast<unsigned>(index)];
}

char& SString::operator[](short index) {
    {
        HandleLock guard(*this);
        MakeUnique();
    }
    // A negative index reaches before the characters, as an unchecked pointer offset does.
    return buffer->Chars()[static_cast<std::ptrdiff_t>(index)];
}

char& SString::operator()(unsigned short index) {
    return (*this)[static_cast<unsigned>(index)];
}

SString SString::operator()(unsigned pos, unsigned count) const {
    return Copy(pos, count);
}

plat::CString SString::GetCString() const {
    HandleLock guard(*this);
    return plat::CString(buffer->Chars());
}

SString::operator plat::CString() const {
    return GetCString();
}

SString::operator plat::CString() {
    return GetCString();
}

// ---- Raw buffers -----------------------------------------------------------------------

char* SString::AllocStrBuf(unsigned n) {
    HandleLock guard(*this);
    // The fresh buffer has one holder, so the caller can write its `n` characters without touching
    // any other handle's text.
    Adopt(NewBuffer(n));
    return buffer->Chars();
}

char* SString::AllocStrCapBuf(unsigned n) {
    HandleLock guard(*this);
    Adopt(NewBuffer(n));
    // Only the length is reset; the capacity stays above `n`. Appending up to `n` characters
    // therefore works in place while the buffer remains unshared. Writing through the returned
    // pointer does not change the length.
    buffer->length = 0;
    buffer->Chars()[0] = 0;
    return buffer->Chars();
}

void SString::AddToStringListBuffer(char* list) const {
    if (!list)
        return;
    std::size_t end = 0;
    // Stops at the last text's own zero, which the extra zero follows. For "ab" with its two zeros
    // `end` is 2, and the new text starts at 3, over the extra zero. An empty list must begin with
    // two zeros and is written from its start.
    while (list[end] != 0 || list[end + 1] != 0)
        ++end;
    char* target = end == 0 ? list : list + end + 1;
    HandleLock guard(*this);
    std::memcpy(target, buffer->Chars(), buffer->length + 1);
    target[buffer->length + 1] = 0;
}

// ---- Editing ---------------------------------------------------------------------------

void SString::InsertChars(const char* text, unsigned n, unsigned pos) {
    HandleLock guard(*this);
    // Limited under the lock, because BuildInsert needs a position within the length that the
    // buffer has at this moment.
    pos = std::min(pos, buffer->length);
    Adopt(BuildInsert(buffer, text, n, pos));
}

SString& SString::Insert(const SString& s, unsigned pos) {
    const SString source(s);
    if (source.buffer->length == 0)
        return *this;
    {
        HandleLock guard(*this);
        if (buffer->length == 0) {
            Adopt(AddReference(source.buffer));
            return *this;
        }
    }
    InsertChars(source.buffer->Chars(), source.buffer->length, pos);
    return *this;
}

SString& SString::Insert(const char* text, unsigned pos) {
    if (text && *text)
        InsertChars(text, MeasuredLength(text, StringMaxLength), pos);
    return *this;
}

SString& SString::Insert(char c, unsigned pos) {
    if (c == 0)
        return *this;
    HandleLock guard(*this);
    const unsigned length = buffer->length;
    pos = std::min(pos, length);
    // At the end of a full text there is no room for the character. At an earlier position
    // BuildInsert drops the last one instead.
    if (length >= StringMaxLength && pos == length)
        return *this;
    Adopt(BuildInsert(buffer, &c, 1, pos));
    return *this;
}

SString& SString::Insert(const SString& s, unsigned start, unsigned count, unsigned pos) {
    const SString source(s);
    const unsigned length = source.buffer->length;
    if (start >= length)
        return *this;
    const unsigned n = std::min(count, length - start);
    if (n != 0)
        InsertChars(source.buffer->Chars() + start, n, pos);
    return *this;
}

SString& SString::Erase(unsigned pos, unsigned count) {
    HandleLock guard(*this);
    const unsigned length = buffer->length;
    // This test must come before the subtraction below, which would wrap for a position beyond the
    // end.
    if (pos > length || count == 0)
        return *this;
    count = std::min(count, length - pos);
    if (count == 0)
        return *this;
    // `count` is at most length - pos, so this can be true only with pos 0.
    if (count == length) {
        Adopt(&EmptyBuffer);
        return *this;
    }
    StringBuffer* b = NewBuffer(length - count);
    std::memcpy(b->Chars(), buffer->Chars(), pos);
    // For "abcdef" with pos 1 and count 2, one character comes from the front and three from index
    // 3, giving "adef".
    std::memcpy(b->Chars() + pos, buffer->Chars() + pos + count, length - pos - count);
    Adopt(b);
    return *this;
}

SString SString::Copy(unsigned pos, unsigned count) const {
    SString piece;
    HandleLock guard(*this);
    const unsigned length = buffer->length;
    if (pos >= length || count == 0)
        return piece;
    const unsigned n = std::min(count, length - pos);
    // Taking every character implies pos 0, so the buffer can be shared. The pointer is set
    // directly because `piece` still holds EmptyBuffer, which needs no release.
    if (n == length)
        piece.buffer = AddReference(buffer);
    else
        piece.InitStringRes(buffer->Chars() + pos, n);
    return piece;
}

SString SString::Cut(unsigned pos, unsigned count) {
    // Has to run before Erase. The piece has its own copy or its own reference, so erasing does
    // not disturb it: Cut(2, 3) on "abcdef" returns "cde" and leaves "abf".
    SString piece = Copy(pos, count);
    Erase(pos, count);
    return piece;
}

SString SString::CopyToLastChar(char c) const {
    SString piece;
    HandleLock guard(*this);
    const char* chars = buffer->Chars();
    // `end` stops one past the last `c`. For "a.b.c" and '.' it stops at 4, and the first 3
    // characters "a.b" are taken. If it stops at 1, `c` is the first character and the piece stays
    // empty.
    unsigned end = buffer->length;
    while (end > 0 && chars[end - 1] != c)
        --end;
    if (end == 0)
        piece.buffer = AddReference(buffer); // no such character: the whole text
    else if (end > 1)
        piece.InitStringRes(chars, end - 1);
    return piece;
}

SString& SString::Fill(unsigned n, char c) {
    HandleLock guard(*this);
    // The longer case overwrites everything, so the old characters are not copied. Otherwise the
    // length stays, and characters from `n` on are kept.
    if (n > buffer->length) {
        n = std::min(n, StringMaxLength);
        StringBuffer* b = NewBuffer(n);
        std::memset(b->Chars(), c, n);
        Adopt(b);
    } else {
        MakeUnique();
        std::memset(buffer->Chars(), c, n);
    }
    return *this;
}

SString& SString::Expand(unsigned n, char c) {
    HandleLock guard(*this);
    const unsigned length = buffer->length;
    if (n <= length)
        return *this;
    // `n` is not cut to StringMaxLength, so a text can become longer than the limit here. Methods
    // that subtract a length from the limit have to allow for that.
    StringBuffer* target = Reserve(n, buffer);
    if (target != buffer)
        std::memcpy(target->Chars(), buffer->Chars(), length);
    std::memset(target->Chars() + length, c, n - length);
    if (target != buffer)
        Adopt(target);
    return *this;
}

SString& SString::Replace(char c, unsigned pos) {
    HandleLock guard(*this);
    // The position is tested before MakeUnique, so a call that changes nothing does not copy a
    // shared buffer.
    if (pos < buffer->length) {
        MakeUnique();
        buffer->Chars()[pos] = c;
    }
    return *this;
}

SString& SString::Replace(const SString& s, unsigned pos) {
    const SString source(s);
    HandleLock guard(*this);
    const unsigned length = buffer->length;
    if (pos >= length)
        return *this;
    const unsigned n = std::min(source.buffer->length, length - pos);
    if (n != 0) {
        // If `s` is this same text, `source` is a second holder, so this step makes a copy and the
        // memcpy below works on two separate blocks. Writing "XYZ" at 4 into "abcdef" copies 2
        // characters and gives "abcdXY".
        MakeUnique();
        std::memcpy(buffer->Chars() + pos, source.buffer->Chars(), n);
    }
    return *this;
}

SString& SString::ReplaceAllChars(char oldChar, char newChar) {
    HandleLock guard(*this);
    const unsigned length = buffer->length;
    if (!std::memchr(buffer->Chars(), oldChar, length))
        return *this;
    MakeUnique();
    std::replace(buffer->Chars(), buffer->Chars() + length, oldChar, newChar);
    return *this;
}

SString& SString::ReplaceAllPhrases(const SString& find, const SString& replacement) {
    // Local handles let either argument be this text itself, and they are taken before the lock
    // because copying a handle locks it.
    const SString pattern(find);
    const SString insert(replacement);
    const unsigned f = pattern.buffer->length;
    const unsigned r = insert.buffer->length;
    if (f == 0)
        return *this;
    HandleLock guard(*this);
    // Reading goes through a private copy, as every character of the text is visited for writing.
    MakeUnique();
    const char* source = buffer->Chars();
    unsigned end = buffer->length;
    std::string result;
    unsigned copied = 0;
    unsigned i = 0;
    const std::string_view needle(pattern.buffer->Chars(), f);
    while (i < end) {
        // The view ends at `end`, not at the text's length, so a part already given up to the
        // limit is not searched.
        const std::size_t hit = std::string_view(source, end).find(needle, i);
        if (hit == std::string_view::npos)
            break;
        const auto j = static_cast<unsigned>(hit);
        result.append(source + copied, j - copied);
        result.append(insert.buffer->Chars(), r);
        // Everything before `copied` has been dealt with in `result`. Replacing "X" by "yy" in
        // "aXbX" adds "a" and "yy" with copied = 2, then "b" and "yy" with copied = 4, giving
        // "ayybyy".
        copied = i = j + f;
        // Each growing step keeps the text within the limit, dropping its end, and the
        // search goes on in what is left.
        if (result.size() + (end - copied) > StringMaxLength) {
            if (result.size() >= StringMaxLength) {
                result.resize(StringMaxLength);
                end = copied;
            } else {
                // Keeps only as much of the remaining source as still fits: with 262120 characters
                // in `result` and copied = 100, `end` becomes 107.
                end = copied + (StringMaxLength - static_cast<unsigned>(result.size()));
            }
        }
    }
    // The pattern is not empty, so any hit moves `copied` above 0; a value of 0 means nothing was
    // found.
    if (copied == 0 && end == buffer->length)
        return *this;
    result.append(source + copied, end - copied);
    InitStringRes(result.data(), static_cast<unsigned>(result.size()));
    return *this;
}

SString& SString::EraseLeadingChars(char c) {
    HandleLock guard(*this);
    const char* chars = buffer->Chars();
    const unsigned length = buffer->length;
    unsigned run = 0;
    while (run < length && chars[run] == c)
        ++run;
    // `chars` points into this handle's own buffer, which InitStringRes releases only after
    // copying. If the whole text is the run, the count is 0 and the handle goes to EmptyBuffer.
    if (run != 0)
        InitStringRes(chars + run, length - run);
    return *this;
}

SString& SString::EraseTrailingChars(char c) {
    HandleLock guard(*this);
    const char* chars = buffer->Chars();
    unsigned kept = buffer->length;
    while (kept > 0 && chars[kept - 1] == c)
        --kept;
    if (kept != buffer->length)
        InitStringRes(chars, kept);
    return *this;
}

SString& SString::EraseAllChars(char c) {
    HandleLock guard(*this);
    const char* chars = buffer->Chars();
    const unsigned length = buffer->length;
    // Counting first gives the exact size of the result, so remove_copy below writes exactly
    // length - found characters: "a-b-c" without '-' needs 3.
    const auto found = static_cast<unsigned>(std::count(chars, chars + length, c));
    if (found == 0)
        return *this;
    if (found == length) {
        Adopt(&EmptyBuffer);
        return *this;
    }
    StringBuffer* b = NewBuffer(length - found);
    std::remove_copy(chars, chars + length, b->Chars(), c);
    Adopt(b);
    return *this;
}

SString& SString::Reverse() {
    HandleLock guard(*this);
    // Reversing works in place, so other holders of the buffer need to be split off first.
    MakeUnique();
    std::reverse(buffer->Chars(), buffer->Chars() + buffer->length);
    return *this;
}

SString& SString::SpaceToZero() {
    return ReplaceAllChars(' ', '0');
}

// Affects zeros at any position, not just leading ones: "100" becomes "1" and two blanks.
SString& SString::ZeroToSpace() {
    return ReplaceAllChars('0', ' ');
}
