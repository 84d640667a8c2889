/*
 * Converts header records between a fixed big-endian byte form and fields, and answers queries
 * according to the record's kind. The low four bits of the first byte choose file header, game or
 * text; FromRecord and ToRecord have matching branches that must change together. One object
 * serves all three kinds and some fields, such as tournament and round, are shared, so the index
 * and position getters check the kind and give 0 where a field does not apply.
 */
#include "app/chess/headerrecord.h"

#include "app/core/data/byteorder.h"

#include <algorithm>

using byteorder::GetBE;
using byteorder::PutBE;

namespace {

// The version-2 header length, which carries the 8-byte record count.
constexpr std::uint16_t kCurrentHeaderLength = 44;

} // namespace

// File header record (kind 0), big-endian:
//   0 kind byte | 1 headerLength (2) | 3 recordLength (2) | 5 formatWord (2)
//   7 recordCount24 (3) | 10 reserved (2) | 12 audioCounter (4) | 16 pictureCounter (4)
//   20 videoCounter (4) | 24, 27, 30, 33 reserved (3 each)
//   36 recordCount64 (8, only when headerLength > 36) | 44 zero (2)
// Game record (kind 1), big-endian:
//   0 kind byte (bit 7 deletion mark) | 1 gamePosition (4) | 5 annotationPosition (4)
//   9 whitePlayer (3) | 12 blackPlayer (3) | 15 tournament (3) | 18 annotator (3)
//   21 source (3) | 24 date (3) | 27 resultByte | 28 lineEvaluation | 29 round | 30 subRound
//   31 whiteElo (2) | 33 blackElo (2) | 35 eco (2) | 37 medals (2) | 39 contentFlags (4)
//   43 annotationKinds (2) | 45 moveCount (1, at most 255)
// Text record (kind 3), big-endian:
//   0 kind byte | 1 textPosition (4) | 5 textAux (2) | 7 tournament (3) | 10 source (3)
//   13 annotator (3) | 16 round | 17 reserved | 18 contentFlags (4) | 22 textWord (2)
//   24, 27 reserved (3 each) | 30 zero (16)
int HeaderRecord::FromRecord(std::span<const std::uint8_t> bytes) {
    // Both failure returns come before the first assignment, so a rejected record leaves the
    // object unchanged.
    if (bytes.size() < kHeaderRecordSize)
        return 1;
    const std::uint8_t* b = bytes.data();
    // The mask drops the deletion mark: 0x81 is a deleted game, kind 1. kindWord below takes the
    // whole byte, so the mark survives reading and writing.
    const int kind = b[0] & 0x0F;
    if (kind != KindFileHeader && kind != KindGame && kind != KindText)
        return 1;
    kindWord = b[0];
    // Each branch sets only the fields of its own kind. An object that is reused keeps old values
    // in the others, which is why the getters test the kind first.
    if (kind == KindFileHeader) {
        headerLength = static_cast<std::uint16_t>(GetBE(b + 1, 2));
        recordLength = static_cast<std::uint16_t>(GetBE(b + 3, 2));
        formatWord = static_cast<std::uint16_t>(GetBE(b + 5, 2));
        recordCount24 = static_cast<std::int32_t>(GetBE(b + 7, 3));
        // Reserved values are stored so that reading a record and writing it again gives them
        // back.
        fileReserved = static_cast<std::uint16_t>(GetBE(b + 10, 2));
        audioCounter = static_cast<std::uint32_t>(GetBE(b + 12, 4));
        pictureCounter = static_cast<std::uint32_t>(GetBE(b + 16, 4));
        videoCounter = static_cast<std::uint32_t>(GetBE(b + 20, 4));
        for (int i = 0; i < 4; ++i)
            fileReserved3[i] = static_cast<std::int32_t>(GetBE(b + 24 + 3 * i, 3));
        // A header of 36 bytes or fewer has no 64-bit count, and recordCount64 then keeps its
        // earlier value.
        if (headerLength > 36)
            recordCount64 = static_cast<std::int64_t>(GetBE(b + 36, 8));
    } else if (kind == KindGame) {
        const StoredGameRecord stored(b);
        gamePosition = static_cast<std::int32_t>(GetBE(b + 1, 4));
        annotationPosition = static_cast<std::int32_t>(GetBE(b + 5, 4));
        whitePlayer = stored.WhitePlayer();
        blackPlayer = stored.BlackPlayer();
        tournament = stored.Tournament();
        annotator = stored.Annotator();
        source = stored.Source();
        date = stored.Date();
        resultByte = stored.ResultByte();
        lineEvaluation = b[28];
        round = b[29];
        subRound = b[30];
        whiteElo = stored.WhiteElo();
        blackElo = stored.BlackElo();
        eco = stored.EcoWord();
        medals = static_cast<std::uint16_t>(GetBE(b + 37, 2));
        contentFlags = static_cast<std::uint32_t>(GetBE(b + 39, 4));
        annotationKinds = static_cast<std::uint16_t>(GetBE(b + 43, 2));
        moveCount = stored.MoveCount();
    } else {
        textPosition = static_cast<std::int32_t>(GetBE(b + 1, 4));
        textAux = static_cast<std::uint16_t>(GetBE(b + 5, 2));
        tournament = static_cast<std::int32_t>(GetBE(b + 7, 3));
        // Source comes before annotator here, while a game record has annotator at 18 and source
        // at 21.
        source = static_cast<std::int32_t>(GetBE(b + 10, 3));
        annotator = static_cast<std::int32_t>(GetBE(b + 13, 3));
        round = b[16];
        textReserved = b[17];
        contentFlags = static_cast<std::uint32_t>(GetBE(b + 18, 4));
        textWord = static_cast<std::uint16_t>(GetBE(b + 22, 2));
        textReserved3[0] = static_cast<std::int32_t>(GetBE(b + 24, 3));
        textReserved3[1] = static_cast<std::int32_t>(GetBE(b + 27, 3));
    }
    return 0;
}

int HeaderRecord::ToRecord(std::span<std::uint8_t> bytes) const {
    if (bytes.size() < kHeaderRecordSize)
        return 1;
    // Clears the unused tail bytes that the branches below do not write, such as 30 to 45 of a
    // text record. It runs before the kind test, so an unknown kind returns 1 with a zeroed
    // buffer, whereas a buffer that is too small is left untouched.
    std::fill_n(bytes.begin(), std::min(bytes.size(), kHeaderRecordBuffer), std::uint8_t(0));
    const int kind = Kind();
    if (kind != KindFileHeader && kind != KindGame && kind != KindText)
        return 1;
    std::uint8_t* b = bytes.data();
    b[0] = static_cast<std::uint8_t>(kindWord);
    if (kind == KindFileHeader) {
        PutBE(b + 1, headerLength, 2);
        PutBE(b + 3, recordLength, 2);
        PutBE(b + 5, formatWord, 2);
        PutBE(b + 7, static_cast<std::uint32_t>(recordCount24), 3);
        PutBE(b + 10, fileReserved, 2);
        PutBE(b + 12, audioCounter, 4);
        PutBE(b + 16, pictureCounter, 4);
        PutBE(b + 20, videoCounter, 4);
        for (int i = 0; i < 4; ++i)
            PutBE(b + 24 + 3 * i, static_cast<std::uint32_t>(fileReserved3[i]), 3);
        // Uses the same condition as FromRecord, since a shorter header must not carry the 64-bit
        // count; its bytes then stay zero.
        if (headerLength > 36)
            PutBE(b + 36, static_cast<std::uint64_t>(recordCount64), 8);
    } else if (kind == KindGame) {
        PutBE(b + 1, static_cast<std::uint32_t>(gamePosition), 4);
        PutBE(b + 5, static_cast<std::uint32_t>(annotationPosition), 4);
        PutBE(b + 9, static_cast<std::uint32_t>(whitePlayer), 3);
        PutBE(b + 12, static_cast<std::uint32_t>(blackPlayer), 3);
        PutBE(b + 15, static_cast<std::uint32_t>(tournament), 3);
        PutBE(b + 18, static_cast<std::uint32_t>(annotator), 3);
        PutBE(b + 21, static_cast<std::uint32_t>(source), 3);
        PutBE(b + 24, static_cast<std::uint32_t>(date), 3);
        b[27] = resultByte;
        b[28] = lineEvaluation;
        b[29] = round;
        b[30] = subRound;
        PutBE(b + 31, whiteElo, 2);
        PutBE(b + 33, blackElo, 2);
        PutBE(b + 35, eco, 2);
        PutBE(b + 37, medals, 2);
        PutBE(b + 39, contentFlags, 4);
        PutBE(b + 43, annotationKinds, 2);
        // The record has one byte for the count. A game of 300 moves is stored as 255, where a
        // bare cast would give 300 - 256 = 44, so the exact count is lost on reading.
        b[45] = static_cast<std::uint8_t>(std::min<std::uint16_t>(moveCount, 255));
    } else {
        PutBE(b + 1, static_cast<std::uint32_t>(textPosition), 4);
        PutBE(b + 5, textAux, 2);
        PutBE(b + 7, static_cast<std::uint32_t>(tournament), 3);
        PutBE(b + 10, static_cast<std::uint32_t>(source), 3);
        PutBE(b + 13, static_cast<std::uint32_t>(annotator), 3);
        b[16] = round;
        b[17] = textReserved;
        PutBE(b + 18, contentFlags, 4);
        PutBE(b + 22, textWord, 2);
        PutBE(b + 24, static_cast<std::uint32_t>(textReserved3[0]), 3);
        PutBE(b + 27, static_cast<std::uint32_t>(textReserved3[1]), 3);
    }
    return 0;
}

void HeaderRecord::Clear() {
    *this = HeaderRecord();
}

void HeaderRecord::InitGame() {
    *this = HeaderRecord();
    // Replacing the whole kind word also removes any deletion mark.
    kindWord = KindGame;
}

void HeaderRecord::InitText() {
    *this = HeaderRecord();
    kindWord = KindText;
}

void HeaderRecord::InitFileHeader() {
    *this = HeaderRecord();
    kindWord = KindFileHeader;
    // This length makes FormatVersion answer 2 and ToRecord write the 64-bit count, so it has to
    // be set before SetRecordCount is called.
    headerLength = kCurrentHeaderLength;
    recordLength = static_cast<std::uint16_t>(kHeaderRecordSize);
    formatWord = 256;
}

int HeaderRecord::FormatVersion() const {
    // The version follows from the header length alone. Any length other than 44 counts as version
    // 1, even one above 36 for which recordCount64 was read.
    return headerLength == kCurrentHeaderLength ? 2 : 1;
}

std::uint32_t HeaderRecord::GetRecordCount() const {
    // In version 2 a 24-bit count of 0xFFFFFF is a marker that sends the reader to recordCount64.
    // Version 1 has no such marker and takes the value as it stands.
    if (FormatVersion() == 1 || recordCount24 < 0xFFFFFF)
        return static_cast<std::uint32_t>(recordCount24);
    return static_cast<std::uint32_t>(recordCount64);
}

void HeaderRecord::SetRecordCount(std::uint32_t n) {
    // Version 1 has only the three-byte field, so n must be at most 0xFFFFFF to come back
    // unchanged from a stored record.
    if (FormatVersion() == 1) {
        recordCount24 = static_cast<std::int32_t>(n);
        return;
    }
    // 20,000,000 does not fit 24 bits, so the marker 0xFFFFFF is stored and the real count goes to
    // recordCount64. A count of exactly 16,777,215 equals the marker but still reads back
    // correctly, because the wide field is set for every n.
    recordCount24 = n < 0x1000000 ? static_cast<std::int32_t>(n) : 0xFFFFFF;
    recordCount64 = n;
}

std::int32_t HeaderRecord::GetPosition() const {
    return Kind() == KindGame ? gamePosition : (Kind() == KindText ? textPosition : 0);
}

void HeaderRecord::SetPosition(std::int32_t value) {
    // For a file header the value is dropped without notice, and GetPosition goes on answering 0.
    if (Kind() == KindGame)
        gamePosition = value;
    else if (Kind() == KindText)
        textPosition = value;
}

std::int32_t HeaderRecord::GetAnnotationPosition() const {
    return Kind() == KindGame ? annotationPosition : 0;
}

void HeaderRecord::SetAnnotationPosition(std::int32_t value) {
    // Text records have no annotation position, so the call does nothing for them.
    if (Kind() == KindGame)
        annotationPosition = value;
}

std::int32_t HeaderRecord::GetWhitePlayerIndex() const {
    return Kind() == KindGame ? whitePlayer : 0;
}
std::int32_t HeaderRecord::GetBlackPlayerIndex() const {
    return Kind() == KindGame ? blackPlayer : 0;
}

std::int32_t HeaderRecord::GetTournamentIndex() const {
    return Kind() == KindGame || Kind() == KindText ? tournament : 0;
}
std::int32_t HeaderRecord::GetAnnotatorIndex() const {
    return Kind() == KindGame || Kind() == KindText ? annotator : 0;
}
std::int32_t HeaderRecord::GetSourceIndex() const {
    return Kind() == KindGame || Kind() == KindText ? source : 0;
}
std::uint32_t HeaderRecord::GetContentFlags() const {
    return Kind() == KindGame || Kind() == KindText ? contentFlags : 0;
}

void HeaderRecord::ClearPositions() {
    // Only the positions are cleared, along with textAux for a text; indexes, flags and the
    // deletion mark stay.
    if (Kind() == KindGame) {
        gamePosition = 0;
        annotationPosition = 0;
    } else if (Kind() == KindText) {
        textPosition = 0;
        textAux = 0;
    }
}

void HeaderRecord::GetSortKey(HeaderSortKey& key) const {
    // Starting from a default key leaves no values from an earlier record in it. A file header
    // gets nothing beyond these defaults.
    key = HeaderSortKey();
    if (Kind() == KindGame) {
        // Only games set this to 0; a text keeps the default of HeaderSortKey.
        key.isNotGame = 0;
        key.tournament = tournament;
        key.round = round;
        key.subRound = subRound;
        key.date = date;
        key.whitePlayer = whitePlayer;
        key.blackPlayer = blackPlayer;
        // Words from 64128 up take part in sorting as 0, while 64127 is still used as it is.
        key.eco = eco >= 64128 ? 0 : eco;
    } else if (Kind() == KindText) {
        // A text fills in only tournament and round, so two texts of the same round get equal
        // keys.
        key.tournament = tournament;
        key.round = round;
    }
}
