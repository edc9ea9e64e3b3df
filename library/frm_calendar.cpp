/*
 * Builds and runs the new-case window. It lays out the entry rows, the sex frame and the calendar
 * in twips, sizes the window from the calendar's own size, and chains the tab order. OK checks the
 * birth text, the chart range and the item id in that order. It then writes one codefiles row
 * through its own connection to the work database, unloads the window and opens the chart. Each
 * limited entry falls back to its last accepted text when it grows past its limit. Closing reopens
 * the shared work database and resets gCodeID.
 */
#include "library/frm_calendar.h"

#include "calendar/widgets/wnl.h"
#include "core/code_item.h"
#include "core/globals.h"
#include "core/text_helpers.h"
#include "core/main_window_host.h"
#include "core/wait_cursor.h"
#include "core/work_database.h"
#include "library/chart_window_link.h"
#include "library/ctl_file_details.h"
#include "library/frm_code_lib.h"
#include "platform/dao/dao.h"
#include "platform/forms/error_report.h"
#include "platform/forms/font_faces.h"
#include "platform/forms/form_registry.h"
#include "platform/forms/keyboard_focus.h"
#include "platform/forms/twips_geometry.h"
#include "platform/vb/codepage936.h"
#include "platform/vb/folders.h"
#include "platform/vb/msgbox.h"
#include "platform/vb/twips.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace library {

namespace {

constexpr int kLabelLeft = 120;
constexpr int kEntryLeft = 720;
constexpr int kRowHeight = 330;
// The sex frame beside the name is taller than a row, so its options sit below its caption; the
// rows under it are packed closer, so the calendar and the window keep their place and size.
constexpr int kSexFrameHeight = 600;
// Rows start 60 twips below the frame, at 660, 1050, 1440 and 1830, and the calendar frame follows
// at 660 + 4 × 390 = 2220.
constexpr int kRowsTop = kSexFrameHeight + 60;
constexpr int kRowStep = 390;

// A later copy of the program ends through the main window's own unload, which closes the other
// windows and saves what they hold, and then leaves the event loop.
void endThisCopy() {
    // Without a main window only the exit runs.
    if (core::MainWindowHost* mainWindow = core::mainWindowHost()) mainWindow->unloadWindow();
    // The exit is queued, so it runs once the unload has returned and the event loop picks it up,
    // not inside the caller.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
}

// The birth text as a whole date and time ("1990-6-6 8:30"); a date or a time alone is no birth.
bool parseBirthText(const QString& text, vb::Date* birth) {
    // " 1990-6-6  8:30 " simplifies to two parts, a date without a colon and then a time with one,
    // and is parsed. "1990-6-6" alone gives one part, and "8:30 1990-6-6" has the colon in its
    // first part; both fail.
    const QStringList parts = text.simplified().split(u' ');
    return parts.size() == 2 && !parts[0].contains(u':') && parts[1].contains(u':') &&
           vb::Date::parse(parts.join(u' '), birth);
}

qsizetype lengthOf(const QString& text, bool bytes) {
    // "张三" counts 4 in code-page bytes and 2 in characters.
    return bytes ? vb::toCp936(text).size() : core::CharacterCount(text);
}

}  // namespace

FrmCalendar::FrmCalendar(QWidget* parent) : forms::Form(QStringLiteral("frmcalendar"), parent) {
    setCaption(QStringLiteral("个人资料"));
    tapSound_ = new forms::ClickSound(QStringLiteral("tap.wav"), this);
    QWidget* area = client();
    setFont(forms::designFont(QStringLiteral("宋体"), 9));

    auto* frame2 = new QGroupBox(area);
    frame2->setObjectName(QStringLiteral("Frame2"));
    wnlqd_ = new calendar::Wnl(frame2);
    wnlqd_->setObjectName(QStringLiteral("wnlqd"));
    const QRect control = forms::twipsGeometry(wnlqd_);
    // The calendar sits 120 twips inside the frame, so the frame adds 120 on each side.
    const int frameWidth = control.width() + 240;
    // The wide entries end 120 twips short of the frame's right edge. With a calendar 4000 wide
    // the frame spans 60 to 4300, and the entry, 3460 wide, spans 720 to 4180.
    const int entryWidth = frameWidth + 60 - kEntryLeft - kLabelLeft;

    txtnume_ = addEntry(QStringLiteral("txtnume"), QStringLiteral("姓名"), 120, 2200);
    Frame1_ = new QGroupBox(QStringLiteral("性别"), area);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    opXingbie1_ = new QRadioButton(QStringLiteral("男"), Frame1_);
    opXingbie1_->setObjectName(QStringLiteral("opXingbie1"));
    opXingbie2_ = new QRadioButton(QStringLiteral("女"), Frame1_);
    opXingbie2_->setObjectName(QStringLiteral("opXingbie2"));
    // The frame starts at 3120, right of the name entry, which ends at 720 + 2200 = 2920.
    forms::setTwipsGeometry(Frame1_, kEntryLeft + 2400, 0, 2000, kSexFrameHeight);
    forms::setTwipsGeometry(opXingbie1_, 150, 300, 800, 270);
    forms::setTwipsGeometry(opXingbie2_, 1050, 300, 800, 270);
    txtborntime_ = addEntry(QStringLiteral("txtborntime"), QStringLiteral("出生"), kRowsTop, entryWidth);
    txtborntime_->setToolTip(QStringLiteral("请在下面的万年历中选择输入出生时间"));
    txtWhy_ = addEntry(QStringLiteral("txtWhy"), QStringLiteral("事由"), kRowsTop + kRowStep, entryWidth);
    txtaddress_ = addEntry(QStringLiteral("txtaddress"), QStringLiteral("地址"), kRowsTop + 2 * kRowStep, entryWidth);
    txttel_ = addEntry(QStringLiteral("txttel"), QStringLiteral("电话"), kRowsTop + 3 * kRowStep, 2200);
    txttel_->setMaxLength(kTelephoneLength);

    // The calendar writes the moment the user picks into this box, which OK later parses.
    wnlqd_->setBornTimeBox(txtborntime_);
    wnlqd_->setEndProgram([this] {
        // The flag is set before ending, so Form_Load skips the sound and showFrmcalendar shows
        // nothing.
        endingProgram_ = true;
        endThisCopy();
    });
    const int frameTop = kRowsTop + 4 * kRowStep;
    forms::setTwipsGeometry(frame2, 60, frameTop, frameWidth, control.height() + 300);
    forms::setTwipsGeometry(wnlqd_, 120, 180, control.width(), control.height());
    const QRect frame = forms::twipsGeometry(frame2);

    cmdok_ = new QPushButton(QStringLiteral("确定"), area);
    cmdok_->setObjectName(QStringLiteral("cmdok"));
    cmdok_->setToolTip(QStringLiteral(" 开始排所选出生时间的八字"));
    cmdok_->setDefault(true);
    cmdcancel_ = new QPushButton(QStringLiteral("取消"), area);
    cmdcancel_->setObjectName(QStringLiteral("cmdcancel"));
    const int buttonsTop = frame.y() + frame.height() + 120;
    // Cancel is flush with the frame's right edge. OK stands 120 twips to its left (2520 = 1200 +
    // 120 + 1200).
    forms::setTwipsGeometry(cmdcancel_, frame.x() + frame.width() - 1200, buttonsTop, 1200, 400);
    forms::setTwipsGeometry(cmdok_, frame.x() + frame.width() - 2520, buttonsTop, 1200, 400);

    setDialogKeys(cmdcancel_);
    // The entries in reading order, the name first; the calendar's parts, then the buttons.
    QList<QWidget*> order{txtnume_, opXingbie1_, opXingbie2_, txtborntime_, txtWhy_, txtaddress_, txttel_};
    order += wnlqd_->tabStops();
    order += {cmdok_, cmdcancel_};
    forms::chainTabOrder(order);
    setFocusProxy(txtnume_);
    txtnume_->setFocus();

    // The window is the frame's right edge plus 60 wide and the buttons' bottom plus 120 high.
    // Both the area and the form are fixed at that size, so the twips layout never has to reflow.
    const QSize clientSize = vb::twipsToPixels(QSizeF(frame.x() + frame.width() + 60, buttonsTop + 400 + 120));
    area->setFixedSize(clientSize);
    setFixedSize(clientSize);

    connect(opXingbie1_, &QRadioButton::clicked, this, &FrmCalendar::opXingbie1_Click);
    connect(opXingbie2_, &QRadioButton::clicked, this, &FrmCalendar::opXingbie2_Click);
    connect(cmdok_, &QPushButton::clicked, this, [this] {
        // Errors raised in cmdok_Click, such as a database error from SaveCaseRecord, are reported
        // here. The window then stays open with its entries.
        forms::reportErrors(QStringLiteral(" frmcalendar::cmdok_Click"), [this] { cmdok_Click(); });
    });
    connect(cmdcancel_, &QPushButton::clicked, this, &FrmCalendar::cmdcancel_Click);
    // Each limited entry keeps its own last accepted text. kCaseEntryLimits is indexed in table
    // order: 0 for the name, 1 for the address, 2 for the reason.
    connect(txtnume_, &QLineEdit::textChanged, this, [this] { checkLimit(txtnume_, kCaseEntryLimits[0], lastName_); });
    connect(txtaddress_, &QLineEdit::textChanged, this,
            [this] { checkLimit(txtaddress_, kCaseEntryLimits[1], lastAddress_); });
    connect(txtWhy_, &QLineEdit::textChanged, this, [this] { checkLimit(txtWhy_, kCaseEntryLimits[2], lastWhy_); });
    connect(txttel_, &QLineEdit::textChanged, this, [this] { txttel_->setMaxLength(kTelephoneLength); });
}

QLineEdit* FrmCalendar::addEntry(const QString& name, const QString& label, int top, int width) {
    auto* caption = new QLabel(label, client());
    caption->setObjectName(QStringLiteral("Label2"));
    // The caption sits 45 twips lower than its entry to line up with the entry's text, and it is
    // 600 wide.
    forms::setTwipsGeometry(caption, kLabelLeft, top + 45, kEntryLeft - kLabelLeft, 270);
    auto* box = new QLineEdit(client());
    box->setObjectName(name);
    forms::setTwipsGeometry(box, kEntryLeft, top, width, kRowHeight);
    return box;
}

void FrmCalendar::Form_Load() {
    // The calendar's Initialise may find another running copy and call the end callback, which is
    // why endingProgram_ is tested after it.
    wnlqd_->Initialise();
    // A copy that the calendar ends at once loads no sound.
    if (!endingProgram_) tapSound_->load();
    // Checking the button in code emits no clicked signal, so the handler is called directly to
    // set gIsMale to match.
    opXingbie1_->setChecked(true);
    opXingbie1_Click();
}

void FrmCalendar::showEvent(QShowEvent* event) {
    forms::Form::showEvent(event);
    // Without a window manager nothing asks a new window to paint until something changes it; the
    // first show is painted here, so the window never stays black.
    QTimer::singleShot(0, this, [this] { update(); });
}

void FrmCalendar::opXingbie1_Click() { core::gIsMale = true; }
void FrmCalendar::opXingbie2_Click() { core::gIsMale = false; }

void FrmCalendar::checkLimit(QLineEdit* box, const EntryLimit& limit, QString& lastAccepted) {
    // setText below emits textChanged again. This guard makes that nested call return, and
    // lastAccepted then takes the restored text. Example: with the name's 18-byte limit, a 19th
    // byte puts back the 18-byte text.
    if (settingBack_) return;
    if (lengthOf(box->text(), limit.bytes) > limit.limit) {
        settingBack_ = true;
        box->setText(lastAccepted);
        settingBack_ = false;
        vb::MsgBox(QString::fromUtf16(limit.message), vb::vbOKOnly);
    }
    lastAccepted = box->text();
}

void FrmCalendar::cmdok_Click() {
    core::chourglass wait;
    tapSound_->play();
    vb::Date birth;
    if (!parseBirthText(txtborntime_->text(), &birth)) {
        // A date or a time alone reads as a moment, but not as the one the person was born at.
        const QString text = txtborntime_->text().trimmed();
        // Text that parses on its own as a date or a time gets the "incomplete" message quoting
        // it; anything else gets the plain request.
        vb::MsgBox(vb::Date::parse(text, nullptr) ? QStringLiteral("出生时间“%1”不完整，须有日期和时间，请在万年历中选择。").arg(text)
                                                  : QStringLiteral("请在万年历中选择出生时间"),
                   vb::vbOKOnly | vb::vbExclamation);
        return;
    }
    // A case the chart window cannot show would be stored for nothing.
    if (!birthCanBeCharted(birth)) return;
    if (itemId_ == 0) {
        vb::MsgBox(QStringLiteral("请先在条目树中选择一个条目，命例将存入该条目"), vb::vbOKOnly | vb::vbExclamation);
        return;
    }
    // gChartTime is set only once every check has passed.
    core::gChartTime = birth;
    // A database error is reported by the caller and the window stays open with its entries.
    const int32_t id = SaveCaseRecord(birth);
    savedId_ = id;
    // The name and sex are captured before Unload, so the chart window gets them whatever
    // unloading does to the controls.
    const QString name = txtnume_->text();
    const bool isMale = opXingbie1_->isChecked();
    Unload();
    openChartWindow(birth, isMale, id, name);
}

int32_t FrmCalendar::SaveCaseRecord(const vb::Date& birth) {
    // This opens a connection of its own to the work database file of gWorkPath; gWorkDB is not
    // used.
    dao::Database db = dao::DBEngine::defaultWorkspace().openDatabase(core::workDatabasePath(core::gWorkPath));
    // The query only opens the table for adding a row.
    dao::Recordset rs = db.openRecordset(QStringLiteral("select * from codefiles where id = 0"));
    int32_t id = 0;
    try {
        rs.addNew();
        rs.setValue(QStringLiteral("codeid"), vb::Variant(static_cast<int>(itemId_)));
        rs.setValue(QStringLiteral("name"), vb::Variant(txtnume_->text()));
        rs.setValue(QStringLiteral("xingbie"), vb::Variant(opXingbie1_->isChecked() ? QStringLiteral("男") : QStringLiteral("女")));
        rs.setValue(QStringLiteral("borntime"), vb::Variant(txtborntime_->text()));
        rs.setValue(QStringLiteral("why"), vb::Variant(txtWhy_->text()));
        rs.setValue(QStringLiteral("guatime"), vb::Variant(birth));
        rs.setValue(QStringLiteral("address"), vb::Variant(txtaddress_->text()));
        rs.setValue(QStringLiteral("tel"), vb::Variant(txttel_->text()));
        rs.setValue(QStringLiteral("savetime"), vb::Variant(vb::Date::now()));
        rs.update();
        // Moving to the last-modified bookmark lands on the new row, so the id the database
        // assigned can be read.
        rs.setBookmark(rs.lastModified());
        id = rs.value(QStringLiteral("id")).toLong();
        rs.close();
    } catch (...) {
        // A pending addition is cancelled, and a failure of that cancel is ignored. The error is
        // then raised again, so no row is left behind.
        if (rs.isOpen()) {
            try {
                rs.cancelUpdate();
            } catch (...) {
            }
            rs.close();
        }
        throw;
    }
    db.close();
    // Refreshing the engine cache lets other connections see the new row.
    dao::DBEngine::idle(dao::dbRefreshCache);
    return id;
}

void FrmCalendar::cmdcancel_Click() { Unload(); }

bool FrmCalendar::holdsEntries() const {
    // The birth text is not counted. Female counts because male is the default that Form_Load
    // sets.
    for (const QLineEdit* box : {txtnume_, txtWhy_, txtaddress_, txttel_})
        if (!box->text().isEmpty()) return true;
    return opXingbie2_->isChecked();
}

bool FrmCalendar::mayDiscardEntries() {
    if (!holdsEntries()) return true;
    // The window is brought forward so the user sees the entries being asked about; No is the
    // default button.
    show();
    raise();
    return vb::MsgBox(QStringLiteral("“个人资料”窗口中填写的命例尚未保存，换用其它工作库将放弃这些资料。\n确实要放弃吗？"),
                      vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) == vb::vbYes;
}

void FrmCalendar::Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {
    const QString path = core::workDatabasePath(core::gWorkPath);
    // The database is reopened only when a work path is set and its file exists; an open error is
    // reported, not raised.
    if (!core::gWorkPath.isEmpty() && QFileInfo(path).isFile()) {
        forms::reportErrors(QStringLiteral(" frmcalendar::Form_QueryUnload"),
                            [&] { core::gWorkDB = dao::DBEngine::defaultWorkspace().openDatabase(path); });
    }
    if (auto* main = forms::loadedInstance<FrmCodeLib>(); main && main->ctlFileDetails1())
        main->ctlFileDetails1()->setFocus();
    // Resetting gCodeID to -1 is the case list's reload signal.
    core::gCodeID = -1;
}

void showFrmcalendar(int32_t itemId) {
    FrmCalendar& w = forms::defaultInstance<FrmCalendar>();
    // Each request replaces the item of a window that is already open, so the latest one wins.
    w.setItemId(itemId);
    // Opened from the case list: it comes up over the library window, not wherever there is room.
    if (!w.endingProgram()) w.ShowCentredOn(forms::loadedInstance<FrmCodeLib>());
}

}  // namespace library
