// Ardenix11: the program. The application object runs the whole life of the process.
#include "app/shell/q11app.h"

int main(int argc, char** argv) {
    Q11App app;
    return app.Main(argc, argv);
}
