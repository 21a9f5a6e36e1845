// The face the fixed layouts of the wizard and the menu are drawn in. Their boxes were measured
// for a narrow 8-point dialog face. Windows has that face: its dialog face, "MS Shell Dlg 2"
// (Tahoma). The sans faces on Linux desktops are wider and taller, so there the texts ask for a
// condensed cut at a size whose lines fit those boxes. CMake picks the platform's file.
#pragma once

#include <QFont>
#include <QStringList>

// The layout face at `points`. `stretch` is how far a wider face than the dialog face is narrowed:
// fontconfig answers a narrow stretch with the condensed cut where the system has one (DejaVu Sans
// Condensed) and Qt narrows that further when asked to. On Windows the dialog face is used as it
// is.
QFont layoutFont(qreal points, QFont::Stretch stretch);

// Makes the faces a release folder carries (every .ttf in `folder`) available and, once DejaVu
// Sans is among them, has layoutFont ask for it by name: a system without DejaVu then draws the
// windows exactly as one with it, instead of in whatever face its fontconfig takes for "Sans
// Serif". A face the system already has in the same file (family, style, revision and size) is
// not registered again, only asked for by name. Returns the file names of the faces registered.
QStringList loadLayoutFaces(const QString& folder);

// Loads the faces in `folder` (loadLayoutFaces) once the first window is exposed, or at the first
// layoutFont call if that comes first. Either way of making them available, registering a face or
// asking fontconfig which faces the system has, starts fontconfig, some 3 ms: done before the
// first window (the console) is mapped, it delays that window, which Qt maps before it starts
// fontconfig to draw its text. Exposed, the window has drawn nothing yet, and its text is drawn
// in the folder's faces where the system lacks them, as with faces loaded before it was made.
void deferLayoutFaces(const QString& folder);
