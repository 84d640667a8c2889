/*
 * Holds a text's links in one position-sorted vector and converts a range of them to a stored
 * section and back. Insert, Shift and RemoveRange keep the positions in step with character edits,
 * which the caller makes itself. Write takes its two leading counts from Count and then emits the
 * records. Read mirrors that layout by looking one record ahead, so that companion records are
 * passed over and do not become links of their own. A change to where Write places a companion
 * therefore needs the matching change in Read.
 */
#include "app/editor/ctextlinklist.h"

#include "app/editor/cbuffer.h"
#include "app/editor/editorlinkmanager.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {
// Read drops a record of this type when a neighbouring record has the same position.
constexpr int kEmptyRecordType = 1;

// A new type and the type of the companion record that may stand before it.
constexpr std::array<std::pair<int, int>, 17> kCompanionPairs{{
    {14, 12},
    {16, 12},
    {27, 12},
    {39, 12},
    {17, 9},
    {18, 8},
    {22, 8},
    {19, 7},
    {21, 7},
    {20, 6},
    {23, 6},
    {25, 5},
    {26, 2},
    {35, 29},
    {37, 29},
    {36, 30},
    {38, 30},
}};

// True when the next record's type replaces this record's type at the same position: this
// record is the older-format companion that stands before its main record.
bool LinkTypeReplaces(int type, int nextType) {
    // The pair is built as (nextType, type), matching the table's order of main type first. A 12
    // followed by a 14 is found as {14, 12}; a 14 followed by a 12 is not.
    return std::any_of(kCompanionPairs.begin(), kCompanionPairs.end(),
                       [&](const auto& pair) { return pair == std::make_pair(nextType, type); });
}

// Owning media types pasted as a copy become the alias types that refer to the same files.
int AliasType(int type) {
    // Types without an owning form pass through unchanged, so this can be applied to any stored
    // type.
    switch (type) {
    case 21:
        return 19;
    case 22:
        return 18;
    case 23:
        return 20;
    case 29:
        return 30;
    case 33:
        return 34;
    case 35:
        return 36;
    case 37:
        return 38;
    default:
        return type;
    }
}

// True when the node's anchor is one of the count characters from start.
bool HasPosition(const CTextLinkList::Node& node, std::size_t start, std::size_t count) {
    // Positions are index plus one, hence the open lower and closed upper bound: start 10 and
    // count 5 accept positions 11 to 15, the characters 10 to 14. A count of 0 accepts nothing.
    return node.position > static_cast<std::int64_t>(start) &&
           node.position <= static_cast<std::int64_t>(start + count);
}

// One record header read ahead of its data.
struct RecordHead {
    int type = 0;
    std::int32_t position = 0;
    // Stays false for a header that runs past the data, and for the default head that Read uses
    // after the last record.
    bool valid = false;
};

// Reads through a second buffer set to the same position, so the caller's reader does not move.
RecordHead PeekHead(const CBuffer& reader, int version) {
    CBuffer ahead(reader.GetBytes().data(), reader.GetBytes().size());
    ahead.SetPosition(reader.GetPosition());
    RecordHead head;
    head.type = ahead.ReadWord();
    head.position = ahead.ReadVersionedValue(version);
    head.valid = !ahead.HasFailed();
    return head;
}
} // namespace

void CTextLinkList::Insert(std::int32_t position, std::unique_ptr<AHyperLink> link) {
    // upper_bound places the link behind those with an equal position, so links on one character
    // keep their order of insertion. It relies on the nodes being sorted already.
    const auto at = std::upper_bound(
        nodes.begin(), nodes.end(), position,
        [](std::int32_t value, const Node& node) { return value < node.position; });
    nodes.insert(at, Node{position, std::move(link)});
}

AHyperLink* CTextLinkList::FindAt(std::int32_t position) const {
    for (const Node& node : nodes)
        if (node.position == position)
            return node.link.get();
    return nullptr;
}

// Characters inserted at index 5 call for from = 5: the link on character 5 (position 6) moves,
// the one on character 4 (position 5) stays. Nothing is sorted again, so a negative delta must not
// carry a link past one that stays behind.
void CTextLinkList::Shift(std::int32_t from, std::int32_t delta) {
    for (Node& node : nodes)
        if (node.position > from)
            node.position += delta;
}

// With start 3 and count 2, positions 4 and 5 are taken and position 6 becomes 4. The caller owns
// the returned links, whose positions are still the old ones, and OnRemove is not called on them.
std::vector<CTextLinkList::Node> CTextLinkList::RemoveRange(std::size_t start, std::size_t count) {
    std::vector<Node> taken;
    std::vector<Node> kept;
    const auto first = static_cast<std::int64_t>(start) + 1;
    const auto last = static_cast<std::int64_t>(start + count);
    for (Node& node : nodes) {
        if (node.position >= first && node.position <= last) {
            taken.push_back(std::move(node));
            continue;
        }
        if (node.position > last)
            node.position -= static_cast<std::int32_t>(count);
        kept.push_back(std::move(node));
    }
    // Both vectors are filled in list order, so the kept nodes remain sorted without another pass.
    nodes = std::move(kept);
    return taken;
}

bool CTextLinkList::HasLinkIn(std::size_t start, std::size_t count) const {
    const auto first = static_cast<std::int64_t>(start) + 1;
    const auto last = static_cast<std::int64_t>(start + count);
    return std::any_of(nodes.begin(), nodes.end(), [&](const Node& node) {
        return node.position >= first && node.position <= last;
    });
}

std::string CTextLinkList::Describe(std::size_t start, std::size_t count) const {
    std::string out;
    for (const Node& node : nodes) {
        if (!HasPosition(node, start, count))
            continue;
        const SString text = node.link->GetText();
        for (unsigned k = 0; k < text.Len(); ++k) {
            const char c = text.GetStr()[k];
            // The escape lets a reader tell a '#' inside a text from the closing one: "a/b#c"
            // becomes "a//b/#c#". A link with an empty text still gives its closing '#'.
            if (c == '/' || c == '#')
                out.push_back('/');
            out.push_back(c);
        }
        out.push_back('#');
    }
    return out;
}

void CTextLinkList::CollectForHtml(HtmlGenerator& generator, const TextFragment& text) const {
    for (const Node& node : nodes)
        node.link->CollectForHtml(generator, text,
                                  static_cast<std::size_t>(std::max(node.position - 1, 0)));
}

void CTextLinkList::Remove(const Node& node) {
    // Compares addresses, not positions, because several links may stand on the same character.
    const auto at =
        std::find_if(nodes.begin(), nodes.end(), [&](const Node& held) { return &held == &node; });
    if (at == nodes.end())
        return;
    // The link is moved out before the erase so that it outlives its node, and OnRemove runs when
    // the list no longer holds it. The node reference passed in must not be used after this call.
    const std::unique_ptr<AHyperLink> link = std::move(at->link);
    nodes.erase(at);
    link->OnRemove();
}

// The loop runs directly over the nodes, so a link must not add or remove links of this list while
// it handles the call.
void CTextLinkList::NotifyAll(int value) const {
    for (const Node& node : nodes)
        node.link->DesignChanged(value);
}

void CTextLinkList::RelinkAll(EditorLinkManager& context) const {
    for (const Node& node : nodes)
        node.link->Relink(context);
}

std::uint16_t CTextLinkList::Count(bool keptOnly, std::size_t start, std::size_t count) const {
    int records = 0;
    for (const Node& node : nodes) {
        if (!HasPosition(node, start, count) || (keptOnly && !node.link->IsKept()))
            continue;
        // Companions are counted because Read uses this number as its count of records, not of
        // links.
        const auto* companion = dynamic_cast<const RZ7Link*>(node.link.get());
        records += 1 + (companion ? companion->GetCompanionCount() : 0);
    }
    return static_cast<std::uint16_t>(records);
}

void CTextLinkList::Write(CBuffer& writer, std::size_t start, std::size_t count, bool prepare,
                          int version) const {
    writer.WriteWord(Count(false, start, count));
    writer.WriteWord(Count(true, start, count));
    bool first = true;
    for (const Node& node : nodes) {
        if (!HasPosition(node, start, count))
            continue;
        // Stored relative to the range: position 13 in a range starting at 10 is written as 3, and
        // Read adds its offset back.
        const auto position = static_cast<std::int32_t>(node.position - start);
        const auto* companion = dynamic_cast<const RZ7Link*>(node.link.get());
        if (companion && first)
            companion->StoreCompanion(writer, position, version);
        writer.WriteWord(static_cast<std::uint16_t>(node.link->GetType()));
        writer.WriteVersionedValue(version, position);
        // The size is written before PrepareStore and Store run, so it must equal the bytes Store
        // then writes; otherwise a reader would look for the next record in the wrong place.
        writer.WriteWord(node.link->GetStoredSize());
        if (prepare)
            node.link->PrepareStore();
        node.link->Store(writer);
        if (companion && !first)
            companion->StoreCompanion(writer, position, version);
        first = false;
    }
}

bool CTextLinkList::Read(CBuffer& reader, EditorLinkManager& manager, int version,
                         std::int32_t offset, bool remap) {
    const int records = reader.ReadWord();
    reader.ReadWord(); // the file-link count is not needed to read
    std::int32_t previous = -1;
    bool afterDropped = false;
    for (int k = 0; k < records && !reader.HasFailed(); ++k) {
        const int type = reader.ReadWord();
        const std::int32_t position = reader.ReadVersionedValue(version);
        if (reader.HasFailed())
            break;
        // The next record starts after this one's size and data.
        CBuffer probe(reader.GetBytes().data(), reader.GetBytes().size());
        // The probe steps over this record's size word and data, while the reader itself stays on
        // the size word.
        probe.SetPosition(reader.GetPosition());
        probe.Skip(probe.ReadWord());
        const RecordHead next = k + 1 < records ? PeekHead(probe, version) : RecordHead{};
        // A companion shares its link's position; a link of the companion's type at another
        // position is a link of its own, also as the first record.
        const bool companionFirst =
            next.valid && position == next.position && LinkTypeReplaces(type, next.type);
        // Example: a 7 followed by a 21 at the same position is dropped here, and the 21 becomes
        // the link. The test uses the stored types, before any remapping.
        if (companionFirst) {
            reader.Skip(reader.ReadWord());
            afterDropped = true;
            continue;
        }
        // The reader still stands on the record's size word here, so creating the link has to
        // consume both the size and the data.
        std::unique_ptr<AHyperLink> link =
            manager.CreateLink(remap ? AliasType(type) : type, reader);
        if (reader.HasFailed())
            break;
        const auto* companion = dynamic_cast<const RZ7Link*>(link.get());
        // A companion follows its link unless the link is the section's first record or its
        // companion was just dropped in front of it. The extra ++k counts the skipped record;
        // without it the loop would read beyond the section.
        if (companion && companion->IsNewFormat() && k > 0 && !afterDropped && k + 1 < records) {
            RZ7Link::SkipCompanion(reader, version);
            ++k;
        }
        afterDropped = false;
        const bool duplicateEmpty =
            type == kEmptyRecordType &&
            (position == previous || (next.valid && position == next.position));
        previous = position;
        if (duplicateEmpty)
            continue;
        // A link that is not ready is replaced by an empty one, so its anchor character still has
        // a link.
        if (link->GetStatus() != MinLink::kStatusReady)
            link = std::make_unique<EmptyLink>();
        Insert(position + offset, std::move(link));
    }
    return !reader.HasFailed();
}
