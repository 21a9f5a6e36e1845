// The real user dialogs: Qt's message boxes and file dialog, and the screen a window is on.
#include "windows/userdialogs.h"

#include "windows/screensize.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

class RealUserDialogs : public UserDialogs {
public:
    QSize screenSize(const QWidget& window) override { return screenSizeOf(window); }

    void showInformation(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox::information(parent, title, text);
    }

    void showError(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox::critical(parent, title, text);
    }

    QString chooseFileToOpen(QWidget* parent) override {
        return QFileDialog::getOpenFileName(parent);
    }
};

} // namespace

UserDialogs& realUserDialogs() {
    static RealUserDialogs dialogs;
    return dialogs;
}
