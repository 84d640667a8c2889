#pragma once
// The game file of a native database: a prolog, then the records of all games and text items.
#include "app/db/files/prologdatafile.h"

#include <cstdint>
#include <memory>
#include <vector>

class FileRza;
class GameHeader;
class GameReplayBuffer;
class RZBaseTextItem;
class RZGame;
class RZHtmlTextItem;
class RZTextItem;

class FileRzg : public PrologDataFile {
public:
    // Opens (or with create makes) the member file with the extension ("rzg" or "rxg").
    FileRzg(const SString& databasePath, const SString& extension, bool create);

    // The 3-byte length of the record at the position, or -1 when its head cannot be read.
    std::int32_t ReadRecordLength(std::int64_t position);
    // The variant (0-4) of a stored game whose header marks it as a variant game, else 0.
    std::int32_t GetStoredVariant(const GameHeader& header);
    // The Chess960 start-position number of a stored game whose header marks it as a variant
    // game with a set-up position (content bits 0 and 27), read from its stored set-up; -1
    // for another variant, for other headers and when the record cannot be read.
    std::int32_t GetStartPositionKey(const GameHeader& header);
    // True when the record at the header's position is an HTML text record.
    bool IsHtmlText(const GameHeader& header);

    // Appends the game at the end of data, its annotations as a block of the annotation file
    // when one is given, and completes its header; EC_OK, EC_NO_MEMORY, EC_WRITE_FAILED or the
    // codec's result.
    std::int32_t WriteGame(RZGame& game, FileRza* annotations);
    // WriteGame for a game header, 0 without writing for other kinds; 1 while busy.
    std::int32_t AppendGame(RZGame& game, FileRza* annotations);
    // Positions on the game's record: head, setup position, first body chunk; EC_OK, EC_BAD_PROLOG,
    // EC_NO_MEMORY or EC_READ_FAILED.
    std::int32_t ReadGameRecord(RZGame& game);
    // Reads the record and decodes the moves (annotations from the file when given); EC_OK,
    // EC_BAD_PROLOG, EC_NO_MEMORY or EC_READ_FAILED.
    std::int32_t ReadGameBody(RZGame& game, FileRza* annotations);
    // Reads a whole game (other header kinds clear the body); 1 while busy.
    std::int32_t ReadGame(RZGame& game, FileRza* annotations);
    // ReadGame in two steps, for a game whose header names no annotations: ReadGameBytes reads
    // the record, the body's bytes into `bytes`, under the file's lock; DecodeGameBytes then
    // decodes them into the game outside it, so that several threads decode at once. Codes as
    // ReadGame's.
    std::int32_t ReadGameBytes(RZGame& game, std::vector<std::uint8_t>& bytes);
    static std::int32_t DecodeGameBytes(RZGame& game, std::vector<std::uint8_t>& bytes);
    // As ReadGame with the main line limited to nodeReserve plies (at most 600); without an
    // annotation file the annotation-free decoder runs.
    std::int32_t ReadGameWith(RZGame& game, FileRza* annotations, std::int32_t nodeReserve);
    // Decodes the main line (at most nodeReserve plies) into the replay target and the body; 1
    // while busy.
    std::int32_t ReadMoves(RZGame& game, GameReplayBuffer& target, std::int32_t nodeReserve);
    // Appends the item as a plain text record at the end of data (version 1, or 2 when one of
    // its texts is longer than 0xFFFF bytes) and stores its position in the item's header;
    // 0, 1 while busy, 12 when a write failed (the end of data then unchanged).
    std::int32_t AppendPlainText(RZTextItem& item);
    // Appends the item as an HTML text record (version 3) at the end of data; EC_OK, EC_BAD_PROLOG
    // or EC_WRITE_FAILED.
    std::int32_t AppendHtmlText(RZHtmlTextItem& item);
    // Reads only the titles of the text record at the position into the item; EC_OK or
    // EC_READ_FAILED.
    std::int32_t ReadTextTitles(std::int64_t position, RZBaseTextItem& item);
    // Reads titles, flag byte and body texts of the record at the item's header position;
    // 0, 6 or 13 (damaged or truncated record, a text of 262144 bytes or more).
    std::int32_t ReadHtmlText(RZHtmlTextItem& item);
    // Reads titles, flag byte, body texts and format parts of the record at the item's header
    // position; EC_OK, EC_NO_MEMORY or EC_READ_FAILED.
    std::int32_t ReadPlainText(RZTextItem& item);
    // The readers answer 0 and leave the item as it was when the head cannot be read or the
    // record is no text record of version 1, 2 or 3.

    // Codec refill: reads the body chunk at the offset into the buffer; EC_OK or EC_READ_FAILED.
    std::int32_t ReadBodyChunk(std::int32_t offset, std::int32_t& length);
    // Codec drain: writes length bytes of the buffer after the body written so far; EC_OK or
    // EC_WRITE_FAILED.
    std::int32_t AppendBodyChunk(std::int32_t length);

private:
    std::int32_t AppendText(RZBaseTextItem& item, const std::vector<std::uint8_t>& record);
    std::int32_t ReadTextBytes(std::int64_t position, std::vector<std::uint8_t>& record);
    bool ReadHead(std::int64_t position, std::uint8_t* head, std::int32_t length);
    bool MakeBuffer();
    void CompleteHeader(RZGame& game) const;
    std::int32_t ReadSetup(RZGame& game, std::int64_t position, std::int32_t& setupLength);
    // ReadGameRecord up to the body: head and set-up read, cursor and bodyLength on the body.
    std::int32_t PlaceOnBody(RZGame& game);

    std::int32_t bufferSize = 0;
    std::int32_t bytesInBuffer = 0;         // body bytes in the buffer after a read
    std::unique_ptr<std::uint8_t[]> buffer; // the coding buffer, made on first use
    std::int64_t cursor = 0;                // body start of the record read or written
    std::int32_t bodyLength = 0;            // body length (reading) or bytes written
    bool busy = false;                      // a game operation is in progress
};
