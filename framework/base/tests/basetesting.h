#pragma once
// What the base library's tests share: process-wide base globals installed for the life of an
// object.
#include "framework/base/zwbasedata.h"

// Installs its own ZWBaseData as the process-wide base globals and puts the previous ones back
// when destroyed, so a test leaves the globals as it found them even when an ASSERT ends it
// early. As a fixture member it covers each test of the fixture.
class InstalledBaseGlobals {
public:
    InstalledBaseGlobals() { SetPZWBaseData(&data); }
    ~InstalledBaseGlobals() { SetPZWBaseData(previous); }
    InstalledBaseGlobals(const InstalledBaseGlobals&) = delete;
    InstalledBaseGlobals& operator=(const InstalledBaseGlobals&) = delete;

private:
    // Declared first: read before `data` exists.
    ZWBaseData* previous = GetPZWBaseData();

public:
    // The installed globals.
    ZWBaseData data;
};
