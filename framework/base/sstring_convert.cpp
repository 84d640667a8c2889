// SString: line ends, character sets, code pages, UTF-8 and the Cyrillic or Greek script test.
#include "framework/base/sstring.h"

#include <algorithm>
#include <string>

#include "framework/base/zwbasedata.h"
#include "platform/system/codepage.h"

namespace {

constexpr char Cr = 13;
constexpr char Lf = 10;
// The code pages of the Cyrillic and Greek 8-bit alphabets.
constexpr unsigned CodePageCyrillic = 1251;
constexpr unsigned CodePageGreek = 1253;

// The longest prefix of `n` bytes that ends on a character boundary of the code page.
// Only UTF-8 has characters longer than one byte here.
unsigned WholeCharacters(const char* text, unsigned n, unsigned codePage) {
    if (codePage != plat::CP_UTF8)
        return n;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

// A wide text converted into the code page, cut to StringMaxLength on a character
// boundary; empty when the conversion fails.
template <typename Unit>
std::string Narrowed(const Unit* wide, std::size_t units, unsigned codePage) {
    if (units == 0 || units > 0x7FFFFFFF)
        return {};
    const int count = static_cast<int>(units);
    const int needed = plat::WideCharToMultiByte(codePage, wide, count, nullptr, 0);
    if (needed <= 0)
        return {};
    std::string text(static_cast<std::size_t>(needed) + 1, '\0');
    const int written = plat::WideCharToMultiByte(codePage, wide, count, text.data(), needed);
    if (written <= 0)
        return {};
    const unsigned n = std::min(static_cast<unsigned>(written), StringMaxLength);
    text.resize(WholeCharacters(text.data(), n, codePage));
    return text;
}

// 8-bit text of the code page converted to UTF-16; empty when the conversion fails.
std::u16string Widened(const char* text, unsigned length, unsigned codePage) {
    if (length == 0)
        return {};
    const int count = static_cast<int>(length);
    const int needed =
        plat::MultiByteToWideChar(codePage, text, count, static_cast<char16_t*>(nullptr), 0);
    if (needed <= 0)
        return {};
    std::u16string wide(static_cast<std::size_t>(needed), u'\0');
    const int written = plat::MultiByteToWideChar(codePage, text, count, wide.data(), needed);
    wide.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return wide;
}

bool IsLineEnd(char c) {
    return c == Cr || c == Lf;
}

// Whether the line end at `c` (paired when the other line-end character follows) is not
// yet in the target form.
bool LineEndChanges(char c, bool paired, LineEnd target) {
    switch (target) {
    case LineEndLf:
        return c == Cr || paired;
    case LineEndCrLf:
        return c == Lf || !paired;
    case LineEndCr:
        return c == Lf || paired;
    }
    return false;
}

// The script test over `length` bytes: more than half of them (and at least one) are
// letters of the transcript alphabet, a letter repeating the one before it counted once.
bool IsTranscriptText(const char* text, unsigned length) {
    const ZWBaseData* data = GetPZWBaseData();
    const TranscriptData* transcript = data ? data->GetTranscriptData() : nullptr;
    if (!transcript || !transcript->IsTranscript() || length == 0)
        return false;
    unsigned count = 0;
    for (unsigned i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (transcript->IsTranscriptChar(c) && (i == 0 || text[i - 1] != text[i]))
            ++count;
    }
    return count > 0 && count > length / 2;
}

} // namespace

// ---- Line ends -------------------------------------------------------------------------

LineEnd GetSystemLineEnd() {
    return LineEndCrLf;
}

SString& SString::ConvertLineEnd() {
    return ConvertLineEnd(GetSystemLineEnd());
}

SString& SString::ConvertLineEnd(LineEnd target) {
    HandleLock guard(*this);
    const char* chars = buffer->Chars();
    const unsigned length = buffer->length;
    const unsigned lineEndSize = target == LineEndCrLf ? 2 : 1;
    // First pass: the new length, and whether any line end must change.
    unsigned count = 0;
    bool changes = false;
    for (unsigned i = 0; i < length; ++i) {
        if (IsLineEnd(chars[i])) {
            const bool paired =
                i + 1 < length && IsLineEnd(chars[i + 1]) && chars[i + 1] != chars[i];
            changes = changes || LineEndChanges(chars[i], paired, target);
            count += lineEndSize;
            i += paired ? 1 : 0;
        } else {
            ++count;
        }
        if (count >= StringMaxLength)
            return *this;
    }
    if (!changes)
        return *this;
    StringBuffer* b = NewBuffer(count);
    char* out = b->Chars();
    for (unsigned i = 0; i < length; ++i) {
        if (!IsLineEnd(chars[i])) {
            *out++ = chars[i];
            continue;
        }
        if (i + 1 < length && IsLineEnd(chars[i + 1]) && chars[i + 1] != chars[i])
            ++i;
        if (target != LineEndLf)
            *out++ = Cr;
        if (target != LineEndCr)
            *out++ = Lf;
    }
    Adopt(b);
    return *this;
}

// ---- Character sets --------------------------------------------------------------------

SString& SString::Convert(CharSet from, CharSet to) {
    if (from == CharSetUnknown || from == CharSetRaw || to == CharSetUnknown || to == CharSetRaw)
        return *this;
    from = from == CharSetSystem ? GetSystemCharSet() : from;
    to = to == CharSetSystem ? GetSystemCharSet() : to;
    if (from == to)
        return *this;
    HandleLock guard(*this);
    MakeUnique();
    if (buffer != &EmptyBuffer)
        ImpStringConvert(buffer->Chars(), from, to);
    return *this;
}

char SString::Convert(char c, CharSet from, CharSet to) {
    return ImpCharConvert(c, from, to);
}

// ---- Code pages ------------------------------------------------------------------------

SString::SString(const char16_t* text, unsigned codePage) : buffer(&EmptyBuffer), lock(0) {
    Init(text, codePage);
}

SString::SString(const wchar_t* text, unsigned codePage) : buffer(&EmptyBuffer), lock(0) {
    Init(text, codePage);
}

void SString::Init(const char16_t* text, unsigned codePage) {
    const std::string narrow =
        text ? Narrowed(text, std::char_traits<char16_t>::length(text), codePage) : std::string();
    InitStringRes(narrow.data(), static_cast<unsigned>(narrow.size()));
}

void SString::Init(const wchar_t* text, unsigned codePage) {
    const std::string narrow =
        text ? Narrowed(text, std::char_traits<wchar_t>::length(text), codePage) : std::string();
    InitStringRes(narrow.data(), static_cast<unsigned>(narrow.size()));
}

char16_t* SString::CreateWCHARArr(unsigned codePage) const {
    const SString text(*this);
    const std::u16string wide = Widened(text.GetStr(), text.Len(), codePage);
    // A text never has more UTF-16 units than bytes, so Len() + 1 units hold it.
    auto* units = new char16_t[text.Len() + 1]();
    wide.copy(units, std::min<std::size_t>(wide.size(), text.Len()));
    return units;
}

// ---- UTF-8 -----------------------------------------------------------------------------

bool SString::IsUTF8() const {
    const char* chars = buffer->Chars();
    return buffer->length > 2 && static_cast<unsigned char>(chars[0]) == 0xEF &&
           static_cast<unsigned char>(chars[1]) == 0xBB &&
           static_cast<unsigned char>(chars[2]) == 0xBF;
}

SString SString::AnsiToUTF8() const {
    const SString text(*this);
    const std::u16string wide = Widened(text.GetStr(), text.Len(), plat::CP_THREAD_ACP);
    const std::string utf8 = Narrowed(wide.data(), wide.size(), plat::CP_UTF8);
    SString result;
    result.InitStringRes(utf8.data(), static_cast<unsigned>(utf8.size()));
    return result;
}

SString SString::UTF8ToRussian() const {
    return UTF8ToLanguage(CodePageCyrillic);
}

SString SString::UTF8ToGreek() const {
    return UTF8ToLanguage(CodePageGreek);
}

SString SString::UTF8ToLanguage(unsigned codePage) const {
    const SString text(*this);
    const std::u16string wide = Widened(text.GetStr(), text.Len(), plat::CP_UTF8);
    const std::string narrow = Narrowed(wide.data(), wide.size(), codePage);
    SString result;
    result.InitStringRes(narrow.data(), static_cast<unsigned>(narrow.size()));
    return result;
}

// ---- Script test -----------------------------------------------------------------------

bool SString::IsTranscript() const {
    return IsTranscriptText(buffer->Chars(), buffer->length);
}

bool SString::IsTranscript(const char* text) {
    if (!text)
        return false;
    unsigned length = 0;
    while (length < StringMaxLength && text[length] != 0)
        ++length;
    return IsTranscriptText(text, length);
}
