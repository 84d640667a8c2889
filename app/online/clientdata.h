#pragma once
// The server's record of one user in a room (ClientData) with its payload and how a status
// record changes it, and the chess server's record of a user (ChessClientData), which adds the
// rating, title, geographic position, flag words, birth date, installation id and ratings; the
// birth date of the user records (BirthDate), today until one is given.
#include "app/core/data/guid.h"
#include "app/core/dates/packeddate.h"
#include "app/core/nations/geoposition.h"
#include "app/online/memberrank.h"
#include "app/online/ratingset.h"
#include "framework/base/sstring.h"

#include <cstdint>

class DataBuffer;
class PlayerStatusRecord;

// A user record's birth date: the date given (set or read), or today's for a record never given
// one. Today's date is taken when asked for, not when the record is made: a room brings
// thousands of records whose date nobody asks for, and the clock is not cheap.
class BirthDate {
public:
    // The date given, else today's.
    PackedDate Get() const { return given_ ? date_ : PackedDate(); }
    std::uint32_t GetWord() const { return Get().GetWord(); }
    unsigned GetYear() const { return Get().GetYear(); }
    void SetWord(std::uint32_t word) {
        date_.SetWord(word);
        given_ = true;
    }
    void SetFields(unsigned day, unsigned month, unsigned year) {
        date_.SetFields(day, month, year);
        given_ = true;
    }

private:
    PackedDate date_{0};
    bool given_ = false;
};

// One user as the server describes it. A new record has every number 0 and both texts empty.
class ClientData {
public:
    // Longest name and status text a reader takes.
    static constexpr std::int32_t kMaxText = 65;
    // Bytes of the fixed fields in front of the two texts.
    static constexpr std::int32_t kFixedBytes = 4 + 4 + 4 + 1 + 1 + 2 + 2 + 2;

    virtual ~ClientData() = default;

    // Appends the fields in their order: userId, stateBits, rankWord (32 bits each),
    // optionBits, byteB (8 bits each), byteC, shortA, statusValue (16 bits each), name and
    // statusText (strings).
    virtual void WritePayload(DataBuffer& buffer) const;
    // Reads the fields in their order, keeping the low 16 bits of the state word; false when
    // the payload ends early or a text is longer than kMaxText (nothing is read past it).
    virtual bool ReadPayload(DataBuffer& buffer);
    // Applies a status record: its state bits by their groups (mask 0x1) and its text (mask
    // 0x2); answers whether anything changed.
    virtual bool ApplyStatus(const PlayerStatusRecord& status);
    // Where the user is; not known in this record.
    virtual GeoPosition GetGeoPosition() const { return {}; }

    // The member rank of the low 4 bits of the rank word.
    MemberRank GetMemberRank() const { return MemberRank(static_cast<std::int32_t>(rankWord), 0); }

    std::int32_t userId = 0;
    std::uint32_t stateBits = 0;
    // Low 4 bits: the member rank; the low byte and the high 16 bits go to the player list.
    std::uint32_t rankWord = 0;
    // Bits 0x1, 0x10, 0x40 and 0x80: four yes/no options of the user.
    std::uint8_t optionBits = 0;
    std::uint8_t byteB = 0;
    // Carried on the wire as 16 bits.
    std::uint8_t byteC = 0;
    std::uint16_t shortA = 0;
    // The user's connection word; status records with mask 0x20 replace it in the player list.
    std::uint16_t statusValue = 0;
    SString name;
    SString statusText;
};

// A user of the chess server.
class ChessClientData : public ClientData {
public:
    // The ClientData part, then rating, titleFlags and the full 32-bit state word (32 bits
    // each), the position (12 bytes), the two 16-bit flag words and a block holding the
    // ratings.
    void WritePayload(DataBuffer& buffer) const override;
    // Reads the same order, taking the full state word from behind the ClientData part; false
    // when the ClientData part or the fixed words behind it are cut short. The position and
    // ratings are taken as they read.
    bool ReadPayload(DataBuffer& buffer) override;
    // The ClientData handling; a status record of kind 1 (mask 0x4) also sets the rating to
    // the low 16 bits of its value and counts as a change.
    bool ApplyStatus(const PlayerStatusRecord& status) override;
    GeoPosition GetGeoPosition() const override { return position; }
    virtual void SetName(const SString& newName) { name = newName; }
    SString GetName() const { return name; }

    std::int32_t rating = 0;
    std::int32_t titleFlags = 0;
    GeoPosition position;
    std::uint16_t flagWordA = 0;
    std::uint16_t flagWordB = 0;
    // Today, as the record is never given a date.
    BirthDate birthDate;
    Guid guid;
    RatingSet ratings;
};
