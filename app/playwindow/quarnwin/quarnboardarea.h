#pragma once
// QuarnBoardArea: the board area of the product's play window. Beside what every board area
// does (the diagram font chosen among the device fonts, rebuilds gathered by the 100 ms timer,
// the accelerated 3D board tried only while "D3CloseOk" allows it) it marks in the board
// settings whether any of the program's diagram faces is installed at all, and makes the
// product's accelerated board (QuarnBoardWindow3D) when the 3D data folder exists; without the
// folder, or when making it fails, the board in perspective drawn in software takes its place
// without a message.
#include "app/boards/area/boardarea.h"

#include <string>
#include <vector>

class QuarnBoardArea : public BoardArea {
public:
    // A board area as the base makes it, keeping the settings (not owned) for its checks.
    QuarnBoardArea(Window* parent, BoardParams* settings, const Link& boardCreated,
                   const Link& replayCreated, const Link& keyLink, bool flipped, std::uint8_t mode);

    // The base's set-up, then the board settings' no-diagram-font mark from the device fonts.
    void Initialize() override;

    // Whether one of the names is one of the program's diagram faces: "DiagramTT" (any case)
    // followed by a name.
    static bool HasDiagramFace(const std::vector<SString>& fontNames);

    // The 3D data folder: "3d" beside the program's folder; a test gives its own (empty: the
    // program's again).
    static std::string GetD3DataFolder();
    static void SetD3DataFolder(const std::string& folder);

protected:
    // When the 3D data folder exists: the device window of the 3-D device, else the product's
    // board drawn in perspective; null otherwise and when making it throws ("D3CloseOk" then
    // stays cleared).
    std::unique_ptr<BoardWindow> CreateAcceleratedBoard(const Size& size) override;

private:
    BoardParams* boardSettings;
};
