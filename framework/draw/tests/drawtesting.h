#pragma once
// What the drawing tests share: process-wide drawing globals installed for the life of an object.
#include "framework/draw/zwdrawdata.h"

// Installs its own ZWDrawData as the process-wide drawing globals and puts the previous ones
// back when destroyed, so a test leaves the globals as it found them even when an ASSERT ends
// it early. As a fixture member it covers each test of the fixture.
class InstalledDrawGlobals {
public:
    InstalledDrawGlobals() { SetPZWDrawData(&data); }
    ~InstalledDrawGlobals() { SetPZWDrawData(previous); }
    InstalledDrawGlobals(const InstalledDrawGlobals&) = delete;
    InstalledDrawGlobals& operator=(const InstalledDrawGlobals&) = delete;

private:
    // Declared first: read before `data` exists.
    ZWDrawData* previous = GetPZWDrawData();

public:
    // The installed globals.
    ZWDrawData data;
};
