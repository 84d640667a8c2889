#pragma once
// A link to a place in the same text, found by its text (type 12). Its layout, one string,
// also serves as the companion record of the tree, web page, key position and search mask
// links, which older readers show as an internal text link.
#include "app/core/events/appevent.h"
#include "app/editor/hyperlink.h"

// The event an internal text link sends: every editor window of the link manager finds the
// text and moves its cursor there.
class TextLinkEvent : public AppEvent {
public:
    static constexpr std::int32_t kKind = 2049;
    TextLinkEvent(EditorLinkManager* links, const SString& text)
        : AppEvent(kKind), links(links), text(text) {}

    EditorLinkManager* links;
    SString text;
};

class InternalTextLink : public AHyperLink {
public:
    // Reads the text.
    explicit InternalTextLink(CBuffer& reader);
    // A link holding the text.
    explicit InternalTextLink(const SString& text);
    SString GetText() const override { return text; }
    // Asks the editor windows of the owner to find the text.
    void Activate() override;
    // The text.
    void Store(CBuffer& writer) const override;
    // Places a page anchor where the text occurs: from the link on, else before it.
    void CollectForHtml(HtmlGenerator& generator, const TextFragment& text,
                        std::size_t position) override;

    // Writes the companion data the newer kinds write for older readers: the layout of an
    // internal text link with interface text 1059.
    static void StoreCompanionText(CBuffer& writer);

private:
    SString text;
};
