// The covers the menu shows, switched by whether volume 1 is installed beside the launcher.
#include "launcher/executive.h"
#include "tests/testsupport.h"
#include "windows/orvanemenuform.h"
#include "windows/picturebox.h"

#include <gtest/gtest.h>

namespace {

using CheckVolumesTest = testsupport::LauncherFolderTest;

// Runs checkvolumes with nothing, a folder and a plain file at the volume's path; either of the
// last two counts as installed.
TEST_F(CheckVolumesTest, InstalledVolumeOneSwapsItsCovers) {
    enum Entry { Nothing, Folder, PlainFile };
    for (const Entry entry : {Nothing, Folder, PlainFile}) {
        SCOPED_TRACE(entry);
        const QString path = folder.filePath("ambertides");
        // The previous round may have left a folder or a file, and each call removes only its own
        // kind.
        QDir(path).removeRecursively();
        QFile::remove(path);
        if (entry == Folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        if (entry == PlainFile) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        Executive executive(fake);
        gExecutive = &executive;
        orvanemenuform menu;
        executive.checkvolumes(menu);
        const bool installed = entry != Nothing;
        // The menu is not shown here, so isVisibleTo asks whether the cover would appear with it.
        EXPECT_EQ(menu.Picture1[0]->isVisibleTo(&menu), installed);
        EXPECT_EQ(menu.Picture1[5]->isVisibleTo(&menu), !installed);
        // Covers 1, 2, 8 and 9 stay shown and 3, 4, 6 and 7 hidden in each case.
        for (int other : {1, 2, 3, 4, 6, 7, 8, 9}) {
            EXPECT_EQ(menu.Picture1[other]->isVisibleTo(&menu),
                      other == 1 || other == 2 || other >= 8)
                << "cover " << other;
        }
    }
}

} // namespace
