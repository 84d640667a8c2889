/*
 * Puts the inquiry to AskInquiry; only FinalAnswer counts as true.
 */
#include "app/online/lobby/lobbyinquiry.h"

#include "app/core/events/inquirylist.h"

bool GlobalInquiry::Ask() {
    return AskInquiry(this) == InquiryResponder::FinalAnswer;
}
