#include "app/core/events/inquirylist.h"

namespace {

InquiryList* globalList = nullptr;

} // namespace

InquiryResponder::InquiryResponder() {
    if (globalList)
        globalList->Add(this);
}

InquiryResponder::~InquiryResponder() {
    if (globalList)
        globalList->Remove(this);
}

std::int32_t InquiryResponder::Answer(void*) {
    return NoAnswer;
}

InquiryList::InquiryList() {
    if (!globalList)
        globalList = this;
}

InquiryList::~InquiryList() {
    if (globalList == this)
        globalList = nullptr;
}

std::int32_t InquiryList::Ask(void* query) {
    std::int32_t result = InquiryResponder::NoAnswer;
    for (std::int32_t i = 0; i < responders_.GetCount(); ++i) {
        const std::int32_t answer = responders_[i]->Answer(query);
        if (answer != InquiryResponder::NoAnswer)
            result = answer;
        if (answer == InquiryResponder::FinalAnswer)
            break;
    }
    return result;
}

InquiryList* GetInquiryList() {
    return globalList;
}

std::int32_t AskInquiry(void* query) {
    return globalList ? globalList->Ask(query) : 0;
}
