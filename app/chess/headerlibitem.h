#pragma once
// The base of the five header records (players, tournaments, sources, annotators, teams) that
// games name by index, with the text-field helpers of their library records and stream forms.
#include "framework/base/sstring.h"

#include <cstdint>
#include <memory>
#include <span>

class ByteKey;
class DataBuffer;

// A header record with the counters of the games that refer to it.
class HeaderLibItem {
public:
    virtual ~HeaderLibItem() = default;

    // Copies all fields of another item of the same class, counters included.
    virtual void Assign(const HeaderLibItem& other) = 0;
    // True when the identity fields are equal.
    virtual bool Equals(const HeaderLibItem& other) const = 0;
    // True when every stored field is equal (true for players, annotators and teams).
    virtual bool EqualsAll(const HeaderLibItem& other) const { return true; }
    // The name shown for the item.
    virtual SString GetDisplayName() const = 0;
    // Writes the library record into the buffer and its length into length (0 when the buffer
    // is too small).
    virtual void ToRecord(std::span<std::uint8_t> buffer, int& length) const = 0;
    // A new key holding the library record and the kind's key compare function.
    virtual std::unique_ptr<ByteKey> MakeSortKey() const = 0;

    // The record's first text field (a player's first name, a tournament's place, the name).
    SString GetName() const { return FirstText(); }

    std::uint32_t FirstGame = 0; // lowest-numbered game that refers to the item
    std::uint32_t GameCount = 0; // number of games that refer to the item

protected:
    HeaderLibItem() = default;
    HeaderLibItem(const HeaderLibItem&) = default;
    HeaderLibItem& operator=(const HeaderLibItem&) = default;

    // The first text field.
    virtual SString FirstText() const = 0;

    // A key of the item's library record with the compare function of its kind.
    std::unique_ptr<ByteKey> MakeKey(int (*compare)(const std::uint8_t*, const std::uint8_t*,
                                                    std::uint16_t)) const;

    // The text cut at its first zero byte and to at most width bytes; a longer text is cut
    // before a UTF-8 sequence that does not fit whole and loses the blanks before the cut.
    static SString CutText(const SString& text, unsigned width);
    // The text of a fixed field of the record: up to its first zero byte, at most width bytes;
    // bytes missing from a short record read as zeros.
    static SString ReadField(std::span<const std::uint8_t> record, std::size_t offset,
                             unsigned width);
    // Writes at most chars bytes of the text into a field, cut as CutText cuts it,
    // zero-terminated when shorter.
    static void WriteField(std::span<std::uint8_t> record, std::size_t offset, const SString& text,
                           unsigned chars);
    // A little-endian number of n bytes of the record; 0 for bytes beyond a short record.
    static std::uint32_t ReadNumber(std::span<const std::uint8_t> record, std::size_t offset,
                                    int n);
    // Writes a little-endian number of n bytes.
    static void WriteNumber(std::span<std::uint8_t> record, std::size_t offset, std::uint32_t value,
                            int n);
    // Appends a stream text: a length byte (text + zero) and the text with its zero.
    static void WriteStreamText(DataBuffer& buffer, const SString& text);
    // Reads a stream text whose length byte may be at most limit; false (text emptied) when
    // the length is over the limit or the bytes are short. The text ends at its zero or width.
    static bool ReadStreamText(DataBuffer& buffer, SString& text, unsigned limit, unsigned width);
    // Compares two zero-terminated fields over at most n characters (the zero takes part);
    // characters as unsigned or signed bytes.
    static int CompareFields(const std::uint8_t* a, const std::uint8_t* b, unsigned n,
                             bool isSigned);
    // True when the field a (up to its zero, at most n) is a prefix of field b.
    static bool IsFieldPrefix(const std::uint8_t* a, const std::uint8_t* b, unsigned n);
};
