// What a TrueType or OpenType file says of the face it holds, read from two of its tables without
// loading the face: the names fontconfig lists it by and its revision (fontconfig's fontversion).
// Enough to tell whether a system's face is the same file as one a folder carries, at the cost of
// a few hundred bytes read, where loading the face would scan every glyph it covers.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

struct FaceFile {
    QString family;   // name 1, the family as the face's own style-linked family
    QString style;    // name 2, the style within that family
    int32_t revision; // the head table's fontRevision, a 16.16 fixed-point number
    qint64 size;      // bytes
};

// The face in `path`, or nothing when the file is missing or no single TrueType or OpenType face
// with a head table and both names.
std::optional<FaceFile> readFaceFile(const QString& path);
