#pragma once
// A link to a position given by a game reference record (type 39), with the text shown.
#include "app/editor/hyperlink.h"

#include <cstdint>
#include <vector>

class KeyPositionLink : public AHyperLink, public RZ7Link {
public:
    // Reads the reference block and the text.
    explicit KeyPositionLink(CBuffer& reader);
    SString GetText() const override { return text; }
    // The reference block, then the text.
    void Store(CBuffer& writer) const override;
    // Always true.
    bool IsNewFormat() const override { return true; }

protected:
    std::uint16_t GetCompanionType() const override { return 12; }
    void StoreCompanionData(CBuffer& writer) const override;

private:
    std::vector<std::uint8_t> reference;
    SString text;
};
