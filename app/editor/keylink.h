#pragma once
// A link to an entry of one of the database's keys (classification trees): the entry number
// and the id of the key.
#include "app/editor/hyperlink.h"

#include <cstdint>

class KeyLink : public AHyperLink {
public:
    // Reads the entry number and the key id.
    explicit KeyLink(CBuffer& reader);

    // The entry number.
    std::int32_t GetEntryNumber() const { return entryNumber; }
    // The key id (stored as its low 32 bits).
    std::int64_t GetKeyId() const { return keyId; }
    // The entry number, then the low 32 bits of the key id.
    void Store(CBuffer& writer) const override;

private:
    std::int32_t entryNumber;
    std::int64_t keyId;
};
