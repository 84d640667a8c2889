#pragma once
// The framework's library globals for the time of a test.
#include "framework/window/zwdata.h"

namespace coretest {

// The library globals for the time of a test: the framework's timers need them.
class LibraryGlobals {
public:
    LibraryGlobals() { SetPZWData(&data_); }
    ~LibraryGlobals() { SetPZWData(previous_); }
    LibraryGlobals(const LibraryGlobals&) = delete;
    LibraryGlobals& operator=(const LibraryGlobals&) = delete;

private:
    ZWData* previous_ = GetPZWData();
    ZWData data_;
};

} // namespace coretest
