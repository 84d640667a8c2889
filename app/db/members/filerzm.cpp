/*
 * Keeps variable-length entries in a file of equal blocks, handing out runs of blocks and taking
 * them back through a free list linked inside the file. The store methods for texts, files, packed
 * archives and copies end in StoreBytes, which asks AllocateEntry for a run and then pulls the
 * data chunk by chunk from a callback. The caller keeps the data position it gets back and passes
 * it later to FreeEntry, IsPackedMedia or CopyEntryFrom. Storing and freeing need a state of
 * EC_OK, set by Open. blockCount and freeHead are held in memory and written to the header when
 * they change; freeing never lowers blockCount.
 */
#include "app/db/members/filerzm.h"

#include "app/core/archive/archivefile.h"
#include "app/core/data/byteorder.h"
#include "app/core/files/direntrylist.h"
#include "app/core/files/mediafilename.h"
#include "app/db/files/filestatus.h"

#include <algorithm>
#include <array>
#include <cstring>

// File header (32 bytes at 0, little-endian):
//   0  4  version     1
//   4  4  blockSize   bytes per block (1024 when created)
//   8  4  blockCount  blocks in the file
//  12  4  freeHead    first block of the first free run, -1 for none
//  16 16  reserved    written as 0, ignored when read
// Block k (k >= 1) lies at 32 + (k - 1) x blockSize. A run is a sequence of blocks that begins
// with an 8-byte little-endian run head:
//   0  4  nextFree    free run: first block of the next free run (block order), -1 last;
//                     allocated run: -1
//   4  4  runBlocks   blocks of the run
//   8  .  entry data  the entry's bytes, zero filler up to the end of the run
// An entry is named by its data position: 32 + (k - 1) x blockSize + 8.

namespace {
constexpr std::int32_t kVersion = 1;
// Bounds the buffer that Open allocates from a size read out of the file: 1 MiB at most.
constexpr std::int32_t kLargestBlockSize = 1 << 20;
constexpr char kFileListTag[] = "FilesUsed";
constexpr std::size_t kFileListTagLength = sizeof(kFileListTag) - 1;
// Entry positions are handed out as signed 32-bit numbers, so the file may not grow past the
// largest of them.
constexpr std::int64_t kLargestPosition = 0x7FFFFFFF;
} // namespace

FileRzm::FileRzm(const SString& databasePath, bool create)
    : FileIO(databasePath, "rzm", create, 0, 0, 1) {
    Open();
}

// Depends on the status the FileIO constructor left: an existing file has its header read, a new
// one gets an empty header, and with another status the state stays as it was.
std::int32_t FileRzm::Open() {
    if (GetStatus() == EC_OK) {
        state = ReadHeader();
    } else if (GetStatus() == EC_CREATED) {
        blockSize = kNewBlockSize;
        blockCount = 0;
        version = kVersion;
        freeHead = -1;
        state = WriteHeader();
    } else {
        return state;
    }
    // The buffer is sized only once blockSize has passed the header check. With another state it
    // is not made, and StoreBytes refuses before touching it.
    if (state == EC_OK)
        blockBuffer.assign(static_cast<std::size_t>(blockSize), 0);
    return state;
}

// The fields are set even when the check fails, so callers must go by the result or the state.
// Blocks count from 1, hence a freeHead of 0 is refused, and with no blocks only -1 passes.
std::int32_t FileRzm::ReadHeader() {
    std::array<std::uint8_t, kHeaderSize> bytes{};
    if (Read(bytes.data(), 0, kHeaderSize) != 0)
        return EC_READ_FAILED;
    version = static_cast<std::int32_t>(byteorder::GetLE32(&bytes[0]));
    blockSize = static_cast<std::int32_t>(byteorder::GetLE32(&bytes[4]));
    blockCount = static_cast<std::int32_t>(byteorder::GetLE32(&bytes[8]));
    freeHead = static_cast<std::int32_t>(byteorder::GetLE32(&bytes[12]));
    // A block must hold more than a run head, and the counts must lie inside the file (each
    // block takes bytes of it, so a count as large as the largest position is damage).
    const bool sound =
        blockSize > kRunHeadSize && blockSize <= kLargestBlockSize && blockCount >= 0 &&
        blockCount < kLargestPosition && freeHead >= -1 && freeHead != 0 &&
        freeHead <= blockCount &&
        BlockPosition(blockCount + 1) <= static_cast<std::uint64_t>(kLargestPosition);
    return sound ? EC_OK : EC_READ_FAILED;
}

std::int32_t FileRzm::WriteHeader() {
    std::array<std::uint8_t, kHeaderSize> bytes{};
    byteorder::PutLE32(&bytes[0], static_cast<std::uint32_t>(version));
    byteorder::PutLE32(&bytes[4], static_cast<std::uint32_t>(blockSize));
    byteorder::PutLE32(&bytes[8], static_cast<std::uint32_t>(blockCount));
    byteorder::PutLE32(&bytes[12], static_cast<std::uint32_t>(freeHead));
    return Write(bytes.data(), 0, kHeaderSize) == 0 ? EC_OK : EC_WRITE_FAILED;
}

// With 1024-byte blocks, block 1 lies at 32 and block 3 at 2080. Passing blockCount + 1 gives the
// end of the last block, which the size checks use.
std::uint64_t FileRzm::BlockPosition(std::int32_t block) const {
    return kHeaderSize +
           static_cast<std::uint64_t>(block - 1) * static_cast<std::uint64_t>(blockSize);
}

// The sum is taken in 64 bits so that a huge run length from a damaged head cannot overflow. With
// 10 blocks in the file, a run of 3 at block 8 passes and a run of 4 does not.
bool FileRzm::IsRunInFile(std::int32_t block, std::int32_t blocks) const {
    return block >= 1 && blocks >= 1 && static_cast<std::int64_t>(block) + blocks - 1 <= blockCount;
}

// Checks that the block exists before reading it, then that the run length it names stays inside
// the file. nextFree is not checked here; a walk of the list checks it when it reads the next
// head.
bool FileRzm::ReadRunHead(std::int32_t block, RunHead& head) {
    std::array<std::uint8_t, kRunHeadSize> bytes{};
    if (!IsRunInFile(block, 1) || Read64(bytes.data(), BlockPosition(block), kRunHeadSize) != 0)
        return false;
    head.nextFree = static_cast<std::int32_t>(byteorder::GetLE32(&bytes[0]));
    head.runBlocks = static_cast<std::int32_t>(byteorder::GetLE32(&bytes[4]));
    return IsRunInFile(block, head.runBlocks);
}

bool FileRzm::WriteRunHead(std::int32_t block, const RunHead& head) {
    std::array<std::uint8_t, kRunHeadSize> bytes{};
    byteorder::PutLE32(&bytes[0], static_cast<std::uint32_t>(head.nextFree));
    byteorder::PutLE32(&bytes[4], static_cast<std::uint32_t>(head.runBlocks));
    return Write64(bytes.data(), BlockPosition(block), kRunHeadSize) == 0;
}

// Reverses the data position: with 1024-byte blocks, 1064 gives 1064 - 40 = 1024 and so block 2,
// while 1000 is no multiple and gives -1. Whether the block lies in the file is left to
// ReadRunHead.
std::int32_t FileRzm::BlockOfPosition(std::int32_t position) const {
    const std::int64_t offset = static_cast<std::int64_t>(position) - kRunHeadSize - kHeaderSize;
    if (blockSize <= 0 || offset < 0 || offset % blockSize != 0)
        return -1;
    return static_cast<std::int32_t>(offset / blockSize + 1);
}

bool FileRzm::ReadRunOfEntry(std::int32_t position, std::int32_t& block, RunHead& head) {
    block = BlockOfPosition(position);
    return block > 0 && ReadRunHead(block, head);
}

std::int32_t FileRzm::BlocksFor(std::uint64_t length) const {
    return static_cast<std::int32_t>(
        (length + kRunHeadSize) / static_cast<std::uint64_t>(blockSize) + 1);
}

void FileRzm::SetFreeHead(std::int32_t block) {
    freeHead = block;
    WriteHeader();
}

std::int32_t
FileRzm::StoreBytes(std::int32_t& position,
                    const std::function<bool(std::uint8_t*, std::uint64_t, std::int32_t)>& fill,
                    std::uint64_t length) {
    if (state != EC_OK)
        return EC_WRITE_FAILED;
    const std::uint64_t blocks =
        (length + kRunHeadSize) / static_cast<std::uint64_t>(blockSize) + 1;
    // The limit is tested as if the run went to the end of the file, even if a free run would
    // serve. It also keeps the block count small enough for the 32-bit cast below.
    if (BlockPosition(blockCount + 1) + blocks * static_cast<std::uint64_t>(blockSize) >
        static_cast<std::uint64_t>(kLargestPosition))
        return EC_WRITE_FAILED;
    const std::int32_t first = AllocateEntry(static_cast<std::int32_t>(blocks));
    if (first < 0)
        return EC_WRITE_FAILED;
    const std::uint64_t dataStart = BlockPosition(first) + kRunHeadSize;
    const std::uint64_t runData = blocks * static_cast<std::uint64_t>(blockSize) - kRunHeadSize;
    for (std::uint64_t offset = 0; offset < runData;
         offset += static_cast<std::uint64_t>(blockSize)) {
        // Chunks start 8 bytes into the run, so they do not line up with blocks and the last one
        // is 8 bytes shorter.
        const auto chunk =
            static_cast<std::int32_t>(std::min<std::uint64_t>(blockSize, runData - offset));
        // Cleared for each chunk, since whatever fill does not overwrite goes to the file as
        // filler.
        std::fill(blockBuffer.begin(), blockBuffer.end(), 0);
        if (offset < length) {
            const auto part =
                static_cast<std::int32_t>(std::min<std::uint64_t>(chunk, length - offset));
            if (!fill(blockBuffer.data(), offset, part))
                return EC_WRITE_FAILED;
        }
        if (Write64(blockBuffer.data(), dataStart + offset, chunk) != 0)
            return EC_WRITE_FAILED;
    }
    // Set last, so after a failure the caller still has its old position.
    position = static_cast<std::int32_t>(dataStart);
    return EC_OK;
}

// The tag must stay the first bytes of the entry, because IsPackedMedia tells lists from archives
// by it alone.
std::int32_t FileRzm::StoreFileList(std::int32_t& position, const std::vector<DirEntry>& files) {
    SString text = SString(kFileListTag) + "\n" + SString(static_cast<int>(files.size())) + "\n";
    for (const DirEntry& file : files)
        text = text + file.GetBase() + "." + file.GetExtension() + "\n";
    return WriteEntry(position, text);
}

std::int32_t FileRzm::StorePackedMedia(std::int32_t& position, const std::vector<DirEntry>& files,
                                       const DirEntry& folder) {
    if (files.empty())
        return EC_BAD_PROLOG;
    const DirEntry archivePath = folder + DirEntry(SString("text.sav"));
    // The files are looked up by their plain names in the folder, so that names taken from
    // database content never reach outside it; missing files are left out of the archive.
    DirEntryList list(static_cast<std::int32_t>(files.size()));
    for (const DirEntry& file : files)
        if (const SString name = PlainMediaFileName(file.GetName()); name.Len() > 0)
            list.Add(DirEntry(folder.GetFull(true) + name), 1);
    ArchiveFile archive(archivePath);
    std::int32_t ratio = 0;
    const std::int32_t packed = archive.Pack(list, folder, ratio);
    // A source that could not be opened does not fail the call, as missing files are allowed.
    if (packed != archive_result::kOk && packed != archive_result::kSourceNotOpened) {
        archivePath.Kill();
        return EC_BAD_PROLOG;
    }
    const std::int32_t result = WriteFileEntry(position, archivePath.GetFull());
    archivePath.Kill();
    return result;
}

std::int32_t FileRzm::WriteEntry(std::int32_t& position, const SString& text) {
    const char* chars = text.GetStr();
    const std::uint64_t length = std::strlen(chars);
    return StoreBytes(
        position,
        [chars](std::uint8_t* target, std::uint64_t offset, std::int32_t count) {
            std::memcpy(target, chars + offset, static_cast<std::size_t>(count));
            return true;
        },
        length);
}

std::int32_t FileRzm::WriteFileEntry(std::int32_t& position, const SString& path) {
    FileIO source(path, false, 0, 0, 0);
    if (source.GetStatus() != EC_OK)
        return EC_WRITE_FAILED;
    const std::uint64_t length = source.GetSize64();
    // The file passes through the block buffer in pieces and is never held whole in memory.
    return StoreBytes(
        position,
        [&source](std::uint8_t* target, std::uint64_t offset, std::int32_t count) {
            return source.Read64(target, offset, count) == 0;
        },
        length);
}

// The block sizes of the two files may differ: the source run is measured with the other file's,
// the new one with this file's.
std::int32_t FileRzm::CopyEntryFrom(FileRzm& other, std::int32_t& position) {
    std::int32_t block = 0;
    RunHead head;
    if (!other.ReadRunOfEntry(position, block, head))
        return EC_WRITE_FAILED;
    // The whole run is copied (entry and filler): the entry length is not stored.
    const std::uint64_t sourceStart = other.BlockPosition(block) + kRunHeadSize;
    const std::uint64_t length =
        static_cast<std::uint64_t>(head.runBlocks) * static_cast<std::uint64_t>(other.blockSize) -
        kRunHeadSize;
    return StoreBytes(
        position,
        [&other, sourceStart](std::uint8_t* target, std::uint64_t offset, std::int32_t count) {
            return other.Read64(target, sourceStart + offset, count) == 0;
        },
        length);
}

// The run length comes from the head in the file, so the position must be one that a store call
// gave.
void FileRzm::FreeEntry(std::int32_t position) {
    std::int32_t block = 0;
    RunHead head;
    if (position == -1 || state != EC_OK || !ReadRunOfEntry(position, block, head))
        return;
    FreeRun(block, head.runBlocks);
}

// Decides by exclusion: an entry that can be read and does not begin with the list tag counts as
// packed media.
bool FileRzm::IsPackedMedia(std::int32_t position) {
    std::array<std::uint8_t, kFileListTagLength> bytes{};
    if (position == -1 || position < 0 ||
        Read64(bytes.data(), static_cast<std::uint64_t>(position),
               static_cast<std::int32_t>(bytes.size())) != 0)
        return false;
    return std::memcmp(bytes.data(), kFileListTag, kFileListTagLength) != 0;
}

// Does not test the largest position itself; StoreBytes does so before calling. With 5 blocks in
// the file and no fitting free run, a request for 2 returns block 6 and leaves blockCount at 7.
std::int32_t FileRzm::AllocateEntry(std::int32_t blocks) {
    if (blocks < 1)
        return -1;
    std::int32_t first = AllocateRun(blocks);
    if (first < 0) {
        first = blockCount + 1;
        blockCount += blocks;
        WriteHeader();
    }
    // The -1 does not mark the run as allocated, since the last free run has it too; a run is free
    // only if the list from freeHead reaches it.
    WriteRunHead(first, RunHead{-1, blocks});
    return first;
}

// The caller must write the returned run's head, which still holds the free run's old size and
// link.
std::int32_t FileRzm::AllocateRun(std::int32_t blocks) {
    std::int32_t previous = -1;
    RunHead previousHead;
    std::int32_t current = freeHead;
    // A damaged list could loop; no sound list has more runs than the file has blocks.
    for (std::int32_t steps = 0; current != -1 && steps < blockCount; ++steps) {
        RunHead head;
        // An unreadable head ends the search, and AllocateEntry then extends the file instead.
        if (!ReadRunHead(current, head))
            return -1;
        if (head.runBlocks >= blocks) {
            std::int32_t replacement = head.nextFree;
            // The front is handed out and the rest takes the run's place in the list, which keeps
            // block order: 2 blocks out of a run of 5 at block 4 leave a run of 3 at block 6.
            if (head.runBlocks > blocks) {
                replacement = current + blocks;
                WriteRunHead(replacement, RunHead{head.nextFree, head.runBlocks - blocks});
            }
            if (previous == -1) {
                SetFreeHead(replacement);
            } else {
                previousHead.nextFree = replacement;
                WriteRunHead(previous, previousHead);
            }
            return current;
        }
        previous = current;
        previousHead = head;
        current = head.nextFree;
    }
    return -1;
}

// With free runs of 2 blocks at 2 and 3 blocks at 7, freeing 3 blocks at 4 first joins the run at
// 7 (6 blocks), then the run at 2, leaving one run of 8 blocks at 2.
void FileRzm::FreeRun(std::int32_t first, std::int32_t blocks) {
    if (!IsRunInFile(first, blocks))
        return;
    std::int32_t previous = -1;
    RunHead previousHead;
    std::int32_t next = freeHead;
    RunHead nextHead;
    for (std::int32_t steps = 0; next != -1 && steps < blockCount; ++steps) {
        if (!ReadRunHead(next, nextHead))
            return;
        if (next > first)
            break;
        // A run that is already free (freed twice) must not enter the list again.
        if (next + nextHead.runBlocks > first)
            return;
        previous = next;
        previousHead = nextHead;
        next = nextHead.nextFree;
    }
    // Also stops a walk that ran out of steps in a looping list, where next may still lie at or
    // before first.
    if (next != -1 && first + blocks > next)
        return; // overlaps the next free run: the list or the call is not sound
    RunHead freed{next, blocks};
    // Joining the following run comes first, so that the preceding run can take over the combined
    // length and link in one write.
    if (next != -1 && first + blocks == next) {
        freed.runBlocks += nextHead.runBlocks;
        freed.nextFree = nextHead.nextFree;
    }
    if (previous != -1 && previous + previousHead.runBlocks == first) {
        previousHead.runBlocks += freed.runBlocks;
        previousHead.nextFree = freed.nextFree;
        WriteRunHead(previous, previousHead);
        return;
    }
    // The head is written before the list is made to point to it.
    WriteRunHead(first, freed);
    if (previous == -1) {
        SetFreeHead(first);
    } else {
        previousHead.nextFree = first;
        WriteRunHead(previous, previousHead);
    }
}
