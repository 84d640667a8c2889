// Ini files read through the private-profile functions: the group list, the key list of every
// group and every value, each into a buffer that is sometimes too small; then one write.
#include "common/fuzz/scratchfile.h"
#include "platform/profile.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratch("input.ini", data, size);
    const char* file = path.c_str();
    const std::uint32_t bufferSize = size > 0 ? 2 + data[0] % 64 : 64;
    std::vector<char> groups(4096);
    plat::GetPrivateProfileString(nullptr, nullptr, "", groups.data(), 4096, file);
    for (const char* group = groups.data(); *group; group += std::string(group).size() + 1) {
        std::vector<char> keys(4096);
        plat::GetPrivateProfileString(group, nullptr, "", keys.data(), 4096, file);
        for (const char* key = keys.data(); *key; key += std::string(key).size() + 1) {
            std::vector<char> value(bufferSize);
            plat::GetPrivateProfileString(group, key, "default", value.data(), bufferSize, file);
        }
    }
    plat::WritePrivateProfileString("fuzz", "key", "value", file);
    return 0;
}
