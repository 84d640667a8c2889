#pragma once
// A note pinned into a text (type 13): the text shown and the note's own rich text.
#include "app/editor/hyperlink.h"
#include "app/editor/textfragment.h"

class PinNoteLink : public AHyperLink {
public:
    // Reads the text, then the note fragment.
    explicit PinNoteLink(CBuffer& reader);
    SString GetText() const override { return text; }
    // A pinned note.
    int GetInlineKind() const override { return 2; }
    // The note.
    const TextFragment& GetNote() const { return note; }
    // The text, then the note fragment.
    void Store(CBuffer& writer) const override;
    // Lets the note collect for its own page.
    void CollectForHtml(HtmlGenerator& generator, const TextFragment& text,
                        std::size_t position) override;
    // Writes the note as a page of its own; nothing goes into the text's page.
    void WriteHtml(HtmlOutput& out, HtmlGenerator& generator) override;

private:
    SString text;
    TextFragment note;
};
