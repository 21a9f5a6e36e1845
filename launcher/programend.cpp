// How the program ends: at once with a status, or through the standard run-time error report.
#include "core/systemservices.h"
#include "launcher/executive.h"
#include "windows/userdialogs.h"

#include <cstdlib>

void Executive::ReportRuntimeError(const RuntimeError& error) {
    closeStartupLog();
    mDialogs.showError(nullptr, applicationTitle(),
                       QStringLiteral("Run-time error '%1':").arg(error.number()) +
                           QStringLiteral("\n\n") + error.description());
    EndProgram(1);
}

void Executive::EndProgram(int status) {
    closeStartupLog();
    mServices.endProgram(status);
    // The services end the program; one that came back would leave it running half-ended.
    std::abort();
}
