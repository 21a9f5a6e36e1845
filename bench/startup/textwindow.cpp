// The floor for a window that shows text at all: a Qt Widgets program with one window of the
// console's size holding a text box, green on black, with one line in it. Set beside the empty
// window, it shows what the font and text machinery alone cost a first window.
#include <QApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(449, 335);
    auto* text = new QPlainTextEdit(&window);
    text->setGeometry(8, 8, 432, 320);
    text->setReadOnly(true);
    QPalette colours = text->palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, QColor(0, 255, 0));
    text->setPalette(colours);
    text->setPlainText(QStringLiteral("Executive initialized."));
    window.show();
    return app.exec();
}
