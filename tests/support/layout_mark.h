#pragma once
// Tells whether the editor laid a paragraph out again: a new layout of a paragraph makes its lines
// anew, so a mark set on its first line is gone afterwards, whether the paragraph was laid out again
// at once or is waiting for the layout to reach it.
#include <QPointF>
#include <QTextBlock>
#include <QTextLayout>

class LayoutMark {
public:
    explicit LayoutMark(const QTextBlock& block) : block_(block) {
        QTextLine line = block_.layout()->lineAt(0);
        set_ = line.isValid();
        if (set_) line.setPosition(QPointF(kMarkX, line.y()));
    }
    // Whether the paragraph was laid out when marked, as it must be for the mark to tell anything.
    bool isSet() const { return set_; }
    bool laidOutAgain() const {
        const QTextLayout* layout = block_.layout();
        return layout->lineCount() == 0 || layout->lineAt(0).x() != kMarkX;
    }

private:
    static constexpr double kMarkX = 7777;
    QTextBlock block_;
    bool set_ = false;
};
