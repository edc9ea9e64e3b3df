/*
 * load() creates the effect lazily, owned by this object; play() does nothing before that or once
 * Qt reports a load error.
 */
#include "platform/forms/click_sound.h"

#include "platform/vb/folders.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace forms {

ClickSound::ClickSound(const QString& fileName, QObject* parent) : QObject(parent), fileName_(fileName) {}

void ClickSound::load() {
    if (effect_) return;
    const QString path = vb::joinPath(vb::programFolder(), fileName_);
    // A missing file leaves effect_ null, so a later load() tries again.
    if (!QFileInfo::exists(path)) return;
    effect_ = new QSoundEffect(this);
    effect_->setSource(QUrl::fromLocalFile(path));
}

void ClickSound::play() {
    if (effect_ && effect_->status() != QSoundEffect::Error) effect_->play();
}

}  // namespace forms
