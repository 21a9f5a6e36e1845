// The toolkit's floor: a Qt Widgets program that shows one empty window of the menu's size and
// does nothing else. The launcher's start-up time and memory are set beside this program's. The
// size comes from the build's facts (MENU_WIDTH, MENU_HEIGHT), given by bench/startup-figures.sh.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(MENU_WIDTH, MENU_HEIGHT);
    window.show();
    return app.exec();
}
