#pragma once
// What a control the keyboard works in shares with the others: its place in a window's tab order and
// the frame that shows it has the focus.
#include <QColor>
#include <QList>

class QPainter;
class QWidget;

namespace forms {

// Tab visits `order` from first to last (Shift+Tab back).
void chainTabOrder(const QList<QWidget*>& order);

// Draws the style's focus frame over `widget`'s drawing, on `background` where the widget paints its
// own (none: the palette's).
void drawFocusFrame(QWidget& widget, QPainter& painter, const QColor& background = QColor());

}  // namespace forms
