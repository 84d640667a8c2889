// Any file given to the media file reader: it opens or refuses it, and a grab of its first
// picture ends with a picture or an error, within its ceilings.
#include "platform/media/syncreader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    char path[] = "/tmp/syncreader-fuzz-XXXXXX";
    const int file = ::mkstemp(path);
    if (file < 0)
        return 0;
    const bool written = ::write(file, data, size) == static_cast<ssize_t>(size);
    ::close(file);
    if (written) {
        plat::SyncReader reader;
        if (reader.Open(path) == plat::SyncReader::kOk)
            reader.GrabFirstKeyFrame();
        reader.Close();
    }
    ::unlink(path);
    return 0;
}
