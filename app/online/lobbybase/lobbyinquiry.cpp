/*
 * Puts a question to the inquiry list; other answer codes count as unanswered.
 */
#include "app/online/lobbybase/lobbyinquiry.h"

#include "app/core/events/inquirylist.h"

bool GlobalInquiry::Ask() {
    return AskInquiry(this) == InquiryResponder::FinalAnswer;
}
