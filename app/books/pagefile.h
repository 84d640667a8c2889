#pragma once
// The page index of a position tree: a 16-byte big-endian header (header size, format word,
// end node, base node, first valid node), then one 32-bit page number per bucket node
// (0xFFFFFFFF for a node without a page).
#include "app/db/files/fileio.h"

#include <cstdint>

class PageFile : public FileIO {
public:
    static constexpr std::uint32_t kHeaderSize = 16;
    static constexpr std::uint32_t kNoPage = 0xFFFFFFFF;

    // Opens or creates the index of a book path with that extension; a new index maps node 0
    // to page 0.
    PageFile(const SString& path, const SString& extension);
    // Writes the header when it changed.
    ~PageFile() override;

    // kOk for an existing file, kCreated for a new one, else the error that makes it unusable.
    int GetOpenState() const { return openState_; }
    // The page of node n (kNoPage below the first valid node); kOk, kBelowBase, kBeyondEnd
    // (n not below the end node), kReadFailed.
    int GetPage(std::uint32_t n, std::uint32_t& page);
    // Sets the page of node n, growing the index with empty entries; kOk, kBelowBase,
    // kWriteFailed.
    int SetPage(std::uint32_t n, std::uint32_t page);
    // Sets the first valid node.
    void SetFirstValidNode(std::uint32_t node);

    std::uint32_t GetEndNode() const { return endNode_; }
    std::uint32_t GetFirstValidNode() const { return firstValid_; }
    // Writes the header now; kOk or kWriteFailed.
    int WriteHeader();

private:
    int Create();
    int ReadHeader();

    std::uint32_t endNode_ = 0;
    std::uint32_t baseNode_ = 0;
    std::uint32_t firstValid_ = 0;
    int openState_ = 0;
    bool changed_ = false;
};
