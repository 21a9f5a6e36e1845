/*
 * Builds run-time errors from a number, supplying the standard wording when the caller gives none.
 */
#include "strings/runtimeerror.h"

RuntimeError::RuntimeError(Number number) : RuntimeError(number, standardDescription(number)) {}

// The full message is composed once and stored, so what() can return a pointer without allocating;
// number 53 with its standard text gives "Run-time error 53: File not found".
RuntimeError::RuntimeError(int number, const QString& description)
    : mNumber(number), mDescription(description),
      mWhat("Run-time error " + std::to_string(number) + ": " + description.toStdString()) {}

// A number added to the enum needs a case here too, or the one-argument constructor gives it an
// empty description.
QString RuntimeError::standardDescription(int number) {
    switch (number) {
    case InvalidProcedureCall:
        return QStringLiteral("Invalid procedure call or argument");
    case Overflow:
        return QStringLiteral("Overflow");
    case OutOfMemory:
        return QStringLiteral("Out of memory");
    case SubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case TypeMismatch:
        return QStringLiteral("Type mismatch");
    case InternalError:
        return QStringLiteral("Internal error");
    case FileNotFound:
        return QStringLiteral("File not found");
    case PermissionDenied:
        return QStringLiteral("Permission denied");
    case PathFileAccessError:
        return QStringLiteral("Path/File access error");
    case PathNotFound:
        return QStringLiteral("Path not found");
    default:
        return {};
    }
}
