// The help pages as the help window shows them: installed in the program folder, plain HTML that
// QTextBrowser renders without outside resources, and every link leading to a page and anchor that
// exist.
#include "tests/support/test_env.h"
#include "windows/knowledge_topics.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTime>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Pages as kept in the source tree; the page list comes from here, so a file that sits only in the
// installed folder is never checked.
QString sourceHelpDir() { return testenv::sourceDir() + QStringLiteral("/data/help"); }
QString installedHelpDir() { return testenv::programDir() + QStringLiteral("/help"); }

// Takes only top-level .html files, sorted by name, so every loop visits the pages in a fixed
// order.
QStringList pageNames() {
    return QDir(sourceHelpDir()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A page that cannot be opened reads as empty bytes instead of failing, which the install test
    // reports with its "not in" message.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the browser made of one page: its title, its plain text, the links it holds and the anchors
// it offers.
struct RenderedPage {
    QString title;
    QString text;
    QStringList hrefs;
    QSet<QString> anchors;
};

// Loads the page into the one shared browser, replacing whatever it showed, and copies out what
// the tests need before the next call replaces it again. Links and anchor names come from each
// character fragment whose format is an anchor. A link whose text is split into differently
// formatted fragments yields its href once per fragment, so hrefs may repeat.
RenderedPage render(QTextBrowser& browser, const QUrl& url) {
    browser.setSource(url);
    RenderedPage page;
    const QTextDocument* doc = browser.document();
    page.title = doc->metaInformation(QTextDocument::DocumentTitle);
    page.text = doc->toPlainText();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isAnchor()) continue;
            if (!format.anchorHref().isEmpty()) page.hrefs << format.anchorHref();
            for (const QString& name : format.anchorNames()) page.anchors.insert(name);
        }
    }
    return page;
}

class HelpPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        names_ = pageNames();
        // Without this floor, a wrong source path would give an empty list, and every per-page
        // loop below would pass without checking anything.
        ASSERT_GE(names_.size(), 10) << "help pages missing from " << sourceHelpDir();
        ASSERT_TRUE(names_.contains(QStringLiteral("index.html")));
        for (const QString& name : names_) {
            // Keyed by bare file name, which is what the link test looks up after resolving each
            // href.
            pages_[name] = render(browser_, QUrl::fromLocalFile(installedHelpDir() + '/' + name));
        }
    }

    QTextBrowser browser_;
    QStringList names_;
    QHash<QString, RenderedPage> pages_;
};

TEST_F(HelpPagesTest, EveryPageIsInstalledInTheProgramFolderAsWritten) {
    for (const QString& name : names_) {
        const QByteArray installed = readAll(installedHelpDir() + '/' + name);
        EXPECT_FALSE(installed.isEmpty()) << name << " is not in " << installedHelpDir();
        // Byte equality, so a changed line ending or encoding also counts as a difference.
        EXPECT_EQ(installed, readAll(sourceHelpDir() + '/' + name)) << name << " differs from its source";
    }
}

TEST_F(HelpPagesTest, PagesAreUtf8HtmlWithoutScriptsOrOutsideResources) {
    // The declaration must have utf-8 right after `charset=` with no quote between, as in
    // `content="text/html; charset=utf-8"`.
    const QRegularExpression charset(QStringLiteral(R"(<meta[^>]*charset=utf-8)"),
                                     QRegularExpression::CaseInsensitiveOption);
    // Only the first hit per page is reported.
    const QRegularExpression forbidden(QStringLiteral(R"(<script|<img|<link|<object|<embed|<iframe|@import|url\()"),
                                       QRegularExpression::CaseInsensitiveOption);
    // Only double-quoted href and src values are captured, each value as group 1.
    const QRegularExpression reference(QStringLiteral(R"re((?:href|src)\s*=\s*"([^"]*)")re"),
                                       QRegularExpression::CaseInsensitiveOption);
    // Matches a scheme such as `http:` or `mailto:`, or a leading slash or backslash; a bare page
    // name or `#anchor` does not match.
    const QRegularExpression absolute(QStringLiteral(R"(^(?:[a-z][a-z0-9+.-]*:|/|\\))"),
                                      QRegularExpression::CaseInsensitiveOption);
    for (const QString& name : names_) {
        const QByteArray bytes = readAll(sourceHelpDir() + '/' + name);
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString html = decoder(bytes);
        EXPECT_FALSE(decoder.hasError()) << name << " is not valid UTF-8";
        EXPECT_TRUE(charset.match(html).hasMatch()) << name << " declares no UTF-8 charset";
        const auto bad = forbidden.match(html);
        EXPECT_FALSE(bad.hasMatch()) << name << " holds " << bad.captured();
        for (auto it = reference.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            EXPECT_FALSE(target.isEmpty()) << name << " has an empty link";
            EXPECT_FALSE(absolute.match(target).hasMatch()) << name << " links outside: " << target;
            // Any two dots in a row fail, which also rules out a page name that merely contains
            // them.
            EXPECT_FALSE(target.contains(QStringLiteral(".."))) << name << " links outside: " << target;
        }
    }
}

TEST_F(HelpPagesTest, EveryPageRendersWithATitleAndARealText) {
    for (const QString& name : names_) {
        const RenderedPage& page = pages_[name];
        EXPECT_FALSE(page.title.trimmed().isEmpty()) << name << " has no title";
        // Counts characters of rendered plain text, so markup does not help a page pass.
        EXPECT_GE(page.text.size(), 600) << name << " is too short to explain its window";
    }
}

TEST_F(HelpPagesTest, EveryLinkLeadsToAnExistingPageAndAnchor) {
    for (const QString& name : names_) {
        const QUrl base = QUrl::fromLocalFile(installedHelpDir() + '/' + name);
        EXPECT_FALSE(pages_[name].hrefs.isEmpty()) << name << " links nowhere";
        for (const QString& href : pages_[name].hrefs) {
            // Resolving against the page's own file URL keeps a relative link in the installed
            // folder; `#part` alone resolves to the page itself.
            const QUrl target = base.resolved(QUrl(href));
            ASSERT_TRUE(target.isLocalFile()) << name << ": " << href;
            const QString file = QFileInfo(target.toLocalFile()).fileName();
            // ASSERT rather than EXPECT, because the lines below index pages_ by this name, and
            // operator[] on a missing key would quietly add an empty page.
            ASSERT_TRUE(pages_.contains(file)) << name << " links to a missing page: " << href;
            // The file-name check alone would pass a link into a sub-folder holding a page of the
            // same name.
            EXPECT_EQ(QFileInfo(target.toLocalFile()).absolutePath(), QDir(installedHelpDir()).absolutePath())
                << name << ": " << href;
            if (target.hasFragment()) {
                // The fragment must match an anchor name the browser found in the rendered target,
                // not just text in its markup.
                EXPECT_TRUE(pages_[file].anchors.contains(target.fragment()))
                    << name << " links to a missing anchor: " << href;
            }
            // Following the link in the browser shows the linked page.
            browser_.setSource(target);
            // After the loop the shared browser shows the last link's target; the next test's
            // SetUp renders everything again.
            EXPECT_EQ(browser_.document()->metaInformation(QTextDocument::DocumentTitle), pages_[file].title)
                << name << ": " << href;
        }
    }
}

TEST_F(HelpPagesTest, TheContentsPageLinksEveryOtherPage) {
    QSet<QString> linked;
    for (const QString& href : pages_[QStringLiteral("index.html")].hrefs) {
        // path() drops the fragment, so `calendar.html#x` counts as a link to calendar.html, while
        // `./calendar.html` would not match a page name.
        linked.insert(QUrl(href).path());
    }
    for (const QString& name : names_) {
        if (name == QLatin1String("index.html")) continue;
        EXPECT_TRUE(linked.contains(name)) << "the contents page does not link " << name;
    }
}

TEST_F(HelpPagesTest, EveryPageLeadsBackToTheContents) {
    for (const QString& name : names_) {
        if (name == QLatin1String("index.html")) continue;
        // Needs an href written exactly as `index.html`; `index.html#top` or `./index.html` does
        // not count.
        EXPECT_TRUE(pages_[name].hrefs.contains(QStringLiteral("index.html"))) << name;
    }
}

// What the calendar shows for one day, as the calendar dump tool gives it from the program's own
// rule database.
QJsonObject calendarDay(const QString& date) {
    QProcess p;
    // The same date is both first and last day, and the program folder makes the tool read the
    // program's own rule database.
    p.start(QStringLiteral(CALENDUMP_PATH), {date, date, testenv::programDir()});
    // A run that takes longer than 60 seconds or exits non-zero yields an empty object, which each
    // caller asserts against; output that is not a JSON object parses to an empty object too.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QJsonDocument::fromJson(p.readAllStandardOutput().trimmed()).object();
}

// The pillar `steps` places along the sixty-pillar cycle from `pillar`.
QString movedPillar(const QString& pillar, int steps) {
    static const QString stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
    static const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
    // Stem and branch move by the same steps, so the pair stays on the sixty-pillar cycle. C++ `%`
    // keeps the dividend's sign, hence the +10 and +12. For 甲子 with steps −1, the stem goes to (0
    // − 1 + 10) % 10 = 9, 癸, and the branch to (0 − 1 + 12) % 12 = 11, 亥, giving 癸亥. A character
    // found in neither list gives an empty string.
    const auto stem = stems.indexOf(pillar.left(1));
    const auto branch = branches.indexOf(pillar.mid(1, 1));
    if (stem < 0 || branch < 0) return QString();
    return QString(stems.at((stem + steps % 10 + 10) % 10)) + branches.at((branch + steps % 12 + 12) % 12);
}

// The calendar page's examples of where the calendar's pillars and the Four Pillars part are what
// the calendar shows on those days, and the Four Pillars it gives follow from the 立春 the calendar
// lists.
TEST_F(HelpPagesTest, TheCalendarPagesPillarExamplesAreWhatTheCalendarShows) {
    const QString& page = pages_[QStringLiteral("calendar.html")].text;

    // 1984-02-04 12:00, after the lunar new year and before 立春.
    const QJsonObject before = calendarDay(QStringLiteral("1984-02-04"));
    ASSERT_FALSE(before.isEmpty());
    const QString desc = before[QStringLiteral("desc")].toString();
    // The pillars are cut from fixed places in `desc`: month from characters 0–1, year from 5–6,
    // day from 9–10.
    const QString month = desc.left(2), year = desc.mid(5, 2), day = desc.mid(9, 2);
    ASSERT_EQ(before[QStringLiteral("label7")].toString(), QStringLiteral("立春："));
    const QString jie = before[QStringLiteral("label9")].toString();
    ASSERT_TRUE(jie.startsWith(QStringLiteral("4日"))) << jie.toStdString();
    // mid(2) drops the leading `4日`, leaving the time of 立春 in H:mm form for the comparison below.
    const QString jieTime = jie.mid(2).trimmed();
    ASSERT_GT(QTime::fromString(jieTime, QStringLiteral("H:mm")), QTime(12, 0)) << "the example is born before 立春";
    // The 午 hour of the day: the five-rats rule counted along the cycle from the 子 hour.
    static const QString stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
    // The 子 hour's stem index is the day stem's index mod 5 times 2, and six steps on reach the 午
    // hour. A 甲 day gives 甲子, then (0 + 6) % 10 = 6, 庚, with branch 6, 午: 庚午. A 丙 day gives 2 % 5
    // * 2 = 4, 戊子, then (4 + 6) % 10 = 0: 甲午.
    const QString hour = movedPillar(stems.at(static_cast<int>(stems.indexOf(day.left(1))) % 5 * 2) + QStringLiteral("子"), 6);
    const QString shown = QStringLiteral("日历显示%1年、%2月、%3日、%4时").arg(year, month, day, hour);
    EXPECT_TRUE(page.contains(shown)) << shown.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("立春在 2 月 4 日 %1").arg(jieTime))) << jieTime.toStdString();
    // Here the Four Pillars take the year and month one step back from what the calendar shows,
    // while the day and hour stay the same.
    const QString bazi = QStringLiteral("八字是%1年、%2月、%3日、%4时").arg(movedPillar(year, -1), movedPillar(month, -1), day, hour);
    EXPECT_TRUE(page.contains(bazi)) << bazi.toStdString();

    // 2024-02-05, after 立春 and before the lunar new year.
    const QJsonObject after = calendarDay(QStringLiteral("2024-02-05"));
    ASSERT_FALSE(after.isEmpty());
    ASSERT_EQ(after[QStringLiteral("label7")].toString(), QStringLiteral("立春："));
    ASSERT_TRUE(after[QStringLiteral("label9")].toString().startsWith(QStringLiteral("4日")));
    // 腊月 in characters 3–4 shows the calendar is still in the old lunar year on this day.
    ASSERT_EQ(after[QStringLiteral("desc")].toString().mid(3, 2), QStringLiteral("腊月"));
    const QString oldYear = after[QStringLiteral("desc")].toString().mid(5, 2);
    const QString example = QStringLiteral("日历上还是%1年），是后一个干支（%2）").arg(oldYear, movedPillar(oldYear, 1));
    EXPECT_TRUE(page.contains(example)) << example.toStdString();
}

// The knowledge page's table of topics is the knowledge window's menu: each row a submenu (or the
// topics listed directly in the menu), each topic once, none that the menu lacks.
TEST_F(HelpPagesTest, TheKnowledgePageListsEveryTopicOfTheMenuUnderItsSubmenu) {
    QFile file(sourceHelpDir() + QStringLiteral("/knowledge.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    const QString direct = QStringLiteral("（直接列出）");
    QHash<QString, QStringList> listed;  // submenu caption (or `direct`) -> its topics in order
    // Only rows written exactly in this form are read: no spaces, attributes or nested tags in the
    // two cells.
    const QRegularExpression row(QStringLiteral("<tr><td>([^<]+)</td><td>([^<]+)</td></tr>"));
    for (auto m = row.globalMatch(html); m.hasNext();) {
        const auto match = m.next();
        // `+=` appends, so a caption that heads two rows gets both lists joined in row order.
        listed[match.captured(1)] += match.captured(2).split(QStringLiteral("、"));
    }
    QHash<QString, QString> submenuCaption;
    QHash<QString, QStringList> menu;
    for (const windows::KnowledgeTopic& t : windows::kKnowledgeTopics) {
        // A submenu's caption is only known once its entry has been passed, so the table must list
        // each submenu before its articles, or they group under an empty caption.
        if (t.kind == windows::TopicKind::Submenu) submenuCaption.insert(QString::fromUtf16(t.name), QString::fromUtf16(t.caption));
        if (t.kind != windows::TopicKind::Article) continue;
        const QString under = t.parent ? submenuCaption.value(QString::fromUtf16(t.parent)) : direct;
        menu[under] << QString::fromUtf16(t.caption);
    }
    ASSERT_FALSE(menu.isEmpty());
    // The same set of rows on both sides, in any order.
    EXPECT_EQ(QSet<QString>(listed.keyBegin(), listed.keyEnd()), QSet<QString>(menu.keyBegin(), menu.keyEnd()));
    for (auto it = menu.cbegin(); it != menu.cend(); ++it)
        EXPECT_EQ(listed.value(it.key()).join(QStringLiteral("、")), it.value().join(QStringLiteral("、"))) << it.key();
}

}  // namespace
