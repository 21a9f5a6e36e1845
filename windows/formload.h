// A form's load: Form_Load run once, at the form's first Load() or, for a form shown without one,
// as it is first shown, before it appears on screen, so that the load can place the window and
// set its controls unseen.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

class FormLoad : public QObject {
public:
    // Owned by `form`; `formLoad` is the form's Form_Load.
    FormLoad(QWidget& form, std::function<void()> formLoad);

    // Runs Form_Load the first time; later calls do nothing.
    void load();
    bool loaded() const { return mLoaded; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> mFormLoad;
    bool mLoaded = false;
};
