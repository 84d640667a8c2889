#pragma once
// The game file of a native database: a prolog, then the records of all games and text items.
#include "app/db/prologdatafile.h"

#include <cstdint>
#include <memory>

class AnnotationFileIo;
class GameHeader;
class GameReplayBuffer;
class RZGame;

class FileRzg : public PrologDataFile {
public:
    // Opens (or with create makes) the member file with the extension ("rzg" or "rxg").
    FileRzg(const SString& databasePath, const SString& extension, bool create);


    // The 3-byte length of the record at the position, or -1 when its head cannot be read.
    std::int32_t ReadRecordLength(std::int64_t position);
    // The variant (0-4) of a stored game whose header marks it as a variant game, else 0.
    std::int32_t GetStoredVariant(const GameHeader& header);
    // True when the record at the header's position is an HTML text record.
    bool IsHtmlText(const GameHeader& header);

    // Appends the game at the end of data and completes its header; 0, 6, 12 or the codec's result.
    std::int32_t WriteGame(RZGame& game, AnnotationFileIo* annotations);
    // Positions on the game's record: head, setup position, first body chunk; 0, 1, 6 or 13.
    std::int32_t ReadGameRecord(RZGame& game);
    // Reads the record and decodes the moves (annotations from the file when given); 0, 1, 6 or 13.
    std::int32_t ReadGameBody(RZGame& game, AnnotationFileIo* annotations);
    // Reads a whole game (other header kinds clear the body); 1 while busy.
    std::int32_t ReadGame(RZGame& game, AnnotationFileIo* annotations);
    // As ReadGame with the main line limited to nodeReserve plies (at most 600).
    std::int32_t ReadGameWith(RZGame& game, AnnotationFileIo* annotations, std::int32_t nodeReserve);
    // Decodes the main line (at most nodeReserve plies) into the replay target and the body; 1 while busy.
    std::int32_t ReadMoves(RZGame& game, GameReplayBuffer& target, std::int32_t nodeReserve);
    // Codec refill: reads the body chunk at the offset into the buffer; 0 or 13.
    std::int32_t ReadBodyChunk(std::int32_t offset, std::int32_t& length);
    // Codec drain: writes length bytes of the buffer after the body written so far; 0 or 12.
    std::int32_t AppendBodyChunk(std::int32_t length);

private:
    bool ReadHead(std::int64_t position, std::uint8_t* head, std::int32_t length);
    bool MakeBuffer();
    void CompleteHeader(RZGame& game) const;
    std::int32_t ReadSetup(RZGame& game, std::int64_t position, std::int32_t& setupLength);

    std::int32_t bufferSize = 0;
    std::int32_t bytesInBuffer = 0;              // body bytes in the buffer after a read
    std::unique_ptr<std::uint8_t[]> buffer;      // the coding buffer, made on first use
    std::int64_t cursor = 0;                     // body start of the record read or written
    std::int32_t bodyLength = 0;                 // body length (reading) or bytes written
    bool busy = false;                           // a game operation is in progress
};
