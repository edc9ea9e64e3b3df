/*
 * Holds a 480-twip square picture box. On load it asks the main window host, when one exists, to
 * show its editor menus. It then places itself near the top right of the primary screen.
 */
#include "windows/frm_top.h"

#include "core/main_window_host.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/twips_geometry.h"
#include "platform/vb/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace windows {

FrmTop::FrmTop(QWidget* parent) : forms::Form(QStringLiteral("frmTop"), parent) {
    auto* picture = new forms::PictureBox(QStringLiteral("Picture1"), client());
    forms::setTwipsGeometry(picture, 0, 0, 480, 480);
    setClientSize(480, 480);
}

void FrmTop::Form_Load() {
    if (core::MainWindowHost* library = core::mainWindowHost()) library->ShowEditorMenus();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int screenWidth = static_cast<int>(vb::pixelsToTwips(screen->geometry().size()).width());
        // The window sits three of its own widths in from the right edge, 270 twips down. For
        // example, a 1920-pixel screen is 28800 twips wide, so a 600-twip window lands at 27000.
        Move(screenWidth - 3 * Width(), 270, Width(), Height());
    }
}

}  // namespace windows
