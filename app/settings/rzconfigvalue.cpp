#include "app/settings/rzconfigvalue.h"

#include "app/core/data/bytescrambler.h"
#include "app/core/data/databuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace {

// The fixed key word of the crypted kind; writer and reader use the same.
constexpr std::uint32_t kCryptedValueKey = 0x2E5D71A3u;
// Stored for a path that is not valid.
constexpr const char* kInvalidPathText = "?INVALID?";

template <typename T> void WriteNumber(DataBuffer& buffer, T value) {
    std::uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T)); // the host is little-endian, as the file is
    buffer.Write(bytes, sizeof(T));
}

template <typename T> T ReadNumber(DataBuffer& buffer) {
    std::uint8_t bytes[sizeof(T)];
    buffer.Read(bytes, sizeof(T)); // a short read leaves zeros
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

void WriteType(DataBuffer& buffer, ConfigValueType type) {
    buffer.WriteByte(static_cast<std::uint8_t>(type));
}

template <typename V, typename... A> std::unique_ptr<RZConfigValue> MakeValue(A&&... args) {
    return std::unique_ptr<RZConfigValue>(new (std::nothrow) V(std::forward<A>(args)...));
}

} // namespace

static_assert(std::endian::native == std::endian::little,
              "the configuration store writes numbers in host order");

// --- numbers ---

template <typename T, ConfigValueType Kind>
bool RZConfigNumber<T, Kind>::Write(DataBuffer& buffer) const {
    WriteType(buffer, Kind);
    WriteNumber(buffer, value_);
    return true;
}

template <typename T, ConfigValueType Kind> bool RZConfigNumber<T, Kind>::Read(DataBuffer& buffer) {
    value_ = ReadNumber<T>(buffer);
    return true;
}

template <typename T, ConfigValueType Kind>
std::unique_ptr<RZConfigValue> RZConfigNumber<T, Kind>::Clone() const {
    auto copy = std::unique_ptr<RZConfigNumber>(new (std::nothrow) RZConfigNumber(value_));
    return copy;
}

template <int N, ConfigValueType Kind>
bool RZConfigWords<N, Kind>::Write(DataBuffer& buffer) const {
    WriteType(buffer, Kind);
    for (std::int32_t word : words_)
        WriteNumber(buffer, word);
    return true;
}

template <int N, ConfigValueType Kind> bool RZConfigWords<N, Kind>::Read(DataBuffer& buffer) {
    for (std::int32_t& word : words_)
        word = ReadNumber<std::int32_t>(buffer);
    return true;
}

template <int N, ConfigValueType Kind>
std::unique_ptr<RZConfigValue> RZConfigWords<N, Kind>::Clone() const {
    return std::unique_ptr<RZConfigWords>(new (std::nothrow) RZConfigWords(words_));
}

bool RZConfigValueBool::Write(DataBuffer& buffer) const {
    WriteType(buffer, ConfigValueType::Bool);
    buffer.WriteByte(value_ ? 1 : 0);
    return true;
}

bool RZConfigValueBool::Read(DataBuffer& buffer) {
    value_ = buffer.ReadByte() != 0;
    return true;
}

std::unique_ptr<RZConfigValue> RZConfigValueBool::Clone() const {
    return MakeValue<RZConfigValueBool>(value_);
}

// --- colour ---

RZConfigValueColor::RZConfigValueColor(const Color& color)
    : words_{color.GetRed(), color.GetGreen(), color.GetBlue()} {}

Color RZConfigValueColor::Get() const {
    return Color(words_[0], words_[1], words_[2]); // the 16-bit scale: channel in bits 8-15
}

bool RZConfigValueColor::Write(DataBuffer& buffer) const {
    WriteType(buffer, ConfigValueType::Color);
    for (std::uint32_t word : words_)
        WriteNumber(buffer, word & 0xFF00u);
    return true;
}

bool RZConfigValueColor::Read(DataBuffer& buffer) {
    for (std::uint32_t& word : words_)
        word = ReadNumber<std::uint32_t>(buffer) & 0xFF00u;
    return true;
}

std::unique_ptr<RZConfigValue> RZConfigValueColor::Clone() const {
    // Each word shifted right by 8 and limited to 255, given in the colour's 16-bit scale.
    const auto channel = [](std::uint32_t word) {
        return std::min<std::uint32_t>(word >> 8, 255) << 8;
    };
    return MakeValue<RZConfigValueColor>(
        Color(channel(words_[0]), channel(words_[1]), channel(words_[2])));
}

// --- long array ---

RZConfigValueLongArr::RZConfigValueLongArr(std::vector<std::int32_t> values)
    : values_(std::make_unique<std::vector<std::int32_t>>(std::move(values))) {}

bool RZConfigValueLongArr::Write(DataBuffer& buffer) const {
    if (!values_)
        return false;
    WriteType(buffer, ConfigValueType::LongArr);
    WriteNumber(buffer, static_cast<std::int32_t>(values_->size()));
    for (std::int32_t value : *values_)
        WriteNumber(buffer, value);
    return true;
}

bool RZConfigValueLongArr::Read(DataBuffer& buffer) {
    ReleaseData();
    const auto count = ReadNumber<std::int32_t>(buffer);
    if (count < 0 || count > buffer.Available() / 4)
        return false;
    values_.reset(new (std::nothrow) std::vector<std::int32_t>());
    if (!values_)
        throw std::bad_alloc();
    values_->resize(static_cast<std::size_t>(count));
    for (std::int32_t& value : *values_)
        value = ReadNumber<std::int32_t>(buffer);
    return true;
}

std::unique_ptr<RZConfigValue> RZConfigValueLongArr::Clone() const {
    auto copy = std::unique_ptr<RZConfigValueLongArr>(new (std::nothrow) RZConfigValueLongArr());
    if (copy && values_)
        copy->values_ = std::make_unique<std::vector<std::int32_t>>(*values_);
    return copy;
}

// --- vector ---

RZConfigValueVector::RZConfigValueVector(double x, double y, double z)
    : vector_(std::make_unique<std::array<double, 3>>(std::array<double, 3>{x, y, z})) {}

bool RZConfigValueVector::Write(DataBuffer& buffer) const {
    if (!vector_)
        return false;
    WriteType(buffer, ConfigValueType::Vector);
    for (double coordinate : *vector_)
        WriteNumber(buffer, coordinate);
    return true;
}

bool RZConfigValueVector::Read(DataBuffer& buffer) {
    ReleaseData();
    vector_ = std::make_unique<std::array<double, 3>>();
    for (double& coordinate : *vector_)
        coordinate = ReadNumber<double>(buffer);
    return true;
}

std::unique_ptr<RZConfigValue> RZConfigValueVector::Clone() const {
    if (!vector_)
        return MakeValue<RZConfigValueVector>();
    return MakeValue<RZConfigValueVector>((*vector_)[0], (*vector_)[1], (*vector_)[2]);
}

// --- font ---

RZConfigValueFont::RZConfigValueFont(const SString& faceName, std::int32_t height)
    : face_(std::make_unique<SString>(faceName)), height_(height) {}

bool RZConfigValueFont::Write(DataBuffer& buffer) const {
    if (!face_)
        return false;
    WriteType(buffer, ConfigValueType::Font);
    WriteNumber(buffer, height_);
    buffer.WriteString(*face_);
    return true;
}

bool RZConfigValueFont::Read(DataBuffer& buffer) {
    ReleaseData();
    height_ = ReadNumber<std::int32_t>(buffer);
    SString face;
    if (!buffer.ReadString(face, kConfigMaxFaceName))
        return false;
    face_ = std::make_unique<SString>(face);
    return true;
}

std::unique_ptr<RZConfigValue> RZConfigValueFont::Clone() const {
    if (!face_)
        return MakeValue<RZConfigValueFont>();
    return MakeValue<RZConfigValueFont>(*face_, height_);
}

// --- text ---

RZConfigValueString::RZConfigValueString(const SString& text)
    : text_(std::make_unique<SString>(text)) {}

bool RZConfigValueString::Write(DataBuffer& buffer) const {
    if (!text_)
        return false;
    WriteType(buffer, ConfigValueType::String);
    buffer.WriteString(*text_);
    return true;
}

bool RZConfigValueString::Read(DataBuffer& buffer) {
    ReleaseData();
    SString text;
    if (!buffer.ReadString(text, kConfigMaxText))
        return false;
    text_ = std::make_unique<SString>(text);
    return true;
}

std::unique_ptr<RZConfigValue> RZConfigValueString::Clone() const {
    if (!text_)
        return MakeValue<RZConfigValueString>();
    return MakeValue<RZConfigValueString>(*text_);
}

// --- path ---

RZConfigValueDirEntry::RZConfigValueDirEntry(const DirEntry& entry)
    : entry_(std::make_unique<DirEntry>(entry)) {}

bool RZConfigValueDirEntry::Write(DataBuffer& buffer) const {
    if (!entry_)
        return false;
    WriteType(buffer, ConfigValueType::DirEntry);
    DirEntry copy(*entry_);
    if (copy.IsValid()) {
        copy.ToAbs();
        buffer.WriteString(copy.GetFull());
    } else {
        buffer.WriteString(SString(kInvalidPathText));
    }
    return true;
}

bool RZConfigValueDirEntry::Read(DataBuffer& buffer) {
    ReleaseData();
    SString text;
    if (!buffer.ReadString(text, kConfigMaxPath))
        return false;
    if (text.Len() > 0 && text[0] == '?')
        entry_ = std::make_unique<DirEntry>();
    else
        entry_ = std::make_unique<DirEntry>(text);
    return true;
}

std::unique_ptr<RZConfigValue> RZConfigValueDirEntry::Clone() const {
    if (!entry_)
        return MakeValue<RZConfigValueDirEntry>();
    return MakeValue<RZConfigValueDirEntry>(*entry_);
}

// --- crypted text ---

bool RZConfigValueCrypted::Write(DataBuffer& buffer) const {
    if (!text_ || static_cast<std::int32_t>(text_->Len()) > kConfigMaxCrypted)
        return false;
    const auto count = static_cast<std::int32_t>(text_->Len()) + 1;
    std::vector<std::uint8_t> work(static_cast<std::size_t>(count), 0);
    std::memcpy(work.data(), text_->GetStr(), static_cast<std::size_t>(count - 1));
    ByteScrambler(kCryptedValueKey).Scramble(work.data(), count, true);
    WriteType(buffer, ConfigValueType::Crypted);
    WriteNumber(buffer, count);
    buffer.Write(work.data(), count);
    return true;
}

bool RZConfigValueCrypted::Read(DataBuffer& buffer) {
    ReleaseData();
    const auto count = ReadNumber<std::int32_t>(buffer);
    if (count < 1 || count > kConfigMaxCrypted + 1)
        return false;
    std::vector<std::uint8_t> work(static_cast<std::size_t>(count), 0);
    if (buffer.Read(work.data(), count) != count)
        return false;
    ByteScrambler(kCryptedValueKey).Unscramble(work.data(), count, true);
    // The text ends at its first zero byte, at the latest before the stored terminator.
    const auto* bytes = reinterpret_cast<const char*>(work.data());
    const auto length = static_cast<unsigned>(strnlen(bytes, static_cast<std::size_t>(count - 1)));
    text_ = std::make_unique<SString>(SString(bytes, 0, length, true));
    return true;
}

std::unique_ptr<RZConfigValue> RZConfigValueCrypted::Clone() const {
    if (!text_)
        return MakeValue<RZConfigValueCrypted>();
    return MakeValue<RZConfigValueCrypted>(*text_);
}

// --- group marker ---

bool RZConfigValueGroup::Write(DataBuffer& buffer) const {
    WriteType(buffer, ConfigValueType::Group);
    return true;
}

std::unique_ptr<RZConfigValue> RZConfigValueGroup::Clone() const {
    return MakeValue<RZConfigValueGroup>();
}

// --- factory ---

std::unique_ptr<RZConfigValue> RZConfigValue::Create(std::uint8_t type) {
    switch (static_cast<ConfigValueType>(type)) {
    case ConfigValueType::Bool:
        return MakeValue<RZConfigValueBool>();
    case ConfigValueType::Char:
        return MakeValue<RZConfigValueChar>();
    case ConfigValueType::UChar:
        return MakeValue<RZConfigValueUChar>();
    case ConfigValueType::Short:
        return MakeValue<RZConfigValueShort>();
    case ConfigValueType::UShort:
        return MakeValue<RZConfigValueUShort>();
    case ConfigValueType::Long:
        return MakeValue<RZConfigValueLong>();
    case ConfigValueType::ULong:
        return MakeValue<RZConfigValueULong>();
    case ConfigValueType::Int:
        return MakeValue<RZConfigValueInt>();
    case ConfigValueType::UInt:
        return MakeValue<RZConfigValueUInt>();
    case ConfigValueType::Int64:
        return MakeValue<RZConfigValueInt64>();
    case ConfigValueType::Float:
        return MakeValue<RZConfigValueFloat>();
    case ConfigValueType::Double:
        return MakeValue<RZConfigValueDouble>();
    case ConfigValueType::LongPair:
        return MakeValue<RZConfigValueLongPair>();
    case ConfigValueType::Range:
        return MakeValue<RZConfigValueRange>();
    case ConfigValueType::Point:
        return MakeValue<RZConfigValuePoint>();
    case ConfigValueType::Size:
        return MakeValue<RZConfigValueSize>();
    case ConfigValueType::Rect:
        return MakeValue<RZConfigValueRect>();
    case ConfigValueType::Color:
        return MakeValue<RZConfigValueColor>();
    case ConfigValueType::LanguageChoice:
        return MakeValue<RZConfigValueLanguageChoice>();
    case ConfigValueType::Date:
        return MakeValue<RZConfigValueDate>();
    case ConfigValueType::Time:
        return MakeValue<RZConfigValueTime>();
    case ConfigValueType::LongArr:
        return MakeValue<RZConfigValueLongArr>();
    case ConfigValueType::Vector:
        return MakeValue<RZConfigValueVector>();
    case ConfigValueType::Font:
        return MakeValue<RZConfigValueFont>();
    case ConfigValueType::String:
        return MakeValue<RZConfigValueString>();
    case ConfigValueType::DirEntry:
        return MakeValue<RZConfigValueDirEntry>();
    case ConfigValueType::Crypted:
        return MakeValue<RZConfigValueCrypted>();
    case ConfigValueType::Group:
        return MakeValue<RZConfigValueGroup>();
    }
    return nullptr;
}
