/*
 * Holds the settings of one kind of board view and moves them between defaults, design presets and
 * a group of the settings file. Construction and SetDefaults share GiveDefaults, which ends by
 * applying the elegant preset. A preset sets the design, the background kind and some drawing
 * numbers, while the texture that gets painted is derived from them by UpdateBackground, so a
 * caller that applies a preset calls that afterwards; Load does it itself as its last step. Save
 * and Load finish with their own group before the scenery set opens the same file. The edition's
 * values and the bound "Board" set are file-level state shared by all instances.
 */
#include "app/looks/boardsettings/boardparams.h"

#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/system/systeminfo.h"
#include "app/looks/boardsettings/rangedkeys.h"
#include "app/looks/chessmen/boarddesign.h"
#include "app/looks/chessmen/chessmensetcache.h"
#include "app/looks/chessmen/texturelibrary.h"
#include "app/settings/layoutparams.h"
#include "app/settings/rzconfig.h"
#include "app/settings/settingssets.h"
#include "framework/draw/bitmap.h"
#include "framework/draw/gradient.h"

#include <climits>
#include <cmath>

namespace {

// The keys of the user's board pictures and background, one spelling for reading and writing.
namespace BoardParamsKeys {
constexpr const char* deLightBMP = "deLightBMP";
constexpr const char* deDarkBMP = "deDarkBMP";
constexpr const char* deMarginBMP = "deMarginBMP";
constexpr const char* deWhiteTex = "deWhiteTex";
constexpr const char* deBlackTex = "deBlackTex";
constexpr const char* BGUserBMP = "BGUserBMP";
} // namespace BoardParamsKeys

// The family prefix of the diagram fonts and the default suffix (the project's own face).
constexpr const char* kDiagramFamily = "DiagramTT";
constexpr const char* kDefaultDiagramFont = "Ardenix";
// A user picture not chosen yet.
constexpr const char* kNoPicture = "C:\\*.jpg";
// Ranges of the numeric drawing keys; a stored value outside keeps the member.
constexpr std::int32_t kMaxAnimation = 19;
// Percent: 50 lets a piece shrink to half the default of 100, 200 lets it double.
constexpr std::int32_t kMinProportion = 50;
constexpr std::int32_t kMaxProportion = 200;
// These limits are applied only when a file is read. A preset, or the shadow the edition supplies,
// is taken as it is.
constexpr std::int32_t kMaxShadow = 20;
constexpr std::int32_t kMaxMargin = 20;
constexpr std::int32_t kMaxFrame = 20;
// How far the gradient background runs either side of the background colour (percent).
constexpr int kGradientSpread = 25;
// The event that tells every window of a design change, and its flag for the replay controls.
constexpr std::int32_t kDesignChangeKind = 17;
constexpr std::int32_t kReplayControlsChanged = 32;
// The fixed parts of the key of a diagram piece set, and how it is taken from the cache.
constexpr int kDiagramTextureStrength = 25;
constexpr int kDiagramCacheCapacity = 2;
// The camera's height angle: a quarter turn halved, as single precision holds it.
constexpr double kCameraAngleY = 0.7853981852531433;

// One copy for the whole program. It is consulted when a preset is applied, so new values reach an
// existing set only at its next ApplyDesign with a kind outside 1 to 4.
BoardEditionValues editionValues;
// Borrowed. The destructor of BoardParams does not clear it, so the owner binds null before it
// deletes the bound set.
BoardParams* boardSettings = nullptr;

// The board-texture library of the edition, opened for one question.
std::int32_t LibraryBackgroundCount() {
    return TextureLibrary(GetBoardTextureLibraryName()).GetBoardBackgroundCount();
}

// The library's board of the wood, marble or metal design, and its background.
std::int32_t LibraryDefaultBoard(std::int32_t kind) {
    // One library object answers the whole choice. Whatever is neither wood nor marble ends at
    // metal, so callers pass just the three library designs.
    const TextureLibrary library(GetBoardTextureLibraryName());
    return kind == BoardParams::kWoodDesign     ? library.GetDefaultWoodInx()
           : kind == BoardParams::kMarbleDesign ? library.GetDefaultMarbleInx()
                                                : library.GetDefaultMetalInx();
}
std::int32_t LibraryDefaultBackground(std::int32_t kind) {
    const TextureLibrary library(GetBoardTextureLibraryName());
    return kind == BoardParams::kWoodDesign     ? library.GetDefaultWoodBackgroundInx()
           : kind == BoardParams::kMarbleDesign ? library.GetDefaultMarbleBackgroundInx()
                                                : library.GetDefaultMetalBackgroundInx();
}

// The kind must be a library index here; UpdateBackground has dealt with the program's own kinds
// 100 and 101 before it calls this.
Texture LibraryBackgroundTexture(std::int32_t kind) {
    return TextureLibrary(GetBoardTextureLibraryName()).GetBoardBackgroundTexture(kind);
}

// Without layout settings the answer is no, so a set built before they exist gets flat squares and
// a flat background.
bool Gradients() {
    const LayoutParams* layout = GetLayoutSettings();
    return layout != nullptr && layout->gradients;
}

// Also no without layout settings, which leaves the preset's own background in place.
bool WindowColours() {
    const LayoutParams* layout = GetLayoutSettings();
    return layout != nullptr && layout->windowColors;
}

int ScreenBits() {
    return SystemInfo::GetColorDepth();
}

// A missing SystemInfo counts as a small screen, and the medium class still belongs to the small
// ones. GiveDefaults then turns the replay controls on.
bool SmallScreen() {
    const SystemInfo* info = GetSystemInfo();
    return info == nullptr || info->GetScreenClass() <= ScreenMedium;
}

// Reads into a local first, so that a stored infinity or not-a-number never reaches the member:
// with such a "CameraPosRadius" the camera keeps the radius it had, 20.0 in a fresh set. Finite
// values are not limited in any way.
void ReadFiniteDouble(const RZConfig& config, const char* key, double& value) {
    double stored = 0;
    if (config.ReadDouble(key, stored) && std::isfinite(stored))
        value = stored;
}

} // namespace

BoardParams* GetBoardSettings() {
    return boardSettings;
}

void BindBoardSettings(BoardParams* set) {
    boardSettings = set;
}

BoardParams::BoardParams(const SString& setName)
    : userBackground(SString(kNoPicture)), lightSquareBitmap(SString(kNoPicture)),
      darkSquareBitmap(SString(kNoPicture)), whiteTexture(SString(kNoPicture)),
      blackTexture(SString(kNoPicture)), scenery(std::make_unique<D3SceneryParams>(setName)),
      name(setName) {
    // The scenery set has to exist by now, because GiveDefaults calls into it first. It was built
    // from the parameter and not from the member name, which is declared after it and so is
    // initialised later.
    GiveDefaults();
}

// Defined here and not in the header because BoardDesign is only declared there, and unique_ptr
// needs the complete type to delete it.
BoardParams::~BoardParams() {
    scenery.reset();
    design.reset();
}

void BoardParams::SetEditionValues(const BoardEditionValues& values) {
    editionValues = values;
}

BoardEditionValues BoardParams::GetEditionValues() {
    return editionValues;
}

void BoardParams::SetDefaults() {
    Trace("reset", name.GetStr());
    GiveDefaults();
}

// Does not touch backgroundTexture, so after a reset the old texture stays until UpdateBackground
// runs. As the constructor calls this too, the values here win over the initialisers in the class,
// such as cameraAngleY, which starts there at 0.0.
void BoardParams::GiveDefaults() {
    scenery->SetDefaults();
    classicPieces = false;
    coordinates = false;
    animation = 5;
    proportion = 100;
    diagramFont = SString(kDefaultDiagramFont);
    fixedPieces = false;
    noDiagramFont = false;
    rounded = true;
    shadow = 3;
    margin = 2;
    frame = 2;
    replayType = 1;
    replayControls = SmallScreen();
    antiAlias = true;
    transparent = false;
    backgroundKind = 0;
    // Asked afresh from the library at each reset, as the number is not stored in the file.
    backgroundCount = LibraryBackgroundCount();
    userBackground = DirEntry(SString(kNoPicture));
    lightSquareBitmap = DirEntry(SString(kNoPicture));
    darkSquareBitmap = DirEntry(SString(kNoPicture));
    whiteTexture = DirEntry(SString(kNoPicture));
    blackTexture = DirEntry(SString(kNoPicture));
    backgroundColor = RgbColor(255, 255, 255);
    threeD = false;
    directX = true;
    adapter = SString();
    canEnvMapping = false;
    canShadowRendered = true;
    canStencilBuffers = false;
    canVertexShaders = false;
    canPixelShader = false;
    canBumpMapping = false;
    canMirror = false;
    canCalibrateGamma = false;
    driverSerial = -1;
    ShowToolbar = true;
    force2DOnBulletServer = false;
    showFieldIndicator = true;
    cameraRadius = 20.0;
    cameraAngleX = 0.0;
    cameraAngleY = kCameraAngleY;
    lookAtX = lookAtY = lookAtZ = 0.0;
    settingsPage3D = 0;
    sound3D = true;
    boardSounds = true;
    allow3D = true;
    design.reset();
    // Must come last, because the preset overwrites several values given above. On a screen of
    // more than 8 bits shadow goes from 3 to 1, margin from 2 to 3, frame from 2 to 1 and
    // backgroundKind from 0 to 100. At 8 bits or fewer shadow becomes 0 and margin 1, while frame
    // keeps its 2.
    ApplyDesign(kElegantDesign);
}

void BoardParams::ApplyDesign(std::int32_t kind) {
    ApplyDesignForDepth(kind, ScreenBits());
}

void BoardParams::ApplyDesignForDepth(std::int32_t kind, int bits) {
    // The old design is gone from here on, so a pointer taken earlier from GetDesign must be
    // fetched again after any preset.
    design.reset();
    if (bits <= 8) {
        // Exactly 8 bits give the dark squares a teal tone; fewer bits, such as 4, fall back to
        // the system grey.
        const Color dark = bits == 8 ? RgbColor(0, 128, 128) : Color(ColorGray);
        design = std::make_unique<BoardDesign>(Color(ColorWhite), Color(ColorBlack),
                                               Color(ColorLightGray), dark, false, false);
        design->borderTexture = Texture();
        rounded = false;
        shadow = 0;
        margin = 1;
        backgroundKind = kPlainBackground;
        backgroundColor = Color(ColorLightGray);
        classicPieces = true;
        // Leaves before the window colours are looked at, so that setting has no effect at these
        // depths. The frame width is not changed on this path either.
        return;
    }
    // Common starting values, set before the switch so that the edition's case can replace shadow
    // and rounded. The frame is not among them: wood, marble and metal keep the width that was
    // there before.
    shadow = 1;
    rounded = true;
    margin = 3;
    classicPieces = false;
    switch (kind) {
    case kElegantDesign:
        design = std::make_unique<BoardDesign>(RgbColor(246, 255, 246), RgbColor(0, 0, 0),
                                               RgbColor(238, 238, 238), RgbColor(205, 91, 78),
                                               false, Gradients());
        backgroundColor = RgbColor(67, 27, 11);
        backgroundKind = kPlainBackground;
        frame = 1;
        break;
    case kWoodDesign:
    case kMarbleDesign:
    case kMetalDesign:
        design = std::make_unique<BoardDesign>(LibraryDefaultBoard(kind));
        // A library index, not one of the kinds 100 or 101. backgroundColor is left alone in this
        // case, so the colour of the previous preset remains stored beside it.
        backgroundKind = LibraryDefaultBackground(kind);
        break;
    default:
        design = std::make_unique<BoardDesign>(
            editionValues.whitePieceColor, editionValues.blackPieceColor,
            editionValues.lightSquareColor, editionValues.darkSquareColor, false, Gradients());
        shadow = editionValues.shadow;
        rounded = editionValues.rounded;
        margin = 3;
        frame = 1;
        backgroundKind = editionValues.backgroundKind;
        backgroundColor = editionValues.backgroundColor;
        // A ready texture that serves until the next UpdateBackground, which replaces it by one
        // built from the kind and the colour.
        backgroundTexture = editionValues.backgroundTexture;
        break;
    }
    // Comes after the switch because it overrules the background that each case has chosen,
    // library backgrounds included. The design and its square colours stay.
    if (WindowColours()) {
        backgroundColor = Color(ColorButtonShadow);
        backgroundKind = kPlainBackground;
    }
}

void BoardParams::UpdateBackground() {
    if (backgroundKind == kPlainBackground && Gradients()) {
        // Two copies take the shift, one for each end of the gradient, so backgroundColor itself,
        // the value Save writes, stays as it is.
        Color darker(backgroundColor);
        Color lighter(backgroundColor);
        backgroundTexture = Texture(DiagonalGradient(
            ColorPair(darker.Darken(kGradientSpread), lighter.Lighten(kGradientSpread, 0))));
        return;
    }
    // Set before the kinds are told apart, so that it remains as the fallback when the user's
    // picture can't be used.
    backgroundTexture = Texture(backgroundColor);
    if (backgroundKind == kPlainBackground)
        return;
    if (backgroundKind == kUserBackground) {
        Bitmap picture;
        // The tests run from left to right: the file must exist before it is loaded, Load answers
        // 0 for success, and a picture of zero width is refused. If one of them fails, the plain
        // colour set above stays.
        if (userBackground.IsExistingFile() && picture.Load(userBackground) == 0 &&
            picture.GetSize().Width() > 0)
            backgroundTexture = Texture(picture);
        // Returns whether or not the picture was loaded, as 101 must not go on to the library as
        // an index.
        return;
    }
    backgroundTexture = LibraryBackgroundTexture(backgroundKind);
}

void BoardParams::ToggleReplayControls() {
    // Flipped before the event goes out, so that a window which reads the member while handling it
    // finds the new state. Without an event bus the flip still happens, but no window is told. The
    // change reaches the file only with the next Save.
    replayControls = !replayControls;
    AppEvent event(kDesignChangeKind, kReplayControlsChanged);
    if (GetAppEventBus() != nullptr)
        BroadcastAppEvent(event);
}

SString BoardParams::GetDiagramFontName() const {
    // With the default suffix this gives "DiagramTTArdenix".
    return SString(kDiagramFamily) + diagramFont;
}

TTFPieceBMPSet* BoardParams::CreateDiagramPieceSet(int size) const {
    // Only the font, the size and the design come from this set. Shadow, proportion, rounding and
    // the other drawing values are fixed below, so the board's own settings for them don't alter
    // diagram pieces: with proportion at 150 the key still says 1.0.
    PieceSetKey key;
    key.fontFamily = GetDiagramFontName();
    key.size = size;
    // Without a design the key keeps the one it was constructed with.
    if (design)
        key.design = *design;
    key.shadow = 0;
    key.proportion = 1.0;
    key.rounded = false;
    key.antiAlias = false;
    key.transparent = false;
    key.usePieceTextures = true;
    key.textureStrength = kDiagramTextureStrength;
    return PieceSetCache::Acquire(key, kDiagramCacheCapacity, false);
}

void BoardParams::Save(const DirEntry& path) {
    Trace("save", name.GetStr());
    {
        // The block ends the life of this config before scenery->Save opens another one on the
        // same path, so the two never overlap. Load is built the same way.
        RZConfig config(path);
        config.ResetGroup(name);
        // Stands in when there is no design, so that the colour keys and "type" are written in
        // that case too.
        const BoardDesign plain;
        const BoardDesign& shown = design ? *design : plain;
        config.WriteBool("Coordinates", coordinates);
        config.WriteBool("Quarn4Board", classicPieces);
        config.WriteColor("2DWhite", shown.whitePieceColor);
        config.WriteColor("2DBlack", shown.blackPieceColor);
        config.WriteColor("2DLight", shown.lightSquareColor);
        config.WriteColor("2DDark", shown.darkSquareColor);
        config.WriteBool("2DHatched", shown.hatched);
        config.WriteBool("bmp", shown.textured);
        // Load treats this key as the gate to the 2D keys: if it is missing or negative,
        // LoadDesign is not called and fonts, margins, pictures and colours in the group are
        // ignored.
        config.WriteInt("type", shown.kind);
        config.WriteInt("shad", shadow);
        config.WriteInt("Proportion", proportion);
        config.WriteString("DiagramTTF", diagramFont);
        config.WriteBool("Fixed", fixedPieces);
        config.WriteInt("Animation", animation);
        config.WriteBool("Rounded", rounded);
        config.WriteBool("AntiAlias", antiAlias);
        config.WriteBool("Transparent", transparent);
        config.WriteInt("Margin", margin);
        config.WriteInt("Frame", frame);
        config.WriteInt("ReplayType", replayType);
        config.WriteBool("ReplayCtrl", replayControls);
        config.WriteBool("3D", threeD);
        config.WriteInt("BG", backgroundKind);
        config.WriteColor("BGCol", backgroundColor);
        config.WriteDirEntry(BoardParamsKeys::BGUserBMP, userBackground);
        config.WriteDirEntry(BoardParamsKeys::deLightBMP, lightSquareBitmap);
        config.WriteDirEntry(BoardParamsKeys::deDarkBMP, darkSquareBitmap);
        config.WriteDirEntry(BoardParamsKeys::deMarginBMP, marginBitmap);
        config.WriteDirEntry(BoardParamsKeys::deWhiteTex, whiteTexture);
        config.WriteDirEntry(BoardParamsKeys::deBlackTex, blackTexture);
        config.WriteBool("DirectX", directX);
        config.WriteBool("Force2D", force2D);
        config.WriteString("DxGuid", adapter);
        config.WriteBool("CanEnvMapping", canEnvMapping);
        config.WriteBool("CanShadowRendered", canShadowRendered);
        // The spelling is part of the file format and has to match the one in Load; changing it
        // would lose the values already stored.
        config.WriteBool("CanStecilBuffers", canStencilBuffers);
        config.WriteBool("CanVertexShaders", canVertexShaders);
        config.WriteBool("CanPixelShader", canPixelShader);
        config.WriteBool("CanBumpMapping", canBumpMapping);
        config.WriteBool("CanMirror", canMirror);
        config.WriteBool("CanCalibrateGamma", canCalibrateGamma);
        config.WriteInt("DxDriverSerialNr", driverSerial);
        config.WriteBool("ShowToolbar", ShowToolbar);
        config.WriteBool("Force2DBoardOnBulletServer", force2DOnBulletServer);
        config.WriteBool("ShowFieldIndicator", showFieldIndicator);
        config.WriteBool("ControlByJoystick", controlByJoystick);
        config.WriteDouble("CameraPosRadius", cameraRadius);
        config.WriteDouble("CameraPosAngleX", cameraAngleX);
        config.WriteDouble("CameraPosAngleY", cameraAngleY);
        config.WriteDouble("CameraLookAtX", lookAtX);
        config.WriteDouble("CameraLookAtY", lookAtY);
        config.WriteDouble("CameraLookAtZ", lookAtZ);
        config.WriteInt("3DSettingsPage", settingsPage3D);
        config.WriteBool("Allow3D", allow3D);
        config.WriteBool("3dSound", sound3D);
    }
    scenery->Save(path);
}

void BoardParams::Load(const DirEntry& path) {
    Trace("load", name.GetStr());
    {
        RZConfig config(path);
        // If the group can't be opened the members stay as they are, yet the scenery is still
        // loaded and the background still built. Nothing is reset first, so loading a second file
        // lays its keys over the values of the first.
        if (config.OpenGroup(name)) {
            config.ReadBool("Coordinates", coordinates);
            config.ReadBool("Quarn4Board", classicPieces);
            // A stored 25 lies above the limit of 20 and leaves shadow unchanged; it is not cut
            // down to 20.
            ReadIntInRange(config, "shad", 0, kMaxShadow, shadow);
            config.ReadBool("Force2D", force2D);
            config.ReadString("DxGuid", adapter);
            config.ReadBool("CanEnvMapping", canEnvMapping);
            config.ReadBool("CanShadowRendered", canShadowRendered);
            config.ReadBool("CanStecilBuffers", canStencilBuffers);
            config.ReadBool("CanVertexShaders", canVertexShaders);
            config.ReadBool("CanPixelShader", canPixelShader);
            config.ReadBool("CanBumpMapping", canBumpMapping);
            config.ReadBool("CanMirror", canMirror);
            config.ReadBool("CanCalibrateGamma", canCalibrateGamma);
            config.ReadInt("DxDriverSerialNr", driverSerial);
            config.ReadBool("ShowToolbar", ShowToolbar);
            config.ReadBool("Force2DBoardOnBulletServer", force2DOnBulletServer);
            config.ReadBool("ShowFieldIndicator", showFieldIndicator);
            config.ReadBool("ControlByJoystick", controlByJoystick);
            ReadFiniteDouble(config, "CameraPosRadius", cameraRadius);
            ReadFiniteDouble(config, "CameraPosAngleX", cameraAngleX);
            ReadFiniteDouble(config, "CameraPosAngleY", cameraAngleY);
            ReadFiniteDouble(config, "CameraLookAtX", lookAtX);
            ReadFiniteDouble(config, "CameraLookAtY", lookAtY);
            ReadFiniteDouble(config, "CameraLookAtZ", lookAtZ);
            ReadIntInRange(config, "3DSettingsPage", 0, INT_MAX, settingsPage3D);
            config.ReadBool("Allow3D", allow3D);
            config.ReadBool("3dSound", sound3D);
            std::int32_t kind = 0;
            if (ReadIntInRange(config, "type", 0, INT_MAX, kind))
                LoadDesign(config, kind);
        }
    }
    scenery->Load(path);
    // Has to follow LoadDesign, which may have changed the kind, the colour and the picture the
    // texture is made from.
    UpdateBackground();
}

void BoardParams::LoadDesign(const RZConfig& config, std::int32_t kind) {
    ReadIntInRange(config, "Proportion", kMinProportion, kMaxProportion, proportion);
    config.ReadString("DiagramTTF", diagramFont);
    config.ReadBool("Fixed", fixedPieces);
    ReadIntInRange(config, "Animation", 0, kMaxAnimation, animation);
    config.ReadBool("Rounded", rounded);
    config.ReadBool("AntiAlias", antiAlias);
    config.ReadBool("Transparent", transparent);
    ReadIntInRange(config, "Margin", 0, kMaxMargin, margin);
    ReadIntInRange(config, "Frame", 0, kMaxFrame, frame);
    config.ReadInt("ReplayType", replayType);
    config.ReadBool("ReplayCtrl", replayControls);
    config.ReadBool("3D", threeD);
    config.ReadBool("DirectX", directX);
    // The picture paths are read before the design is chosen, since a design of user bitmaps is
    // built from them further down.
    config.ReadDirEntry(BoardParamsKeys::deLightBMP, lightSquareBitmap);
    config.ReadDirEntry(BoardParamsKeys::deDarkBMP, darkSquareBitmap);
    config.ReadDirEntry(BoardParamsKeys::deMarginBMP, marginBitmap);
    config.ReadDirEntry(BoardParamsKeys::deWhiteTex, whiteTexture);
    config.ReadDirEntry(BoardParamsKeys::deBlackTex, blackTexture);
    if (kind == kUserColorsKind) {
        // An existing design is reused, so a colour key missing from the file keeps the colour
        // shown so far.
        if (!design)
            design = std::make_unique<BoardDesign>(kind);
        config.ReadColor("2DWhite", design->whitePieceColor);
        config.ReadColor("2DBlack", design->blackPieceColor);
        config.ReadColor("2DLight", design->lightSquareColor);
        config.ReadColor("2DDark", design->darkSquareColor);
        config.ReadBool("2DHatched", design->hatched);
        config.ReadBool("bmp", design->textured);
        // Needed because the reused design may come from a preset of another kind, and Save writes
        // this value back as "type".
        design->kind = kUserColorsKind;
        design->UpdateBorderTexture(ScreenBits());
        design->coordinateColor = RgbColor(0, 0, 0);
        // Follows the current layout settings and not the file; the group holds no key for it.
        design->gradientSquares = Gradients();
    } else if (kind == kUserBitmapsKind) {
        design = std::make_unique<BoardDesign>(lightSquareBitmap.GetFull(),
                                               darkSquareBitmap.GetFull(), marginBitmap.GetFull(),
                                               whiteTexture.GetFull(), blackTexture.GetFull());
    } else {
        // The number goes straight to the design, as the library's default board index does in
        // ApplyDesignForDepth. It is therefore not one of ApplyDesign's kinds 1 to 4. The stored
        // 2D colours are not read for such a design.
        design = std::make_unique<BoardDesign>(kind);
    }
    ReadIntInRange(config, "BG", 0, INT_MAX, backgroundKind);
    config.ReadColor("BGCol", backgroundColor);
    config.ReadDirEntry(BoardParamsKeys::BGUserBMP, userBackground);
}
