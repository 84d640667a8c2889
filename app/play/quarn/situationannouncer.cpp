#include "app/play/quarn/situationannouncer.h"

void SituationAnnouncer::Send(int situation) {
    if (active)
        Record("Send", situation);
}

void SituationAnnouncer::Announce(int event) {
    Record("Announce", event);
}

void SituationAnnouncer::CommentMove(const Move&, const ChessPosition&, const SString&,
                                     int engineMove) {
    Record("CommentMove", engineMove);
}

void SituationAnnouncer::RemarkAtRandom() {
    Record("RemarkAtRandom");
}
