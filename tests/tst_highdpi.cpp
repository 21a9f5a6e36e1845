// The windows on a screen with a device-pixel ratio of 2 (Qt's scale factor 2, offscreen): every
// picture is drawn from its 2x rendering at its unchanged logical size and place, so nothing is a
// 1x picture scaled up.
#include "launcher/executive.h"
#include "tests/fakeservices.h"
#include "tests/testsupport.h"
#include "windows/consoleform.h"
#include "windows/installer.h"
#include "windows/orvanemenuform.h"
#include "windows/picturebox.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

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
        const char* name;
        PictureBox* box;
        QString sharp;  // the 2x rendering
        QRect geometry; // logical, as at ratio 1
    };
    const Row rows[] = {
        {"Picture1(0)", menu.Picture1[0], ":/covers/volume1@2x.png", {8, 8, 102, 154}},
        {"Picture1(1)", menu.Picture1[1], ":/covers/volume2-grey@2x.png", {112, 8, 101, 151}},
        {"Picture1(2)", menu.Picture1[2], ":/covers/volume3-grey@2x.png", {216, 8, 101, 151}},
        {"Picture1(3)", menu.Picture1[3], ":/covers/volume4@2x.png", {320, 8, 101, 151}},
        {"Picture1(4)", menu.Picture1[4], ":/covers/volume5@2x.png", {424, 8, 101, 151}},
        {"Picture1(5)", menu.Picture1[5], ":/covers/volume1-grey@2x.png", {8, 8, 102, 154}},
        {"Picture1(6)", menu.Picture1[6], ":/covers/volume2@2x.png", {112, 8, 101, 151}},
        {"Picture1(7)", menu.Picture1[7], ":/covers/volume3@2x.png", {216, 8, 101, 151}},
        {"Picture1(8)", menu.Picture1[8], ":/covers/volume4-grey@2x.png", {320, 8, 101, 151}},
        {"Picture1(9)", menu.Picture1[9], ":/covers/volume5-grey@2x.png", {424, 8, 101, 151}},
        {"Picture2", menu.Picture2, ":/banner@2x.png", {136, 192, 306, 101}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.box->geometry(), row.geometry);
        EXPECT_EQ(row.box->picture().devicePixelRatio(), 2.0);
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
    for (std::size_t step = 0; step < wizard.imgStep.size(); ++step) {
        SCOPED_TRACE(testing::Message() << "imgStep(" << step << ")");
        EXPECT_EQ(wizard.imgStep[step]->pixmap().devicePixelRatio(), 2.0);
        EXPECT_EQ(wizard.imgStep[step]->pixmap().size(), QSize(256, 256));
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
