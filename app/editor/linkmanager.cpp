#include "app/editor/linkmanager.h"

#include "app/editor/cbuffer.h"
#include "app/editor/filebasedlink.h"
#include "app/editor/gamelink.h"
#include "app/editor/keylink.h"
#include "app/editor/tablelink.h"
#include "app/editor/textlink.h"

namespace {
// Version words the reading constructors receive, by the layout a record type has.
constexpr int kOldLayout = 600;
constexpr int kNewLayout = 700;
constexpr int kPreviewLayout = 900;
constexpr int kIconLayout = 901;

std::unique_ptr<AHyperLink> BuildLink(int type, CBuffer& reader) {
    switch (type) {
    case 2:
        return std::make_unique<GameLink>(reader, kOldLayout);
    case 26:
        return std::make_unique<GameLink>(reader, kNewLayout);
    case 4:
        return std::make_unique<TableLink>(reader);
    case 5:
        return std::make_unique<TextLink>(reader, kOldLayout);
    case 25:
        return std::make_unique<TextLink>(reader, kNewLayout);
    case 10:
        return std::make_unique<KeyLink>(reader);
    case 6:
        return std::make_unique<PictureLink>(reader, kOldLayout);
    case 23:
        return std::make_unique<PictureLink>(reader, kNewLayout);
    case 20:
        return std::make_unique<AliasPictureLink>(reader, kNewLayout);
    case 7:
        return std::make_unique<AudioLink>(reader, kOldLayout);
    case 21:
        return std::make_unique<AudioLink>(reader, kNewLayout);
    case 19:
        return std::make_unique<AliasAudioLink>(reader, kNewLayout);
    case 8:
        return std::make_unique<VideoLink>(reader, kOldLayout);
    case 22:
        return std::make_unique<VideoLink>(reader, kNewLayout);
    case 18:
        return std::make_unique<AliasVideoLink>(reader, kNewLayout);
    case 29:
        return std::make_unique<StreamLink>(reader, kNewLayout);
    case 35:
        return std::make_unique<StreamLink>(reader, kPreviewLayout);
    case 37:
        return std::make_unique<StreamLink>(reader, kIconLayout);
    case 30:
        return std::make_unique<AliasStreamLink>(reader, kNewLayout);
    case 36:
        return std::make_unique<AliasStreamLink>(reader, kPreviewLayout);
    case 38:
        return std::make_unique<AliasStreamLink>(reader, kIconLayout);
    case 31:
        return std::make_unique<ExternStreamLink>(reader, kNewLayout);
    case 32:
        return std::make_unique<ExternAliasStreamLink>(reader, kNewLayout);
    case 33:
        return std::make_unique<AudioStreamLink>(reader);
    case 34:
        return std::make_unique<AliasAudioStreamLink>(reader);
    default:
        return nullptr;
    }
}
} // namespace

std::unique_ptr<AHyperLink> LinkManager::CreateLink(int type, CBuffer& reader) {
    const std::uint16_t size = reader.ReadWord();
    // Each link reads from its own record only: a record whose fields claim more than its
    // size leaves the link not loaded instead of reading into the next record.
    std::vector<std::uint8_t> data;
    if (!reader.ReadRaw(data, size))
        return std::make_unique<EmptyLink>();
    CBuffer record(data.data(), data.size());
    if (auto link = BuildLink(type, record))
        return link;
    return std::make_unique<EmptyLink>();
}
