/*
 * Finds the product's play window by a checked cast of GetGameWin's result.
 */
#include "app/play/quarnframe/playquarnfirstchildwin.h"

#include "app/play/window/playquarngamewin.h"

PlayQuarnGameWin* PlayQuarnFirstChildWin::GetPlayQuarnGameWin() const {
    return dynamic_cast<PlayQuarnGameWin*>(GetGameWin());
}
