#!/bin/sh
# Makes the training databases the program ships (resources/Training: Tactics, Openings and
# Endgames) from the public-domain games of the gnuchess book in testdata/pgn, with the
# program's own chess and database code (ardenix_make_training_databases, built into the build
# folder given, "build" by default). resources/README.md names what each database holds.
set -e
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target ardenix_make_training_databases
"$build/app/play/ardenix_make_training_databases" resources/Training resources \
    testdata/pgn/gnuchess-book_book_1.02_first5000.pgn
