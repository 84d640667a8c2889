/*
 * Hands out one settings record, the bound one or else static defaults; a reference taken before a
 * bind keeps pointing at the earlier record.
 */
#include "app/engines/booksettings.h"

namespace ChessEngine64 {

namespace {

ApplicationBookSettings* boundSettings = nullptr;

} // namespace

ApplicationBookSettings& GetApplicationBookSettings() {
    static ApplicationBookSettings defaults;
    return boundSettings ? *boundSettings : defaults;
}

void BindApplicationBookSettings(ApplicationBookSettings* record) {
    boundSettings = record;
}

bool IsApplicationBookSettingsBound() {
    return boundSettings != nullptr;
}

} // namespace ChessEngine64
