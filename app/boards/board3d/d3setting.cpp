/*
 * Holds the view settings in one shared instance and carries them to and from a group of a
 * settings file. Load starts from the values in force, overwrites those it finds and ends with
 * Clamp, whereas Save writes the fields as they stand. Projection scale, zoom angle, wire frame,
 * preview and mark colour are not written, so they last only as long as the instance.
 */
#include "app/boards/board3d/d3setting.h"

#include "app/looks/chessmen/pixelgrid.h"
#include "app/settings/rzconfig.h"
#include "framework/draw/geometry.h"

#include <algorithm>

namespace {

const SString kGroup("3DSetting");

Point3D ToPoint(const D3Vector& v) {
    return Point3D(v.x, v.y, v.z);
}

D3Vector ToVector(const Point3D& p) {
    return {p.x, p.y, p.z};
}

} // namespace

D3Setting::D3Setting() {
    SetDefaults();
}

D3Setting& D3Setting::Global() {
    // Built on the first call, which also sets the defaults through the constructor; later calls
    // return the same object.
    static D3Setting setting;
    return setting;
}

void D3Setting::SetDefaults() {
    // Runs before the assignments below, so these have the last word on scale and zoom.
    ResetView();
    scale = 100;
    zoomAngle = 0.00029;
    SqSize = 5.8;
    BoardMargin = 1.0;
    Shadows = true;
    Grating = false;
    SmoothAnim = false;
    SqMarkSimple = false;
    wireFrame = false;
    preview = false;
    Rotation = 26;
    ColWhiteSquares = RgbColor(144, 200, 200);
    ColBlackSquares = RgbColor(64, 128, 128);
    ColWhitePieces = RgbColor(255, 255, 216);
    ColBlackPieces = RgbColor(128, 128, 192);
    ColBG = RgbColor(0, 72, 80);
    ColMarg = RgbColor(50, 50, 78);
    markColor = Color(ColorCyan);
    Pieces = 2;
    Animation = 2;
}

void D3Setting::Save(const DirEntry& path) const {
    RZConfig config(path);
    config.ResetGroup(kGroup);
    config.WriteVector("Observer", ToPoint(observer));
    // The light is stored in three parts, direction, intensity and ambient share, from which Load
    // builds it again.
    config.WriteVector("LightVec", ToPoint(light.Direction()));
    config.WriteDouble("LightIntens", light.Intensity());
    config.WriteDouble("LightAmbient", light.Ambient());
    config.WriteDouble("SqSize", SqSize);
    config.WriteDouble("BoardMargin", BoardMargin);
    config.WriteShort("Rotation", Rotation);
    config.WriteBool("Shadows", Shadows);
    config.WriteBool("Grating", Grating);
    config.WriteShort("Pieces", Pieces);
    config.WriteShort("Animation", Animation);
    config.WriteBool("SmoothAnim", SmoothAnim);
    config.WriteBool("SqMarkSimple", SqMarkSimple);
    config.WriteColor("ColWhitePieces", ColWhitePieces);
    config.WriteColor("ColBlackPieces", ColBlackPieces);
    config.WriteColor("ColWhiteSquares", ColWhiteSquares);
    config.WriteColor("ColBlackSquares", ColBlackSquares);
    config.WriteColor("ColBG", ColBG);
    config.WriteColor("ColMarg", ColMarg);
    config.WriteDouble("SizeCoeff", SizeCoeff);
}

void D3Setting::Load(const DirEntry& path) {
    RZConfig config(path);
    // Without the group in the binary file the reads come from the older text file's
    // section; with neither nothing is read.
    if (!config.OpenGroupToRead(kGroup))
        return;
    // Starts from the present observer and is copied back only when the read succeeds.
    Point3D point = ToPoint(observer);
    if (config.ReadVector("Observer", point))
        observer = ToVector(point);
    point = ToPoint(light.Direction());
    config.ReadVector("LightVec", point);
    // The locals begin with the current light, so a key that is absent leaves its part unchanged
    // when the new light is built from all three.
    double intensity = light.Intensity();
    double ambient = light.Ambient();
    config.ReadDouble("LightIntens", intensity);
    config.ReadDouble("LightAmbient", ambient);
    light = D3Light(intensity, ambient, ToVector(point));
    config.ReadDouble("SqSize", SqSize);
    config.ReadDouble("BoardMargin", BoardMargin);
    config.ReadShort("Rotation", Rotation);
    config.ReadBool("Shadows", Shadows);
    config.ReadBool("Grating", Grating);
    config.ReadShort("Pieces", Pieces);
    config.ReadShort("Animation", Animation);
    config.ReadBool("SmoothAnim", SmoothAnim);
    config.ReadBool("SqMarkSimple", SqMarkSimple);
    config.ReadColor("ColWhitePieces", ColWhitePieces);
    config.ReadColor("ColBlackPieces", ColBlackPieces);
    config.ReadColor("ColWhiteSquares", ColWhiteSquares);
    config.ReadColor("ColBlackSquares", ColBlackSquares);
    config.ReadColor("ColBG", ColBG);
    config.ReadColor("ColMarg", ColMarg);
    config.ReadDouble("SizeCoeff", SizeCoeff);
    // Must follow the last read, since the numbers from the file are unchecked until here.
    Clamp();
}

// Not-a-number fails both comparisons of std::clamp and would stay, so it takes the low end.
void D3Setting::Clamp() {
    // With the limits of SqSize, 2 and 10, a value of 12.5 becomes 10, 0.5 becomes 2 and 5.8
    // stays.
    const auto clampReal = [](double value, double low, double high) {
        return value >= low ? std::min(value, high) : low;
    };
    Rotation = std::clamp(Rotation, kMinRotation, kMaxRotation);
    // The type is spelled out because the literal 0 is an int and the other arguments are 16 bits
    // wide, which would leave std::clamp without one common type.
    Pieces = std::clamp<std::int16_t>(Pieces, 0, kMaxPieces);
    Animation = std::clamp<std::int16_t>(Animation, 0, kMaxAnimation);
    SqSize = clampReal(SqSize, kMinSqSize, kMaxSqSize);
    BoardMargin = clampReal(BoardMargin, kMinBoardMargin, kMaxBoardMargin);
}
