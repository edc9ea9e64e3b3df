/*
 * Text and file helpers. ReplaceAll searches and replaces, with an optional whole-word test.
 * CharacterCount counts characters so that a surrogate pair counts once. FileExists checks that a
 * regular file opens for reading. SplitWords normalises a text and splits it into word objects
 * while an hourglass shows. ReleaseCursor and UnloadMainForm release a mouse grab and unload the
 * main window. The anonymous helpers serve ReplaceAll and SplitWords only.
 */
#include "core/text_helpers.h"

#include "core/main_window_host.h"
#include "core/wait_cursor.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace core {

namespace {

// A match is a word when the unit before it and the unit after it are each a blank or the text's
// edge; tabs and line breaks do not separate words here.
bool isWholeWordAt(const QString& text, qsizetype pos, qsizetype length) {
    const bool startsWord = pos == 0 || text.at(pos - 1) == u' ';
    const qsizetype end = pos + length;
    const bool endsWord = end == text.size() || text.at(end) == u' ';
    return startsWord && endsWord;
}

bool isBreakChar(QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; }

// Removes the run of blanks, CRs and LFs that starts at `pos`.
void removeBreakRun(QString& s, qsizetype pos) {
    qsizetype end = pos;
    while (end < s.size() && isBreakChar(s.at(end))) ++end;
    s.remove(pos, end - pos);
}

// Only U+0020 is trimmed, unlike QString::trimmed, which would also strip tabs, CRs and LFs.
QString trimBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == u' ') ++first;
    while (last > first && text.at(last - 1) == u' ') --last;
    return text.mid(first, last - first);
}

}  // namespace

qsizetype CharacterCount(QStringView text) {
    qsizetype count = text.size();
    // The test i + 1 < size keeps the look-ahead in range. A matched pair skips its low unit, and
    // a lone surrogate still counts as one. For example, "a" followed by one pair is three units,
    // counted 2.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            --count;
            ++i;
        }
    }
    return count;
}

void ReplaceAll(QString& text, const QString& find, const QString& replacement, bool wholeWord) {
    if (find.isEmpty()) return;
    qsizetype start = 0;
    for (;;) {
        const qsizetype p = text.indexOf(find, start, Qt::CaseSensitive);
        if (p < 0) return;
        if (!wholeWord || isWholeWordAt(text, p, find.size())) {
            text.replace(p, find.size(), replacement);
            // The search resumes past the inserted text. Replacing "a" with "aa" in "aa" gives
            // "aaaa" and stops, where resuming at p would never end.
            start = p + replacement.size();
        } else {
            // A rejected match moves on by one unit only, so an overlapping occurrence that starts
            // inside it is still tried.
            start = p + 1;
        }
    }
}

bool FileExists(const QString& path) {
    // Only a regular file: opening a pipe to look would wait for a writer.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
    // Opening the file proves that it can be read now; it is closed at once, unread.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    file.close();
    return true;
}

QList<word> SplitWords(QString& text, const QString& delimiter) {
    // The hourglass shows for the whole normalisation and split.
    chourglass hourglass;
    QString s = trimBlanks(text);

    // Each pass turns the CR into two blanks and searches again from the same place, which now
    // holds blanks, so "a\r\nb" becomes "a  \nb".
    for (qsizetype cr = s.indexOf(QStringLiteral("\r\n")); cr >= 0; cr = s.indexOf(QStringLiteral("\r\n"), cr))
        s.replace(cr, 1, QStringLiteral("  "));

    if (!delimiter.isEmpty()) {
        qsizetype from = 0;
        for (;;) {
            const qsizetype f = s.indexOf(delimiter, from);
            if (f < 0) {
                // With no delimiter left, the run at the very start is removed too; the runs after
                // delimiters were already removed as each delimiter was met.
                removeBreakRun(s, 0);
                break;
            }
            // The run is removed just after the delimiter, which itself stays: with a blank
            // delimiter, "a \n b" becomes "a b".
            removeBreakRun(s, f + delimiter.size());
            from = f + delimiter.size();
        }
    }
    // The caller gets back the normalised text the words were cut from.
    text = s;

    QList<word> words;
    qsizetype start = 0;
    for (;;) {
        // Each piece runs through its delimiter; with an empty delimiter the whole text is one
        // word. For example, "a b" gives "a " and "b".
        const qsizetype f = delimiter.isEmpty() ? -1 : s.indexOf(delimiter, start);
        word w;
        w.setValue(f < 0 ? s.mid(start) : s.mid(start, f + delimiter.size() - start));
        words.append(w);
        QCoreApplication::processEvents();
        if (f < 0) break;
        start = f + delimiter.size();
    }
    return words;
}

void ReleaseCursor() {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

void UnloadMainForm() {
    MainWindowHost* host = mainWindowHost();
    if (!host) return;
    host->unloadWindow();
    // Lets the window's closing run to its end before returning.
    QCoreApplication::processEvents();
}

}  // namespace core
