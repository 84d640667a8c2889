#pragma once
// The annotation file of a native database: a prolog, then one block per annotated game made
// of a 14-byte block prolog and the game's annotation records in move order.
#include "app/chess/gamebodycodec.h"
#include "app/db/files/prologdatafile.h"

#include <array>
#include <cstdint>
#include <memory>

struct AnnoEntry;
class GameHeader;
class MoveAnnoBlock;

class FileRza : public PrologDataFile, public AnnotationFileIo {
public:
    // Length of a block prolog.
    static constexpr std::int32_t kBlockPrologSize = 14;
    // Size of the record buffer; one annotation record must fit into it.
    static constexpr std::int32_t kBlockBufferSize = 0xFFFE;
    // Move number of the game-level annotations.
    static constexpr std::int32_t kGameMoveNumber = 0xFFFFFF;

    // Opens (or with create makes) the member file with the extension ("rza" or "rxa").
    FileRza(const SString& databasePath, const SString& extension, bool create);

    // Records of the block being read, its prolog included.
    std::int32_t GetRecordsTotal() const { return recordsTotal; }
    // Per annotation type 0-15 the records written to the current block (type 2: text bytes).
    const std::array<std::uint16_t, 16>& GetTypeCounts() const { return typeCounts; }

    // True when an older 10-byte prolog must grow before the data pass 0x7FFE0000.
    bool NeedsWidening() const;
    // Moves the data 16 bytes on and writes a 26-byte prolog; answers 16 (0 when the move or
    // the prolog write failed, the file then unchanged in its prolog).
    std::int32_t WidenProlog();
    // Starts the block of the game at the end of data with a provisional prolog; EC_OK,
    // EC_NO_MEMORY or EC_WRITE_FAILED.
    std::int32_t WriteProlog(const GameHeader& header);
    // Writes the records of one move's annotations and collects their statistics; EC_OK,
    // EC_BAD_PROLOG (no block started) or 12.
    int WriteBlock(const MoveAnnoBlock& block, std::int32_t moveNumber) override;
    // Completes the block: final prolog, the header's annotation position, content flags,
    // annotation kinds and medals, and the new end of data; EC_OK, EC_NO_MEMORY or
    // EC_WRITE_FAILED (also when a record of the block could not be written). A block without
    // records leaves the file and the header unchanged.
    std::int32_t FinishGame(GameHeader& header);
    // Reads the block prolog at the header's annotation position; EC_OK, EC_BAD_PROLOG (not the
    // game's block), 6 or 12 (read failed).
    std::int32_t ReadProlog(const GameHeader& header);
    // Appends the records of the requested move (negative: the game-level annotations) to the
    // block; moveNumber then holds the move number of the next record, -1 when none is left.
    // 0, 1 (head not readable), 6 or 13 (a record is damaged or passes its block).
    int ReadBlock(MoveAnnoBlock& block, std::int32_t& moveNumber) override;
    // Appends the records of the next annotated move, whatever its number, to the block;
    // moveNumber gets that number (-1 when no record is left). 0, 1, 6 or 13.
    std::int32_t ReadNextBlock(MoveAnnoBlock& block, std::int32_t& moveNumber);
    // The block length of the block prolog at the position, -1 when not readable.
    std::int32_t GetBlockLength(std::int64_t position);
    // Gives the block at the position another game number; EC_OK or EC_BLOCK_IO.
    std::int32_t SetBlockGameNumber(std::int64_t position, std::int32_t gameNumber);

private:
    struct BlockProlog {
        std::uint32_t gameNumber = 0;
        std::uint8_t recordType = 1;
        std::uint16_t recordLength = kBlockPrologSize;
        std::uint8_t prologSize = kBlockPrologSize;
        std::uint32_t recordCount = 0;
        std::uint32_t blockLength = 0;
    };
    std::int32_t ReadBlockProlog(std::int64_t position, BlockProlog& prolog);
    bool WriteBlockProlog(std::int64_t position, const BlockProlog& prolog);
    bool MakeBlockBuffer();
    void CountRecord(const AnnoEntry& entry, std::uint8_t storedType);
    std::uint16_t AnnotationKinds() const;
    std::int32_t PeekRecord(std::int32_t& moveNumber, std::int32_t& length);
    // Appends the record of `length` bytes at the cursor to the block and steps past it.
    std::int32_t ReadRecord(MoveAnnoBlock& block, std::int32_t length);
    // Appends the records from the cursor on while they belong to move `wanted`; `next` gets
    // the move of the record after them (-1 when none is left).
    std::int32_t ReadRecordsOf(MoveAnnoBlock& block, std::int32_t wanted, std::int32_t& next);

    std::unique_ptr<std::uint8_t[]> blockBuffer; // record buffer, made on the first block operation
    std::int64_t cursor = 0;                     // position of the next record to read or write
    std::int64_t readLimit = 0;                  // end of the block being read
    std::int32_t recordsDone = 0;
    std::int32_t recordsTotal = 0;
    bool writeFailed = false;                   // writing: a record of the block was lost
    std::uint32_t contentFlags = 0;             // writing: content bits of the records written
    std::uint32_t medals = 0;                   // writing: medal bits of the medal records
    std::array<std::uint16_t, 16> typeCounts{}; // writing: records per type, text bytes for type 2
};
