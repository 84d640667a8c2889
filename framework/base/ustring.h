#pragma once
// UString: the 16-bit twin of SString, a shared, reference-counted, copy-on-write text of
// UTF-16 code units with a spin lock per handle.
//
// Units are `char16_t` (UTF-16) on every platform. The platform's `wchar_t` is 32 bits here,
// so the `wchar_t` forms (a text, one character, the printf format) take code points and
// convert them to UTF-16. 8-bit input is read in the system's ANSI code page, one unit per
// byte.
#include <atomic>
#include <cstdint>
#include <vector>

#include "framework/base/charset.h"
#include "framework/base/sstring.h"
#include "platform/system/cstring.h"

// The longest text a UString holds, in units.
inline constexpr unsigned UStringMaxLength = 262130;

// One heap object shared by the handles of a text.
struct UStringBuffer {
    std::vector<char16_t> units; // the text and one zero unit; empty only in EmptyUBuffer
    std::uint32_t length = 0;    // units, not counting the zero
    std::atomic<std::uint32_t> shareCount{0}; // handles sharing the buffer besides the first one
};

// The shared buffer of every empty text: length 0, count 0, no array. Never counted or freed.
extern UStringBuffer& EmptyUBuffer;

// The 16-bit text value. Copies share one buffer; the first change through a handle whose
// buffer is shared gives that handle a private copy. Any thread may use any handle.
class UString {
public:
    // The empty text; allocates nothing.
    UString();
    // Shares the buffer of `s`.
    UString(const UString& s);
    // min(count, length - pos) units of `s` from `pos`, cut to UStringMaxLength - pos;
    // empty when pos is beyond the end.
    UString(const UString& s, unsigned pos, unsigned count);
    // A zero-terminated text, cut to UStringMaxLength; null gives the empty text.
    UString(const char16_t* text);
    // The units from `start` up to, not including, `end` (StringToEnd: the text's length);
    // `start` is limited to `end`.
    UString(const char16_t* text, unsigned start, unsigned end);
    // A zero-terminated text of code points, converted to UTF-16.
    UString(const wchar_t* text);
    // A one-unit text; the zero unit gives the empty text.
    UString(char16_t c);
    // One code point, converted to UTF-16; zero gives the empty text.
    UString(wchar_t c);
    // A zero-terminated 8-bit text in the ANSI code page.
    UString(const char* text);
    // The bytes from `start` up to, not including, `end` (StringToEnd: the text's length).
    UString(const char* text, unsigned start, unsigned end);
    // One 8-bit character in the ANSI code page; zero gives the empty text.
    UString(char c);
    // An 8-bit text in the ANSI code page.
    UString(const SString& s);
    // min(count, length - pos) bytes of `s` from `pos`, in the ANSI code page.
    UString(const SString& s, unsigned pos, unsigned count);
    // The text of a class-library string, in the ANSI code page.
    UString(const plat::CString& s);
    // The decimal form of `value`; a non-negative result is padded with "0" in front to `width`.
    UString(int value, int width = 0);
    // Decimal, "-" before a negative value.
    UString(short value);
    // Decimal, "-" before a negative value.
    UString(long value);
    // Decimal.
    UString(unsigned int value);
    // Decimal.
    UString(unsigned long value);
    // Decimal (not a character).
    UString(unsigned char value);
    // Decimal of the 64-bit value.
    UString(long long value);
    // Decimal of the 64-bit value.
    UString(unsigned long long value);
    // The printf form "%f" (six decimals, point ".").
    UString(double value);
    // Releases the buffer.
    ~UString();

    // Shares the buffer of `s`; self-assignment changes nothing.
    UString& operator=(const UString& s);
    // Replaces the text, in place when the buffer is unshared and not much larger.
    UString& operator=(const char16_t* text);
    // Replaces the text with an 8-bit text in the ANSI code page.
    UString& operator=(const char* text);

    // Appends `s`, cut at UStringMaxLength; an empty handle shares the buffer of `s`.
    UString& operator+=(const UString& s);
    // Appends an 8-bit text in the ANSI code page.
    UString& operator+=(const SString& s);
    // Appends a zero-terminated text; null does nothing.
    UString& operator+=(const char16_t* text);
    // Appends a zero-terminated 8-bit text in the ANSI code page.
    UString& operator+=(const char* text);
    // Appends one unit; the zero unit does nothing.
    UString& operator+=(char16_t c);
    // Appends one code point as UTF-16; zero does nothing.
    UString& operator+=(wchar_t c);
    // Appends one 8-bit character in the ANSI code page; zero does nothing.
    UString& operator+=(char c);
    // Appends the decimal form.
    UString& operator+=(int value);
    // Appends the decimal form.
    UString& operator+=(short value);
    // Appends the decimal form.
    UString& operator+=(unsigned int value);
    // Appends the decimal form.
    UString& operator+=(long value);
    // Appends the decimal form.
    UString& operator+=(unsigned long value);
    // Appends the "%f" form.
    UString& operator+=(double value);
    // Appends the decimal form of the 64-bit value.
    UString& operator+=(long long value);

    // Appends `sep` (when this text is not empty) and then `s`.
    UString& AddSeparated(const UString& s, char16_t sep);
    // Appends `sep` (when this text is not empty) and then `s`.
    UString& AddSeparated(const UString& s, const UString& sep);

    // Replaces the text with min(count, length - pos) bytes of `s` from `pos` (pos limited to
    // the length), read in the code page of the library's transcript language.
    UString& SetTranscript(const SString& s, unsigned pos = 0, unsigned count = StringToEnd);
    // As SetTranscript(SString) for a class-library string.
    UString& SetTranscript(const plat::CString& s, unsigned pos = 0, unsigned count = StringToEnd);

    // The text in the ANSI code page.
    operator SString() const;
    // The text in the ANSI code page as a new class-library string.
    plat::CString GetCString() const;
    // The same as GetCString.
    operator plat::CString() const;
    // A new array (delete[] by the caller) of Len() + 1 bytes: the text in the ANSI code page.
    char* CreateCharArr() const;
    // A new array (delete[] by the caller) holding the units and the terminating zero.
    char16_t* CreateWCHARArr() const;
    // Appends the text to a list of zero-terminated texts ending with an extra zero unit.
    // The caller provides the room.
    void AddToStringListBuffer(char16_t* list) const;
    // Replaces the buffer by a fresh one of `n` units (contents undefined, zero at index n)
    // and returns its units for the caller to fill.
    char16_t* AllocStrBuf(unsigned n);

    // Number of units. Takes no lock.
    unsigned Len() const { return buffer->length; }
    // The zero-terminated units (an empty text for the empty handle); valid until this
    // handle is next changed or destroyed.
    const char16_t* GetStr() const;
    // The same as GetStr.
    const char16_t* GetUStr() const { return GetStr(); }
    // The same as GetStr.
    operator const char16_t*() const { return GetStr(); }
    // The first unit; zero for the empty text.
    operator char16_t() const { return GetStr()[0]; }
    // True when the text is empty.
    bool operator!() const { return buffer->length == 0; }
    // True when the text is empty.
    bool IsEmpty() const { return buffer->length == 0; }

    // A writable reference to the unit at `index` (unchecked) after making the buffer
    // private; valid indices are 0 to Len() - 1.
    char16_t& operator[](unsigned index);
    // As operator[](unsigned).
    char16_t& operator[](int index);
    // As operator[](unsigned).
    char16_t& operator[](unsigned short index);
    // As operator[](unsigned); the index is sign-extended.
    char16_t& operator[](short index);
    // The unit at `index`, 0 to Len(); a larger index stops the program.
    char16_t operator[](unsigned short index) const { return At(index); }
    // As the read-only operator[](unsigned short).
    char16_t operator[](int index) const { return At(static_cast<unsigned>(index)); }
    // As the read-only operator[](unsigned short).
    char16_t operator[](unsigned index) const { return At(index); }
    // As the read-only operator[](unsigned short); the index is sign-extended.
    char16_t operator[](short index) const {
        return At(static_cast<unsigned>(static_cast<int>(index)));
    }
    // The same as Copy(pos, count).
    UString operator()(unsigned pos, unsigned count) const;

    // Inserts `s` at `pos` (limited to the length); a full result drops what does not fit.
    UString& Insert(const UString& s, unsigned pos);
    // Inserts min(count, length of s - start) units of `s` from `start` at `pos`.
    UString& Insert(const UString& s, unsigned start, unsigned count, unsigned pos);
    // Inserts a zero-terminated text at `pos`; null or empty does nothing.
    UString& Insert(const char16_t* text, unsigned pos);
    // Inserts one unit at `pos`; in a full text the last unit is dropped, and inserting at
    // the end of a full text does nothing.
    UString& Insert(char16_t c, unsigned pos);
    // Inserts an 8-bit text (ANSI code page) at `pos`.
    UString& Insert(const char* text, unsigned pos);
    // Inserts an 8-bit character (ANSI code page) at `pos`.
    UString& Insert(char c, unsigned pos);
    // Removes min(count, length - pos) units from `pos`; nothing when pos > length.
    UString& Erase(unsigned pos, unsigned count = StringToEnd);
    // The piece of min(count, length - pos) units from `pos`; the whole text shares the
    // buffer; empty when pos >= length.
    UString Copy(unsigned pos, unsigned count = StringToEnd) const;
    // Copy(pos, count) followed by Erase(pos, count); returns the removed piece.
    UString Cut(unsigned pos, unsigned count = StringToEnd);
    // The text before the last `c`; the whole text when `c` does not occur.
    UString CopyToLastChar(char16_t c) const;
    // n > length: the text becomes n copies of `c` (n cut to UStringMaxLength); otherwise
    // the first n units become `c`.
    UString& Fill(unsigned n, char16_t c);
    // Pads the end with `c` up to length n; nothing when n <= length.
    UString& Expand(unsigned n, char16_t c);
    // Overwrites the units from `pos` with the start of `s`; the length never changes.
    UString& Replace(const UString& s, unsigned pos);
    // The unit at `pos` becomes `c`; nothing when pos >= length.
    UString& Replace(char16_t c, unsigned pos);
    // The unit at `pos` becomes the 8-bit character `c` (ANSI code page).
    UString& Replace(char c, unsigned pos);
    // Every `oldChar` becomes `newChar`.
    UString& ReplaceAllChars(char16_t oldChar, char16_t newChar);
    // Every `oldChar` becomes the 8-bit character `newChar` (ANSI code page).
    UString& ReplaceAllChars(char16_t oldChar, char newChar);
    // Replaces every occurrence of `find` by `replacement`; inserted text is not searched again.
    UString& ReplaceAllPhrases(const UString& find, const UString& replacement);
    // Removes the run of `c` at the start.
    UString& EraseLeadingChars(char16_t c);
    // Removes the run of `c` at the end.
    UString& EraseTrailingChars(char16_t c);
    // Removes every `c`.
    UString& EraseAllChars(char16_t c);
    // Reverses the units.
    UString& Reverse();
    // Every blank becomes "0".
    UString& SpaceToZero();
    // Every "0" becomes a blank.
    UString& ZeroToSpace();
    // Converts one byte between two character sets; 0 when the target set lacks it.
    static char Convert(char c, CharSet from, CharSet to);

    // First position >= pos where `s` occurs; StringNotFound when none, `s` empty or pos >= length.
    unsigned Search(const UString& s, unsigned pos = 0) const;
    // As Search(UString) for a zero-terminated text (not null).
    unsigned Search(const char16_t* text, unsigned pos = 0) const;
    // First position >= pos holding `c`, or StringNotFound.
    unsigned Search(char16_t c, unsigned pos = 0) const;
    // Last position holding `c`, or StringNotFound.
    unsigned SearchFromEnd(char16_t c) const;
    // First position where the texts differ; StringNotFound when this text is empty or a
    // prefix of `s` (equality included).
    unsigned Match(const UString& s) const;
    // As Match(UString) for a zero-terminated text.
    unsigned Match(const char16_t* text) const;
    // 0 for the empty text, otherwise 1 + the number of `sep` units.
    unsigned GetTokenCount(char16_t sep) const;
    // Token `n` (from 0) between separators; empty past the last token.
    UString GetToken(unsigned n, char16_t sep) const;

    // Unit order (unsigned) of the whole texts (n = StringToEnd) or of their first n units.
    StringCompare Compare(const UString& s, unsigned n = StringToEnd) const;
    // As Compare(UString) for a zero-terminated text.
    StringCompare Compare(const char16_t* text, unsigned n = StringToEnd) const;
    // As Compare, with both texts lower-cased by the C library's wide case mapping.
    StringCompare ICompare(const UString& s, unsigned n = StringToEnd) const;
    // As ICompare(UString) for a zero-terminated text.
    StringCompare ICompare(const char16_t* text, unsigned n = StringToEnd) const;
    // True when the texts have equal lengths and are equal apart from case.
    bool NoCaseEqual(const UString& s) const;

    // Upper-cases every unit by the C library's wide case mapping of the current locale.
    UString& ToUpper();
    // Lower-cases every unit by the C library's wide case mapping of the current locale.
    UString& ToLower();
    // An upper-cased copy.
    UString Upper() const;
    // A lower-cased copy.
    UString Lower() const;

    // Every unit is alphabetic (iswalpha); true for the empty text.
    bool IsAlpha() const;
    // Every unit is a decimal digit (iswdigit).
    bool IsNumeric() const;
    // An optional "-" at the start, then only decimal digits.
    bool IsNumber() const;
    // Every unit is a letter or a digit (iswalnum).
    bool IsAlphaNumeric() const;
    // Every unit is an upper-case letter (iswupper); a digit or blank makes it false.
    bool IsUpper() const;
    // Every unit is a lower-case letter (iswlower); a digit or blank makes it false.
    bool IsLower() const;

    // Leading blanks, an optional sign and decimal digits, as int (saturated).
    operator int() const;
    // operator int cut to 16 bits.
    operator short() const;
    // operator int as unsigned.
    operator unsigned int() const;
    // Leading blanks, an optional sign and decimal digits, as a 32-bit value (saturated).
    operator long() const;
    // operator long as unsigned.
    operator unsigned long() const;
    // Leading blanks, an optional sign and decimal digits, as a 64-bit value (saturated).
    operator long long() const;
    // The floating-point value at the start of the text; 0 when there is none.
    operator double() const;

    // Replaces the text with the wide printf result of `format` (the C library's wide rules:
    // "%ls" for wchar_t texts), cut to UStringMaxLength.
    UString& Format(const wchar_t* format, ...);

    // Rewrites every line end (CR, LF, CR LF, LF CR) to `target`; unchanged when the result
    // would reach UStringMaxLength units.
    UString& ConvertLineEnd(LineEnd target);
    // ConvertLineEnd with the system's line end.
    UString& ConvertLineEnd();

    // A copy of the text (a UString holds no UTF-8).
    UString UTF8ToRussian() const;
    // Always false: 16-bit text is never transcript text.
    bool IsTranscript() const { return false; }
    // Always false.
    static bool IsTranscript(const char*) { return false; }
    // Always false: 16-bit text carries no UTF-8 byte-order mark.
    bool IsUTF8() const { return false; }

private:
    // Creates a buffer holding `n` units (EmptyUBuffer for none).
    static UStringBuffer* InitStringRes(const char16_t* units, unsigned n);
    // Creates a buffer holding `n` bytes converted from the ANSI code page.
    static UStringBuffer* InitStringRes(const char* text, unsigned n);
    // Appends `n` units, cut at UStringMaxLength.
    void AppendStringRes(const char16_t* units, unsigned n);
    // Appends `n` bytes converted from the ANSI code page, cut at UStringMaxLength.
    void AppendStringRes(const char* text, unsigned n);
    // Shares `source` into this handle (a private copy when the count is saturated).
    void AddReference(UStringBuffer* source);
    // Gives the handle a private copy of a shared buffer.
    void MakeUnique();
    // Replaces this handle's buffer by `fresh`, releasing the old one.
    void SetBuffer(UStringBuffer* fresh);
    // Replaces the text with `n` units, reusing an unshared buffer of fitting size.
    void AssignUnits(const char16_t* units, unsigned n);
    // Inserts `n` units at `pos` by the overflow rule of Insert.
    void InsertUnits(const char16_t* units, unsigned n, unsigned pos);
    // The read-only access of operator[] with its range check.
    char16_t At(unsigned index) const;

    UStringBuffer* buffer;                   // never null; EmptyUBuffer for the empty text
    mutable std::atomic<std::uint32_t> lock; // 0 free, 1 held by an operation on this handle
};

// Unit order (unsigned 16-bit), a proper prefix first.
bool operator==(const UString& a, const UString& b);
bool operator==(const UString& a, const char16_t* b);
bool operator==(const char16_t* a, const UString& b);
bool operator!=(const UString& a, const UString& b);
bool operator!=(const UString& a, const char16_t* b);
bool operator!=(const char16_t* a, const UString& b);
bool operator<(const UString& a, const UString& b);
bool operator<(const UString& a, const char16_t* b);
bool operator<(const char16_t* a, const UString& b);
bool operator>(const UString& a, const UString& b);
bool operator>(const UString& a, const char16_t* b);
bool operator>(const char16_t* a, const UString& b);
bool operator<=(const UString& a, const UString& b);
bool operator<=(const UString& a, const char16_t* b);
bool operator<=(const char16_t* a, const UString& b);
bool operator>=(const UString& a, const UString& b);
bool operator>=(const UString& a, const char16_t* b);
bool operator>=(const char16_t* a, const UString& b);
