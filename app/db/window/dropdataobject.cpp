/*
 * Moves byte blocks in and out of a drag-and-drop data object under format names, which are
 * registered to get the platform's format number.
 */
#include "app/db/window/dropdataobject.h"

#include "app/db/collections/gamecollection.h"
#include "framework/window/dragdrop.h"
#include "platform/window/clipboard.h"

DropFormatReader DropReaderOf(plat::DataObject& data) {
    // Holds the data object by reference, so the reader must not outlive it. The caller's bytes
    // are replaced only after a successful read.
    return [&data](const char* formatName, std::vector<std::uint8_t>& bytes) {
        const plat::UINT format = plat::RegisterClipboardFormat(formatName);
        if (format == 0 || !data.HasFormat(format))
            return false;
        plat::ByteBlock block;
        if (!data.GetData(format, block))
            return false;
        bytes = std::move(block);
        return true;
    };
}

bool OfferDropBlock(plat::DataObject& data, const char* formatName,
                    const std::vector<std::uint8_t>& bytes) {
    const plat::UINT format = plat::RegisterClipboardFormat(formatName);
    if (format == 0)
        return false;
    data.SetData(format, bytes.data(), bytes.size());
    return true;
}

std::unique_ptr<GameCollection> ReadDroppedGames(const DropEvent& event) {
    plat::DataObject* data = event.GetDataObject();
    // A drop without a data object yields no collection.
    if (data == nullptr)
        return nullptr;
    return MakeCollectionFromDrop(DropReaderOf(*data));
}
