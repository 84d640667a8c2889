/*
 * Holds an annotator's name and moves it between a fixed 53-byte library record, a length-prefixed
 * stream text and a sort key. The record also carries the two counters, while the stream form
 * holds the name alone, so Read leaves the counters as they were.
 */
#include "app/chess/rzannotator.h"

#include "app/core/data/databuffer.h"
#include "app/core/files/disktree.h"

#include <algorithm>

namespace {
// The counter offsets 45 and 49, the stream limit 46 and kRecordSize follow from this width and
// must change with it.
constexpr unsigned kAnnotatorNameWidth = 45;
} // namespace

RZAnnotator::RZAnnotator(const SString& name) {
    SetName(name);
}

// Library record, 53 bytes: 0 name (45; a 45-character name has no terminator),
// 45 GameCount (4, little-endian), 49 FirstGame (4).
RZAnnotator::RZAnnotator(std::span<const std::uint8_t> record) {
    Name = ReadField(record, 0, kAnnotatorNameWidth);
    GameCount = ReadNumber(record, 45, 4);
    FirstGame = ReadNumber(record, 49, 4);
}

void RZAnnotator::ToRecord(std::span<std::uint8_t> buffer, int& length) const {
    length = 0;
    // A length of 0 tells the caller that the buffer was too small and nothing was written.
    if (buffer.size() < kRecordSize)
        return;
    std::fill_n(buffer.begin(), kRecordSize, std::uint8_t(0));
    WriteField(buffer, 0, Name, kAnnotatorNameWidth);
    WriteNumber(buffer, 45, GameCount, 4);
    WriteNumber(buffer, 49, FirstGame, 4);
    length = static_cast<int>(kRecordSize);
}

void RZAnnotator::SetName(const SString& text) {
    Name = CutText(text, kAnnotatorNameWidth);
}

void RZAnnotator::Assign(const HeaderLibItem& other) {
    const auto* same = dynamic_cast<const RZAnnotator*>(&other);
    // An item of another type leaves this one unchanged.
    if (same && same != this)
        *this = *same;
}

bool RZAnnotator::Equals(const HeaderLibItem& other) const {
    const auto* same = dynamic_cast<const RZAnnotator*>(&other);
    // The counters don't count here, although Assign copies them.
    return same && Name == same->Name;
}

// Stream form: the name as a length-prefixed text.
void RZAnnotator::Write(DataBuffer& buffer) const {
    WriteStreamText(buffer, Name);
}

bool RZAnnotator::Read(DataBuffer& buffer) {
    return ReadStreamText(buffer, Name, 46, kAnnotatorNameWidth);
}

int RZAnnotator::CompareRecords(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    // CompareFields gets bare pointers, so the sizes must be checked first.
    if (a.size() < kRecordSize || b.size() < kRecordSize)
        return -3;
    return CompareFields(a.data(), b.data(), kAnnotatorNameWidth, true);
}

std::unique_ptr<ByteKey> RZAnnotator::MakeSortKey() const {
    return MakeKey([](const std::uint8_t* a, const std::uint8_t* b, std::uint16_t length) {
        return CompareRecords(std::span<const std::uint8_t>(a, length),
                              std::span<const std::uint8_t>(b, length));
    });
}
