#include "windows/formload.h"

#include "core/eventedge.h"

#include <QEvent>
#include <QWidget>

FormLoad::FormLoad(QWidget& form, std::function<void()> formLoad)
    : QObject(&form), mFormLoad(std::move(formLoad)) {
    form.installEventFilter(this);
}

void FormLoad::load() {
    if (mLoaded)
        return;
    // Marked first: a failing load leaves the form loaded, as a second attempt would only repeat
    // the same failure.
    mLoaded = true;
    mFormLoad();
}

bool FormLoad::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched == parent() && !mLoaded) {
        // A show comes from the event loop or from a caller that expects no exception: the
        // failure goes to the run-time error report here.
        runAtEventEdge([this] { load(); });
    }
    return false;
}
