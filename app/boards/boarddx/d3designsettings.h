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
    std::int32_t GetPiecesResolution() const { return Design().piecesResolution; }
    // The quality folder of the piece meshes: "low", "standard", "high" or "?".
    SString GetPiecesResolutionName() const { return GetResolutionName(GetPiecesResolution()); }
    std::int32_t GetBoardResolution() const { return Design().boardResolution; }
    std::int32_t GetRoomResolution() const { return Design().roomResolution; }
    std::uint32_t GetCoordinatesColor() const { return Design().coordinatesColor; }
    std::uint32_t GetBackgroundColor() const { return Design().backgroundColor; }
    std::int32_t GetShowShadow() const { return Design().showShadow; }
    void SetShowShadow(std::int32_t mode) { Design().showShadow = mode; }
    std::int32_t GetAnimationTime() const;
    void SetAnimationTime(std::int32_t value) { Design().animationTime = value; }
    bool GetCollision() const { return Design().collision; }
    bool GetEnvMapping() const { return Design().envMapping; }
    // Stores true only for the value 1.
    void SetEnvMapping(std::int32_t value) { Design().envMapping = value == 1; }
    bool GetMirror() const { return Design().mirror; }
    void SetMirror(std::int32_t value) { Design().mirror = value == 1; }
    std::int32_t GetSquareSize() const;
    bool GetCenteredPieces() const { return Design().centeredPieces; }
    std::int32_t GetAmbientLight() const;
    std::int32_t GetMirrorLight() const;
    std::uint32_t GetWhiteColor() const { return Design().whiteColor; }
    std::uint32_t GetBlackColor() const { return Design().blackColor; }
    std::int32_t GetFieldOfView() const;
    std::int32_t GetWhiteKnightAngle() const;
    std::int32_t GetBlackKnightAngle() const;
    bool GetWhiteKnightMirror() const { return Design().whiteKnightMirror; }
    bool GetBlackKnightMirror() const { return Design().blackKnightMirror; }
    std::int32_t GetLookAtX() const { return Design().lookAtX; }
    void SetLookAtX(std::int32_t value) { Design().lookAtX = value; }
    std::int32_t GetLookAtY() const { return Design().lookAtY; }
    void SetLookAtY(std::int32_t value) { Design().lookAtY = value; }
    std::int32_t GetViewAngleX() const { return Design().viewAngleX; }
    void SetViewAngleX(std::int32_t value) { Design().viewAngleX = value; }
    std::int32_t GetViewAngleY() const { return Design().viewAngleY; }
    void SetViewAngleY(std::int32_t value) { Design().viewAngleY = value; }
    std::int32_t GetViewRadius() const { return Design().viewRadius; }
    void SetViewRadius(std::int32_t value) { Design().viewRadius = value; }
    std::uint32_t GetTimeColor() const { return Design().timeColor; }
    bool GetRenderTime() const { return Design().renderTime; }
    bool GetPhysics() const { return Design().physics; }
    bool GetKingFallsWhenLost() const { return Design().kingFallsWhenLost; }
    double GetWhiteKingForce() const { return Design().whiteKingForce; }
    double GetBlackKingForce() const { return Design().blackKingForce; }
    bool GetNumNPatches() const { return Design().numNPatches; }
    // In units: the stored value is thousandths.
    double GetInitialPhysicsHeight() const { return Design().initialPhysicsHeight; }
    std::int32_t GetBlurFactor() const { return Design().blurFactor; }
    std::int32_t GetFocalDistance() const { return Design().focalDistance; }
    bool GetMonoColorBackground() const { return Design().monoColorBackground; }
    bool HasRoom() const { return Design().room; }
    bool IsMiaDesign() const { return Design().firstCharacter; }
    // Stores true only for the value 1.
    void SetMiaDesign(std::int32_t value) { Design().firstCharacter = value == 1; }
    bool IsTurkDesign() const { return Design().secondCharacter; }

    // ---- Values of the scenery set ----
    bool GetShowCoordinates() const { return scenery->showCoordinates; }
    bool GetKnightJumps() const { return scenery->knightJumps; }
    bool GetShowSquareIndicator() const { return scenery->showSquareIndicator; }
    std::int32_t GetGammaRed() const { return ClampGamma(scenery->gammaRed); }
    std::int32_t GetGammaGreen() const { return ClampGamma(scenery->gammaGreen); }
    std::int32_t GetGammaBlue() const { return ClampGamma(scenery->gammaBlue); }
    bool GetUseGamma() const { return scenery->useGamma; }
    bool GetUseCalibrator() const { return scenery->useCalibrator; }

    // ---- Names derived from the design ----
    SString GetDesignName() const { return scenery->current; }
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
