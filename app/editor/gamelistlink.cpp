/*
 * Reads, corrects and writes links into a game list. The base constructor consumes number and text
 * in the order Store writes them; the derived constructors read what is left and then call
 * SetReadStatus.
 */
#include "app/editor/gamelistlink.h"

#include "app/editor/cbuffer.h"

MinGameListLink::MinGameListLink(int typeWord, CBuffer& reader)
    : AHyperLink(typeWord, DisplayText), gameNumber(reader.ReadLong()) {
    reader.ReadString(text);
}

void MinGameListLink::ClampGameNumber(int gameCount) {
    // A negative count skips the upper check: with 10 games number 11 becomes 1, with a count of
    // -1 it stays 11.
    if (gameNumber <= 0 || (gameCount >= 0 && gameNumber > gameCount))
        gameNumber = 1;
}

void MinGameListLink::Store(CBuffer& writer) const {
    writer.WriteLong(gameNumber);
    writer.WriteString(text);
}

GameListLink::GameListLink(CBuffer& reader) : MinGameListLink(11, reader) {
    SetReadStatus(reader);
}

ExternGameListLink::ExternGameListLink(CBuffer& reader) : MinGameListLink(28, reader) {
    reader.ReadString(relativePath);
    SetReadStatus(reader);
}

void ExternGameListLink::ClampGameNumber(int /*ownerGameCount*/) {
    MinGameListLink::ClampGameNumber(-1);
}

void ExternGameListLink::Store(CBuffer& writer) const {
    MinGameListLink::Store(writer);
    writer.WriteString(relativePath);
}
