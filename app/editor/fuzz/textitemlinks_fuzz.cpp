// Fuzz target of the link operations on the stored texts of a text item: the input is the
// format string of language 0 (and, with its bytes as characters, the text); the maintenance
// operations walk, rewrite and strip its link records.
#include "app/core/files/direntrylist.h"
#include "app/editor/ctextformatinfo.h"
#include "app/editor/rztextitem.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SString bytes(reinterpret_cast<const char*>(data), 0, static_cast<unsigned>(size), true);
    RZTextItem item;
    item.SetText(bytes, 0);
    item.SetFormat(bytes, 0);
    std::vector<std::int32_t> numbers;
    item.CollectNumberedLinks(numbers);
    item.RenumberLinks({1, 2, 3}, NumberTable{{7, 8, 9}, -1});
    item.RemapIndexLinks(NumberTable{{4, 5}, 0});
    item.ReplaceIndexLink(1, 2);
    item.UpdateMediaFlags();
    DirEntryList files(10);
    item.CollectLinkedFiles(files, false);
    SString name;
    item.GetServerFileId(name);
    CTextFormatInfo info(item.GetText(0), item.GetFormat(0));
    info.StripFileLinks();
    CTextFormatInfo rename(bytes);
    rename.ReplaceMediaLinkName(0, SString("renamed"));
    return 0;
}
