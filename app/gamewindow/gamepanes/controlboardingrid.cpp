/*
 * Keeps its own copy of a position and its marks and draws them on a board area made on first
 * need. ShowPosition, each layout and the announcement of a new board all draw from that stored
 * copy, so it has to be filled before the area is made.
 */
#include "app/gamewindow/gamepanes/controlboardingrid.h"

#include "app/boards/area/boardarea.h"
#include "app/boards/board/boardwindow.h"
#include "app/chess/gamecursor.h"
#include "app/chess/position.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/shell/chessapp.h"
#include "framework/window/inputevent.h"

#include <exception>
#include <new>

ControlBoardInGrid::ControlBoardInGrid(Window* gameWindow, int style)
    : InGridWindow(gameWindow, SString(), style) {}

ControlBoardInGrid::~ControlBoardInGrid() {
    // The area goes while ownSettings, which it may be using, and the link targets in this pane
    // still exist.
    boardArea.reset();
}

void ControlBoardInGrid::ShowPosition(GameCursor& cursor, const BoardMarks& newMarks) {
    // Stored first, because creating the area can call OnBoardCreated, which draws the snapshot.
    // The cursor must have a position.
    snapshot = cursor.position->GetBoard();
    marks = newMarks;
    if (!boardArea)
        CreateBoardArea();
    ShowSnapshot();
}

void ControlBoardInGrid::ShowSnapshot() {
    if (boardArea && boardArea->GetBoard())
        boardArea->GetBoard()->ShowPositionWithMarks(snapshot, marks, false);
}

std::unique_ptr<BoardArea> ControlBoardInGrid::MakeBoardArea(BoardParams* settings) {
    return std::make_unique<BoardArea>(
        this, settings,
        Link(this, static_cast<Link::Function>(&ControlBoardInGrid::OnBoardCreated)), Link(),
        Link(), false, 0);
}

// No exception leaves this method. After a failure boardArea stays null, so the next ShowPosition
// or OnMadeVisible tries again.
void ControlBoardInGrid::CreateBoardArea() {
    FeedBackManager* feedback = GetFeedBackManager();
    try {
        ChessApp* app = GetChessApp();
        BoardParams* settings = app ? app->GetAnalyseBoardSettings() : nullptr;
        if (settings == nullptr) {
            if (!ownSettings)
                ownSettings = std::make_unique<BoardParams>(SString("AnalyseBoard"));
            settings = ownSettings.get();
        }
        // Set before the area is built from these settings, so that it starts flat.
        settings->force2D = true;
        settings->controlByJoystick = false;
        settings->allow3D = false;
        settings->sound3D = false;
        std::unique_ptr<BoardArea> area = MakeBoardArea(settings);
        area->rightPress =
            Link(this, static_cast<Link::Function>(&ControlBoardInGrid::OnOutsideClick));
        area->Initialize();
        // Taken over only after Initialize succeeds; if that throws, the local pointer deletes the
        // half-made area.
        boardArea = std::move(area);
        ArrangeClient();
        boardArea->Show();
    } catch (const std::bad_alloc&) {
        // bad_alloc is also a std::exception, so its handler has to come first to report a memory
        // problem.
        if (feedback)
            feedback->ReportRuntimeError(FeedBackManager::MemoryProblem, kBoardAreaFailure);
    } catch (const std::exception& error) {
        if (feedback)
            feedback->ReportRuntimeError(kBoardAreaFailure, SString(error.what()));
    } catch (...) {
        if (feedback)
            feedback->ReportRuntimeError(kBoardAreaFailure, SString());
    }
}

long ControlBoardInGrid::OnBoardCreated(void* board) {
    // Draws on the announced board itself, since boardArea may still be null at this moment.
    if (board != nullptr)
        static_cast<BoardWindow*>(board)->ShowPositionWithMarks(snapshot, marks, true);
    return 0;
}

long ControlBoardInGrid::OnOutsideClick(void* event) {
    ShowContextMenu(static_cast<MouseEvent*>(event)->GetPosPixel());
    return 0;
}

void ControlBoardInGrid::OnMadeVisible() {
    if (!boardArea)
        CreateBoardArea();
    // Does nothing when creation has failed.
    ArrangeClient();
}

void ControlBoardInGrid::ArrangeClient() {
    if (!boardArea)
        return;
    boardArea->SetPosSizePixel(GetClientOrigin(), GetClientSize());
    ShowSnapshot();
}

std::unique_ptr<ControlBoardInGrid> CreateControlBoardPane(Window* gameWindow) {
    return std::make_unique<ControlBoardInGrid>(gameWindow, 0);
}
