// How the program ends: at once with a status, or through the standard run-time error report;
// and the guard at the edge of Qt's event loop that turns any failure into that report.
#include "core/eventedge.h"
#include "core/executive.h"
#include "core/services.h"

#include <exception>
#include <new>

void Executive::ReportRuntimeError(const RuntimeError& error) {
    closeStartupLog();
    mServices.showError(nullptr, QStringLiteral("Run-time error '%1':").arg(error.number()) +
                                     QStringLiteral("\n\n") + error.description());
    EndProgram(1);
}

void Executive::EndProgram(int status) {
    mProgramEnded = true;
    closeStartupLog();
    mServices.endProgram(status);
}

void runAtEventEdge(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const RuntimeError& error) {
        gExecutive->ReportRuntimeError(error);
    } catch (const std::bad_alloc&) {
        gExecutive->ReportRuntimeError(RuntimeError(RuntimeError::OutOfMemory));
    } catch (const std::exception&) {
        gExecutive->ReportRuntimeError(RuntimeError(RuntimeError::InternalError));
    }
}
