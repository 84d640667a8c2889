#pragma once
// A library link (type 24): its code is read and the link is never kept.
#include "app/editor/hyperlink.h"

#include <cstdint>

class LibLink : public AHyperLink {
public:
    // Status of a library link: it is always dropped when read.
    static constexpr int kStatusLibrary = 1;

    // Reads the library code.
    explicit LibLink(CBuffer& reader);
    SString GetText() const override { return SString("LibLink"); }
    // The library code.
    void Store(CBuffer& writer) const override;

private:
    std::int32_t code;
};
