#pragma once
// A short sound from the program folder, played on a click; silent where the file or an audio
// device is missing.
//
// Qt loads a sound in a thread of its own and only frees that thread's loader once the load has
// finished: a window that closes again at once, or a program that ends at once, must not have
// started one. So a window loads its sound only when it has become a window the user works in.
#include <QObject>
#include <QString>

class QSoundEffect;

namespace forms {

class ClickSound : public QObject {
public:
    // `fileName` is a file in the program folder.
    ClickSound(const QString& fileName, QObject* parent);

    // Starts loading the file (once; nothing where it is missing).
    void load();
    // Plays it where it has been loaded or is loading.
    void play();

private:
    QString fileName_;
    QSoundEffect* effect_ = nullptr;
};

}  // namespace forms
