/*
 * One helper links neighbouring widgets pairwise into Qt's tab chain; the other paints the current
 * style's focus rectangle with the caller's painter.
 */
#include "platform/forms/keyboard_focus.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace forms {

void chainTabOrder(const QList<QWidget*>& order) {
    // A list of fewer than two widgets sets nothing.
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void drawFocusFrame(QWidget& widget, QPainter& painter, const QColor& background) {
    QStyleOptionFocusRect focus;
    focus.initFrom(&widget);
    if (background.isValid()) focus.backgroundColor = background;
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &widget);
}

}  // namespace forms
