#include "core/fileerror.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

RuntimeError fileError(const QFileDevice& file) {
    const QFileInfo info(file.fileName());
    if (!info.absoluteDir().exists())
        return RuntimeError(RuntimeError::PathNotFound);
    // Qt reports most refused opens as a plain open error, so ask the file system as well.
    const bool refused = file.error() == QFileDevice::PermissionsError ||
                         (info.exists() ? !info.isWritable() && !info.isDir()
                                        : !QFileInfo(info.absolutePath()).isWritable());
    if (refused)
        return RuntimeError(RuntimeError::PermissionDenied);
    return RuntimeError(RuntimeError::PathFileAccessError);
}
