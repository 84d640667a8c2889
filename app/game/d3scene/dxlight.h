#pragma once
// DXLight: one light of the fixed-function lighting, applied to a device light slot and kept
// as text (26 lines, one value each), the form in which the characters' light set-up is
// stored.
#include "app/core/data/rzstream.h"
#include "platform/gl/graphicsdevice.h"

class DXLight {
public:
    static constexpr int kTextLines = 26;

    DXLight() = default;
    virtual ~DXLight() = default;

    void Assign(const DXLight& other);
    // Type 0 disables the slot; otherwise the light (linear attenuation 1.0 when all three
    // attenuations are 0, kept in the light) goes to the slot and the slot is enabled.
    void Apply(std::uint32_t index, plat::gl::Device* device);
    // Appends the 26 lines to the text file, each ended by "\r\n".
    void WriteText(RZFileStream& stream) const;
    // Reads the 26 lines; a line that cannot be read leaves its field as it was. Answers the
    // status of the last line read (0 = read).
    int ReadText(RZFileStream& stream);

    plat::gl::Light& GetLight() { return light; }
    const plat::gl::Light& GetLight() const { return light; }

private:
    plat::gl::Light light;
};
