// The windows on a screen with a device-pixel ratio of 2 (Qt's scale factor 2, offscreen): every
// picture is drawn from its 2x rendering at its unchanged logical size and place, so nothing is a
// 1x picture scaled up.
#include "core/volumes.h"
#include "launcher/executive.h"
#include "tests/fakeservices.h"
#include "tests/testsupport.h"
#include "windows/consoleform.h"
#include "windows/controlname.h"
#include "windows/installer.h"
#include "windows/menulayout.h"
#include "windows/orvanemenuform.h"
#include "windows/picturebox.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HighDpiTest : public testsupport::LauncherFolderTest {
protected:
    void SetUp() override {
        ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "QT_SCALE_FACTOR=2 did not take";
        LauncherFolderTest::SetUp();
        gExecutive = &exec;
    }

    Executive exec{fake, fake};
};

TEST_F(HighDpiTest, MenuDrawsEveryCoverAndTheBannerFromTheirSharpRenderings) {
    orvanemenuform menu;
    exec.attach(menu);
    menu.show();
    struct Row {
        std::string name;
        PictureBox* box;
        QString sharp;  // the 2x rendering
        QRect geometry; // logical, as at ratio 1
    };
    // Every volume's colour and grey covers, and the banner.
    std::vector<Row> rows;
    for (const volumes::Volume& volume : volumes::kVolumes) {
        const QString cover = QString::fromLatin1(volume.cover);
        const QRect at = volume.coverAt.pixels();
        rows.push_back({"Picture1(" + std::to_string(volume.colourCover) + ")",
                        findControl<PictureBox>(menu, "Picture1", volume.colourCover),
                        cover + "@2x.png", at});
        rows.push_back({"Picture1(" + std::to_string(volume.greyCover) + ")",
                        findControl<PictureBox>(menu, "Picture1", volume.greyCover),
                        cover + "-grey@2x.png", at});
    }
    rows.push_back({"Picture2", findControl<PictureBox>(menu, "Picture2"), ":/banner@2x.png",
                    menulayout::bannerAt(menulayout::width(volumes::kVolumes)).pixels()});
    // Volume 1's, as at ratio 1.
    EXPECT_EQ(rows.front().geometry, QRect(8, 8, 102, 154));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.box->geometry(), row.geometry);
        // What the box puts on screen, pixel for pixel at device resolution, is the 2x rendering.
        const QImage drawn = row.box->grab(row.box->contentsRect()).toImage();
        const QImage sharp = QImage(row.sharp).convertToFormat(drawn.format());
        ASSERT_FALSE(sharp.isNull());
        EXPECT_EQ(drawn.size(), sharp.size());
        EXPECT_TRUE(drawn == sharp) << "drawn differently from " << row.sharp.toStdString();
    }
    menu.close();
}

TEST_F(HighDpiTest, WizardStepPicturesAndEveryWindowIconHaveSharpRenderings) {
    installer wizard(fake, fake, exec.learnplatformversion());
    for (std::size_t step = 0; step < std::size_t(wizardsteps::kCount); ++step) {
        SCOPED_TRACE(testing::Message() << "imgStep(" << step << ")");
        EXPECT_EQ(findControl<QLabel>(wizard, "imgStep", step)->pixmap().devicePixelRatio(), 2.0);
        EXPECT_EQ(findControl<QLabel>(wizard, "imgStep", step)->pixmap().size(), QSize(256, 256));
    }

    orvanemenuform menu;

    exec.attach(menu);
    consoleform console;
    const QWidget* windows[] = {&wizard, &menu, &console};
    for (const QWidget* window : windows) {
        SCOPED_TRACE(window->metaObject()->className());
        const QIcon icon = window->windowIcon();
        for (const int logical : {16, 32, 48}) {
            SCOPED_TRACE(logical);
            // A rendering of exactly twice the size exists, so none is scaled to make it.
            EXPECT_TRUE(icon.availableSizes().contains(QSize(2 * logical, 2 * logical)));
            const QPixmap pixmap = icon.pixmap(QSize(logical, logical), 2.0);
            EXPECT_EQ(pixmap.devicePixelRatio(), 2.0);
            EXPECT_EQ(pixmap.size(), QSize(2 * logical, 2 * logical));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    // Set before Qt starts: the ratio under test belongs to the screen, not to a widget.
    qputenv("QT_SCALE_FACTOR", "2");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
