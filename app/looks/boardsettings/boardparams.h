#pragma once
// BoardParams: the settings set of one kind of chess board view ("Board" for game and play
// windows, "AnalyseBoard" for the control board of game windows, "ServerBoard" for the online
// windows). It keeps the flat board's design and background, the diagram font, the replay
// controls, the 3D switches and camera, and owns the 3D scenery set of the same name.
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "app/looks/chessmen/pixelgrid.h"
#include "app/settings/params.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "framework/draw/color.h"
#include "framework/draw/texture.h"

#include <cstdint>
#include <memory>

class BoardDesign;
class TTFPieceBMPSet;

// What the edition fixes for the board designs; the application sets it once the edition
// descriptor exists.
struct BoardEditionValues {
    Color whitePieceColor = RgbColor(255, 255, 221);
    Color blackPieceColor = RgbColor(0, 0, 0);
    Color lightSquareColor = RgbColor(231, 208, 167);
    Color darkSquareColor = RgbColor(167, 126, 92);
    std::int32_t shadow = 1;
    bool rounded = true;
    std::int32_t backgroundKind = 100;
    Color backgroundColor = RgbColor(255, 255, 255);
    Texture backgroundTexture{RgbColor(255, 255, 255)};
};

class BoardParams : public Params {
public:
    // Design kinds of ApplyDesign (those of the window design).
    static constexpr std::int32_t kElegantDesign = 1;
    static constexpr std::int32_t kWoodDesign = 2;
    static constexpr std::int32_t kMarbleDesign = 3;
    static constexpr std::int32_t kMetalDesign = 4;
    // Background kinds of the program's own: a plain colour and the user's picture file.
    static constexpr std::int32_t kPlainBackground = 100;
    static constexpr std::int32_t kUserBackground = 101;
    // Board kinds stored in "type" that the set builds itself.
    static constexpr std::int32_t kUserColorsKind = 107;
    static constexpr std::int32_t kUserBitmapsKind = 108;

    // The set of the name (its group; the scenery set's groups start with it), at defaults.
    explicit BoardParams(const SString& name = SString("Board"));
    // Deletes the scenery set, then the design.
    ~BoardParams() override;
    BoardParams(const BoardParams&) = delete;
    BoardParams& operator=(const BoardParams&) = delete;

    // Reads the group (the 2D keys only when it holds "type"), then the scenery set, and
    // rebuilds the background texture. Missing keys and values out of range keep the member.
    void Load(const DirEntry& path) override;
    // Writes the group afresh, then the scenery set's groups into the same file.
    void Save(const DirEntry& path) override;
    // Every member but "Force2D", "ControlByJoystick" and "deMarginBMP" to its default, then
    // the elegant design.
    void SetDefaults() override;

    // Replaces the design and the background by the preset of a design kind (1 elegant,
    // 2 wood, 3 marble, 4 metal, any other the edition's); the background texture is left
    // for UpdateBackground.
    void ApplyDesign(std::int32_t kind);
    // ApplyDesign for a screen of the colour depth (bits per pixel); 8 bits or fewer give the
    // plain grey design whatever the kind.
    void ApplyDesignForDepth(std::int32_t kind, int colorDepth);
    // Rebuilds the background texture from "BG", "BGCol" and "BGUserBMP".
    void UpdateBackground();
    // Shows or hides the replay controls of every board window.
    void ToggleReplayControls();
    // The family of the diagram font: "DiagramTT" and the "DiagramTTF" suffix.
    SString GetDiagramFontName() const;
    // A piece set of the diagram font for the square size and this set's design, taken from
    // the cache of piece sets with one more reference (the caller releases it).
    TTFPieceBMPSet* CreateDiagramPieceSet(int size) const;
    // Whether the board is drawn flat: "3D" off, or "Force2D" on.
    bool IsTwoDimensional() const { return !threeD || force2D; }

    const SString& GetName() const { return name; }
    // The design (null only when building one failed).
    BoardDesign* GetDesign() const { return design.get(); }
    D3SceneryParams& GetScenery() const { return *scenery; }

    static void SetEditionValues(const BoardEditionValues& values);
    static BoardEditionValues GetEditionValues();

    bool classicPieces = false;       // "Quarn4Board": plain bitmap pieces
    bool coordinates = false;         // "Coordinates"
    std::int32_t animation = 5;       // "Animation": glide speed, 0 to 19
    std::int32_t proportion = 100;    // "Proportion": piece size in percent of the square
    SString diagramFont;              // "DiagramTTF": suffix of the diagram font family
    bool fixedPieces = false;         // "Fixed": bitmap sets instead of the diagram font
    bool noDiagramFont = false;       // no diagram font is installed (not stored)
    bool rounded = true;              // "Rounded"
    std::int32_t shadow = 3;          // "shad": largest drop shadow in pixels
    std::int32_t margin = 2;          // "Margin"
    std::int32_t frame = 2;           // "Frame": frame width in pixels
    std::int32_t replayType = 1;      // "ReplayType": 1 the slider strip, else buttons
    bool replayControls = true;       // "ReplayCtrl"
    bool antiAlias = true;            // "AntiAlias"
    bool transparent = false;         // "Transparent"
    std::int32_t backgroundKind = 0;  // "BG": 100 plain, 101 user picture, else a library index
    std::int32_t backgroundCount = 0; // backgrounds of the texture library (not stored)
    DirEntry userBackground;          // "BGUserBMP"
    DirEntry lightSquareBitmap;       // "deLightBMP"
    DirEntry darkSquareBitmap;        // "deDarkBMP"
    DirEntry marginBitmap;            // "deMarginBMP"
    DirEntry whiteTexture;            // "deWhiteTex"
    DirEntry blackTexture;            // "deBlackTex"
    Color backgroundColor = RgbColor(255, 255, 255); // "BGCol"
    Texture backgroundTexture;                       // built by UpdateBackground (not stored)
    bool threeD = false;                             // "3D"
    bool directX = true;                             // "DirectX"
    bool force2D = false;                            // "Force2D"; SetDefaults leaves it alone
    SString adapter;                                 // "DxGuid"
    bool canEnvMapping = false;                      // "CanEnvMapping"
    bool canShadowRendered = true;                   // "CanShadowRendered"
    bool canStencilBuffers = false;                  // "CanStecilBuffers"
    bool canVertexShaders = false;                   // "CanVertexShaders"
    bool canPixelShader = false;                     // "CanPixelShader"
    bool canBumpMapping = false;                     // "CanBumpMapping"
    bool canMirror = false;                          // "CanMirror"
    bool canCalibrateGamma = false;                  // "CanCalibrateGamma"
    std::int32_t driverSerial = -1;                  // "DxDriverSerialNr"
    bool ShowToolbar = true;                         // "ShowToolbar"
    bool force2DOnBulletServer = false;              // "Force2DBoardOnBulletServer"
    bool showFieldIndicator = true;                  // "ShowFieldIndicator"
    bool controlByJoystick = false;  // "ControlByJoystick"; SetDefaults leaves it alone
    double cameraRadius = 20.0;      // "CameraPosRadius"
    double cameraAngleX = 0.0;       // "CameraPosAngleX"
    double cameraAngleY = 0.0;       // "CameraPosAngleY"
    double lookAtX = 0.0;            // "CameraLookAtX"
    double lookAtY = 0.0;            // "CameraLookAtY"
    double lookAtZ = 0.0;            // "CameraLookAtZ"
    std::int32_t settingsPage3D = 0; // "3DSettingsPage"
    bool sound3D = true;             // "3dSound"
    bool boardSounds = true;         // board windows make sounds (not stored)
    bool allow3D = true;             // "Allow3D"

private:
    // SetDefaults without telling the trace hook (construction is no reset).
    void GiveDefaults();
    // Reads the 2D keys of a group that holds "type".
    void LoadDesign(const RZConfig& config, std::int32_t kind);

    std::unique_ptr<BoardDesign> design;
    std::unique_ptr<D3SceneryParams> scenery;
    SString name;
};

// The settings of the boards of game and play windows ("Board"), or null before start-up made
// them and in tests that bind none.
BoardParams* GetBoardSettings();
// Binds the "Board" settings (null unbinds them); the caller keeps ownership.
void BindBoardSettings(BoardParams* set);
