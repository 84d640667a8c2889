/*
 * Sends a light to a device slot and turns it into lines of text and back. WriteText and ReadText
 * both handle the type first, as a whole number, and then walk the one table that Fields builds,
 * so the two directions share a single order.
 */
#include "app/game/d3scene/dxlight.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The fields in text order with their formats.
struct Field {
    float* value;
    const char* format;
};

// The pointers lead into l, which must outlive the table. The order here is the stored layout:
// moving an entry would make existing text load into the wrong fields.
std::array<Field, DXLight::kTextLines - 1> Fields(plat::gl::Light& l) {
    return {{{&l.diffuse[0], "%1.2f"},   {&l.diffuse[1], "%1.2f"},   {&l.diffuse[2], "%1.2f"},
             {&l.diffuse[3], "%1.2f"},   {&l.specular[0], "%1.2f"},  {&l.specular[1], "%1.2f"},
             {&l.specular[2], "%1.2f"},  {&l.specular[3], "%1.2f"},  {&l.ambient[0], "%1.2f"},
             {&l.ambient[1], "%1.2f"},   {&l.ambient[2], "%1.2f"},   {&l.ambient[3], "%1.2f"},
             {&l.position[0], "%2.2f"},  {&l.position[1], "%2.2f"},  {&l.position[2], "%2.2f"},
             {&l.direction[0], "%2.2f"}, {&l.direction[1], "%2.2f"}, {&l.direction[2], "%2.2f"},
             {&l.range, "%3.2f"},        {&l.falloff, "%3.2f"},      {&l.attenuation0, "%3.2f"},
             {&l.attenuation1, "%3.2f"}, {&l.attenuation2, "%3.2f"}, {&l.theta, "%3.2f"},
             {&l.phi, "%3.2f"}}};
}

void WriteLine(RZFileStream& stream, const std::string& line) {
    stream.AppendText(SString(line.c_str()), true);
}

} // namespace

void DXLight::Assign(const DXLight& other) {
    if (&other != this)
        light = other.light;
}

void DXLight::Apply(std::uint32_t index, plat::gl::Device* device) {
    if (!device)
        return;
    if (light.type == 0) {
        device->LightEnable(index, false);
        return;
    }
    if (light.attenuation0 == 0.0f && light.attenuation1 == 0.0f && light.attenuation2 == 0.0f)
        light.attenuation1 = 1.0f;
    device->SetLight(index, light);
    device->LightEnable(index, true);
}

void DXLight::WriteText(RZFileStream& stream) const {
    WriteLine(stream, std::to_string(light.type));
    // Fields needs a light it may change, and this method is const, so it walks a copy.
    plat::gl::Light copy = light;
    for (const Field& field : Fields(copy)) {
        char text[64];
        // Two decimals are kept, so a value of 0.004 is written as 0.00 and reads back as 0.
        std::snprintf(text, sizeof text, field.format, double(*field.value));
        WriteLine(stream, text);
    }
}

int DXLight::ReadText(RZFileStream& stream) {
    SString line;
    int status = stream.ReadLine(line);
    if (status == 0)
        light.type = std::uint32_t(std::atoi(line.GetStr()));
    // The loop goes on after a line that fails, so the status returned tells of the final line
    // alone.
    for (const Field& field : Fields(light)) {
        status = stream.ReadLine(line);
        if (status == 0)
            *field.value = float(std::atof(line.GetStr()));
    }
    return status;
}
