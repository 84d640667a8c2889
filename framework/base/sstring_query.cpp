// SString: searching, tokens, comparison and ordering, case and character classes.
#include "framework/base/sstring.h"

#include <algorithm>
#include <cstring>

namespace {

// The Polish letters of code page 1250 that ToUpper raises under language 12.
constexpr unsigned char PolishLower[] = {0xB9, 0xEA, 0xBA, 0x9F, 0xB3, 0xF1, 0xF3, 0xBF};
// Runs parallel to PolishLower: ToUpper uses the index of a hit there to pick the entry here, so
// both tables must keep the same length and order.
constexpr unsigned char PolishUpper[] = {0xA5, 0xCA, 0xAA, 0x8F, 0xA3, 0xD1, 0xD3, 0xAF};
// The language number of Polish.
constexpr int LanguagePolish = 12;

// First position >= pos where `pattern` (n > 0 characters) occurs in `text`, or StringNotFound.
unsigned FindIn(const char* text, unsigned length, const char* pattern, unsigned n, unsigned pos) {
    // An empty pattern is never found, not even at pos 0. The test on pos also keeps length - pos
    // below from wrapping around, since both are unsigned.
    if (n == 0 || pos >= length)
        return StringNotFound;
    if (n == 1) {
        const void* hit = std::memchr(text + pos, pattern[0], length - pos);
        return hit ? static_cast<unsigned>(static_cast<const char*>(hit) - text) : StringNotFound;
    }
    // The last start tried is length - n: with 5 characters and a pattern of 2, positions up to 3
    // are compared, so memcmp stays inside the text. A pattern longer than the text leaves the
    // loop at once.
    for (unsigned i = pos; i + n <= length; ++i)
        if (std::memcmp(text + i, pattern, n) == 0)
            return i;
    return StringNotFound;
}

// First position where `own` and `other` differ, by the rules of Match.
unsigned MatchIn(const char* own, unsigned ownLength, const char* other, unsigned otherLength) {
    // StringNotFound means "no difference" here, and an empty own text gives it against any other
    // text.
    if (ownLength == 0)
        return StringNotFound;
    const unsigned common = std::min(ownLength, otherLength);
    const auto diff = std::mismatch(own, own + common, other).first;
    if (diff != own + common)
        return static_cast<unsigned>(diff - own);
    // The common part is equal, so only the lengths decide, and not symmetrically. Own "abc"
    // against "abcd" gives StringNotFound, because running out first counts as a match; own "abcd"
    // against "abc" gives 3, the first position the other text lacks.
    return ownLength <= otherLength ? StringNotFound : otherLength;
}

// A-Z folded to a-z, as the C library's case-insensitive comparison does.
unsigned char Folded(char c) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes outside A-Z, accented letters of an 8-bit code page included, come back unchanged, so
    // they match only themselves.
    return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b + ('a' - 'A')) : b;
}

// Compares two zero-terminated texts over at most `n` characters (StringToEnd: all), as
// strcmp/strncmp or, folding case, their case-insensitive forms.
StringCompare CompareTexts(const char* a, const char* b, unsigned n, bool foldCase) {
    // With n == 0 the loop never runs and the texts count as equal. StringToEnd switches the limit
    // off, which leaves the terminating zero as the only stop.
    for (unsigned i = 0; n == StringToEnd || i < n; ++i) {
        // The unsigned casts put bytes from 0x80 up after the ASCII letters even where char is
        // signed. Folding also affects order, not just equality: '_' (95) sorts after 'A' (65),
        // but before it once 'A' is folded to 'a' (97).
        const unsigned char x = foldCase ? Folded(a[i]) : static_cast<unsigned char>(a[i]);
        const unsigned char y = foldCase ? Folded(b[i]) : static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? CompareLess : CompareGreater;
        // x equals y at this point, so both texts end together; going on would read past their
        // terminators. Characters behind an embedded zero are therefore not compared, unlike in
        // Order, which goes by length.
        if (x == 0)
            break;
    }
    return CompareEqual;
}

// Lexicographic order of unsigned bytes, a proper prefix first: <0, 0 or >0.
int Order(const char* a, std::size_t aLength, const char* b, std::size_t bLength) {
    const int c = std::memcmp(a, b, std::min(aLength, bLength));
    if (c != 0)
        return c;
    // Reached when the shorter text is a prefix of the longer one: "ab" against "abc" gives -1,
    // and equal lengths give 0.
    return aLength < bLength ? -1 : (aLength > bLength ? 1 : 0);
}

bool IsLowerAscii(char c) {
    return c >= 'a' && c <= 'z';
}

bool IsUpperAscii(char c) {
    return c >= 'A' && c <= 'Z';
}

bool IsDigitAscii(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// ---- Searching and tokens --------------------------------------------------------------

unsigned SString::Search(const SString& s, unsigned pos) const {
    // The copy is finished before this handle is locked, so s itself is not touched while the
    // guard is held. That matters when s is this same object, or when two threads search each
    // other's strings.
    const SString pattern(s);
    HandleLock guard(*this);
    return FindIn(buffer->Chars(), buffer->length, pattern.buffer->Chars(), pattern.buffer->length,
                  pos);
}

unsigned SString::Search(const char* text, unsigned pos) const {
    if (!text)
        return StringNotFound;
    // The length is capped before it is narrowed, so a huge size_t cannot wrap to a small unsigned
    // count.
    const auto n = static_cast<unsigned>(std::min<std::size_t>(std::strlen(text), StringToEnd));
    HandleLock guard(*this);
    return FindIn(buffer->Chars(), buffer->length, text, n, pos);
}

unsigned SString::Search(char c, unsigned pos) const {
    HandleLock guard(*this);
    return FindIn(buffer->Chars(), buffer->length, &c, 1, pos);
}

unsigned SString::SearchFromEnd(char c) const {
    HandleLock guard(*this);
    const char* chars = buffer->Chars();
    // i runs one ahead of the index it tests, so the unsigned counter can stop at 0 without
    // wrapping, and an empty text skips the loop.
    for (unsigned i = buffer->length; i > 0; --i)
        if (chars[i - 1] == c)
            return i - 1;
    return StringNotFound;
}

unsigned SString::Match(const SString& s) const {
    const SString other(s);
    HandleLock guard(*this);
    // Handles that share one buffer hold the same text, so there is no difference to look for.
    if (other.buffer == buffer)
        return StringNotFound;
    return MatchIn(buffer->Chars(), buffer->length, other.buffer->Chars(), other.buffer->length);
}

unsigned SString::Match(const char* text) const {
    const char* other = text ? text : "";
    const auto n = static_cast<unsigned>(std::min<std::size_t>(std::strlen(other), StringToEnd));
    HandleLock guard(*this);
    return MatchIn(buffer->Chars(), buffer->length, other, n);
}

unsigned SString::GetTokenCount(char sep) const {
    HandleLock guard(*this);
    const char* chars = buffer->Chars();
    if (buffer->length == 0)
        return 0;
    // Separators are counted, not non-empty tokens: "a,,b" has 3 tokens and "a," has 2. Only the
    // empty text has none.
    return 1 + static_cast<unsigned>(std::count(chars, chars + buffer->length, sep));
}

SString SString::GetToken(unsigned n, char sep) const {
    SString token;
    HandleLock guard(*this);
    const char* chars = buffer->Chars();
    const char* end = chars + buffer->length;
    const char* start = chars;
    for (unsigned i = 0; i < n; ++i) {
        start = std::find(start, end, sep);
        // Fewer than n separators means there is no token n, and the result is empty. An existing
        // empty token, such as number 1 of "a,,b", looks the same to the caller; GetTokenCount
        // tells them apart.
        if (start == end)
            return token;
        ++start;
    }
    const char* stop = std::find(start, end, sep);
    token.InitStringRes(start, static_cast<unsigned>(stop - start));
    return token;
}

// ---- Comparison ------------------------------------------------------------------------

StringCompare SString::Compare(const SString& s, unsigned n) const {
    const SString other(s);
    HandleLock guard(*this);
    return CompareTexts(buffer->Chars(), other.buffer->Chars(), n, false);
}

StringCompare SString::Compare(const char* text, unsigned n) const {
    HandleLock guard(*this);
    return CompareTexts(buffer->Chars(), text ? text : "", n, false);
}

StringCompare SString::ICompare(const SString& s, unsigned n) const {
    const SString other(s);
    HandleLock guard(*this);
    return CompareTexts(buffer->Chars(), other.buffer->Chars(), n, true);
}

StringCompare SString::ICompare(const char* text, unsigned n) const {
    HandleLock guard(*this);
    return CompareTexts(buffer->Chars(), text ? text : "", n, true);
}

bool SString::NoCaseEqual(const SString& s) const {
    const SString other(s);
    HandleLock guard(*this);
    if (other.buffer == buffer)
        return true;
    // Folding replaces one byte by one byte, so texts of different length can never be equal and
    // need no comparison.
    if (other.buffer->length != buffer->length)
        return false;
    return CompareTexts(buffer->Chars(), other.buffer->Chars(), StringToEnd, true) == CompareEqual;
}

namespace {

// Order of two handles: the right-hand text is held by a reference while the left-hand
// one is read, so each handle is locked by its own copy only.
int OrderOf(const SString& a, const SString& b) {
    const SString left(a);
    const SString right(b);
    // Equal pointers mean that both copies share one buffer, which settles the order without
    // reading the text.
    if (left.GetStr() == right.GetStr())
        return 0;
    return Order(left.GetStr(), left.Len(), right.GetStr(), right.Len());
}

int OrderOf(const SString& a, const char* b) {
    const SString left(a);
    // The length of b comes from strlen, so b must be a zero-terminated text. A handle whose text
    // has an embedded zero never equals such a b, because its own length counts the characters
    // behind the zero.
    return Order(left.GetStr(), left.Len(), b, std::strlen(b));
}

} // namespace

bool operator==(const SString& a, const SString& b) {
    const SString left(a);
    const SString right(b);
    if (left.GetStr() == right.GetStr())
        return true;
    // The length test comes first so that memcmp reads no further than either text reaches.
    return left.Len() == right.Len() && std::memcmp(left.GetStr(), right.GetStr(), left.Len()) == 0;
}

bool operator==(const SString& a, const char* b) {
    return OrderOf(a, b) == 0;
}

bool operator==(const char* a, const SString& b) {
    return OrderOf(b, a) == 0;
}

bool operator!=(const SString& a, const SString& b) {
    return !(a == b);
}

bool operator!=(const SString& a, const char* b) {
    return OrderOf(a, b) != 0;
}

bool operator!=(const char* a, const SString& b) {
    return OrderOf(b, a) != 0;
}

bool operator<(const SString& a, const SString& b) {
    return OrderOf(a, b) < 0;
}

bool operator<(const SString& a, const char* b) {
    return OrderOf(a, b) < 0;
}

bool operator<(const char* a, const SString& b) {
    // The operands are swapped to reuse OrderOf, so the test is mirrored: a < b holds exactly when
    // b orders after a. The other operators with the plain text on the left do the same.
    return OrderOf(b, a) > 0;
}

bool operator>(const SString& a, const SString& b) {
    return OrderOf(a, b) > 0;
}

bool operator>(const SString& a, const char* b) {
    return OrderOf(a, b) > 0;
}

bool operator>(const char* a, const SString& b) {
    return OrderOf(b, a) < 0;
}

bool operator<=(const SString& a, const SString& b) {
    return OrderOf(a, b) <= 0;
}

bool operator<=(const SString& a, const char* b) {
    return OrderOf(a, b) <= 0;
}

bool operator<=(const char* a, const SString& b) {
    return OrderOf(b, a) >= 0;
}

bool operator>=(const SString& a, const SString& b) {
    return OrderOf(a, b) >= 0;
}

bool operator>=(const SString& a, const char* b) {
    return OrderOf(a, b) >= 0;
}

bool operator>=(const char* a, const SString& b) {
    return OrderOf(b, a) <= 0;
}

// ---- Case ------------------------------------------------------------------------------

SString& SString::ToUpper() {
    // The language is read once, so a SetLanguage call from another thread cannot change the rules
    // halfway through a text.
    const bool polish = m_staticLanguageId.load(std::memory_order_relaxed) == LanguagePolish;
    HandleLock guard(*this);
    // Other handles may share this buffer, so it must be made unique before any character is
    // written. MakeUnique can replace the buffer, which is why chars is fetched only afterwards.
    MakeUnique();
    char* chars = buffer->Chars();
    for (unsigned i = 0; i < buffer->length; ++i) {
        if (IsLowerAscii(chars[i])) {
            chars[i] = static_cast<char>(chars[i] - ('a' - 'A'));
        } else if (polish) {
            const auto* hit = std::find(std::begin(PolishLower), std::end(PolishLower),
                                        static_cast<unsigned char>(chars[i]));
            if (hit != std::end(PolishLower))
                chars[i] = static_cast<char>(PolishUpper[hit - std::begin(PolishLower)]);
        }
    }
    return *this;
}

SString& SString::ToLower() {
    HandleLock guard(*this);
    MakeUnique();
    char* chars = buffer->Chars();
    // Only A-Z is lowered and the language is not consulted, so the Polish capitals that ToUpper
    // produces stay as they are.
    for (unsigned i = 0; i < buffer->length; ++i)
        if (IsUpperAscii(chars[i]))
            chars[i] = static_cast<char>(chars[i] + ('a' - 'A'));
    return *this;
}

SString SString::Upper() const {
    SString copy(*this);
    copy.ToUpper();
    return copy;
}

SString SString::Lower() const {
    SString copy(*this);
    copy.ToLower();
    return copy;
}

void SString::SetLanguage(int language) {
    // Relaxed order is enough because the number stands alone: no other data is published with it.
    // It is shared by all strings and affects later ToUpper and Upper calls.
    m_staticLanguageId.store(language, std::memory_order_relaxed);
}

// ---- Character classes -----------------------------------------------------------------

namespace {

// True when every character of the handle's text passes `test`.
template <typename Test> bool AllOf(const SString& s, Test test) {
    // The copy keeps the text alive and unchanged while the test runs. An empty text passes every
    // test built on this.
    const SString text(s);
    return std::all_of(text.GetStr(), text.GetStr() + text.Len(), test);
}

} // namespace

bool SString::IsAlpha() const {
    return AllOf(*this, [](char c) { return IsLowerAscii(c) || IsUpperAscii(c); });
}

bool SString::IsNumeric() const {
    return AllOf(*this, IsDigitAscii);
}

bool SString::IsNumber() const {
    const SString text(*this);
    const char* chars = text.GetStr();
    // One leading '-' is skipped, and a '+' is not accepted. "-12" passes and "1-2" fails, while
    // an empty run of digits passes, so "" and "-" give true as well.
    const char* start = chars[0] == '-' ? chars + 1 : chars;
    return std::all_of(start, chars + text.Len(), IsDigitAscii);
}

bool SString::IsAlphaNumeric() const {
    return AllOf(*this,
                 [](char c) { return IsLowerAscii(c) || IsUpperAscii(c) || IsDigitAscii(c); });
}

bool SString::IsUpper() const {
    // This asks for the absence of a-z, not the presence of capitals: "A1" passes, and "12" passes
    // both here and in IsLower.
    return AllOf(*this, [](char c) { return !IsLowerAscii(c); });
}

bool SString::IsLower() const {
    return AllOf(*this, [](char c) { return !IsUpperAscii(c); });
}

bool SString::IsPrintable(CharSet set) const {
    return AllOf(*this, [set](char c) { return IsPrintable(c, set); });
}

bool SString::IsPrintable(char c, CharSet set) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 32 && b != 127)
        return true;
    // The system set has to be resolved before the tests below, which compare against concrete
    // sets.
    if (set == CharSetSystem)
        set = GetSystemCharSet();
    if (set == CharSetMac)
        return b >= 17 && b <= 20;
    // The range test relies on the DOS sets being numbered consecutively in CharSet. Byte 21
    // passes here but not for CharSetMac, byte 17 the other way round, and byte 20 passes for
    // both.
    if (set >= CharSetDos437 && set <= CharSetDos865)
        return b == 20 || b == 21;
    return false;
}
