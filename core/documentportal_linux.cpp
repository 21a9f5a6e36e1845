// The document portal through Qt's D-Bus module. The folder is handed over as an O_PATH file
// descriptor, as the portal requires: it then knows which folder is meant, whatever its name.
#include "core/documentportal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Documents");
const QString kObject = QStringLiteral("/org/freedesktop/portal/documents");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Documents");

// AddFull's flags: an already shared folder keeps its document (reuse-existing), the grant outlives
// the portal's session (persistent), and the folder is shared with everything in it
// (export-directory, from the portal's version 4 on).
constexpr uint kReuseExisting = 1;
constexpr uint kPersistent = 2;
constexpr uint kExportDirectory = 8;
constexpr uint kFolderSharingVersion = 4;
// The portal is started on demand by the bus; a click should not hang on one that never answers.
constexpr int kAnswerWithinMs = 5000;

QString failed(QString* reason, const QString& why) {
    if (reason)
        *reason = why;
    return {};
}

QDBusMessage call(const QDBusConnection& bus, const QString& interface, const QString& method,
                  const QList<QVariant>& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kObject, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, kAnswerWithinMs);
}

bool answered(const QDBusMessage& answer, int arguments) {
    return answer.type() == QDBusMessage::ReplyMessage && answer.arguments().size() >= arguments;
}

} // namespace

QString documentportal::shareFolder(const QString& folder, const QString& appId, QString* reason) {
    const QString name = QFileInfo(folder).fileName();
    if (name.isEmpty())
        return failed(reason, QStringLiteral("a folder with no name of its own cannot be shared"));

    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return failed(reason, QStringLiteral("no session bus: ") + bus.lastError().message());
    if (!(bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing))
        return failed(reason, QStringLiteral("the session bus cannot pass a folder"));

    const QDBusMessage version =
        call(bus, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
             {kInterface, QStringLiteral("version")});
    if (!answered(version, 1))
        return failed(reason, version.errorMessage());
    const uint portalVersion = version.arguments().at(0).value<QDBusVariant>().variant().toUInt();
    if (portalVersion < kFolderSharingVersion)
        return failed(
            reason,
            QStringLiteral("the portal's version %1 cannot share folders").arg(portalVersion));

    const int descriptor =
        open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return failed(reason, QString::fromLocal8Bit(std::strerror(errno)));
    QDBusArgument folders;
    folders.beginArray(qMetaTypeId<QDBusUnixFileDescriptor>());
    folders << QDBusUnixFileDescriptor(descriptor); // a copy of its own
    folders.endArray();
    close(descriptor);

    const QDBusMessage added =
        call(bus, kInterface, QStringLiteral("AddFull"),
             {QVariant::fromValue(folders), kReuseExisting | kPersistent | kExportDirectory, appId,
              QStringList{QStringLiteral("read")}});
    if (!answered(added, 2))
        return failed(reason, added.errorMessage());
    const QStringList documents = added.arguments().at(0).toStringList();
    if (documents.size() != 1 || documents.front().isEmpty())
        return failed(reason, QStringLiteral("the portal gave no document for the folder"));

    // Where the sandbox has the portal's files: Flatpak puts them at /run/user/<uid>/doc in every
    // sandbox, wherever the portal mounted them outside it (in $XDG_RUNTIME_DIR, which only
    // systemd's and elogind's sessions put at /run/user/<uid>).
    return QStringLiteral("/run/user/%1/doc/").arg(getuid()) + documents.front() +
           QLatin1Char('/') + name;
}
