// The toolkit's floor: a Qt Widgets program that shows one empty window of the menu's size and
// does nothing else. The launcher's start-up time and memory are set beside this program's.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(554, 315);
    window.show();
    return app.exec();
}
