#include "app/editor/ctextattributes.h"

#include "app/editor/cbuffer.h"

#include <algorithm>
#include <map>

CTextAttributes::CTextAttributes()
    : base(CTextStyle::Base()), headings{CTextStyle::Heading(1), CTextStyle::Heading(2),
                                         CTextStyle::Heading(3)} {}

bool CTextAttributes::Insert(std::size_t index, std::size_t n, std::uint16_t style,
                             std::uint16_t kind) {
    if (!kinds.InsertRoom(index, n))
        return false;
    if (!styles.InsertRoom(index, n)) {
        kinds.Remove(index, n);
        return false;
    }
    kinds.Fill(index, n, kind);
    styles.Fill(index, n, style);
    table.AddUses(style, static_cast<std::uint32_t>(n));
    return true;
}

void CTextAttributes::Remove(std::size_t index, std::size_t n) {
    for (std::size_t k = index; k < GetCount() && k - index < n; ++k)
        table.Release(styles[k]);
    kinds.Remove(index, n);
    styles.Remove(index, n);
}

void CTextAttributes::SetStyleIndex(std::size_t index, std::uint16_t style) {
    table.Release(styles[index]);
    styles[index] = style;
    table.AddUses(style, 1);
}

void CTextAttributes::Clear() {
    kinds.Clear();
    styles.Clear();
    table.Clear();
    base = CTextStyle::Base();
    headings = {CTextStyle::Heading(1), CTextStyle::Heading(2), CTextStyle::Heading(3)};
}

const CTextStyle& CTextAttributes::FormattingStyle(std::size_t index) const {
    const std::uint16_t kind = kinds[index];
    if (kind == KindHeading2 || kind == KindHeading3)
        return headings[kind - 1];
    if (kind != KindBody)
        return headings[0];
    const CTextStyle* style = table.Find(styles[index]);
    return style ? *style : base;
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

void CTextAttributes::Write(CBuffer& writer, std::size_t start, std::size_t count) const {
    const std::vector<std::uint16_t> occupied = table.Occupied();
    writer.WriteWord(static_cast<std::uint16_t>(occupied.size()));
    for (std::uint16_t index : occupied) {
        writer.WriteWord(index);
        table.Find(index)->Write(writer);
    }
    std::size_t at = start;
    const std::size_t end = start + count;
    while (at < end) {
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
    std::map<std::uint16_t, std::uint16_t> interned;
    const int entries = reader.ReadWord();
    for (int k = 0; k < entries && !reader.HasFailed(); ++k) {
        const std::uint16_t stored = reader.ReadWord();
        CTextStyle style;
        if (!style.Read(reader))
            return false;
        interned[stored] = table.Intern(style);
    }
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
        for (std::size_t k = 0; k < n; ++k) {
            if (found != interned.end())
                SetStyleIndex(at + k, found->second);
            kinds[at + k] = kind;
        }
        at += n;
    }
    if (version >= kHeadingVersion)
        for (CTextStyle& heading : headings)
            if (!heading.Read(reader))
                return false;
    return !reader.HasFailed();
}
