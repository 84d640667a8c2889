#pragma once
// A link to a place in the same text, found by its text (type 12). Its layout, one string,
// also serves as the companion record of the tree, web page, key position and search mask
// links, which older readers show as an internal text link.
#include "app/editor/hyperlink.h"

class InternalTextLink : public AHyperLink {
public:
    // Reads the text.
    explicit InternalTextLink(CBuffer& reader);
    // A link holding the text.
    explicit InternalTextLink(const SString& text);
    SString GetText() const override { return text; }
    // The text.
    void Store(CBuffer& writer) const override;

    // Writes the companion data the newer kinds write for older readers: the layout of an
    // internal text link with interface text 1059.
    static void StoreCompanionText(CBuffer& writer);

private:
    SString text;
};
