// Ardenix11: starts the window-framework library and ends it again.
#include "framework/window/zwinit.h"

int main() {
    ZWInit();
    ZWExit();
    return 0;
}
