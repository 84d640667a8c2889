/*
 * Keeps two parallel arrays, paragraph kinds and style indices, at one length and the table's use
 * counts in step with the style array. Insert, Remove and SetStyleIndex adjust the counts
 * themselves, while CopyRange and ApplyStyle let CStyleTable::Add count one use per character.
 * Write stores the style table and then runs of equal characters; Read translates the stored
 * indices into those of its own table and finally counts the uses afresh. Positions are mostly
 * taken as the caller gives them, so a valid range is the caller's duty.
 */
#include "app/editor/ctextattributes.h"

#include "app/editor/cbuffer.h"
#include "app/editor/ccaretformat.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

CTextAttributes::CTextAttributes() : base(CTextStyle::Base()) {
    SetHeadingDefaults();
}

void CTextAttributes::SetHeadingDefaults() {
    const SString face("Times New Roman");
    headings[0].Set(face, 0, 30, false, false, true, CTextStyle::AlignCentre, 0);
    headings[1].Set(face, 0, 24, false, true, false, CTextStyle::AlignLeft, 0);
    headings[2].Set(face, 0, 22, true, false, false, CTextStyle::AlignLeft, 0);
}

bool CTextAttributes::Insert(std::size_t index, std::size_t n, std::uint16_t style,
                             std::uint16_t kind) {
    // Both arrays get their room before anything is filled or counted, so when the second cannot
    // grow, taking the same n entries out of the first restores equal lengths.
    if (!kinds.InsertRoom(index, n))
        return false;
    if (!styles.InsertRoom(index, n)) {
        kinds.Remove(index, n);
        return false;
    }
    kinds.Fill(index, n, kind);
    styles.Fill(index, n, style);
    // This counts all n uses at once, so the index passed in must not have been counted for them
    // already; InsertOrRemove therefore gets it from Intern and not from Add.
    table.AddUses(style, static_cast<std::uint32_t>(n));
    return true;
}

void CTextAttributes::Remove(std::size_t index, std::size_t n) {
    // The uses are released while the indices can still be read. Testing k - index < n avoids the
    // overflow that index + n could have with a very large n.
    for (std::size_t k = index; k < GetCount() && k - index < n; ++k)
        table.Release(styles[k]);
    kinds.Remove(index, n);
    styles.Remove(index, n);
}

void CTextAttributes::SetStyleIndex(std::size_t index, std::uint16_t style) {
    // Setting the index a character already has is harmless: the count may touch 0 for a moment,
    // but the slot keeps its style.
    table.Release(styles[index]);
    styles[index] = style;
    table.AddUses(style, 1);
}

void CTextAttributes::Clear() {
    kinds.Clear();
    styles.Clear();
    table.Clear();
    base = CTextStyle::Base();
    SetHeadingDefaults();
}

const CTextStyle* CTextAttributes::GetStyle(std::size_t index, bool own) const {
    const std::uint16_t kind = kinds[index];
    if (own || kind == KindBody)
        return table.Find(styles[index]);
    if (kind == KindHeading2 || kind == KindHeading3)
        return &headings[kind - 1];
    return &headings[0];
}

std::size_t CTextAttributes::RunLength(std::size_t index, std::size_t maximum) const {
    if (maximum < 2)
        return 1;
    std::size_t run = 1;
    while (run < maximum && index + run < GetCount() && styles[index + run] == styles[index] &&
           kinds[index + run] == kinds[index])
        ++run;
    return run;
}

bool CTextAttributes::InsertOrRemove(const CCaretFormat& caret, std::ptrdiff_t count,
                                     bool takeFollowing) {
    const std::size_t at = caret.GetPosition();
    if (count <= 0) {
        Remove(at, static_cast<std::size_t>(-count));
        return true;
    }
    const CTextStyle& style = takeFollowing ? caret.GetStyleAfter() : caret.GetStyleBefore();
    std::uint16_t kind = caret.GetKindBefore();
    // The end test comes first so that kinds is not read past its last entry. Before a heading
    // character the kind of the preceding character stays in force.
    if (takeFollowing && (at >= GetCount() || kinds[at] == KindBody))
        kind = KindBody;
    return Insert(at, static_cast<std::size_t>(count), table.Intern(style), kind);
}

bool CTextAttributes::CopyRange(CTextAttributes& target, std::size_t position, std::size_t start,
                                std::size_t count) const {
    if (!target.kinds.InsertRoom(position, count))
        return false;
    if (!target.styles.InsertRoom(position, count)) {
        target.kinds.Remove(position, count);
        return false;
    }
    const CTextStyle* first = table.Find(0);
    for (std::size_t k = 0; k < count; ++k) {
        const CTextStyle* own = table.Find(styles[start + k]);
        const CTextStyle& style = own ? *own : first ? *first : base;
        // The opened entries hold no counted use yet, so they are set directly; SetStyleIndex
        // would first release a style that was never counted.
        target.styles[position + k] = target.table.Add(style);
        target.kinds[position + k] = kinds[start + k];
    }
    return true;
}

void CTextAttributes::ApplyStyle(const CTextStyle& properties, CCaretFormat& caret) {
    if (caret.GetSelectionLength() == 0) {
        caret.MergeIntoBoth(properties);
        return;
    }
    const CTextStyle* first = table.Find(0);
    const std::size_t end = std::min(GetCount(), caret.GetPosition() + caret.GetSelectionLength());
    for (std::size_t k = caret.GetPosition(); k < end; ++k) {
        const CTextStyle* own = table.Find(styles[k]);
        // The merge works on a copy because other characters may share the table's style; Add then
        // finds or makes a slot for the result.
        CTextStyle changed = CTextStyle::CopyPresent(own ? *own : first ? *first : base);
        changed.Merge(properties);
        table.Release(styles[k]);
        styles[k] = table.Add(changed);
    }
    caret.Update();
}

std::string CTextAttributes::ToCss() const {
    std::string sheet = table.ToCss();
    for (int level = 1; level <= 3; ++level)
        sheet += ".divH" + std::to_string(level) + " {" + headings[level - 1].ToCss() + "}\n";
    return sheet;
}

void CTextAttributes::CountUses() {
    table.ResetUses();
    for (std::size_t k = 0; k < GetCount(); ++k)
        table.AddUses(styles[k], 1);
}

void CTextAttributes::Write(CBuffer& writer, std::size_t start, std::size_t count) const {
    // The whole table is written, not just the styles of the range, so the runs can store table
    // indices unchanged.
    table.Write(writer);
    std::size_t at = start;
    const std::size_t end = start + count;
    while (at < end) {
        // The cap keeps a length from ever equalling the end word: 40000 equal characters become
        // runs of 32767 and 7233.
        const std::size_t run = RunLength(at, std::min(kMaxRun, end - at));
        writer.WriteWord(static_cast<std::uint16_t>(run));
        writer.WriteWord(styles[at]);
        writer.WriteWord(kinds[at]);
        at += run;
    }
    writer.WriteWord(kEndOfRuns);
    for (const CTextStyle& heading : headings)
        heading.Write(writer);
}

bool CTextAttributes::Read(CBuffer& reader, int version, std::size_t start, std::size_t count) {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> pairs;
    if (!table.ReadEntries(reader, pairs))
        return false;
    // A stored index that comes twice names the later entry.
    std::map<std::uint16_t, std::uint16_t> interned;
    for (const auto& [stored, index] : pairs)
        interned[stored] = index;
    std::size_t at = start;
    const std::size_t end = start + count;
    while (!reader.HasFailed()) {
        const std::uint16_t run = reader.ReadWord();
        if (run == kEndOfRuns || reader.HasFailed())
            break;
        const std::uint16_t style = reader.ReadWord();
        const std::uint16_t kind = reader.ReadWord();
        if (reader.HasFailed())
            break;
        const auto found = interned.find(style);
        // Runs beyond the characters have nothing to format.
        const std::size_t n = std::min<std::size_t>(run, end - at);
        // With 10 characters and stored runs of 8 and 5, the second run sets only 2. Later runs
        // set none, but their words are still read so that the reader reaches the heading styles.
        for (std::size_t k = 0; k < n; ++k) {
            if (found != interned.end())
                SetStyleIndex(at + k, found->second);
            kinds[at + k] = kind;
        }
        at += n;
    }
    // This also runs after a broken-off run list, so the counts match whatever was applied until
    // then.
    CountUses();
    if (version >= kHeadingVersion)
        for (CTextStyle& heading : headings)
            if (!heading.Read(reader))
                return false;
    return !reader.HasFailed();
}
