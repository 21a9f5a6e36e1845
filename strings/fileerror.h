// Turns a failed file operation into the run-time error a user would recognise: the one mapping
// from what the file system said to a run-time error, for reading and for writing.
#pragma once

#include "strings/runtimeerror.h"

class QFileDevice;

enum class FileAccess { Read, Write };

// Reading: 53 "File not found" when the file does not exist. Writing: 76 "Path not found" when its
// folder does not exist. Either: 70 "Permission denied" when access was refused, 75 "Path/File
// access error" otherwise.
RuntimeError fileError(const QFileDevice& file, FileAccess access);
