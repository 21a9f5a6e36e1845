// The names the windows' controls go by (their object names): the classic control names, with the
// index in brackets for a member of a control array ("Combo1(1)", "Picture1(5)"), and the name
// alone for a single control ("Text1"). Screen readers know the controls by their accessible
// names; the facts tool and the suites find them by these, as Qt's own widget tests find controls.
#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <stdexcept>
#include <vector>

inline QString controlName(const char* name, std::size_t index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The control of `window` named so; one that is not there is a failure of whoever asked.
template <typename Control> Control* findControl(const QObject& window, const QString& name) {
    Control* const control = window.findChild<Control*>(name);
    if (!control)
        throw std::runtime_error("no control " + name.toStdString());
    return control;
}
template <typename Control>
Control* findControl(const QObject& window, const char* name, std::size_t index) {
    return findControl<Control>(window, controlName(name, index));
}
template <typename Control> Control* findControl(const QObject& window, const char* name) {
    return findControl<Control>(window, QString::fromLatin1(name));
}

// A control array of `window` whole, in the order of its indexes: its members from index 0 on, as
// far as they go without a gap.
template <typename Control>
std::vector<Control*> findControls(const QObject& window, const char* name) {
    std::vector<Control*> controls;
    while (Control* control = window.findChild<Control*>(controlName(name, controls.size())))
        controls.push_back(control);
    if (controls.empty())
        throw std::runtime_error(std::string("no control array ") + name);
    return controls;
}
