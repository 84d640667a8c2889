#pragma once
// The program's system information on the folders of the test home, which every test's
// environment names: the temporary pages of HTML texts and views go into its NoGames folder, as
// in the program, and not into the system's temporary folder, where each run would leave them.
#include "app/core/system/systeminfo.h"

class TestHomeSystemInfo : public SystemInfo {
public:
    TestHomeSystemInfo() : SystemInfo(SString(ARDENIX_BUILD_DIR) + "/Ardenix11") {}
};
