#pragma once
// PrintJobReporter: tells the user, in a message box over the active window, that a printout
// sent to a system printer did not reach it, and why (the print service does not answer, the
// printer is no longer there or refused it), with the service's own words where it gave any.
#include "platform/window/printer.h"

#include <string>

class PrintJobReporter : public plat::PrintJobListener {
public:
    void OnPrintJobFailed(const std::string& printer, const std::string& title,
                          plat::PrintJobFailure failure, const std::string& detail) override;
    // The message of a failed job.
    static std::string MessageOf(const std::string& printer, const std::string& title,
                                 plat::PrintJobFailure failure, const std::string& detail);
};
