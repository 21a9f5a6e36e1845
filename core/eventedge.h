// The edge between Qt's event loop and the launcher's own code, where no exception may pass.
#pragma once

#include <functional>

// Runs an event handler (or the start-up). A run-time error it raises ends in the standard
// run-time error report; memory running out in the report of error 7, any other failure in that
// of error 51.
void runAtEventEdge(const std::function<void()>& handler);
