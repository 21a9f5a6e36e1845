// The layout face on Linux, where Qt finds faces through fontconfig (windows/layoutfont.h).
#include "windows/layoutfont.h"

#include "windows/facefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <utility>

namespace {
// The face the layouts were measured with.
const QString kLayoutFamily = QStringLiteral("DejaVu Sans");

// The family layoutFont asks for: the desktop's sans face, which is DejaVu Sans on the Debian
// systems the layouts were made on, or DejaVu Sans by name once a release folder's faces are at
// hand: registered, or found to be the system's own files.
QString& layoutFamily() {
    static QString family = QStringLiteral("Sans Serif");
    return family;
}

// Whether a string list of a fontconfig pattern holds `value`.
bool patternHas(FcPattern* pattern, const char* object, const QString& value) {
    FcChar8* text = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &text) == FcResultMatch; ++i)
        if (QString::fromUtf8(reinterpret_cast<const char*>(text)) == value)
            return true;
    return false;
}

// Whether the system's faces (not those a program registered) hold the same face as the file: of
// the same family, style and revision, in a file of the same size. Asked for by name, it is drawn
// exactly as the file would be, without the glyph scan registering the file costs.
bool systemHasFace(const FaceFile& face) {
    FcConfig* config = FcConfigGetCurrent();
    FcFontSet* system = config ? FcConfigGetFonts(config, FcSetSystem) : nullptr;
    if (!system)
        return false;
    const QByteArray family = face.family.toUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcPatternAddInteger(pattern, FC_FONTVERSION, face.revision);
    FcObjectSet* objects = FcObjectSetBuild(FC_STYLE, FC_FILE, nullptr);
    FcFontSet* listed = FcFontSetList(config, &system, 1, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    bool found = false;
    for (int i = 0; listed && i < listed->nfont && !found; ++i) {
        FcChar8* file = nullptr;
        found =
            patternHas(listed->fonts[i], FC_STYLE, face.style) &&
            FcPatternGetString(listed->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
            QFileInfo(QString::fromUtf8(reinterpret_cast<const char*>(file))).size() == face.size;
    }
    if (listed)
        FcFontSetDestroy(listed);
    return found;
}

// The folder deferLayoutFaces was given, until its faces are loaded.
QString& deferredFaces() {
    static QString folder;
    return folder;
}

void loadDeferredFaces() {
    if (!deferredFaces().isEmpty())
        loadLayoutFaces(std::exchange(deferredFaces(), QString()));
}

// Loads the deferred faces when the first window is exposed: after it is mapped, before anything
// in it is drawn, so that its text is drawn in the faces as if they had been there from the start.
class FirstExpose : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            loadDeferredFaces();
            QCoreApplication::instance()->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

QFont layoutFont(qreal points, QFont::Stretch stretch) {
    loadDeferredFaces();
    QFont font(layoutFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setStretch(stretch);
    return font;
}

QStringList loadLayoutFaces(const QString& folder) {
    const QDir faces(folder);
    bool available = false;
    QStringList registered;
    for (const QString& name :
         faces.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name)) {
        const QString path = faces.filePath(name);
        const std::optional<FaceFile> face = readFaceFile(path);
        if (face && systemHasFace(*face)) {
            available = available || face->family == kLayoutFamily;
            continue;
        }
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0)
            continue;
        registered.append(name);
        if (QFontDatabase::applicationFontFamilies(id).contains(kLayoutFamily))
            available = true;
    }
    if (available)
        layoutFamily() = kLayoutFamily;
    return registered;
}

void deferLayoutFaces(const QString& folder) {
    deferredFaces() = folder;
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(new FirstExpose(application));
}
