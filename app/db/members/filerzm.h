#pragma once
// The media list of a native database: a block store of entries (file-name lists or packed
// media archives of HTML text items), with a free list of runs left by deleted entries.
#include "app/db/files/fileio.h"
#include "framework/base/direntry.h"

#include <cstdint>
#include <functional>
#include <vector>

class FileRzm : public FileIO {
public:
    // Size of the file header.
    static constexpr std::int32_t kHeaderSize = 32;
    // Size of a run head (next free run, blocks of the run).
    static constexpr std::int32_t kRunHeadSize = 8;
    // Block size of new files.
    static constexpr std::int32_t kNewBlockSize = 1024;

    // Opens (or, with create, creates) the database's "rzm" file; see GetState.
    FileRzm(const SString& databasePath, bool create);

    // 1 until opened (or missing); then 0 usable, 12 header write failed, 13 header read
    // failed or a header that cannot be right.
    std::int32_t GetState() const { return state; }
    // Bytes per block.
    std::int32_t GetBlockSize() const { return blockSize; }
    // Blocks in the file.
    std::int32_t GetBlockCount() const { return blockCount; }
    // First block of the first free run, -1 for none.
    std::int32_t GetFreeHead() const { return freeHead; }

    // Reads or writes the header by the open state and makes the block buffer; the state.
    std::int32_t Open();
    // Opening the file's handle in a mode stays callable beside the header step.
    using FileIO::Open;
    // Reads the header; EC_OK or EC_READ_FAILED.
    std::int32_t ReadHeader();
    // Writes the header; EC_OK or EC_WRITE_FAILED.
    std::int32_t WriteHeader();
    // Stores the file-name list of the files; 0 (or 12 when the file is not usable).
    std::int32_t StoreFileList(std::int32_t& position, const std::vector<DirEntry>& files);
    // Packs the files (by their plain names inside the folder) into "text.sav" in the
    // folder, stores the archive and deletes it; EC_OK, EC_BAD_PROLOG (no files, or packing failed)
    // or EC_WRITE_FAILED.
    std::int32_t StorePackedMedia(std::int32_t& position, const std::vector<DirEntry>& files,
                                  const DirEntry& folder);
    // Stores the text as a new entry; 0 (or 12 when the file is not usable).
    std::int32_t WriteEntry(std::int32_t& position, const SString& text);
    // Stores the whole contents of the file as a new entry; EC_OK or EC_WRITE_FAILED.
    std::int32_t WriteFileEntry(std::int32_t& position, const SString& path);
    // Copies the entry at position of the other list into this one; position becomes the new
    // entry's; EC_OK or EC_WRITE_FAILED.
    std::int32_t CopyEntryFrom(FileRzm& other, std::int32_t& position);
    // Gives the entry's run back to the free list; -1 does nothing.
    void FreeEntry(std::int32_t position);
    // True when the entry is packed media rather than a file-name list.
    bool IsPackedMedia(std::int32_t position);

    // Allocates a run of the size (from the free list, else at the end); its first block or -1.
    std::int32_t AllocateEntry(std::int32_t blocks);
    // First fit over the free list; the run's first block or -1.
    std::int32_t AllocateRun(std::int32_t blocks);
    // Inserts the run into the free list in block order, merging it with its neighbours.
    void FreeRun(std::int32_t first, std::int32_t blocks);

private:
    struct RunHead {
        std::int32_t nextFree = -1;
        std::int32_t runBlocks = 0;
    };
    bool ReadRunOfEntry(std::int32_t position, std::int32_t& block, RunHead& head);
    bool IsFree(std::int32_t block);
    std::uint64_t BlockPosition(std::int32_t block) const;
    bool ReadRunHead(std::int32_t block, RunHead& head);
    bool WriteRunHead(std::int32_t block, const RunHead& head);
    bool IsRunInFile(std::int32_t block, std::int32_t blocks) const;
    std::int32_t BlockOfPosition(std::int32_t position) const;
    std::int32_t BlocksFor(std::uint64_t length) const;
    std::int32_t
    StoreBytes(std::int32_t& position,
               const std::function<bool(std::uint8_t*, std::uint64_t, std::int32_t)>& fill,
               std::uint64_t length);
    void SetFreeHead(std::int32_t block);

    std::int32_t state = 1;
    std::int32_t version = 0;
    std::int32_t blockSize = 0;
    std::int32_t blockCount = 0;
    std::int32_t freeHead = -1;
    std::vector<std::uint8_t> blockBuffer;
};
