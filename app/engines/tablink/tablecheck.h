#pragma once
// The check Tablink makes of every tablebase file before the probing code may read it. The
// probing code trusts a file's header and block index: a block offset past the end, blocks
// out of order, a block larger than its read buffer or an index shorter than the endgame needs
// make it read and write outside its buffers. A file whose header and index do not fit the
// endgame and the file's own length is left out of probing.
//
// A table file (little-endian 32-bit words): a header of ten words, of which word 2 is the
// number of positions in a block (16384) and word 8 the offset of the first block, that is the
// end of the index; then the index, one word per block and a last one, each the file offset
// where that block begins (the last one where the last block ends). The blocks hold the white
// side's positions, then the black side's.
#include <cstdint>
#include <string>

namespace tablink {

// The number of positions of one side of an endgame ("kqk", "krpkp"), as the probing code
// numbers them; 0 for a name that is no endgame of three to five pieces.
std::uint64_t PositionsPerSide(const std::string& endgame);

// Whether the table file at path, of the named endgame, has a header and a block index that
// fit the endgame and lie within the file.
bool IsSoundTable(const std::string& path, const std::string& endgame);

} // namespace tablink
