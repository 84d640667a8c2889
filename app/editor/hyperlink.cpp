/*
 * Holds the shared behaviour of links stored in a text: measuring their record, following them,
 * and writing or skipping the older companion record. Sizes come from a trial run of the same
 * store method on a counting buffer, so a store method must write the same bytes each time.
 */
#include "app/editor/hyperlink.h"

#include "app/core/texts/messagecatalog.h"
#include "app/editor/cbuffer.h"
#include "app/editor/editorlinkmanager.h"

namespace {
constexpr int kEmptyType = 1;
// The interface text a link without a text of its own shows.
constexpr int kLinkTextMessage = 1041;
} // namespace

std::uint16_t AHyperLink::GetStoredSize() const {
    CBuffer counter(0);
    Store(counter);
    return static_cast<std::uint16_t>(counter.GetPosition());
}

SString AHyperLink::GetText() const {
    return GetUiMessageText(kLinkTextMessage);
}

void AHyperLink::Activate() {
    // The link counts as visited even when no manager or owner is there to act on it.
    SetVisited();
    if (LinkManager* program = LinkManager::GetInstalled(); program != nullptr && owner != nullptr)
        program->ActivateLink(*this, *owner);
}

void AHyperLink::SetReadStatus(const CBuffer& reader) {
    status = reader.HasFailed() ? kStatusNotLoaded : kStatusReady;
}

EmptyLink::EmptyLink() : AHyperLink(kEmptyType, DisplayText) {
    status = kStatusReady;
}

void EmptyLink::Store(CBuffer& /*writer*/) const {}

void RZ7Link::StoreCompanion(CBuffer& writer, std::int32_t position, int blobVersion) const {
    CBuffer counter(0);
    StoreCompanionData(counter);
    writer.WriteWord(GetCompanionType());
    writer.WriteVersionedValue(blobVersion, position);
    // The size precedes the data, so SkipCompanion can step over it; both sides need the same
    // blobVersion.
    writer.WriteWord(static_cast<std::uint16_t>(counter.GetPosition()));
    StoreCompanionData(writer);
}

std::uint16_t RZ7Link::SkipCompanion(CBuffer& reader, int blobVersion) {
    reader.ReadWord();
    reader.ReadVersionedValue(blobVersion);
    const std::uint16_t size = reader.ReadWord();
    reader.Skip(size);
    return size;
}
