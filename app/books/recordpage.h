#pragma once
// The records of one positions page: a count and a bytes-used word (big-endian, the 4 header
// bytes included), then records back to back, each a key (length in its first byte's low 5
// bits), a move list (length in its first byte) and the fixed items. Every operation checks the
// page's words and each record's sizes against the page, so a damaged page is refused and never
// read outside its bytes.
#include <cstdint>

class RecordPage {
public:
    static constexpr int kHeaderSize = 4;

    // A view of a page image of pageSize bytes whose records have fixedSize bytes after their
    // key and move list.
    RecordPage(std::uint8_t* page, int pageSize, int fixedSize)
        : page_(page), pageSize_(pageSize), fixedSize_(fixedSize) {}

    int GetCount() const;
    int GetUsed() const;
    // Whether the bytes-used word lies between 4 and the page size.
    bool IsSane() const;
    // The size of the record at offset, 0 when its key length is not 9-31 or it passes the
    // used area.
    int RecordSizeAt(int offset) const;
    // The size of a record held elsewhere (key, move list, fixed items), 0 when malformed
    // within available bytes.
    static int RecordSize(const std::uint8_t* record, int available, int fixedSize);

    // Finds the record of a key; its index and offset, or -1 for both.
    void Find(const std::uint8_t* key, int& index, int& offset) const;
    // Appends a record; kOk with its index and offset, kPageFull when it does not fit,
    // kBeyondEnd for a damaged page.
    int Append(const std::uint8_t* record, int size, int& index, int& offset);
    // Removes record index at offset; kOk, or kBeyondEnd for a wrong index or offset or a
    // damaged page.
    int Remove(int index, int offset);
    // The address of the byte at offset.
    std::uint8_t* At(int offset) const { return page_ + offset; }

private:
    void SetCount(int count);
    void SetUsed(int used);

    std::uint8_t* page_;
    int pageSize_;
    int fixedSize_;
};
