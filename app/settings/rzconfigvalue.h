#pragma once
// The typed values of the configuration store. Each kind knows its type byte and writes and
// reads its payload in the store's file form (all numbers little-endian; texts as a 32-bit
// length and the bytes). Kinds that own heap data (long array, vector, font, text, path,
// crypted text) can release it; reading into a used value replaces its content.
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "framework/draw/color.h"
#include "framework/draw/font.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class DataBuffer;

// The type byte of a stored item. 0 and 28 to 254 are not used.
enum class ConfigValueType : std::uint8_t {
    Bool = 1,
    Char = 2,
    UChar = 3,
    Short = 4,
    UShort = 5,
    Long = 6,
    ULong = 7,
    Int = 8,
    UInt = 9,
    Int64 = 10,
    Float = 11,
    Double = 12,
    LongPair = 13,
    Range = 14,
    Point = 15,
    Size = 16,
    Rect = 17,
    Color = 18,
    LanguageChoice = 19,
    Date = 20,
    Time = 21,
    LongArr = 22,
    Vector = 23,
    Font = 24,
    String = 25,
    DirEntry = 26,
    Crypted = 27,
    Group = 255,
};

// Longest key, group name and text value the reader accepts.
inline constexpr std::int32_t kConfigMaxText = 262127;
// Longest font face name the reader accepts.
inline constexpr std::int32_t kConfigMaxFaceName = 512;
// Longest path text the reader accepts.
inline constexpr std::int32_t kConfigMaxPath = 1024;
// Longest crypted text, in characters, on both sides: its stored count (length + 1) is at
// most 1024.
inline constexpr std::int32_t kConfigMaxCrypted = 1023;

// The abstract typed value.
class RZConfigValue {
public:
    virtual ~RZConfigValue() = default;
    // Only the group marker answers true.
    virtual bool IsGroup() const { return false; }
    // Writes the type byte and the payload; false (nothing written) when the value holds no
    // data or cannot be stored.
    virtual bool Write(DataBuffer& buffer) const = 0;
    // Reads the payload (the type byte is already read); false when it cannot be read.
    virtual bool Read(DataBuffer& buffer) = 0;
    // A new value of the same kind and content; null when memory fails.
    virtual std::unique_ptr<RZConfigValue> Clone() const = 0;
    // The kind's type byte.
    virtual ConfigValueType GetType() const = 0;

    // A new zero value of the kind; null for a type byte that names no kind.
    static std::unique_ptr<RZConfigValue> Create(std::uint8_t type);
};

// A value of one number type stored inline in sizeof(T) bytes.
template <typename T, ConfigValueType Kind> class RZConfigNumber : public RZConfigValue {
public:
    explicit RZConfigNumber(T value = T{}) : value_(value) {}
    bool Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    std::unique_ptr<RZConfigValue> Clone() const override;
    ConfigValueType GetType() const override { return Kind; }
    // The stored number.
    T Get() const { return value_; }

private:
    T value_;
};

// A value of N signed 32-bit words stored inline.
template <int N, ConfigValueType Kind> class RZConfigWords : public RZConfigValue {
public:
    using Words = std::array<std::int32_t, N>;
    explicit RZConfigWords(const Words& words = Words{}) : words_(words) {}
    bool Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    std::unique_ptr<RZConfigValue> Clone() const override;
    ConfigValueType GetType() const override { return Kind; }
    // The stored words in file order.
    const Words& Get() const { return words_; }

private:
    Words words_;
};

// Any non-zero stored byte reads as true; true is written as 1.
class RZConfigValueBool final : public RZConfigValue {
public:
    explicit RZConfigValueBool(bool value = false) : value_(value) {}
    bool Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    std::unique_ptr<RZConfigValue> Clone() const override;
    ConfigValueType GetType() const override { return ConfigValueType::Bool; }
    bool Get() const { return value_; }

private:
    bool value_;
};

// The inline number kinds.
class RZConfigValueChar final : public RZConfigNumber<std::uint8_t, ConfigValueType::Char> {
    using RZConfigNumber::RZConfigNumber;
};
class RZConfigValueUChar final : public RZConfigNumber<std::uint8_t, ConfigValueType::UChar> {
    using RZConfigNumber::RZConfigNumber;
};
class RZConfigValueShort final : public RZConfigNumber<std::int16_t, ConfigValueType::Short> {
    using RZConfigNumber::RZConfigNumber;
};
class RZConfigValueUShort final : public RZConfigNumber<std::uint16_t, ConfigValueType::UShort> {
    using RZConfigNumber::RZConfigNumber;
};
class RZConfigValueLong final : public RZConfigNumber<std::int32_t, ConfigValueType::Long> {
    using RZConfigNumber::RZConfigNumber;
};
class RZConfigValueULong final : public RZConfigNumber<std::uint32_t, ConfigValueType::ULong> {
    using RZConfigNumber::RZConfigNumber;
};
class RZConfigValueInt final : public RZConfigNumber<std::int32_t, ConfigValueType::Int> {
    using RZConfigNumber::RZConfigNumber;
};
class RZConfigValueUInt final : public RZConfigNumber<std::uint32_t, ConfigValueType::UInt> {
    using RZConfigNumber::RZConfigNumber;
};
class RZConfigValueInt64 final : public RZConfigNumber<std::int64_t, ConfigValueType::Int64> {
    using RZConfigNumber::RZConfigNumber;
};
class RZConfigValueFloat final : public RZConfigNumber<float, ConfigValueType::Float> {
    using RZConfigNumber::RZConfigNumber;
};
class RZConfigValueDouble final : public RZConfigNumber<double, ConfigValueType::Double> {
    using RZConfigNumber::RZConfigNumber;
};
// A framework date in its packed 32-bit form.
class RZConfigValueDate final : public RZConfigNumber<std::uint32_t, ConfigValueType::Date> {
    using RZConfigNumber::RZConfigNumber;
};
// A framework time in its packed 32-bit form.
class RZConfigValueTime final : public RZConfigNumber<std::uint32_t, ConfigValueType::Time> {
    using RZConfigNumber::RZConfigNumber;
};

// The word kinds: pair of longs, range (lower, upper), point (x, y), size (width, height),
// rectangle (left, top, right, bottom), language choice (the record's three fields).
class RZConfigValueLongPair final : public RZConfigWords<2, ConfigValueType::LongPair> {
    using RZConfigWords::RZConfigWords;
};
class RZConfigValueRange final : public RZConfigWords<2, ConfigValueType::Range> {
    using RZConfigWords::RZConfigWords;
};
class RZConfigValuePoint final : public RZConfigWords<2, ConfigValueType::Point> {
    using RZConfigWords::RZConfigWords;
};
class RZConfigValueSize final : public RZConfigWords<2, ConfigValueType::Size> {
    using RZConfigWords::RZConfigWords;
};
class RZConfigValueRect final : public RZConfigWords<4, ConfigValueType::Rect> {
    using RZConfigWords::RZConfigWords;
};
class RZConfigValueLanguageChoice final : public RZConfigWords<3, ConfigValueType::LanguageChoice> {
    using RZConfigWords::RZConfigWords;
};

// A colour stored as three words, each channel times 256.
class RZConfigValueColor final : public RZConfigValue {
public:
    explicit RZConfigValueColor(const Color& color = Color(0u, 0u, 0u));
    bool Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    // Rebuilds the colour from the stored words (each shifted right by 8, at most 255).
    std::unique_ptr<RZConfigValue> Clone() const override;
    ConfigValueType GetType() const override { return ConfigValueType::Color; }
    // The colour of the stored words.
    Color Get() const;
    // The three stored words: red, green, blue.
    const std::array<std::uint32_t, 3>& GetWords() const { return words_; }

private:
    std::array<std::uint32_t, 3> words_{};
};

// An array of longs: the count, then the values.
class RZConfigValueLongArr final : public RZConfigValue {
public:
    RZConfigValueLongArr() = default;
    explicit RZConfigValueLongArr(std::vector<std::int32_t> values);
    bool Write(DataBuffer& buffer) const override;
    // A negative count, or one the data cannot hold, fails the item.
    bool Read(DataBuffer& buffer) override;
    std::unique_ptr<RZConfigValue> Clone() const override;
    ConfigValueType GetType() const override { return ConfigValueType::LongArr; }
    // Frees the array.
    void ReleaseData() { values_.reset(); }
    const std::vector<std::int32_t>* Get() const { return values_.get(); }

private:
    std::unique_ptr<std::vector<std::int32_t>> values_;
};

// A 3D vector of three doubles.
class RZConfigValueVector final : public RZConfigValue {
public:
    RZConfigValueVector() = default;
    RZConfigValueVector(double x, double y, double z);
    bool Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    std::unique_ptr<RZConfigValue> Clone() const override;
    ConfigValueType GetType() const override { return ConfigValueType::Vector; }
    void ReleaseData() { vector_.reset(); }
    const std::array<double, 3>* Get() const { return vector_.get(); }

private:
    std::unique_ptr<std::array<double, 3>> vector_;
};

// A font: its height and face name.
class RZConfigValueFont final : public RZConfigValue {
public:
    RZConfigValueFont() = default;
    RZConfigValueFont(const SString& faceName, std::int32_t height);
    bool Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    std::unique_ptr<RZConfigValue> Clone() const override;
    ConfigValueType GetType() const override { return ConfigValueType::Font; }
    void ReleaseData() { face_.reset(); }
    // The face name, null when released.
    const SString* GetFaceName() const { return face_.get(); }
    std::int32_t GetHeight() const { return height_; }

private:
    std::unique_ptr<SString> face_;
    std::int32_t height_ = 0;
};

// A text (the kinds text and crypted text share the holding).
class RZConfigValueString : public RZConfigValue {
public:
    RZConfigValueString() = default;
    explicit RZConfigValueString(const SString& text);
    bool Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    std::unique_ptr<RZConfigValue> Clone() const override;
    ConfigValueType GetType() const override { return ConfigValueType::String; }
    void ReleaseData() { text_.reset(); }
    // The text, null when released.
    const SString* Get() const { return text_.get(); }

protected:
    std::unique_ptr<SString> text_;
};

// A path: the absolute full path, or "?INVALID?" for an invalid entry.
class RZConfigValueDirEntry final : public RZConfigValue {
public:
    RZConfigValueDirEntry() = default;
    explicit RZConfigValueDirEntry(const DirEntry& entry);
    bool Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer& buffer) override;
    std::unique_ptr<RZConfigValue> Clone() const override;
    ConfigValueType GetType() const override { return ConfigValueType::DirEntry; }
    void ReleaseData() { entry_.reset(); }
    const DirEntry* Get() const { return entry_.get(); }

private:
    std::unique_ptr<DirEntry> entry_;
};

// A text held plainly in memory and stored scrambled: a count n (length + 1), then the n
// scrambled bytes of the text and its terminating zero.
class RZConfigValueCrypted final : public RZConfigValueString {
public:
    using RZConfigValueString::RZConfigValueString;
    // False (nothing written) for a text longer than kConfigMaxCrypted.
    bool Write(DataBuffer& buffer) const override;
    // Refuses a count below 1 or above kConfigMaxCrypted + 1.
    bool Read(DataBuffer& buffer) override;
    std::unique_ptr<RZConfigValue> Clone() const override;
    ConfigValueType GetType() const override { return ConfigValueType::Crypted; }
};

// The group marker: no payload; the item's key is the group's name.
class RZConfigValueGroup final : public RZConfigValue {
public:
    bool IsGroup() const override { return true; }
    bool Write(DataBuffer& buffer) const override;
    bool Read(DataBuffer&) override { return true; }
    std::unique_ptr<RZConfigValue> Clone() const override;
    ConfigValueType GetType() const override { return ConfigValueType::Group; }
};
