#pragma once
// The positions file of a position tree: the paged file with the record-layout block at byte
// 1024 (which items a record holds and their sizes) and the book header at byte 2048 (the
// book flags), 4096-byte pages of position records from byte 4096 on.
#include "app/books/itemcontainerfile.h"

#include <cstdint>
#include <vector>

class PositionFile : public ItemContainerFile {
public:
    static constexpr std::uint16_t kPageSize = 4096;
    static constexpr std::uint32_t kPageZeroOffset = 4096;
    static constexpr std::int16_t kKind = 1;
    static constexpr std::uint32_t kLayoutOffset = 1024;
    static constexpr std::uint32_t kBookHeaderOffset = 2048;
    // The stored size of a variable-size item in the layout.
    static constexpr std::uint16_t kVariableSize = 0x7FFF;
    // The item kinds of a record.
    static constexpr std::uint16_t kKindKey = 1;
    static constexpr std::uint16_t kKindMoves = 3;
    static constexpr std::uint16_t kKindStatistics = 5;
    static constexpr std::uint16_t kKindLearn = 6;
    static constexpr std::uint16_t kKindEval = 7;
    static constexpr std::uint16_t kKindSideKey = 11;

    // One item of the record layout.
    struct LayoutItem {
        std::uint16_t kind;
        std::uint16_t size;
    };

    // Opens or creates the positions file of a book path with that extension.
    PositionFile(const SString& path, const SString& extension);
    // Writes the book header when the flags changed (the header itself goes with the base).
    ~PositionFile() override;

    // The bytes of a record besides its key and move list (33 for the standard layout).
    std::uint16_t GetFixedSize() const { return fixedSize_; }
    // Bit k set for each item kind of the layout.
    std::uint32_t GetKindMask() const { return kindMask_; }
    const std::vector<LayoutItem>& GetLayout() const { return layout_; }
    // Whether keys carry the side to move (the layout lists kind 11).
    bool HasSideKeys() const { return (kindMask_ & (1u << kKindSideKey)) != 0; }

    // The book flags of the book header.
    std::uint32_t GetBookFlags() const { return bookFlags_; }
    // Sets the flags; the book header is written when the file closes.
    void SetBookFlags(std::uint32_t flags);
    // Writes the book header now; kOk or kWriteFailed.
    int WriteBookHeader();

protected:
    int CreateBlocks() override;
    int ReadBlocks() override;

private:
    int WriteLayout();
    void InstallLayout(std::vector<LayoutItem> layout);

    std::vector<LayoutItem> layout_;
    std::uint16_t fixedSize_ = 0;
    std::uint32_t kindMask_ = 0;
    std::uint32_t bookFlags_ = 0;
    bool bookFlagsChanged_ = false;
};
