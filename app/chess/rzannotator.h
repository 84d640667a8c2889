#pragma once
// The annotator record of the header libraries: a name.
#include "app/chess/headerlibitem.h"

// An annotator.
class RZAnnotator : public HeaderLibItem {
public:
    // Size of the library record.
    static constexpr std::size_t kRecordSize = 53;

    // Empty name.
    RZAnnotator() = default;
    // The name (at most 45 characters).
    explicit RZAnnotator(const SString& name);
    // Reads a library record (bytes missing from a short record read as zeros).
    explicit RZAnnotator(std::span<const std::uint8_t> record);
    RZAnnotator(const RZAnnotator&) = default;
    // Copies all fields, counters included.
    RZAnnotator& operator=(const RZAnnotator&) = default;

    // Sets the name (at most 45 characters).
    void SetName(const SString& text);

    void Assign(const HeaderLibItem& other) override;
    bool Equals(const HeaderLibItem& other) const override;
    SString GetDisplayName() const override { return Name; }
    void ToRecord(std::span<std::uint8_t> buffer, int& length) const override;
    std::unique_ptr<ByteKey> MakeSortKey() const override;

    // Appends the stream form.
    void Write(DataBuffer& buffer) const;
    // Reads the stream form; false on a length above 46 or short data.
    bool Read(DataBuffer& buffer);

    // Library key order: the name (signed, 45 characters); -3 when missing.
    static int CompareRecords(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

    SString Name;

protected:
    SString FirstText() const override { return Name; }
};
