// The floor for a window that shows text at all: a Qt Widgets program with one window of the
// console's size holding a text box, green on black, with one line in it. Set beside the empty
// window, it shows what the font and text machinery alone cost a first window. The console's size
// comes from the build's facts (CONSOLE_WIDTH, CONSOLE_HEIGHT), given by bench/startup-figures.sh.
#include <QApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(CONSOLE_WIDTH, CONSOLE_HEIGHT);
    auto* text = new QPlainTextEdit(&window);
    // The console's text box, 8 pixels in from the top left.
    text->setGeometry(8, 8, CONSOLE_WIDTH - 17, CONSOLE_HEIGHT - 15);
    text->setReadOnly(true);
    QPalette colours = text->palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, QColor(0, 255, 0));
    text->setPalette(colours);
    text->setPlainText(QStringLiteral("Executive initialized."));
    window.show();
    return app.exec();
}
