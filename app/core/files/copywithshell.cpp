#include "app/core/files/copywithshell.h"

#include "framework/base/direntry.h"

std::int32_t CopyWithShell(const SString& source, const SString& destination) {
    const DirEntry from(source);
    const DirEntry to(destination);
    if (!from.IsExistingFile() || !to.IsValid())
        return 7;
    if (!to.MakeDir(true))
        return 7;
    return from.CopyTo(to, false) ? 0 : 7;
}
