#pragma once
// The "rzo" companion of the position search booster family. This system never creates one;
// an existing file keeps its 16-byte header, which is written back when it was changed.
#include "app/db/files/fileio.h"

#include <array>
#include <cstdint>

class FileRzo : public FileIO {
public:
    // Bytes of the file header.
    static constexpr std::int32_t kHeaderSize = 16;
    using Header = std::array<std::uint8_t, kHeaderSize>;

    // Opens the "rzo" file beside the database without creating it and reads its header
    // (all zero when the file is missing or shorter than the header).
    explicit FileRzo(const SString& databasePath);
    // Writes the header back at offset 0 when it was changed, then closes the file.
    ~FileRzo() override;

    // The file header.
    const Header& GetHeader() const { return header; }
    // Replaces the header and marks it for writing back.
    void SetHeader(const Header& bytes);

private:
    Header header{};
    bool dirty = false;
};
