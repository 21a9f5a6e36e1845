/*
 * Runs a handler and passes its failure, as a RuntimeError, to one report shared by the whole
 * process, or rethrows the original exception while no report is set.
 */
#include "core/eventedge.h"

#include "strings/runtimeerror.h"

#include <exception>
#include <new>
#include <utility>

namespace {
EventEdgeReport& edgeReport() {
    static EventEdgeReport report;
    return report;
}
} // namespace

EventEdgeReport setEventEdgeReport(EventEdgeReport report) {
    return std::exchange(edgeReport(), std::move(report));
}

void runAtEventEdge(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const RuntimeError& error) {
        if (!edgeReport())
            throw;
        edgeReport()(error);
    } catch (const std::bad_alloc&) {
        // std::bad_alloc is itself a std::exception, so this catch must stay ahead of the general
        // one.
        if (!edgeReport())
            throw;
        edgeReport()(RuntimeError(RuntimeError::OutOfMemory));
    } catch (const std::exception&) {
        if (!edgeReport())
            throw;
        edgeReport()(RuntimeError(RuntimeError::InternalError));
    }
}
