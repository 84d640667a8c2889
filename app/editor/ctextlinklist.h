#pragma once
// The links of a text, each anchored at one character, kept sorted by position (the anchor's
// index plus one). The list owns its links.
//
// Stored link section (little-endian): word link count (companion records included), word
// file-link count (the same over the links that own their media file), then per record:
// word type, position (a long from version 310 on, else a word; relative to the stored
// range), word size, size bytes of the link's own data. A link with a companion record writes
// it before its own record when it is the section's first link, after it otherwise.
#include "app/editor/hyperlink.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBuffer;
class EditorLinkManager;
class HtmlGenerator;
class TextFragment;

class CTextLinkList {
public:
    struct Node {
        std::int32_t position = 0;
        std::unique_ptr<AHyperLink> link;
    };

    // Adds the link at the position, after the links already there.
    void Insert(std::int32_t position, std::unique_ptr<AHyperLink> link);
    // The first link at exactly the position, or null.
    AHyperLink* FindAt(std::int32_t position) const;
    // Moves every link at a position greater than from by delta.
    void Shift(std::int32_t from, std::int32_t delta);
    // Takes out the links anchored on the count characters from start; later links move back
    // by count. Answers the links taken out.
    std::vector<Node> RemoveRange(std::size_t start, std::size_t count);
    // Takes the node (one of GetNodes) out of the list, tells its link that it leaves the text
    // (AHyperLink::OnRemove) and deletes the link; nothing for a node of another list.
    void Remove(const Node& node);
    // True when a link is anchored on one of the count characters from start.
    bool HasLinkIn(std::size_t start, std::size_t count) const;
    // Deletes every link, without telling them.
    void Clear() { nodes.clear(); }
    // The texts of the links anchored on the count characters from start, each with '/'
    // written as "//", '#' as "/#" and closed by '#' (the form a clipboard fragment keeps).
    std::string Describe(std::size_t start, std::size_t count) const;
    const std::vector<Node>& GetNodes() const { return nodes; }
    // Lets every link tell the generator what the text's page needs (the pass before the text
    // is written as HTML), with the text and the link's anchor index.
    void CollectForHtml(HtmlGenerator& generator, const TextFragment& text) const;
    // Passes the value to every link (AHyperLink::DesignChanged): the change bits of a change of
    // the program's appearance.
    void NotifyAll(int value) const;
    // Lets every link check its target in the context and offer to repair it.
    void RelinkAll(EditorLinkManager& context) const;

    // The number of link records of the links on the count characters from start (a link
    // with a companion record counts 1 + its companions); with keptOnly only those of the
    // links that own their media file.
    std::uint16_t Count(bool keptOnly, std::size_t start, std::size_t count) const;
    // Writes the link section of the range at the version; with prepare every link marks
    // its media file used just before its data is written (the real pass of a save).
    void Write(CBuffer& writer, std::size_t start, std::size_t count, bool prepare,
               int version) const;
    // Reads a link section through the link manager, every position moved by offset; with
    // remap, the owning media types become their alias types. False when the section runs
    // past the data; the links read before stay.
    bool Read(CBuffer& reader, EditorLinkManager& manager, int version, std::int32_t offset,
              bool remap);

private:
    std::vector<Node> nodes;
};

// The name the text document gives this record: the text document's link anchors.
using LinkAnchorList = CTextLinkList;
