#pragma once
// A link to a search mask (type 14): the text shown, the mask's format version and the mask's
// own bytes, kept as read.
#include "app/editor/hyperlink.h"

#include <cstdint>
#include <vector>

class SearchMaskLink : public AHyperLink, public RZ7Link {
public:
    // The format version a mask is written with.
    static constexpr std::uint16_t kMaskVersion = 16;

    // Reads the text, the mask version and the mask bytes.
    explicit SearchMaskLink(CBuffer& reader);
    SString GetText() const override { return text; }
    // The text, version 16, the mask bytes.
    void Store(CBuffer& writer) const override;
    // Always true.
    bool IsNewFormat() const override { return true; }
    // The text in green.
    void WriteHtml(HtmlOutput& out, HtmlGenerator& generator) override;

protected:
    std::uint16_t GetCompanionType() const override { return 12; }
    void StoreCompanionData(CBuffer& writer) const override;

private:
    SString text;
    std::uint16_t maskVersion = kMaskVersion;
    std::vector<std::uint8_t> mask;
};
