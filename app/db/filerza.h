#pragma once
// The annotation file of a native database: a prolog, then one block per annotated game made
// of a 14-byte block prolog and the game's annotation records in move order.
#include "app/db/prologdatafile.h"

#include <cstdint>

class GameHeader;

class FileRza : public PrologDataFile {
public:
    // Length of a block prolog.
    static constexpr std::int32_t kBlockPrologSize = 14;

    // Opens (or with create makes) the member file with the extension ("rza" or "rxa").
    FileRza(const SString& databasePath, const SString& extension, bool create);

    // Records of the block being read, its prolog included.
    std::int32_t GetRecordsTotal() const { return recordsTotal; }

    // True when an older 10-byte prolog must grow before the data pass 0x7FFE0000.
    bool NeedsWidening() const;
    // Moves the data 16 bytes on and writes a 26-byte prolog; answers 16 (0 when the move or
    // the prolog write failed, the file then unchanged in its prolog).
    std::int32_t WidenProlog();
    // Starts the block of the game at the end of data with a provisional prolog; 0 or 12.
    std::int32_t WriteProlog(const GameHeader& header);
    // Reads the block prolog at the header's annotation position; 0, 1 (not the game's block)
    // or 12 (read failed).
    std::int32_t ReadProlog(const GameHeader& header);
    // The block length of the block prolog at the position, -1 when not readable.
    std::int32_t GetBlockLength(std::int64_t position);
    // Gives the block at the position another game number; 0 or 7.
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
    bool ReadBlockProlog(std::int64_t position, BlockProlog& prolog);
    bool WriteBlockProlog(std::int64_t position, const BlockProlog& prolog);

    std::int64_t cursor = 0;
    std::int64_t readLimit = 0;
    std::int32_t recordsDone = 0;
    std::int32_t recordsTotal = 0;
};
