// The Executive's reserved slots: the servers, the media switches and the media hook. Nothing in
// the launcher assigns or uses them; they complete the Executive's interface.
#include "launcher/executive.h"

void Executive::InitializeMedia() {}

QString Executive::DataServer() const {
    return mDataServer;
}
QString Executive::SystemsServer() const {
    return mSystemsServer;
}
QString Executive::DocumentPath() const {
    return mDocumentPath;
}
QString Executive::LogServer() const {
    return mLogServer;
}
bool Executive::MCIMidiEnabled() const {
    return mMCIMidiEnabled;
}
QString Executive::MCISoundEnabled() const {
    return mMCISoundEnabled ? QStringLiteral("True") : QStringLiteral("False");
}
QString Executive::GraphicServer() const {
    return mGraphicServer;
}
QString Executive::SoundServer() const {
    return mSoundServer;
}
QString Executive::MidiServer() const {
    return mMidiServer;
}
QString Executive::IconServer() const {
    return mIconServer;
}
