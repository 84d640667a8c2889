#pragma once
// MessagingItem: one mail of the user's server mailbox, the same record in the payload of a
// mail message and in a slot of the mail store. In list windows the row's name is the
// subject and its picture index the entry's state.
#include "app/core/dates/packeddate.h"
#include "app/core/lists/listitem.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;

class MessagingItem : public ListItem {
public:
    // Texts written at most (characters).
    static constexpr std::int32_t kWrittenName = 32;
    static constexpr std::int32_t kWrittenText = 1024;
    static constexpr std::int32_t kWrittenSubject = 64;
    // Texts accepted on reading at most.
    static constexpr std::int32_t kReadName = 80;
    static constexpr std::int32_t kReadText = 4096;
    static constexpr std::int32_t kReadSubject = 255;
    // The slot size of the mail file; the writer keeps every record within it.
    static constexpr std::int32_t kSlotSize = 1189;
    // The bytes of a record besides its four texts' characters.
    static constexpr std::int32_t kFixedBytes = 53;

    // Empty texts, today's date, the current local time, reservedB 1, the local zone's bias and
    // daylight flag, every other number 0.
    MessagingItem();
    // A blank record: every number 0 (reservedB 1), no date, time or zone; the store's free
    // and not yet read slots.
    struct Blank {};
    explicit MessagingItem(Blank);

    // Reads the fields in record order; a number for which too few bytes remain reads as 0.
    // False, and the item unchanged, when a text is longer than its limit or cut short.
    bool Read(DataBuffer& payload);
    // Writes the fields in record order, each text cut to its limit; the body is cut further
    // when the four texts would not fit one slot of the mail file.
    void Write(DataBuffer& payload) const;
    // The number of characters of the body that Write keeps.
    std::int32_t WrittenTextLength() const;
    // The number of bytes Write writes.
    std::int32_t WrittenLength() const;

    // The list row's state (also its picture): 0 unread, 1 read, 2 read receipt, 3 outbox.
    std::int16_t GetState() const { return imageIndex; }
    void SetState(std::int16_t state) { imageIndex = state; }
    // The list row's name, which lists set to the subject.
    void SetName(const SString& text) { name = text; }

    SString recipient;
    SString sender;
    SString subject;
    SString text; // the body as RTF
    std::int32_t next = 0;
    std::int32_t userWritten = 0;
    std::int32_t reservedA = 0;
    std::int32_t reservedB = 1;
    PackedDate date{0};
    PackedTime time;
    std::uint8_t receiptRequested = 0;
    std::int32_t outgoing = 0;
    std::uint8_t reservedC = 0;
    std::int16_t timeZoneBias = 0;
    std::int16_t daylightFlag = 0;
    std::uint8_t reservedD = 0;
    std::uint8_t autoReceipt = 0;
    std::uint8_t read = 0;
    // The slot number in the store (from 1); 0 when not stored. Not part of the record.
    std::int32_t id = 0;
};
