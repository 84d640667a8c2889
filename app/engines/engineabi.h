#pragma once
// What a single-entry engine library and the program share across the library boundary: the
// message pair handed in both directions, the three function forms, and the process-local
// handle table through which the 32-bit address fields of the records name functions. The
// program exports the table's functions (its executables link with exported symbols), so a
// library loaded into the process reaches the same table.
#include <cstdint>

extern "C" {

// A serialised batch (or, for loading, a single record) without the buffer's length word.
struct EngineMessage {
    std::uint8_t* bytes;
    std::int32_t length;
};

// The library's export "Engine": called once with the load record; 0 answers with the
// description in the message (owned by the library), anything else is an error code.
typedef std::int32_t (*EngineEntryFunction)(EngineMessage* message);
// The library's bitmap resource number n is its exported byte array named
// kEngineBitmapExportPrefix followed by n in decimal: the bytes of a BMP file, whose header
// states their count.
constexpr const char* kEngineBitmapExportPrefix = "EngineBitmap";

// The library's command entry: the context word from its description and one batch of
// command records; 0 on success.
typedef std::int32_t (*EngineCommandFunction)(std::int32_t context, EngineMessage* message);
// The program's callback for info batches: the context word from the start-up record and one
// batch; always answers 1; callable from any thread.
typedef std::int32_t (*EnginePostFunction)(std::int32_t context, EngineMessage* message);

// Enters an address in the handle table; answers its id (never 0), 0 when the table is full.
std::uint32_t ArdenixEngineHandleRegister(void* address);
// The address entered under the id, or null.
void* ArdenixEngineHandleLookup(std::uint32_t id);
// Frees the id.
void ArdenixEngineHandleRelease(std::uint32_t id);
}
