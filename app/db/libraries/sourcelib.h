#pragma once
// The library of sources of a native database.
#include "app/db/libraries/typedheaderlib.h"

// Sources with their display names and list choice.
class SourceLib : public TypedHeaderLib<RZSource> {
public:
    // Opens the "rzs" file beside the database path.
    SourceLib(const SString& path, bool create) : TypedHeaderLib(path, create) {}
    // Opens the file with another extension (temporary twin).
    SourceLib(const SString& path, const SString& extension, bool create)
        : TypedHeaderLib(path, extension, create) {}

    // The name alone, "?" when unreadable.
    SString GetItemName(std::int32_t index) override;
    // No choice from a list for this kind: always -1.
    std::int32_t ChooseFromList(const SString&, void*) override { return -1; }
    // The name.
    SString GetListName(const HeaderLibItem& item) override;
};
