#include "app/dbwindow/ratinglistmanager.h"

namespace {

RatingListManager* installed = nullptr;

} // namespace

RatingListManager* GetRatingListManager() {
    return installed;
}

RatingListManager* SetRatingListManager(RatingListManager* manager) {
    RatingListManager* previous = installed;
    installed = manager;
    return previous;
}
