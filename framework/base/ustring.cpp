#include "framework/base/ustring.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <string>
#include <string_view>
#include <thread>

#include "framework/base/zwbasedata.h"
#include "platform/system/codepage.h"
#include "platform/system/programtext.h"

namespace {

using UnitView = std::u16string_view;

constexpr std::uint32_t SaturatedShareCount = 0x7FFFFFFF;
constexpr char16_t EmptyText[1] = {0};

UStringBuffer emptyUBuffer;

// Holds a handle's lock word for one operation: exchange to 1, yielding while it is taken.
class HandleGuard {
public:
    explicit HandleGuard(std::atomic<std::uint32_t>& word) : word_(word) {
        while (word_.exchange(1, std::memory_order_acquire) != 0) {
            while (word_.load(std::memory_order_relaxed) != 0)
                std::this_thread::yield();
        }
    }
    ~HandleGuard() { word_.exchange(0, std::memory_order_release); }
    HandleGuard(const HandleGuard&) = delete;
    HandleGuard& operator=(const HandleGuard&) = delete;

private:
    std::atomic<std::uint32_t>& word_;
};

// A buffer of `length` units whose first `n` units are copied from `units`.
UStringBuffer* NewBuffer(const char16_t* units, unsigned n, unsigned length) {
    auto* fresh = new UStringBuffer;
    fresh->units.resize(std::size_t{length} + 1);
    if (n)
        std::copy(units, units + n, fresh->units.begin());
    fresh->length = length;
    return fresh;
}

UStringBuffer* NewBuffer(const char16_t* units, unsigned n) {
    return NewBuffer(units, n, n);
}

void ReleaseBuffer(UStringBuffer* buffer) {
    if (buffer == &emptyUBuffer)
        return;
    // The count says how many handles share the buffer besides one: the handle that finds
    // it at 0 is the last one.
    if (buffer->shareCount.fetch_sub(1, std::memory_order_acq_rel) == 0)
        delete buffer;
}

bool IsShared(const UStringBuffer* buffer) {
    return buffer == &emptyUBuffer || buffer->shareCount.load(std::memory_order_acquire) != 0;
}

UnitView View(const UStringBuffer* buffer) {
    return buffer->length ? UnitView(buffer->units.data(), buffer->length) : UnitView();
}

unsigned Measure(const char16_t* text, unsigned limit) {
    unsigned n = 0;
    while (n < limit && text[n])
        ++n;
    return n;
}

unsigned Measure(const char* text, unsigned limit) {
    unsigned n = 0;
    while (n < limit && text[n])
        ++n;
    return n;
}

// Bytes of a single-byte code page as UTF-16 units (one unit per byte).
std::u16string BytesToUnits(const char* text, unsigned n, unsigned codePage) {
    std::u16string units;
    if (!text || n == 0)
        return units;
    int length = static_cast<int>(n);
    int needed =
        plat::MultiByteToWideChar(codePage, text, length, static_cast<char16_t*>(nullptr), 0);
    units.resize(static_cast<std::size_t>(std::max(needed, 0)));
    if (needed > 0)
        plat::MultiByteToWideChar(codePage, text, length, units.data(), needed);
    return units;
}

// The program's 8-bit texts: UTF-8 where the bytes are well-formed UTF-8, else the ANSI page.
std::u16string AnsiToUnits(const char* text, unsigned n) {
    if (!text || n == 0)
        return {};
    return plat::ProgramTextToUtf16(std::string_view(text, n));
}

// Back to the program's 8-bit form: the ANSI page where it holds every character, else UTF-8.
std::string UnitsToAnsi(UnitView units) {
    return plat::Utf16ToProgramText(std::u16string_view(units.data(), units.size()));
}

// One code point as UTF-16.
std::u16string CodePointToUnits(char32_t cp) {
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
        cp -= 0x10000;
        return {static_cast<char16_t>(0xD800 + (cp >> 10)),
                static_cast<char16_t>(0xDC00 + (cp & 0x3FF))};
    }
    if (cp > 0x10FFFF)
        return {char16_t{0xFFFD}};
    return {static_cast<char16_t>(cp)};
}

std::u16string WideToUnits(const wchar_t* text) {
    std::u16string units;
    for (; text && *text; ++text)
        units += CodePointToUnits(static_cast<char32_t>(*text));
    return units;
}

std::u16string AsciiToUnits(const std::string& ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// The decimal form; zeros go between the sign and the digits up to `width` characters.
std::string DecimalText(long long value, int width) {
    std::string text = std::to_string(value);
    std::size_t sign = value < 0 ? 1 : 0;
    std::size_t wanted =
        static_cast<std::size_t>(std::clamp(width, 0, static_cast<int>(UStringMaxLength)));
    if (text.size() < wanted)
        text.insert(sign, wanted - text.size(), '0');
    return text;
}

std::string FixedText(double value) {
    char text[512];
    int n = std::snprintf(text, sizeof text, "%f", value);
    return std::string(
        text, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof text) - 1)));
}

StringCompare Order(UnitView own, UnitView other) {
    int c = own.compare(other);
    return c == 0 ? CompareEqual : c < 0 ? CompareLess : CompareGreater;
}

UnitView Prefix(UnitView text, unsigned n) {
    return n == StringToEnd ? text : text.substr(0, n);
}

std::u16string FoldCase(UnitView text) {
    std::u16string folded(text);
    for (char16_t& u : folded) {
        auto lower = std::towlower(static_cast<std::wint_t>(u));
        if (lower <= 0xFFFF)
            u = static_cast<char16_t>(lower);
    }
    return folded;
}

// The integer at the start of the text by the C library's rules, saturated at 64 bits.
long long ParseInteger(UnitView text) {
    std::wstring wide(text.begin(), text.end());
    return std::wcstoll(wide.c_str(), nullptr, 10);
}

long ClampToLong32(long long value) {
    return static_cast<long>(std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
}

bool AllUnits(UnitView text, int (*test)(std::wint_t)) {
    return std::all_of(text.begin(), text.end(), [test](char16_t u) { return test(u) != 0; });
}

// The code page of the library's transcript language; the ANSI code page when none is set.
unsigned TranscriptCodePage() {
    const ZWBaseData* data = GetPZWBaseData();
    const TranscriptData* transcript = data ? data->GetTranscriptData() : nullptr;
    unsigned codePage = transcript ? transcript->GetCodePage() : 0;
    return codePage ? codePage : plat::CP_ACP;
}

// The text with every line end in the target form, or nothing when it would reach the limit.
bool RewriteLineEnds(UnitView text, LineEnd target, std::u16string& result) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t u = text[i];
        if (u != u'\r' && u != u'\n') {
            result += u;
        } else {
            char16_t other = u == u'\r' ? u'\n' : u'\r';
            if (i + 1 < text.size() && text[i + 1] == other)
                ++i;
            result += target == LineEndCr ? u"\r" : target == LineEndLf ? u"\n" : u"\r\n";
        }
        if (result.size() >= UStringMaxLength)
            return false;
    }
    return true;
}

} // namespace

UStringBuffer& EmptyUBuffer = emptyUBuffer;

// --- Buffer management ---

UStringBuffer* UString::InitStringRes(const char16_t* units, unsigned n) {
    if (!units || n == 0)
        return &EmptyUBuffer;
    return NewBuffer(units, std::min(n, UStringMaxLength));
}

UStringBuffer* UString::InitStringRes(const char* text, unsigned n) {
    if (!text || n == 0)
        return &EmptyUBuffer;
    std::u16string units = AnsiToUnits(text, std::min(n, UStringMaxLength));
    return InitStringRes(units.data(), static_cast<unsigned>(units.size()));
}

void UString::AddReference(UStringBuffer* source) {
    if (source == &EmptyUBuffer) {
        buffer = &EmptyUBuffer;
    } else if (source->shareCount.load(std::memory_order_relaxed) >= SaturatedShareCount) {
        buffer = NewBuffer(source->units.data(), source->length);
    } else {
        source->shareCount.fetch_add(1, std::memory_order_relaxed);
        buffer = source;
    }
}

void UString::MakeUnique() {
    if (buffer == &EmptyUBuffer || buffer->shareCount.load(std::memory_order_acquire) == 0)
        return;
    SetBuffer(NewBuffer(buffer->units.data(), buffer->length));
}

void UString::SetBuffer(UStringBuffer* fresh) {
    UStringBuffer* old = buffer;
    buffer = fresh;
    ReleaseBuffer(old);
}

void UString::AppendStringRes(const char16_t* units, unsigned n) {
    n = std::min(n, UStringMaxLength - buffer->length);
    if (!units || n == 0)
        return;
    unsigned length = buffer->length;
    if (IsShared(buffer)) {
        UStringBuffer* fresh = NewBuffer(buffer->units.data(), length, length + n);
        std::copy(units, units + n, fresh->units.begin() + length);
        SetBuffer(fresh);
        return;
    }
    // The added units may lie in this very buffer, which growing can move.
    std::u16string added(units, n);
    std::vector<char16_t>& array = buffer->units;
    std::size_t needed = std::size_t{length} + n + 1;
    if (needed > array.capacity())
        array.reserve(std::max(needed, array.capacity() + array.capacity() / 2));
    array.resize(needed);
    std::copy(added.begin(), added.end(), array.begin() + length);
    array[length + n] = 0;
    buffer->length = length + n;
}

void UString::AppendStringRes(const char* text, unsigned n) {
    n = std::min(n, UStringMaxLength - buffer->length);
    if (!text || n == 0)
        return;
    std::u16string units = AnsiToUnits(text, n);
    AppendStringRes(units.data(), static_cast<unsigned>(units.size()));
}

void UString::AssignUnits(const char16_t* units, unsigned n) {
    n = std::min(n, UStringMaxLength);
    if (!units || n == 0) {
        SetBuffer(&EmptyUBuffer);
        return;
    }
    bool fits = buffer->length >= n && buffer->length <= 4u * n;
    if (IsShared(buffer) || !fits) {
        SetBuffer(NewBuffer(units, n));
        return;
    }
    std::vector<char16_t>& array = buffer->units;
    std::copy(units, units + n,
              array.begin()); // a source inside the buffer starts at or after its front
    array.resize(std::size_t{n} + 1);
    array[n] = 0;
    buffer->length = n;
}

void UString::InsertUnits(const char16_t* units, unsigned n, unsigned pos) {
    UnitView own = View(buffer);
    pos = std::min<unsigned>(pos, static_cast<unsigned>(own.size()));
    std::u16string text;
    text.reserve(own.size() + n);
    text.append(own.substr(0, pos)).append(units, n).append(own.substr(pos));
    if (text.size() > UStringMaxLength)
        text.resize(UStringMaxLength); // what does not fit is dropped from the end
    SetBuffer(NewBuffer(text.data(), static_cast<unsigned>(text.size())));
}

char16_t UString::At(unsigned index) const {
    if (index > buffer->length)
        std::abort();
    return GetStr()[index];
}

// --- Construction and assignment ---

UString::UString() : buffer(&EmptyUBuffer), lock(0) {}

UString::UString(const UString& s) : buffer(&EmptyUBuffer), lock(0) {
    HandleGuard guard(s.lock);
    AddReference(s.buffer);
}

UString::UString(const UString& s, unsigned pos, unsigned count) : buffer(&EmptyUBuffer), lock(0) {
    UString source(s);
    unsigned length = source.Len();
    if (pos > length || pos >= UStringMaxLength)
        return;
    unsigned n = std::min({count, length - pos, UStringMaxLength - pos});
    buffer = InitStringRes(source.GetStr() + pos, n);
}

UString::UString(const char16_t* text) : lock(0) {
    buffer = text ? InitStringRes(text, Measure(text, UStringMaxLength)) : &EmptyUBuffer;
}

UString::UString(const char16_t* text, unsigned start, unsigned end)
    : buffer(&EmptyUBuffer), lock(0) {
    if (!text)
        return;
    if (end == StringToEnd)
        end = Measure(text, std::numeric_limits<unsigned>::max());
    start = std::min(start, end);
    buffer = InitStringRes(text + start, end - start);
}

UString::UString(const wchar_t* text) : lock(0) {
    std::u16string units = WideToUnits(text);
    buffer = InitStringRes(units.data(), static_cast<unsigned>(units.size()));
}

UString::UString(char16_t c) : lock(0) {
    buffer = InitStringRes(&c, c ? 1 : 0);
}

UString::UString(wchar_t c) : lock(0) {
    std::u16string units = c ? CodePointToUnits(static_cast<char32_t>(c)) : std::u16string();
    buffer = InitStringRes(units.data(), static_cast<unsigned>(units.size()));
}

UString::UString(const char* text) : lock(0) {
    buffer = text ? InitStringRes(text, Measure(text, UStringMaxLength)) : &EmptyUBuffer;
}

UString::UString(const char* text, unsigned start, unsigned end) : buffer(&EmptyUBuffer), lock(0) {
    if (!text)
        return;
    if (end == StringToEnd)
        end = Measure(text, std::numeric_limits<unsigned>::max());
    start = std::min(start, end);
    buffer = InitStringRes(text + start, end - start);
}

UString::UString(char c) : lock(0) {
    buffer = InitStringRes(&c, c ? 1 : 0);
}

UString::UString(const SString& s) : lock(0) {
    SString source(s);
    buffer = InitStringRes(source.GetStr(), source.Len());
}

UString::UString(const SString& s, unsigned pos, unsigned count) : buffer(&EmptyUBuffer), lock(0) {
    SString source(s);
    unsigned length = source.Len();
    if (pos > length)
        return;
    buffer = InitStringRes(source.GetStr() + pos, std::min(count, length - pos));
}

UString::UString(const plat::CString& s) : lock(0) {
    buffer = InitStringRes(s.GetString(), static_cast<unsigned>(s.GetLength()));
}

UString::UString(int value, int width) : UString(AsciiToUnits(DecimalText(value, width)).c_str()) {}

UString::UString(short value) : UString(static_cast<int>(value)) {}

UString::UString(long value) : UString(AsciiToUnits(DecimalText(value, 0)).c_str()) {}

UString::UString(unsigned int value) : UString(AsciiToUnits(std::to_string(value)).c_str()) {}

UString::UString(unsigned long value) : UString(AsciiToUnits(std::to_string(value)).c_str()) {}

UString::UString(unsigned char value) : UString(static_cast<unsigned int>(value)) {}

UString::UString(long long value) : UString(AsciiToUnits(std::to_string(value)).c_str()) {}

UString::UString(unsigned long long value) : UString(AsciiToUnits(std::to_string(value)).c_str()) {}

UString::UString(double value) : UString(AsciiToUnits(FixedText(value)).c_str()) {}

UString::~UString() {
    HandleGuard guard(lock);
    ReleaseBuffer(buffer);
}

UString& UString::operator=(const UString& s) {
    UString source(s); // the reference is taken before this handle is locked
    HandleGuard guard(lock);
    std::swap(buffer, source.buffer);
    return *this;
}

UString& UString::operator=(const char16_t* text) {
    HandleGuard guard(lock);
    AssignUnits(text, text ? Measure(text, UStringMaxLength) : 0);
    return *this;
}

UString& UString::operator=(const char* text) {
    std::u16string units =
        text ? AnsiToUnits(text, Measure(text, UStringMaxLength)) : std::u16string();
    HandleGuard guard(lock);
    AssignUnits(units.data(), static_cast<unsigned>(units.size()));
    return *this;
}

// --- Appending ---

UString& UString::operator+=(const UString& s) {
    UString source(s);
    HandleGuard guard(lock);
    if (buffer->length == 0)
        std::swap(buffer, source.buffer);
    else
        AppendStringRes(source.GetStr(), source.Len());
    return *this;
}

UString& UString::operator+=(const SString& s) {
    SString source(s);
    HandleGuard guard(lock);
    AppendStringRes(source.GetStr(), source.Len());
    return *this;
}

UString& UString::operator+=(const char16_t* text) {
    HandleGuard guard(lock);
    if (text)
        AppendStringRes(text, Measure(text, UStringMaxLength));
    return *this;
}

UString& UString::operator+=(const char* text) {
    HandleGuard guard(lock);
    if (text)
        AppendStringRes(text, Measure(text, UStringMaxLength));
    return *this;
}

UString& UString::operator+=(char16_t c) {
    HandleGuard guard(lock);
    AppendStringRes(&c, c ? 1 : 0);
    return *this;
}

UString& UString::operator+=(wchar_t c) {
    return *this += UString(c);
}

UString& UString::operator+=(char c) {
    HandleGuard guard(lock);
    AppendStringRes(&c, c ? 1 : 0);
    return *this;
}

UString& UString::operator+=(int value) {
    return *this += UString(value, 0);
}

UString& UString::operator+=(short value) {
    return *this += UString(value);
}

UString& UString::operator+=(unsigned int value) {
    return *this += UString(value);
}

UString& UString::operator+=(long value) {
    return *this += UString(value);
}

UString& UString::operator+=(unsigned long value) {
    return *this += UString(value);
}

UString& UString::operator+=(double value) {
    return *this += UString(value);
}

UString& UString::operator+=(long long value) {
    return *this += UString(value);
}

UString& UString::AddSeparated(const UString& s, char16_t sep) {
    if (!IsEmpty())
        *this += sep;
    return *this += s;
}

UString& UString::AddSeparated(const UString& s, const UString& sep) {
    if (!IsEmpty())
        *this += sep;
    return *this += s;
}

UString& UString::SetTranscript(const SString& s, unsigned pos, unsigned count) {
    SString source(s);
    unsigned length = source.Len();
    pos = std::min(pos, length);
    unsigned n = std::min({count, length - pos, UStringMaxLength});
    std::u16string units = BytesToUnits(source.GetStr() + pos, n, TranscriptCodePage());
    HandleGuard guard(lock);
    AssignUnits(units.data(), static_cast<unsigned>(units.size()));
    return *this;
}

UString& UString::SetTranscript(const plat::CString& s, unsigned pos, unsigned count) {
    return SetTranscript(SString(s), pos, count);
}

// --- Conversion out ---

UString::operator SString() const {
    std::string bytes;
    {
        HandleGuard guard(lock);
        bytes = UnitsToAnsi(View(buffer));
    }
    unsigned n = std::min(static_cast<unsigned>(bytes.size()), StringMaxLength);
    return n ? SString(bytes.data(), 0, n, true) : SString();
}

plat::CString UString::GetCString() const {
    HandleGuard guard(lock);
    std::string bytes = UnitsToAnsi(View(buffer));
    return plat::CString(bytes.data(), static_cast<int>(bytes.size()));
}

UString::operator plat::CString() const {
    return GetCString();
}

char* UString::CreateCharArr() const {
    HandleGuard guard(lock);
    std::string bytes = UnitsToAnsi(View(buffer));
    auto* array = new char[std::max<std::size_t>(buffer->length, bytes.size()) + 1];
    std::copy(bytes.begin(), bytes.end(), array);
    array[bytes.size()] = 0;
    return array;
}

char16_t* UString::CreateWCHARArr() const {
    HandleGuard guard(lock);
    auto* array = new char16_t[std::size_t{buffer->length} + 1];
    UnitView own = View(buffer);
    std::copy(own.begin(), own.end(), array);
    array[own.size()] = 0;
    return array;
}

void UString::AddToStringListBuffer(char16_t* list) const {
    std::size_t end = 0;
    while (list[end] || list[end + 1])
        ++end;
    char16_t* target = end == 0 ? list : list + end + 1;
    HandleGuard guard(lock);
    UnitView own = View(buffer);
    target = std::copy(own.begin(), own.end(), target);
    target[0] = 0;
    target[1] = 0;
}

char16_t* UString::AllocStrBuf(unsigned n) {
    HandleGuard guard(lock);
    UStringBuffer* fresh = NewBuffer(nullptr, 0, n);
    SetBuffer(fresh);
    return fresh->units.data();
}

// --- Element access ---

const char16_t* UString::GetStr() const {
    return buffer->units.empty() ? EmptyText : buffer->units.data();
}

char16_t& UString::operator[](unsigned index) {
    HandleGuard guard(lock);
    MakeUnique();
    return buffer->units[index];
}

char16_t& UString::operator[](int index) {
    return (*this)[static_cast<unsigned>(index)];
}

char16_t& UString::operator[](unsigned short index) {
    return (*this)[static_cast<unsigned>(index)];
}

char16_t& UString::operator[](short index) {
    return (*this)[static_cast<unsigned>(static_cast<int>(index))];
}

UString UString::operator()(unsigned pos, unsigned count) const {
    return Copy(pos, count);
}

// --- Editing ---

UString& UString::Insert(const UString& s, unsigned pos) {
    UString source(s);
    HandleGuard guard(lock);
    if (buffer->length == 0)
        std::swap(buffer, source.buffer);
    else if (source.Len())
        InsertUnits(source.GetStr(), source.Len(), pos);
    return *this;
}

UString& UString::Insert(const UString& s, unsigned start, unsigned count, unsigned pos) {
    UString source(s);
    if (start > source.Len())
        return *this;
    unsigned n = std::min(count, source.Len() - start);
    if (n == 0)
        return *this;
    HandleGuard guard(lock);
    InsertUnits(source.GetStr() + start, n, pos);
    return *this;
}

UString& UString::Insert(const char16_t* text, unsigned pos) {
    if (!text || !*text)
        return *this;
    std::u16string units(text, Measure(text, UStringMaxLength));
    HandleGuard guard(lock);
    InsertUnits(units.data(), static_cast<unsigned>(units.size()), pos);
    return *this;
}

UString& UString::Insert(char16_t c, unsigned pos) {
    if (c == 0)
        return *this;
    HandleGuard guard(lock);
    if (buffer->length >= UStringMaxLength && pos >= buffer->length)
        return *this;
    InsertUnits(&c, 1, pos);
    return *this;
}

UString& UString::Insert(const char* text, unsigned pos) {
    if (!text || !*text)
        return *this;
    std::u16string units = AnsiToUnits(text, Measure(text, UStringMaxLength));
    HandleGuard guard(lock);
    InsertUnits(units.data(), static_cast<unsigned>(units.size()), pos);
    return *this;
}

UString& UString::Insert(char c, unsigned pos) {
    std::u16string units = AnsiToUnits(&c, c ? 1 : 0);
    return units.empty() ? *this : Insert(units[0], pos);
}

UString& UString::Erase(unsigned pos, unsigned count) {
    HandleGuard guard(lock);
    UnitView own = View(buffer);
    if (pos > own.size() || count == 0)
        return *this;
    count = std::min<unsigned>(count, static_cast<unsigned>(own.size()) - pos);
    if (count == 0)
        return *this;
    std::u16string rest(own.substr(0, pos));
    rest.append(own.substr(pos + count));
    SetBuffer(InitStringRes(rest.data(), static_cast<unsigned>(rest.size())));
    return *this;
}

UString UString::Copy(unsigned pos, unsigned count) const {
    HandleGuard guard(lock);
    unsigned length = buffer->length;
    UString piece;
    if (pos >= length || count == 0)
        return piece;
    count = std::min(count, length - pos);
    if (count == length)
        piece.AddReference(buffer);
    else
        piece.buffer = InitStringRes(buffer->units.data() + pos, count);
    return piece;
}

UString UString::Cut(unsigned pos, unsigned count) {
    UString piece = Copy(pos, count);
    Erase(pos, count);
    return piece;
}

UString UString::CopyToLastChar(char16_t c) const {
    unsigned last = SearchFromEnd(c);
    return last == StringNotFound ? UString(*this) : Copy(0, last);
}

UString& UString::Fill(unsigned n, char16_t c) {
    HandleGuard guard(lock);
    if (n > buffer->length) {
        std::u16string units(std::min(n, UStringMaxLength), c);
        SetBuffer(InitStringRes(units.data(), static_cast<unsigned>(units.size())));
    } else if (n > 0) {
        MakeUnique();
        std::fill_n(buffer->units.begin(), n, c);
    }
    return *this;
}

UString& UString::Expand(unsigned n, char16_t c) {
    HandleGuard guard(lock);
    if (n <= buffer->length)
        return *this;
    std::u16string units(View(buffer));
    units.resize(n, c);
    SetBuffer(NewBuffer(units.data(), n)); // the caller's length is taken as it is
    return *this;
}

UString& UString::Replace(const UString& s, unsigned pos) {
    UString source(s);
    HandleGuard guard(lock);
    if (pos >= buffer->length || source.Len() == 0)
        return *this;
    unsigned n = std::min(source.Len(), buffer->length - pos);
    MakeUnique();
    std::copy_n(source.GetStr(), n, buffer->units.begin() + pos);
    return *this;
}

UString& UString::Replace(char16_t c, unsigned pos) {
    HandleGuard guard(lock);
    if (pos < buffer->length) {
        MakeUnique();
        buffer->units[pos] = c;
    }
    return *this;
}

UString& UString::Replace(char c, unsigned pos) {
    std::u16string units = AnsiToUnits(&c, 1);
    return Replace(units.empty() ? char16_t{0} : units[0], pos);
}

UString& UString::ReplaceAllChars(char16_t oldChar, char16_t newChar) {
    HandleGuard guard(lock);
    if (View(buffer).find(oldChar) == UnitView::npos)
        return *this;
    MakeUnique();
    std::replace(buffer->units.begin(), buffer->units.begin() + buffer->length, oldChar, newChar);
    return *this;
}

UString& UString::ReplaceAllChars(char16_t oldChar, char newChar) {
    std::u16string units = AnsiToUnits(&newChar, 1);
    return ReplaceAllChars(oldChar, units.empty() ? char16_t{0} : units[0]);
}

UString& UString::ReplaceAllPhrases(const UString& find, const UString& replacement) {
    UString findCopy(find);
    UString replacementCopy(replacement);
    UnitView what(findCopy.GetStr(), findCopy.Len());
    UnitView with(replacementCopy.GetStr(), replacementCopy.Len());
    if (what.empty())
        return *this;
    HandleGuard guard(lock);
    std::u16string text(View(buffer));
    bool changed = false;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = text.find(what, i);
        if (j == std::u16string::npos)
            break;
        text.replace(j, what.size(), with);
        if (text.size() > UStringMaxLength)
            text.resize(UStringMaxLength);
        changed = true;
        i = j + with.size(); // the inserted text is not searched again
    }
    if (changed)
        SetBuffer(InitStringRes(text.data(), static_cast<unsigned>(text.size())));
    return *this;
}

UString& UString::EraseLeadingChars(char16_t c) {
    HandleGuard guard(lock);
    UnitView own = View(buffer);
    std::size_t first = own.find_first_not_of(c);
    if (first == 0 || own.empty())
        return *this;
    UnitView rest = first == UnitView::npos ? UnitView() : own.substr(first);
    SetBuffer(InitStringRes(rest.data(), static_cast<unsigned>(rest.size())));
    return *this;
}

UString& UString::EraseTrailingChars(char16_t c) {
    HandleGuard guard(lock);
    UnitView own = View(buffer);
    if (own.empty() || own.back() != c)
        return *this;
    std::size_t last = own.find_last_not_of(c);
    unsigned n = last == UnitView::npos ? 0 : static_cast<unsigned>(last + 1);
    SetBuffer(InitStringRes(own.data(), n));
    return *this;
}

UString& UString::EraseAllChars(char16_t c) {
    HandleGuard guard(lock);
    UnitView own = View(buffer);
    if (own.find(c) == UnitView::npos)
        return *this;
    std::u16string rest;
    std::copy_if(own.begin(), own.end(), std::back_inserter(rest),
                 [c](char16_t u) { return u != c; });
    SetBuffer(InitStringRes(rest.data(), static_cast<unsigned>(rest.size())));
    return *this;
}

UString& UString::Reverse() {
    HandleGuard guard(lock);
    MakeUnique();
    std::reverse(buffer->units.begin(), buffer->units.begin() + buffer->length);
    return *this;
}

UString& UString::SpaceToZero() {
    return ReplaceAllChars(u' ', u'0');
}

UString& UString::ZeroToSpace() {
    return ReplaceAllChars(u'0', u' ');
}

char UString::Convert(char c, CharSet from, CharSet to) {
    return ImpCharConvert(c, from, to);
}

// --- Searching and tokens ---

unsigned UString::Search(const UString& s, unsigned pos) const {
    UString pattern(s);
    return Search(pattern.GetStr(), pos);
}

unsigned UString::Search(const char16_t* text, unsigned pos) const {
    UnitView pattern(text);
    HandleGuard guard(lock);
    UnitView own = View(buffer);
    if (pattern.empty() || pos >= own.size())
        return StringNotFound;
    std::size_t found = own.find(pattern, pos);
    return found == UnitView::npos ? StringNotFound : static_cast<unsigned>(found);
}

unsigned UString::Search(char16_t c, unsigned pos) const {
    HandleGuard guard(lock);
    UnitView own = View(buffer);
    std::size_t found = pos < own.size() ? own.find(c, pos) : UnitView::npos;
    return found == UnitView::npos ? StringNotFound : static_cast<unsigned>(found);
}

unsigned UString::SearchFromEnd(char16_t c) const {
    HandleGuard guard(lock);
    std::size_t found = View(buffer).rfind(c);
    return found == UnitView::npos ? StringNotFound : static_cast<unsigned>(found);
}

unsigned UString::Match(const UString& s) const {
    UString other(s);
    if (other.buffer == buffer)
        return StringNotFound;
    return Match(other.GetStr());
}

unsigned UString::Match(const char16_t* text) const {
    UnitView other(text);
    HandleGuard guard(lock);
    UnitView own = View(buffer);
    if (own.empty())
        return StringNotFound;
    auto [ownAt, otherAt] = std::mismatch(own.begin(), own.end(), other.begin(), other.end());
    return ownAt == own.end() ? StringNotFound : static_cast<unsigned>(ownAt - own.begin());
}

unsigned UString::GetTokenCount(char16_t sep) const {
    HandleGuard guard(lock);
    UnitView own = View(buffer);
    return own.empty() ? 0 : 1 + static_cast<unsigned>(std::count(own.begin(), own.end(), sep));
}

UString UString::GetToken(unsigned n, char16_t sep) const {
    HandleGuard guard(lock);
    UnitView own = View(buffer);
    std::size_t start = 0;
    for (unsigned i = 0; i < n; ++i) {
        std::size_t next = own.find(sep, start);
        if (next == UnitView::npos)
            return UString();
        start = next + 1;
    }
    if (start >= own.size())
        return UString();
    std::size_t end = std::min(own.find(sep, start), own.size());
    UString token;
    token.buffer = InitStringRes(own.data() + start, static_cast<unsigned>(end - start));
    return token;
}

// --- Comparison ---

StringCompare UString::Compare(const UString& s, unsigned n) const {
    UString other(s);
    return Compare(other.GetStr(), n);
}

StringCompare UString::Compare(const char16_t* text, unsigned n) const {
    UnitView other(text);
    HandleGuard guard(lock);
    return Order(Prefix(View(buffer), n), Prefix(other, n));
}

StringCompare UString::ICompare(const UString& s, unsigned n) const {
    UString other(s);
    return ICompare(other.GetStr(), n);
}

StringCompare UString::ICompare(const char16_t* text, unsigned n) const {
    std::u16string other = FoldCase(Prefix(UnitView(text), n));
    HandleGuard guard(lock);
    return Order(FoldCase(Prefix(View(buffer), n)), other);
}

bool UString::NoCaseEqual(const UString& s) const {
    UString other(s);
    if (other.buffer == buffer)
        return true;
    if (other.Len() != Len())
        return false;
    return ICompare(other.GetStr()) == CompareEqual;
}

bool operator==(const UString& a, const UString& b) {
    UString left(a), right(b);
    return left.Len() == right.Len() && left.Compare(right) == CompareEqual;
}

bool operator==(const UString& a, const char16_t* b) {
    return a.Compare(b) == CompareEqual;
}

bool operator==(const char16_t* a, const UString& b) {
    return b.Compare(a) == CompareEqual;
}

bool operator!=(const UString& a, const UString& b) {
    return !(a == b);
}

bool operator!=(const UString& a, const char16_t* b) {
    return !(a == b);
}

bool operator!=(const char16_t* a, const UString& b) {
    return !(a == b);
}

bool operator<(const UString& a, const UString& b) {
    return a.Compare(b) == CompareLess;
}

bool operator<(const UString& a, const char16_t* b) {
    return a.Compare(b) == CompareLess;
}

bool operator<(const char16_t* a, const UString& b) {
    return b.Compare(a) == CompareGreater;
}

bool operator>(const UString& a, const UString& b) {
    return b < a;
}

bool operator>(const UString& a, const char16_t* b) {
    return b < a;
}

bool operator>(const char16_t* a, const UString& b) {
    return b < a;
}

bool operator<=(const UString& a, const UString& b) {
    return !(b < a);
}

bool operator<=(const UString& a, const char16_t* b) {
    return !(b < a);
}

bool operator<=(const char16_t* a, const UString& b) {
    return !(b < a);
}

bool operator>=(const UString& a, const UString& b) {
    return !(a < b);
}

bool operator>=(const UString& a, const char16_t* b) {
    return !(a < b);
}

bool operator>=(const char16_t* a, const UString& b) {
    return !(a < b);
}

// --- Case and classes ---

UString& UString::ToUpper() {
    HandleGuard guard(lock);
    MakeUnique();
    for (unsigned i = 0; i < buffer->length; ++i) {
        auto upper = std::towupper(static_cast<std::wint_t>(buffer->units[i]));
        if (upper <= 0xFFFF)
            buffer->units[i] = static_cast<char16_t>(upper);
    }
    return *this;
}

UString& UString::ToLower() {
    HandleGuard guard(lock);
    MakeUnique();
    for (unsigned i = 0; i < buffer->length; ++i) {
        auto lower = std::towlower(static_cast<std::wint_t>(buffer->units[i]));
        if (lower <= 0xFFFF)
            buffer->units[i] = static_cast<char16_t>(lower);
    }
    return *this;
}

UString UString::Upper() const {
    UString copy(*this);
    return copy.ToUpper();
}

UString UString::Lower() const {
    UString copy(*this);
    return copy.ToLower();
}

bool UString::IsAlpha() const {
    HandleGuard guard(lock);
    return AllUnits(View(buffer), std::iswalpha);
}

bool UString::IsNumeric() const {
    HandleGuard guard(lock);
    return AllUnits(View(buffer), std::iswdigit);
}

bool UString::IsNumber() const {
    HandleGuard guard(lock);
    UnitView own = View(buffer);
    if (!own.empty() && own.front() == u'-')
        own.remove_prefix(1);
    return AllUnits(own, std::iswdigit);
}

bool UString::IsAlphaNumeric() const {
    HandleGuard guard(lock);
    return AllUnits(View(buffer), std::iswalnum);
}

bool UString::IsUpper() const {
    HandleGuard guard(lock);
    return AllUnits(View(buffer), std::iswupper);
}

bool UString::IsLower() const {
    HandleGuard guard(lock);
    return AllUnits(View(buffer), std::iswlower);
}

// --- Numbers from text ---

UString::operator int() const {
    HandleGuard guard(lock);
    return static_cast<int>(ClampToLong32(ParseInteger(View(buffer))));
}

UString::operator short() const {
    return static_cast<short>(static_cast<int>(*this));
}

UString::operator unsigned int() const {
    return static_cast<unsigned int>(static_cast<int>(*this));
}

UString::operator long() const {
    HandleGuard guard(lock);
    return ClampToLong32(ParseInteger(View(buffer)));
}

UString::operator unsigned long() const {
    return static_cast<std::uint32_t>(static_cast<long>(*this));
}

UString::operator long long() const {
    HandleGuard guard(lock);
    return ParseInteger(View(buffer));
}

UString::operator double() const {
    HandleGuard guard(lock);
    UnitView own = View(buffer);
    std::wstring wide(own.begin(), own.end());
    return std::wcstod(wide.c_str(), nullptr);
}

// --- Formatting and line ends ---

UString& UString::Format(const wchar_t* format, ...) {
    std::wstring result(256, L'\0');
    for (;;) {
        std::va_list args;
        va_start(args, format);
        int n = std::vswprintf(result.data(), result.size(), format, args);
        va_end(args);
        if (n >= 0) {
            result.resize(static_cast<std::size_t>(n));
            break;
        }
        if (result.size() > 8 * std::size_t{UStringMaxLength}) {
            result.clear(); // a format the C library rejects gives the empty text
            break;
        }
        result.resize(result.size() * 2);
    }
    std::u16string units = WideToUnits(result.c_str());
    HandleGuard guard(lock);
    AssignUnits(units.data(), static_cast<unsigned>(units.size()));
    return *this;
}

UString& UString::ConvertLineEnd(LineEnd target) {
    HandleGuard guard(lock);
    UnitView own = View(buffer);
    std::u16string result;
    if (own.empty() || !RewriteLineEnds(own, target, result) || UnitView(result) == own)
        return *this;
    SetBuffer(NewBuffer(result.data(), static_cast<unsigned>(result.size())));
    return *this;
}

UString& UString::ConvertLineEnd() {
    return ConvertLineEnd(GetSystemLineEnd());
}

UString UString::UTF8ToRussian() const {
    return UString(*this);
}
