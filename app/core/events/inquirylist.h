#pragma once
// The inquiry list: anyone may ask a question, and the responders answer in turn until one
// gives a final answer.
#include "common/pointerlist.h"

#include <cstdint>

// Base of every object that can be asked: it joins the global inquiry list when constructed
// and leaves it when destroyed.
class InquiryResponder {
public:
    // No answer.
    static constexpr std::int32_t NoAnswer = 0;
    // An answer that ends the asking.
    static constexpr std::int32_t FinalAnswer = 2;

    // Appends the responder to the global inquiry list.
    InquiryResponder();
    // Removes it.
    virtual ~InquiryResponder();
    InquiryResponder(const InquiryResponder&) = delete;
    InquiryResponder& operator=(const InquiryResponder&) = delete;

    // Answers the query: 0 none, 2 final, other values an answer later responders may
    // replace; the base answers 0.
    virtual std::int32_t Answer(void* query);
};

// The one inquiry list of the program, made by the application at start; used from the
// user-interface thread only.
class InquiryList {
public:
    // Initial room of the list.
    static constexpr std::int32_t InitialCapacity = 16;

    // Becomes the global list unless one exists.
    InquiryList();
    // Stops being the global list.
    ~InquiryList();
    InquiryList(const InquiryList&) = delete;
    InquiryList& operator=(const InquiryList&) = delete;

    // Appends the responder.
    void Add(InquiryResponder* responder) { responders_.Append(responder); }
    // Removes the responder.
    void Remove(InquiryResponder* responder) { responders_.Remove(responder); }
    // Asks the responders in order: the last non-zero answer, or the first final one.
    std::int32_t Ask(void* query);

private:
    PointerList<InquiryResponder> responders_{InitialCapacity, false};
};

// The program's inquiry list; null before the application made it.
InquiryList* GetInquiryList();
// Asks the global inquiry list; 0 without one.
std::int32_t AskInquiry(void* query);
