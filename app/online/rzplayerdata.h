#pragma once
// RZPlayerData: everything the client knows of one member of the playing server (account name,
// the own account's password and hint, personal texts, rank, rating, title, position, ratings,
// conduct), with its wire form in the server's messages.
#include "app/core/data/guid.h"
#include "app/core/nations/geoposition.h"
#include "app/online/clientdata.h"
#include "app/online/conductrecord.h"
#include "app/online/memberrank.h"
#include "app/online/messagedraft.h"
#include "app/online/ratingset.h"
#include "framework/base/sstring.h"

#include <cstdint>
#include <optional>

class DataBuffer;
class PlayerItem;

class RZPlayerData {
public:
    // Longest name that can be sent.
    static constexpr std::int32_t kMaxSentName = 30;
    // Name lengths a reader accepts.
    static constexpr std::int32_t kMinReadName = 2;
    static constexpr std::int32_t kMaxReadName = 40;
    // Highest player kind, rank code and title word a reader accepts.
    static constexpr std::int32_t kMaxPlayerKind = 5;
    static constexpr std::int32_t kMaxRankCode = 10;
    static constexpr std::int32_t kMaxTitleFlags = 32767;
    // Default rank bounds.
    static constexpr std::int32_t kLowestRankBound = 1;
    static constexpr std::int32_t kHighestRankBound = 5;

    // Every number 0, every text empty, born today (until given a date), rank bounds 1 and 5.
    RZPlayerData();
    // The player of a client record: name, rating, title, position, birth date, installation
    // id, ratings, connection word and rank (code the rank word's low byte, extra its upper 16
    // bits); player kind 0, rank bounds 1 and 5.
    explicit RZPlayerData(const ChessClientData& client);
    RZPlayerData(const RZPlayerData& other) = default;
    RZPlayerData& operator=(const RZPlayerData& other) = default;
    virtual ~RZPlayerData() = default;

    virtual void SetName(const SString& newName) { name = newName; }
    // Copies every field of the other record.
    void Assign(const RZPlayerData& other);
    void ResetRankBounds();

    // The wire form: name, password, passwordHint, email, fingerNote (strings), infoValue,
    // firstName, lastName, playerKind, rating, rank (code in the low and extra in the high 16
    // bits), titleFlags, geoPosition (12 bytes), birthDate (32-bit packed date), fingerText,
    // guid (16 bytes), rankBoundLow, rankBoundHigh, ratings, connectionWord (16 bits), conduct,
    // and an empty extension block. A text longer than its write limit is cleared, in the
    // record too; a name longer than kMaxSentName is refused instead: nothing is written and
    // the answer is false.
    bool Write(DataBuffer& buffer);
    // Reads the wire form. A text longer than the reader takes is skipped whole and not taken;
    // the record is refused (false, and every field keeps its value) when the payload ends
    // early, the name is not 2 to 40 characters, the player kind is above 5, the rank code is
    // 11 or more, the title word is outside 0..32767, the country index outside 0..454, or the
    // installation id, ratings or conduct cannot be read.
    bool Read(DataBuffer& buffer);
    // A message of the type with user id 1 and value 0 carrying the record; none when the name
    // is too long to send (the user is told).
    std::optional<MessageDraft> ToMessage(std::uint16_t type);

    SString GetName() const { return name; }
    SString GetFirstName() const { return firstName; }
    SString GetLastName() const { return lastName; }
    SString GetEMail() const { return email; }
    Guid GetGuid() const { return guid; }
    ConductRecord GetConduct() const { return conduct; }
    SString GetFingerText() const { return fingerText; }
    // Copies the record into the player, the rank code into its list-item word, and renames
    // the player after the record. (Defined with the player item.)
    void ApplyToPlayer(PlayerItem& player) const;
    MemberRank GetMemberRank() const { return rank; }
    GeoPosition GetGeoPosition() const { return geoPosition; }

    SString name;
    std::int32_t infoValue = 0;
    std::int32_t rating = 0;
    std::int32_t playerKind = 0;
    // Title bits: 0x30 GM, 0x20 IM, 0x10 FM, 0x0C WGM, 0x08 WIM, 0x04 WFM, 0x02 HGM, 0x01 VIP,
    // 0x80 WCH, 0x40 WWCH.
    std::int32_t titleFlags = 0;
    MemberRank rank;
    // The rank word's mark of a computer account (0x800), as the server's client record
    // carries it; it permits the account's engine to play for it. Not part of the stored record.
    static constexpr std::uint32_t kComputerAccountBit = 0x800;
    bool computerAccount = false;
    GeoPosition geoPosition;
    SString firstName;
    SString lastName;
    SString email;
    SString fingerNote;
    SString password;
    SString passwordHint;
    BirthDate birthDate;
    SString fingerText;
    Guid guid;
    std::int32_t rankBoundLow = kLowestRankBound;
    std::int32_t rankBoundHigh = kHighestRankBound;
    RatingSet ratings;
    std::uint16_t connectionWord = 0;
    ConductRecord conduct;
};

// The text the user is shown when a name is too long to send.
SString NameTooLongText();
