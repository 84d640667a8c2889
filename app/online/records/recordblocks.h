#pragma once
// Nested blocks of the records' payloads (a 32-bit length, then that many bytes) read with a
// check that the whole block is there.
class DataBuffer;

// Enters the block at the position when its length word is there, the length is not negative
// and the buffer holds all of its bytes; false, with the position unchanged and no block
// entered, otherwise. The caller leaves an entered block with LeaveBlock.
bool EnterWholeBlock(DataBuffer& buffer);
