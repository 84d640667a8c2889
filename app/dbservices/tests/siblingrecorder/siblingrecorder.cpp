// A sibling program for the exchange tests: appends its arguments, one a line, to the file
// named by ARDENIX_SIBLING_RECORD (written under a temporary name and renamed, so that a
// reader sees all of it or nothing).
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* record = std::getenv("ARDENIX_SIBLING_RECORD");
    if (record == nullptr)
        return 1;
    const std::string partial = std::string(record) + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "w");
    if (file == nullptr)
        return 1;
    for (int i = 1; i < argc; ++i)
        std::fprintf(file, "%s\n", argv[i]);
    std::fclose(file);
    return std::rename(partial.c_str(), record) == 0 ? 0 : 1;
}
