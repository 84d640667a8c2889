#pragma once
// The paged files of a position tree: a 32-byte big-endian header (header size, page-0 offset,
// format word, file kind, page size, page count, free-page list, positions and games counts)
// and fixed-size pages, one of which is held in memory as the current page, with a second
// buffer for splits. The visit file of tree walks is one of them, with 20-byte pages of a
// 128-bit visited mask.
#include "app/db/files/fileio.h"

#include <cstdint>
#include <vector>

class ItemContainerFile : public FileIO {
public:
    static constexpr std::uint16_t kHeaderSize = 32;
    static constexpr std::uint32_t kNoPage = 0xFFFFFFFF;

    // Opens or creates the file at path with its extension replaced by extension; a file of
    // this kind and page size. See GetOpenState.
    ItemContainerFile(const SString& path, const SString& extension, std::int16_t kind,
                      std::uint16_t pageSize, std::uint32_t pageZeroOffset);
    // Writes the header when anything changed.
    ~ItemContainerFile() override;

    // TreeStatus::kOk for an existing file, kCreated for a new one, else the error that makes
    // it unusable (kDamaged for a header that is not this kind's).
    int GetOpenState() const { return openState_; }

    // Makes page p current; kOk, kBeyondEnd (p not below the page count, or a damaged page
    // image), kReadFailed.
    int ReadPage(std::uint32_t p);
    // Writes the current-page buffer to page p; kOk, kBeyondEnd, kWriteFailed.
    int WritePage(std::uint32_t p);
    // Writes the current-page buffer to a new page (the free list first), which becomes
    // current; kOk or kWriteFailed.
    int AllocatePage(std::uint32_t& p);
    // Whether page p is on the free list.
    bool IsFreePage(std::uint32_t p);
    // Writes the header now; kOk or kWriteFailed.
    int WriteHeader();
    // With write-behind on, WritePage only marks the current page for writing; it is written
    // before another page is read or allocated, by FlushPage, and when write-behind ends.
    int SetWriteBehind(bool on);
    // Writes a page marked for writing; kOk or kWriteFailed.
    int FlushPage();

    // The current-page buffer and the split buffer, each a page long.
    std::uint8_t* GetPage() { return page_.data(); }
    std::uint8_t* GetSplitBuffer() { return split_.data(); }
    // The page the current-page buffer holds; kNoPage when none.
    std::uint32_t GetCurrentPage() const { return current_; }
    // Forgets the current page, so that the next read goes to the file.
    void ForgetCurrentPage() { current_ = kNoPage; }
    // Empties a page image (no records, 4 bytes used).
    void ClearPageImage(std::uint8_t* page) const;

    std::uint16_t GetPageSize() const { return pageSize_; }
    std::uint32_t GetPageZeroOffset() const { return pageZeroOffset_; }
    std::uint32_t GetPageCount() const { return pageCount_; }
    std::uint32_t GetFreeListHead() const { return freeHead_; }
    std::uint32_t GetPositionCount() const { return positionCount_; }
    std::uint32_t GetGameCount() const { return gameCount_; }
    void SetPositionCount(std::uint32_t count);
    void SetGameCount(std::uint32_t count);

protected:
    // Writes the blocks of a new file between the header and page 0; kOk or kWriteFailed.
    virtual int CreateBlocks() { return 0; }
    // Reads the blocks of an existing file; kOk, kReadFailed or kDamaged.
    virtual int ReadBlocks() { return 0; }
    // Marks the header as needing a write at close.
    void MarkChanged() { changed_ = true; }
    // Opens the file (called by the most derived constructor).
    void OpenContents();

private:
    int CreateContents();
    int ReadContents();
    int ReadHeader();
    std::uint64_t OffsetOf(std::uint32_t p) const;

    std::int16_t kind_;
    std::uint16_t pageSize_;
    std::uint32_t pageZeroOffset_;
    std::uint8_t reserved_[6] = {0, 0, 0x7F, 0xFF, 0x7F, 0xFF};
    std::uint32_t pageCount_ = 0;
    std::uint32_t freeHead_ = kNoPage;
    std::uint32_t positionCount_ = 0;
    std::uint32_t gameCount_ = 0;
    int openState_ = 0;
    bool changed_ = false;
    std::uint32_t current_ = kNoPage;
    bool writeBehind_ = false;
    bool pageDirty_ = false;
    std::vector<std::uint8_t> page_;
    std::vector<std::uint8_t> split_;
};

// The visit file of a tree walk: page p holds the visited mask of the records of positions
// page p. Always created anew.
class VisitFile : public ItemContainerFile {
public:
    static constexpr std::uint16_t kPageSize = 20;
    static constexpr std::int16_t kKind = 4;

    explicit VisitFile(const SString& path, const SString& extension);
    // Whether record i of page p was visited; kOk (visited set), kPageFull for i above 127,
    // or the read error.
    int TestBit(std::uint32_t p, int i, bool& visited);
    // Marks record i of page p as visited, adding pages up to p; kOk, kPageFull, a file error.
    int SetBit(std::uint32_t p, int i);
    // Adds empty pages until there are count; kOk or a file error.
    int AddPages(std::uint32_t count);
};
