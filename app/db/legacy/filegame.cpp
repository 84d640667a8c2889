/*
 * Supplies the base defaults: neither concrete format unless a class overrides them.
 */
#include "app/db/legacy/filegame.h"

FileGame::~FileGame() = default;

FileRzf* FileGame::AsRzfFile() {
    return nullptr;
}

FilePgn* FileGame::AsPgnFile() {
    return nullptr;
}
