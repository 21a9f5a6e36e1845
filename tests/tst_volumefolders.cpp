// The source tree's volumes/ against the volumes table. `cmake --install` lays out volumes/ whole
// beside the program and the release lists name it whole (their line @volumes), so what this
// folder holds is what ships: every volume the table ships has its folder there with its start
// page in it, and the folder holds nothing else, so that the lists follow the table.
#include "core/volumes.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QString kVolumesFolder = QStringLiteral(ORVANE_VOLUMES);

// A row ships when it names a folder or a start page; a row naming only one of them is half
// filled in, and the checks below fail on it.
bool ships(const volumes::Volume& volume) {
    return volume.folder[0] != '\0' || volumes::startable(volume);
}

TEST(VolumeFolders, EveryShippedVolumeHasItsFolderAndStartPage) {
    for (const volumes::Volume& volume : volumes::kVolumes) {
        if (!ships(volume))
            continue;
        SCOPED_TRACE(volume.title);
        const QString folder = kVolumesFolder + QLatin1Char('/') + QString::fromUtf8(volume.folder);
        EXPECT_TRUE(volume.folder[0] != '\0' && QFileInfo(folder).isDir())
            << "no folder \"" << volume.folder << "\" in " << kVolumesFolder.toStdString();
        EXPECT_TRUE(
            volumes::startable(volume) &&
            QFileInfo(folder + QLatin1Char('/') + QString::fromUtf8(volume.startPage)).isFile())
            << "no start page \"" << volume.startPage << "\" in " << folder.toStdString();
    }
}

TEST(VolumeFolders, HoldNothingButTheShippedVolumes) {
    const QDir folder(kVolumesFolder);
    ASSERT_TRUE(folder.exists()) << kVolumesFolder.toStdString();
    // Hidden entries too: the install copies them as well.
    QStringList held =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList shipped;
    for (const volumes::Volume& volume : volumes::kVolumes) {
        if (ships(volume))
            shipped << QString::fromUtf8(volume.folder);
    }
    held.sort();
    shipped.sort();
    EXPECT_EQ(held.join(QLatin1Char(' ')).toStdString(),
              shipped.join(QLatin1Char(' ')).toStdString())
        << "what " << kVolumesFolder.toStdString()
        << " holds (left) against the folders of the volumes the table ships (right)";
}

} // namespace
