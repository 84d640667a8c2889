#pragma once
// D3Setting: what the user can change about the perspective board, shared by every such
// board: the camera and light, square size and frame width, shadows, outlines, animation,
// simple square marks, the detail of the piece models and six colours. Stored as the group
// "3DSetting" of the main settings file and of layout files.
#include "app/game/scene/d3camera.h"
#include "app/settings/laterparams.h"
#include "framework/draw/color.h"

#include <cstdint>

class DirEntry;

class D3Setting : public D3Camera {
public:
    // Ranges the stored numbers are kept in: the settings dialog's own limits. Numbers read
    // from a file outside them would divide by zero or build pieces of any size.
    static constexpr std::int16_t kMinRotation = 4;
    static constexpr std::int16_t kMaxRotation = 80;
    static constexpr std::int16_t kMaxPieces = 2;
    static constexpr std::int16_t kMaxAnimation = 9;
    static constexpr double kMinSqSize = 2.0;
    static constexpr double kMaxSqSize = 10.0;
    static constexpr double kMinBoardMargin = 0.1;
    static constexpr double kMaxBoardMargin = 20.0;

    // Every field at its default.
    D3Setting();

    // The program's one instance, which every perspective board shows.
    static D3Setting& Global();

    // The view reset, then every stored value, the zoom and projection scale at their defaults.
    void SetDefaults();
    // Writes the group "3DSetting" afresh into the settings file at path.
    void Save(const DirEntry& path) const;
    // Reads the group "3DSetting" of the settings file at path; a missing key keeps its field.
    // Numbers are brought into their ranges.
    void Load(const DirEntry& path);
    // Brings the numbers the user can set into their ranges.
    void Clamp();

    double SizeCoeff = 0;
    double SqSize = 5.8;
    double BoardMargin = 1.0;
    bool Shadows = true;
    bool Grating = false;
    bool SmoothAnim = false;
    bool SqMarkSimple = false;
    std::int16_t Rotation = 26;
    Color ColWhiteSquares;
    Color ColBlackSquares;
    Color ColWhitePieces;
    Color ColBlackPieces;
    Color ColBG;
    Color ColMarg;
    Color markColor;
    std::int16_t Pieces = 2;
    std::int16_t Animation = 2;
};

// The store of the "3DSetting" catalogue set: its steps read, write and reset the global view
// settings. The program binds one for its whole run (D3SettingParams::BindStore).
class D3SettingStore final : public D3SettingParams::Store {
public:
    void Load(const DirEntry& path) override { D3Setting::Global().Load(path); }
    void Save(const DirEntry& path) override { D3Setting::Global().Save(path); }
    void SetDefaults() override { D3Setting::Global().SetDefaults(); }
};
