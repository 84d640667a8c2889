#pragma once
// The program's drop formats on the platform's data objects: what a drag or the clipboard
// offers read through the drop-format reader of the database library, and the program's blocks
// offered on a data object under their format names.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/db/collections/dropdata.h"

class DropEvent;
class GameCollection;
namespace plat {
class DataObject;
}

// A reader of the formats that the data object offers, by format name; the data object must
// outlive the reader. A format the object does not offer, or whose bytes cannot be had, reads
// as not offered.
DropFormatReader DropReaderOf(plat::DataObject& data);

// Offers a copy of the block's bytes on the data object under the format name (registered with
// the platform on first use); false when the name cannot be registered.
bool OfferDropBlock(plat::DataObject& data, const char* formatName,
                    const std::vector<std::uint8_t>& bytes);

// The games a drop offers, those of "RZGamesDrop" or else of "RZLibItemDrop"
// (MakeCollectionFromDrop); null when the drop offers neither, carries no data or its block is
// refused.
std::unique_ptr<GameCollection> ReadDroppedGames(const DropEvent& event);
