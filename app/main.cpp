// Ardenix11: the program. The application object runs the whole life of the process.
#include "app/pgn/pgndatabase.h"
#include "app/shell/q11app.h"

int main(int argc, char** argv) {
    RegisterPgnDatabaseKind();
    Q11App app;
    return app.Main(argc, argv);
}
