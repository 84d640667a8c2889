#include "app/dbwindow/dblistfuncs.h"

bool DBListFuncs::OpenGame(int /*game*/, GameSearchMask* /*mask*/) {
    return false;
}

bool DBListFuncs::OpenText(int /*item*/) {
    return false;
}

bool DBListFuncs::LoadSelectedGames(const SelectedGameArr& /*games*/) {
    return false;
}
