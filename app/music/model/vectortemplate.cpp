/*
 * Wraps the text in an SString and passes it to LogAdd.
 */
#include "app/music/model/vectortemplate.h"

#include "app/core/log/programlog.h"

namespace MU {

void ReportOutOfBound(const char* text) {
    LogAdd(SString(text));
}

} // namespace MU
