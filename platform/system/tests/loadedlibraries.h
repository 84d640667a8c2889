#pragma once
// Test helper: whether the process has loaded a shared library whose file name contains a
// given part, as the system's loader lists its libraries.
#include <link.h>

#include <cstddef>
#include <cstring>

namespace systemtest {

inline bool IsLibraryLoaded(const char* namePart) {
    struct Search {
        const char* part;
        bool found;
    } search{namePart, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* wanted = static_cast<Search*>(data);
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, wanted->part) != nullptr)
                wanted->found = true;
            return 0;
        },
        &search);
    return search.found;
}

} // namespace systemtest
