#pragma once
// A link to a position of an opening tree (type 27): the tree text (kept, never shown), the
// display text and the position reference record, written back with the length it was read.
#include "app/editor/hyperlink.h"

#include <cstdint>
#include <vector>

class TreeLink : public AHyperLink, public RZ7Link {
public:
    // Reads the tree text, the display text and the reference block.
    explicit TreeLink(CBuffer& reader);
    SString GetText() const override { return displayText; }
    void Store(CBuffer& writer) const override;
    // Always true.
    bool IsNewFormat() const override { return true; }

protected:
    std::uint16_t GetCompanionType() const override { return 12; }
    void StoreCompanionData(CBuffer& writer) const override;

private:
    SString treeText;
    SString displayText;
    std::vector<std::uint8_t> reference;
};
