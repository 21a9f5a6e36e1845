// The edge between Qt's event loop and the launcher's own code, where no exception may pass: Qt
// does not carry an exception out of a slot or an event handler.
#pragma once

#include <functional>

class RuntimeError;

// Runs an event handler (or the start-up). A run-time error it raises goes to the edge's report;
// memory running out goes there as error 7, any other failure as error 51.
void runAtEventEdge(const std::function<void()>& handler);

// The report failures at the edge go to: the program's run-time error report, set by its owner
// for as long as it lives. With none set, a failure passes on to the caller. Returns the report
// it replaces, for the owner to put back when it goes.
using EventEdgeReport = std::function<void(const RuntimeError&)>;
EventEdgeReport setEventEdgeReport(EventEdgeReport report);
