#include "strings/fileerror.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

RuntimeError fileError(const QFileDevice& file, FileAccess access) {
    const QFileInfo info(file.fileName());
    if (access == FileAccess::Read && !info.exists())
        return RuntimeError(RuntimeError::FileNotFound);
    if (access == FileAccess::Write && !info.absoluteDir().exists())
        return RuntimeError(RuntimeError::PathNotFound);
    // Qt reports most refused opens as a plain open error, so ask the file system as well. A
    // folder is no file to read or write: that is an access error, not a refusal.
    bool refused = file.error() == QFileDevice::PermissionsError;
    if (access == FileAccess::Read)
        refused = refused || (!info.isDir() && !info.isReadable());
    else if (info.exists())
        refused = refused || (!info.isDir() && !info.isWritable());
    else
        refused = refused || !QFileInfo(info.absolutePath()).isWritable();
    if (refused)
        return RuntimeError(RuntimeError::PermissionDenied);
    return RuntimeError(RuntimeError::PathFileAccessError);
}
