// Turns a failed file operation into the run-time error a user would recognise.
#pragma once

#include "strings/runtimeerror.h"

class QFileDevice;

// 70 "Permission denied" when access was refused, 76 "Path not found" when the folder is missing,
// 75 "Path/File access error" otherwise.
RuntimeError fileError(const QFileDevice& file);
