#include "windows/consoleform.h"

#include "core/twips.h"
#include "windows/centering.h"
#include "windows/producticon.h"

#include <QPalette>

consoleform::consoleform(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      Text1(new ConsoleTextBox(this)), mLoad(new FormLoad(*this, [this] { Form_Load(); })) {
    // Qt::Tool keeps the window out of the task bar; the fixed size and the hints leave it
    // without minimise and maximise buttons.
    setFixedSize(twips::toPixels(6735), twips::toPixels(5025));
    setWindowIcon(productIcon());
    setAutoFillBackground(true);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, Qt::white);
    setPalette(windowPalette);

    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twips::Rect{120, 120, 6492, 4812}.pixels());
    QPalette textPalette = Text1->palette();
    textPalette.setColor(QPalette::Base, Qt::black);
    textPalette.setColor(QPalette::Text, QColor(0, 255, 0));
    Text1->setPalette(textPalette);
}

void consoleform::Form_Load() {
    centerOnScreen(*this);
}
