// Fuzz target of the sound loader: the bytes as a wave file, opened and filled into the
// buffers of a sound as the positional sounds load them.
#include "common/fuzz/scratchfile.h"
#include "platform/sound/csound.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// A buffer in memory of the wave's size.
class MemoryBuffer : public plat::SoundBuffer {
public:
    explicit MemoryBuffer(std::uint32_t size) : bytes(size) {}
    plat::SoundResult GetStatus(std::uint32_t& status) override {
        status = 0;
        return 0;
    }
    plat::SoundResult Restore() override { return 0; }
    plat::SoundResult Lock(std::uint8_t*& data, std::uint32_t& size) override {
        data = bytes.data();
        size = std::uint32_t(bytes.size());
        return 0;
    }
    plat::SoundResult Unlock() override { return 0; }
    plat::SoundResult Play(std::uint32_t, std::uint32_t) override { return 0; }
    plat::SoundResult SetVolume(std::int32_t) override { return 0; }
    plat::SoundResult SetFrequency(std::uint32_t) override { return 0; }
    plat::SoundResult SetPan(std::int32_t) override { return 0; }
    plat::SoundResult SetPosition(const plat::Vector3&) override { return 0; }

private:
    std::vector<std::uint8_t> bytes;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteScratch("sound", data, size);
    auto wave = std::make_unique<plat::WaveFile>();
    wave->Open(path);
    const std::uint32_t bytes = wave->GetSize();
    if (bytes == 0 || bytes > (1u << 24))
        return 0;
    std::vector<std::unique_ptr<plat::SoundBuffer>> buffers;
    buffers.push_back(std::make_unique<MemoryBuffer>(bytes));
    plat::CSound sound(std::move(buffers), bytes, std::move(wave), plat::kSoundCtrl3D);
    sound.Play(0, 0, 0, -1, 0);
    return 0;
}
