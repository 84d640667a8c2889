#pragma once
// The catalog of opening names read from "Openings.strings" in the interface language's
// message folder: 501 quoted texts, the name for no classification and then A00 to E99.
// One table exists for the whole program (the first one made registers itself); the language
// page of the options replaces it when the interface language changes. The file is read when
// a name or the status is first asked for, not at the program's start, which shows none; a
// missing file is told when the table is made.
#include <cstdint>
#include <memory>
#include <mutex>

#include "framework/base/direntry.h"
#include "framework/base/sstring.h"

class TextCatalog;

// The opening names by ECO code.
class OpeningNameTable {
public:
    // The number of names of a complete file.
    static constexpr int kNameCount = 501;

    // Takes "Openings.strings" of the language (English when that language has none) from the
    // program's message folder; becomes the global table unless one exists.
    explicit OpeningNameTable(int language);
    // Takes the given names file (tools and tests).
    explicit OpeningNameTable(const DirEntry& file);
    // Frees the catalog; stops being the global table.
    ~OpeningNameTable();
    OpeningNameTable(const OpeningNameTable&) = delete;
    OpeningNameTable& operator=(const OpeningNameTable&) = delete;

    // The name at index (code / 128) modulo 512 when the catalog has it, else "NOECO".
    SString GetName(std::uint16_t code) const;
    // 0, or 13 when the names file could not be read.
    std::int32_t GetStatus() const;

private:
    // Reads the file once, on the first question, and tells its error.
    void EnsureRead() const;
    // Reads the file; the error text of a missing file or of a token that is no quoted text,
    // empty when there is none.
    SString Read() const;
    SString NotFoundText() const;

    DirEntry file;
    mutable std::once_flag read;
    mutable std::unique_ptr<TextCatalog> catalog;
    mutable std::int32_t status = 0;
};

// The name of a code from the global table; "NOECO" when there is none.
SString GetOpeningName(std::uint16_t code);
