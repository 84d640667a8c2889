#pragma once
// SString: the 8-bit text value of the whole system. A small handle on a shared,
// reference-counted character buffer with copy on write and a spin lock per handle.
#include <atomic>
#include <cstdint>

#include "framework/base/charset.h"
#include "platform/system/cstring.h"

// The longest text an SString holds; a full buffer with its header is exactly 256 KiB.
inline constexpr unsigned StringMaxLength = 262127;
// Length argument meaning "to the end of the text" (for comparisons: the whole text).
inline constexpr unsigned StringToEnd = 262143;
// Position returned by searches that find nothing.
inline constexpr unsigned StringNotFound = 0xFFFFFFFFu;

// Result of Compare and ICompare.
enum StringCompare : int {
    CompareEqual = 0,   // equal over the compared length
    CompareGreater = 1, // the handle's text sorts after the argument
    CompareLess = 2,    // the handle's text sorts before the argument
};

// The line end that ConvertLineEnd writes.
enum LineEnd : int {
    LineEndCr = 0,   // CR
    LineEndLf = 1,   // LF
    LineEndCrLf = 2, // CR LF
};

// The line end of the system's text files: CR LF.
LineEnd GetSystemLineEnd();

// One heap block: this header, `capacity` character places and four spare bytes. The
// characters are always followed by a zero at index `length`.
struct StringBuffer {
    // Characters, not counting the terminating zero.
    std::uint32_t length;
    // Handles sharing the buffer besides the first (0: one holder); only the low 31 bits count.
    std::atomic<std::uint32_t> shareCount;
    // Character places, the terminator's included.
    std::uint32_t capacity;

    // The characters, which follow the header in the same block.
    char* Chars() { return reinterpret_cast<char*>(this + 1); }
    // The characters, read only.
    const char* Chars() const { return reinterpret_cast<const char*>(this + 1); }
};

// The shared buffer of every empty text: length 0, capacity 0, followed by a zero.
// It lives for the whole run and is never counted, freed or written.
extern StringBuffer& EmptyBuffer;

// Writes the decimal digits of `value` so that they end at cursor + 31 (a zero is written
// there), moves `cursor` to the first digit and returns the number of digits.
// The caller supplies at least 32 characters.
int ImpUNToA(unsigned long value, char*& cursor);

// The 8-bit text value. Copies share one buffer; the first change through a handle whose
// buffer is shared gives that handle a private copy. Any thread may use any handle.
class SString {
public:
    // The empty text; allocates nothing.
    SString();
    // Shares the buffer of `s` (one atomic increment, no allocation).
    SString(const SString& s);
    // A zero-terminated text, cut to StringMaxLength; null or "" gives the empty text.
    SString(const char* text);
    // A piece of `text` from `start`: `count` characters, or up to the terminating zero when
    // `count` is StringToEnd or (with `exact` false) when the zero comes first. With `exact`
    // true exactly `count` bytes are taken, zero bytes included; the count is not clamped.
    SString(const char* text, unsigned start, unsigned count, bool exact = false);
    // min(count, length - pos) characters of `s` from `pos`; empty when pos is beyond the end.
    SString(const SString& s, unsigned pos, unsigned count);
    // A one-character text; the zero character gives the empty text.
    SString(char c);
    // A 16-bit (UTF-16) text converted into the given code page (0: the system's ANSI code
    // page), cut to StringMaxLength; null or "" gives the empty text.
    SString(const char16_t* text, unsigned codePage = 0);
    // A wide text of code points (the platform's wchar_t), converted as the UTF-16 form.
    SString(const wchar_t* text, unsigned codePage = 0);
    // The text of a class-library string.
    SString(const plat::CString& text);
    // The decimal form of `value`; a shorter result is padded with "0" in front to `width`.
    SString(int value, int width = 0);
    // Decimal, "-" before a negative value.
    SString(short value);
    // Decimal, "-" before a negative value.
    SString(long value);
    // Decimal.
    SString(unsigned int value);
    // Decimal.
    SString(unsigned long value);
    // Decimal (not a character).
    SString(unsigned char value);
    // Decimal of the 64-bit value.
    SString(long long value);
    // Decimal of the 64-bit value.
    SString(unsigned long long value);
    // The printf form "%f" (six decimals, point "."), at most 31 characters.
    SString(double value);
    // Releases the buffer.
    ~SString();

    // Shares the buffer of `s`; self-assignment changes nothing.
    SString& operator=(const SString& s);
    // Replaces the text (cut to StringMaxLength), in place when the buffer is unshared and
    // large enough.
    SString& operator=(const char* text);

    // Appends `s`, cut at StringMaxLength; an empty handle shares the buffer of `s`.
    SString& operator+=(const SString& s);
    // Appends a zero-terminated text, cut at StringMaxLength; null does nothing.
    SString& operator+=(const char* text);
    // Appends one character; the zero character or a full text does nothing.
    SString& operator+=(char c);
    // Appends the decimal form.
    SString& operator+=(int value);
    // Appends the decimal form.
    SString& operator+=(unsigned int value);
    // Appends the decimal form.
    SString& operator+=(short value);
    // Appends the decimal form.
    SString& operator+=(long value);
    // Appends the decimal form.
    SString& operator+=(unsigned long value);
    // Appends the decimal form (not a character).
    SString& operator+=(unsigned char value);

    // Appends `sep` and `s`; the separator only when this text and `s` are not empty and
    // `sep` is not the zero character.
    SString& AddSeparated(const SString& s, char sep);
    // Appends `sep` and `s`; the separator only when this text, `sep` and `s` are not empty.
    SString& AddSeparated(const SString& s, const SString& sep);

    // Number of characters. Takes no lock.
    unsigned Len() const { return buffer->length; }
    // The zero-terminated characters; valid until this handle is next changed or destroyed.
    const char* GetStr() const { return buffer->Chars(); }
    // The same as GetStr.
    operator const char*() const { return buffer->Chars(); }
    // The first character; zero for the empty text.
    operator char() const { return buffer->Chars()[0]; }
    // True when the text is empty.
    bool operator!() const { return buffer->length == 0; }

    // A writable reference to the character at `index` (unchecked) after making the buffer
    // private; valid indices are 0 to Len() - 1.
    char& operator[](unsigned index);
    // As operator[](unsigned).
    char& operator[](int index);
    // As operator[](unsigned).
    char& operator[](unsigned short index);
    // As operator[](unsigned); the index is sign-extended.
    char& operator[](short index);
    // As operator[](unsigned).
    char& operator()(unsigned short index);
    // The character at `index` (unchecked, no lock); index Len() gives the terminating zero.
    char operator[](unsigned short index) const { return buffer->Chars()[index]; }
    // As the read-only operator[](unsigned short).
    char operator[](int index) const { return buffer->Chars()[index]; }
    // As the read-only operator[](unsigned short).
    char operator[](unsigned index) const { return buffer->Chars()[index]; }
    // As the read-only operator[](unsigned short); the index is sign-extended.
    char operator[](short index) const { return buffer->Chars()[index]; }
    // The same as Copy(pos, count).
    SString operator()(unsigned pos, unsigned count) const;

    // A new class-library string holding the text.
    plat::CString GetCString() const;
    // A new class-library string holding the text.
    operator plat::CString() const;
    // A new class-library string holding the text.
    operator plat::CString();

    // Replaces the buffer by a fresh one of length `n` (unclamped, contents undefined, zero at
    // index n) and returns its characters for the caller to fill.
    char* AllocStrBuf(unsigned n);
    // As AllocStrBuf, but the text is then empty with room for `n` characters.
    char* AllocStrCapBuf(unsigned n);
    // A new array (delete[] by the caller) of Len() + 1 UTF-16 units: the text converted
    // from the given code page, terminator included.
    char16_t* CreateWCHARArr(unsigned codePage = 0) const;
    // Appends the text to a list of zero-terminated texts ending with an extra zero (filter
    // and multi-string lists). The caller provides the room.
    void AddToStringListBuffer(char* list) const;

    // Inserts `s` at `pos` (limited to the length); a full result drops what does not fit.
    SString& Insert(const SString& s, unsigned pos);
    // Inserts a zero-terminated text at `pos`; null or "" does nothing.
    SString& Insert(const char* text, unsigned pos);
    // Inserts one character at `pos`; in a full text the last character is dropped, and
    // inserting at the end of a full text does nothing.
    SString& Insert(char c, unsigned pos);
    // Inserts min(count, length of s - start) characters of `s` from `start` at `pos`.
    SString& Insert(const SString& s, unsigned start, unsigned count, unsigned pos);
    // Removes min(count, length - pos) characters from `pos`; nothing when pos > length.
    SString& Erase(unsigned pos, unsigned count = StringToEnd);
    // The piece of min(count, length - pos) characters from `pos`; the whole text shares the
    // buffer; empty when pos >= length.
    SString Copy(unsigned pos, unsigned count = StringToEnd) const;
    // Copy(pos, count) followed by Erase(pos, count); returns the removed piece.
    SString Cut(unsigned pos, unsigned count = StringToEnd);
    // The text before the last `c`; the whole text when `c` does not occur.
    SString CopyToLastChar(char c) const;
    // n > length: the text becomes n copies of `c` (n cut to StringMaxLength); otherwise the
    // first n characters become `c`.
    SString& Fill(unsigned n, char c);
    // Pads the end with `c` up to length n (unclamped); nothing when n <= length.
    SString& Expand(unsigned n, char c);
    // The character at `pos` becomes `c`; nothing when pos >= length.
    SString& Replace(char c, unsigned pos);
    // Overwrites the characters from `pos` with the start of `s`; the length never changes.
    SString& Replace(const SString& s, unsigned pos);
    // Every `oldChar` becomes `newChar`.
    SString& ReplaceAllChars(char oldChar, char newChar);
    // Replaces every occurrence of `find` by `replacement`; inserted text is not searched again.
    SString& ReplaceAllPhrases(const SString& find, const SString& replacement);
    // Removes the run of `c` at the start.
    SString& EraseLeadingChars(char c);
    // Removes the run of `c` at the end.
    SString& EraseTrailingChars(char c);
    // Removes every `c`.
    SString& EraseAllChars(char c);
    // Reverses the characters.
    SString& Reverse();
    // Every blank becomes "0".
    SString& SpaceToZero();
    // Every "0" becomes a blank.
    SString& ZeroToSpace();
    // Converts the text between two character sets in place; Unknown and Raw convert nothing.
    SString& Convert(CharSet from, CharSet to);
    // Converts one byte between two character sets; 0 when the target set lacks it.
    static char Convert(char c, CharSet from, CharSet to);

    // First position >= pos where `s` occurs; StringNotFound when none, `s` empty or pos >= length.
    unsigned Search(const SString& s, unsigned pos = 0) const;
    // As Search(SString) for a zero-terminated text (not null).
    unsigned Search(const char* text, unsigned pos = 0) const;
    // First position >= pos holding `c`, or StringNotFound.
    unsigned Search(char c, unsigned pos = 0) const;
    // Last position holding `c`, or StringNotFound.
    unsigned SearchFromEnd(char c) const;
    // First position where the texts differ; StringNotFound when this text is empty or a
    // prefix of `s` (equality included).
    unsigned Match(const SString& s) const;
    // As Match(SString) for a zero-terminated text.
    unsigned Match(const char* text) const;
    // 0 for the empty text, otherwise 1 + the number of `sep` characters.
    unsigned GetTokenCount(char sep) const;
    // Token `n` (from 0) between separators; empty past the last token.
    SString GetToken(unsigned n, char sep) const;

    // Byte order of the whole texts (n = StringToEnd) or of at most their first n characters.
    StringCompare Compare(const SString& s, unsigned n = StringToEnd) const;
    // As Compare(SString) for a zero-terminated text.
    StringCompare Compare(const char* text, unsigned n = StringToEnd) const;
    // As Compare, folding A-Z to a-z first.
    StringCompare ICompare(const SString& s, unsigned n = StringToEnd) const;
    // As Compare, folding A-Z to a-z first.
    StringCompare ICompare(const char* text, unsigned n = StringToEnd) const;
    // True when the texts are equal apart from the case of A-Z.
    bool NoCaseEqual(const SString& s) const;

    // a-z become A-Z; with language 12 also the Polish letters of code page 1250.
    SString& ToUpper();
    // A-Z become a-z.
    SString& ToLower();
    // An upper-cased copy.
    SString Upper() const;
    // A lower-cased copy.
    SString Lower() const;
    // Sets the library-wide language number that ToUpper reads (12: Polish).
    static void SetLanguage(int language);

    // Every character is A-Z or a-z (true for the empty text).
    bool IsAlpha() const;
    // Every character is 0-9.
    bool IsNumeric() const;
    // An optional "-" at the start, then only 0-9.
    bool IsNumber() const;
    // Every character is a letter or a digit.
    bool IsAlphaNumeric() const;
    // No character is a-z.
    bool IsUpper() const;
    // No character is A-Z.
    bool IsLower() const;
    // Every byte is printable in the given character set.
    bool IsPrintable(CharSet set) const;
    // A byte is printable at 32 and above except 127; also 17-20 on the Mac, 20-21 in DOS sets.
    static bool IsPrintable(char c, CharSet set);

    // atoi of the text.
    operator int() const;
    // atoi cut to 16 bits.
    operator short() const;
    // atoi cut to 8 bits.
    operator unsigned char() const;
    // atol of the text.
    operator long() const;
    // The 64-bit atoi of the text.
    operator long long() const;
    // atof of the text (decimal point ".").
    operator double() const;
    // The digits at the very start, modulo 2^32; no blanks or sign accepted.
    operator unsigned int() const;
    // As operator unsigned int.
    operator unsigned long() const;

    // Replaces the text with the printf-style formatted result, cut to StringMaxLength.
    SString& Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Rewrites every line end (CR, LF, CR LF, LF CR) to `target`; unchanged when too long.
    SString& ConvertLineEnd(LineEnd target);
    // ConvertLineEnd with the system's line end.
    SString& ConvertLineEnd();

    // True when the text is longer than 2 bytes and starts with the UTF-8 byte-order mark.
    bool IsUTF8() const;
    // The text read in the ANSI code page, as UTF-8 without a byte-order mark; empty on failure.
    SString AnsiToUTF8() const;
    // The UTF-8 text in code page 1251; empty on failure.
    SString UTF8ToRussian() const;
    // The UTF-8 text in code page 1253; empty on failure.
    SString UTF8ToGreek() const;

    // Whether the text is written in the alphabet of the library's transcript language.
    bool IsTranscript() const;
    // Whether a zero-terminated text is written in that alphabet.
    static bool IsTranscript(const char* text);

protected:
    // Makes the handle hold `text` as SString(const char*) does.
    void Init(const char* text);
    // Makes the handle hold `text` as SString(const char16_t*, codePage) does.
    void Init(const char16_t* text, unsigned codePage);
    // Makes the handle hold `text` as SString(const wchar_t*, codePage) does.
    void Init(const wchar_t* text, unsigned codePage);

private:
    // Holds the spin lock of one handle for the scope of an operation. Not re-entrant.
    class HandleLock {
    public:
        // Acquires the lock of `s`, yielding the processor while another operation holds it.
        explicit HandleLock(const SString& s) : word(s.lock) {
            if (word.exchange(1, std::memory_order_acquire) != 0)
                Wait(word);
        }
        // Releases the lock, also while an exception passes.
        ~HandleLock() { word.store(0, std::memory_order_release); }
        HandleLock(const HandleLock&) = delete;
        HandleLock& operator=(const HandleLock&) = delete;

    private:
        // Yields until the word is free, then takes it.
        static void Wait(std::atomic<std::uint32_t>& word);
        std::atomic<std::uint32_t>& word;
    };

    // A new buffer of `length` characters by the capacity rule (multiple of 16 above length),
    // unshared, with a zero at index length. Throws std::bad_alloc.
    static StringBuffer* NewBuffer(unsigned length);
    // A new buffer of `length` characters and the given capacity, with a zero at index length.
    static StringBuffer* NewBuffer(unsigned length, unsigned capacity);
    // Drops one holder of `b`: frees it when it had one holder; EmptyBuffer is left alone.
    static void Release(StringBuffer* b);
    // Adds a holder to `b` and returns it, or returns a private copy when the count is full.
    static StringBuffer* AddReference(StringBuffer* b);
    // True when `b` may be changed in place by its only holder.
    static bool IsUnshared(const StringBuffer* b);
    // A buffer for `newLength` characters: `old` itself when unshared and large enough,
    // otherwise a new one grown by half; the caller copies the text and releases `old`.
    static StringBuffer* Reserve(unsigned newLength, StringBuffer* old);
    // A new buffer holding own[0, pos), then `text`, then own[pos, end), cut to
    // StringMaxLength (a full buffer drops what does not fit).
    static StringBuffer* BuildInsert(const StringBuffer* own, const char* text, unsigned n,
                                     unsigned pos);
    // Points the handle to `b` (already holding a reference for it) and releases the old buffer.
    void Adopt(StringBuffer* b);

    // Points the handle to a new buffer with the first `n` characters of `text` (or to
    // EmptyBuffer when n is 0).
    void InitStringRes(const char* text, unsigned n);
    // Gives the handle a private copy of a shared buffer.
    void MakeUnique();
    // Makes the decimal text of an unsigned value with an optional minus sign.
    void InitNumber(unsigned long long magnitude, bool negative);
    // Whether the text is empty, read under the handle's lock.
    bool IsEmptyLocked() const;
    // Appends `n` characters; the count is cut at StringMaxLength.
    void AppendChars(const char* text, unsigned n);
    // Inserts `n` characters of `text` at `pos` by the overflow rule of Insert.
    void InsertChars(const char* text, unsigned n, unsigned pos);
    // The UTF-8 text converted to the given code page; empty on failure.
    SString UTF8ToLanguage(unsigned codePage) const;

    StringBuffer* buffer;                    // never null; EmptyBuffer for the empty text
    mutable std::atomic<std::uint32_t> lock; // 0 free, 1 held by an operation on this handle

    static std::atomic<int> m_staticLanguageId; // library-wide language number, read by ToUpper
};

// A copy of `a` with `b` appended.
SString operator+(const SString& a, const SString& b);
// A copy of `a` with `b` appended.
SString operator+(const SString& a, const char* b);
// SString(a) with `b` appended.
SString operator+(const char* a, const SString& b);

// Byte-order comparisons (unsigned bytes, a proper prefix first); `const char*` must not be null.
bool operator==(const SString& a, const SString& b);
bool operator==(const SString& a, const char* b);
bool operator==(const char* a, const SString& b);
bool operator!=(const SString& a, const SString& b);
bool operator!=(const SString& a, const char* b);
bool operator!=(const char* a, const SString& b);
bool operator<(const SString& a, const SString& b);
bool operator<(const SString& a, const char* b);
bool operator<(const char* a, const SString& b);
bool operator>(const SString& a, const SString& b);
bool operator>(const SString& a, const char* b);
bool operator>(const char* a, const SString& b);
bool operator<=(const SString& a, const SString& b);
bool operator<=(const SString& a, const char* b);
bool operator<=(const char* a, const SString& b);
bool operator>=(const SString& a, const SString& b);
bool operator>=(const SString& a, const char* b);
bool operator>=(const char* a, const SString& b);
