#pragma once
// D3DesignSettings: the view through which every part of the accelerated board reads the
// settings of the current 3-D design. It keeps no values of its own: each accessor looks up
// the record of the scenery set's current design (made with the design's defaults when the set
// holds none yet) and reads or writes one field, so a change of the current design shows at
// the next call. Values read from a damaged store are clamped to the ranges the board can use.
#include "app/looks/boardsettings/d3sceneryparams.h"
#include "framework/base/sstring.h"

#include <cstdint>

class D3DesignSettings {
public:
    // A view over the scenery set (not owned).
    explicit D3DesignSettings(D3SceneryParams* scenery) : scenery(scenery) {}

    D3SceneryParams* GetScenery() const { return scenery; }

    // ---- The current design's record ----
    std::int32_t GetPiecesResolution() const { return Design().PiecesResolution; }
    // The quality folder of the piece meshes: "low", "standard", "high" or "?".
    SString GetPiecesResolutionName() const { return GetResolutionName(GetPiecesResolution()); }
    std::int32_t GetBoardResolution() const { return Design().BoardResolution; }
    std::int32_t GetRoomResolution() const { return Design().RoomResolution; }
    std::uint32_t GetCoordinatesColor() const { return Design().CoordinatesColor; }
    std::uint32_t GetBackgroundColor() const { return Design().BackgroundColor; }
    std::int32_t GetShowShadow() const { return Design().ShowShadow; }
    void SetShowShadow(std::int32_t mode) { Design().ShowShadow = mode; }
    std::int32_t GetAnimationTime() const;
    void SetAnimationTime(std::int32_t value) { Design().AnimationTime = value; }
    bool GetCollision() const { return Design().Collision; }
    bool GetEnvMapping() const { return Design().EnvMapping; }
    // Stores true only for the value 1.
    void SetEnvMapping(std::int32_t value) { Design().EnvMapping = value == 1; }
    bool GetMirror() const { return Design().Mirror; }
    void SetMirror(std::int32_t value) { Design().Mirror = value == 1; }
    std::int32_t GetSquareSize() const;
    bool GetCenteredPieces() const { return Design().CenteredPieces; }
    std::int32_t GetAmbientLight() const;
    std::int32_t GetMirrorLight() const;
    std::uint32_t GetWhiteColor() const { return Design().WhiteColor; }
    std::uint32_t GetBlackColor() const { return Design().BlackColor; }
    std::int32_t GetFieldOfView() const;
    std::int32_t GetWhiteKnightAngle() const;
    std::int32_t GetBlackKnightAngle() const;
    bool GetWhiteKnightMirror() const { return Design().WhiteKnightMirror; }
    bool GetBlackKnightMirror() const { return Design().BlackKnightMirror; }
    std::int32_t GetLookAtX() const { return Design().LookAtX; }
    void SetLookAtX(std::int32_t value) { Design().LookAtX = value; }
    std::int32_t GetLookAtY() const { return Design().LookAtY; }
    void SetLookAtY(std::int32_t value) { Design().LookAtY = value; }
    std::int32_t GetViewAngleX() const { return Design().ViewAngleX; }
    void SetViewAngleX(std::int32_t value) { Design().ViewAngleX = value; }
    std::int32_t GetViewAngleY() const { return Design().ViewAngleY; }
    void SetViewAngleY(std::int32_t value) { Design().ViewAngleY = value; }
    std::int32_t GetViewRadius() const { return Design().ViewRadius; }
    void SetViewRadius(std::int32_t value) { Design().ViewRadius = value; }
    std::uint32_t GetTimeColor() const { return Design().TimeColor; }
    bool GetRenderTime() const { return Design().RenderTime; }
    bool GetPhysics() const { return Design().Physics; }
    bool GetEnviromentSounds() const { return Design().EnviromentSounds; }
    bool GetKingFallsWhenLost() const { return Design().KingFallsWhenLost; }
    double GetWhiteKingForce() const { return Design().WhiteKingForce; }
    double GetBlackKingForce() const { return Design().BlackKingForce; }
    bool GetNumNPatches() const { return Design().NumNPatches; }
    // In units: the stored value is thousandths.
    double GetInitialPhysicsHeight() const { return Design().InitialPhysicsHeigth; }
    std::int32_t GetBlurFactor() const { return Design().BlurFactor; }
    std::int32_t GetFocalDistance() const { return Design().FocalDistance; }
    bool GetMonoColorBackground() const { return Design().MonoColorBackground; }
    bool HasRoom() const { return Design().room; }
    bool IsMiaDesign() const { return Design().firstCharacter; }
    // Stores true only for the value 1.
    void SetMiaDesign(std::int32_t value) { Design().firstCharacter = value == 1; }
    bool IsTurkDesign() const { return Design().secondCharacter; }

    // ---- Values of the scenery set ----
    bool GetShowCoordinates() const { return scenery->ShowCoordinates; }
    bool GetKnightJumps() const { return scenery->KnightJumps; }
    bool GetShowSquareIndicator() const { return scenery->ShowSquareIndicator; }
    std::int32_t GetGammaRed() const { return ClampGamma(scenery->GammaRed); }
    std::int32_t GetGammaGreen() const { return ClampGamma(scenery->GammaGreen); }
    std::int32_t GetGammaBlue() const { return ClampGamma(scenery->GammaBlue); }
    bool GetUseGamma() const { return scenery->UseGamma; }
    bool GetUseCalibrator() const { return scenery->UseCalibrator; }

    // ---- Names derived from the design ----
    SString GetDesignName() const { return scenery->Current; }
    // The design name followed by ".rz9".
    SString GetDesignFileName() const;
    // "3d/MATERIAL9" for the character designs, else "3d/MATERIAL".
    SString GetMaterialFolder() const;
    bool UsesMaterial9Folder() const { return IsMiaDesign() || IsTurkDesign(); }
    // 0 "low", 1 "standard", 2 "high", any other value "?".
    static SString GetResolutionName(std::int32_t level);
    // Half the outer edge of the board: 11.18 for "wood", "vexmor" and "air", else 11.4.
    double GetBoardHalfExtent() const;
    // Whether the scenery set holds a record under the current name.
    bool IsDesignKnown() const;
    // Makes another known design current: the first (ascending) naming none of "symbol",
    // "turk" and "mia", else the first naming neither "turk" nor "mia"; else nothing changes.
    void SelectFallbackDesign();
    // The design file holds nothing the board reads.
    void ImportDesignFile(const SString&) {}

    // The gamma settings' range: 384 would make the ramp's exponent 0.
    static constexpr std::int32_t kMaxGamma = 383;

private:
    MaterialParams& Design() const { return MaterialParams::GetCurrent(*scenery); }
    static std::int32_t ClampGamma(std::int32_t value);

    D3SceneryParams* scenery;
};
