#include "app/online/thalers/thalersdialogs.h"

ThalersDialogs& ThalersDialogs::Get() {
    static ThalersDialogs dialogs;
    return dialogs;
}
