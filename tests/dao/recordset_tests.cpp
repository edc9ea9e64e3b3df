// Recordsets: snapshots and dynasets, editing, field types, Null, names, chunks, navigation.
#include "dao_fixture.h"

#include "platform/dao/name_match.h"

using namespace daotest;
using dao::DBEngine::defaultWorkspace;
using T = vb::Variant::Type;

namespace {

// The work database's tables as the program uses them.
const QStringList kWorkTables = {
    "CREATE TABLE codeitems (id COUNTER, parentid LONG, description TEXT(50), code MEMO, notes MEMO, example MEMO)",
    "CREATE TABLE Bookmarks (ID AUTOINCREMENT PRIMARY KEY, CodeID LONG, Description TEXT(255))",
    "CREATE TABLE CodeFiles (ID COUNTER, CodeID LONG, Description TEXT(50), [File] LONGBINARY, OrigDateTime DATETIME, "
    "DateAdded DATETIME, NAME TEXT(20), jielun MEMO)",
};

// Each test gets a fresh work.mdb built from kWorkTables and kept open in db_. Because every table
// starts empty, the first autonumber handed out is 1 and the first Bookmarks row has ID 1, which
// several tests count on.
class RecordsetTest : public DaoTest {
protected:
    void SetUp() override { db_ = make("work.mdb", kWorkTables); }

    // Adds one codeitems row and returns the autonumber it got. Opening "where id = 0" gives a
    // recordset with no rows but with the codeitems columns, so AddNew has something to add to.
    // The parent defaults to the text "0", which the long column converts, as the first test
    // checks.
    int addItem(const QString& description, const vb::Variant& parent = vb::Variant("0")) {
        dao::Recordset rs = db_.openRecordset("select * from codeitems where id = 0");
        rs.addNew();
        rs.setValue("parentid", parent);
        rs.setValue("description", description);
        rs.update();
        // After update the current row is still the one from before AddNew, which here is none.
        // Reading rs["id"] without first moving to the new row would fail with no current record.
        rs.setBookmark(rs.lastModified());
        return rs["id"].toLong();
    }

    dao::Database db_;
};

// Traces the first two inserts into an empty table: the row added here gets id 1, and the one
// added through addItem afterwards gets 2.
TEST_F(RecordsetTest, AddNewUpdateAndLastModifiedFindTheNewRow) {
    dao::Recordset rs = db_.openRecordset("select * from codeitems where id = 0");
    // An empty result leaves the recordset at bof and eof at the same time.
    EXPECT_TRUE(rs.bof() && rs.eof());
    rs.addNew();
    EXPECT_EQ(rs.editMode(), dao::dbEditAdd);
    rs.setValue("parentid", vb::Variant("0"));  // text into a long column, as the record classes do
    rs.setValue("description", vb::Variant(u"第一条"));
    // A chunk appended during AddNew is the whole value of code. Notes is never assigned, so it
    // reads back as Null below.
    rs.field("code").appendChunk(QStringLiteral("{\\rtf1 code}"));
    rs.update();
    EXPECT_EQ(rs.editMode(), dao::dbEditNone);
    EXPECT_TRUE(rs.bof() && rs.eof());  // the current row is the one before AddNew: none
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs["id"].type(), T::Long);
    EXPECT_EQ(rs["id"].toLong(), 1);
    EXPECT_EQ(rs["parentid"].type(), T::Long);
    EXPECT_EQ(rs["parentid"].toLong(), 0);
    EXPECT_EQ(rs["description"].toString(), QStringLiteral("第一条"));
    EXPECT_EQ(rs["code"].toString(), QStringLiteral("{\\rtf1 code}"));
    EXPECT_TRUE(rs["notes"].isNull());
    EXPECT_EQ(addItem("second"), 2);
}

// The deleted row b had the highest id, 2, yet c gets 3 and not 2. The counter does not fall back
// to the highest id still present.
TEST_F(RecordsetTest, AutonumbersAreNeverReused) {
    addItem("a");
    const int b = addItem("b");
    db_.execute("delete from codeitems where id = " + QString::number(b));
    EXPECT_EQ(addItem("c"), b + 1);
}

TEST_F(RecordsetTest, EditUpdateWritesTheRowAndCancelUpdateDiscards) {
    const int id = addItem("old");
    dao::Recordset rs = db_.openRecordset("select * from codeitems where id = " + QString::number(id));
    rs.edit();
    rs.setValue("description", vb::Variant("new"));
    // Setting notes to the empty string first makes the appended chunk its whole value, so the
    // check further down reads exactly "page".
    rs.field("notes").setValue(vb::Variant(""));
    rs.field("notes").appendChunk(QStringLiteral("page"));
    EXPECT_EQ(rs["description"].toString(), QStringLiteral("new"));  // the pending value
    rs.update();
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs["description"].toString(), QStringLiteral("new"));
    rs.edit();
    rs.setValue("description", vb::Variant("discarded"));
    // cancelUpdate drops the pending value. The current row keeps what the earlier update wrote.
    rs.cancelUpdate();
    EXPECT_EQ(rs["description"].toString(), QStringLiteral("new"));

    // A second recordset reads the file rather than rs's buffer, so this shows that update really
    // wrote both columns.
    dao::Recordset check = db_.openRecordset("select description, notes from codeitems where id = " + QString::number(id),
                                             dao::dbOpenSnapshot);
    EXPECT_EQ(check["description"].toString(), QStringLiteral("new"));
    EXPECT_EQ(check["notes"].toString(), QStringLiteral("page"));
}

// setValue, update and cancelUpdate all report the same error without a pending AddNew or Edit.
// Edit on an empty recordset fails earlier, because there is no row to edit.
TEST_F(RecordsetTest, EditingOutOfTurnFails) {
    addItem("x");
    dao::Recordset rs = db_.openRecordset("select * from codeitems");
    EXPECT_EQ(errorOf([&] { rs.update(); }), dao::kUpdateWithoutAddNewOrEdit);
    EXPECT_EQ(errorOf([&] { rs.setValue("description", vb::Variant("y")); }), dao::kUpdateWithoutAddNewOrEdit);
    EXPECT_EQ(errorOf([&] { rs.cancelUpdate(); }), dao::kUpdateWithoutAddNewOrEdit);
    dao::Recordset empty = db_.openRecordset("select * from codeitems where id = 0");
    EXPECT_EQ(errorOf([&] { empty.edit(); }), dao::kNoCurrentRecord);
    EXPECT_EQ(errorTextOf([&] { empty.edit(); }), QStringLiteral("No current record."));
}

TEST_F(RecordsetTest, SnapshotKeepsItsRowsAndRefusesEdits) {
    addItem("before");
    // Both are opened before the update and the later insert below, so each works from the single
    // row that exists now.
    dao::Recordset snap = db_.openRecordset("select * from codeitems", dao::dbOpenSnapshot);
    dao::Recordset dyn = db_.openRecordset("select * from codeitems", dao::dbOpenDynaset);
    db_.execute("update codeitems set description = 'after'");
    addItem("added later");
    EXPECT_EQ(snap["description"].toString(), QStringLiteral("before"));
    snap.moveLast();
    EXPECT_EQ(snap.recordCount(), 1);
    // Every kind of write on a snapshot is refused at the call itself, not later at update.
    EXPECT_EQ(errorOf([&] { snap.addNew(); }), dao::kCouldNotUpdate);
    EXPECT_EQ(errorOf([&] { snap.edit(); }), dao::kCouldNotUpdate);
    EXPECT_EQ(errorOf([&] { snap.deleteCurrent(); }), dao::kCouldNotUpdate);
    // A dynaset re-reads the row it moves to, but keeps the rows it was opened with.
    dyn.moveFirst();
    EXPECT_EQ(dyn["description"].toString(), QStringLiteral("after"));
    dyn.moveLast();
    EXPECT_EQ(dyn.recordCount(), 1);
}

TEST_F(RecordsetTest, JoinedRecordsetReadsButDoesNotWrite) {
    const int item = addItem(QStringLiteral("条目"));
    db_.execute("INSERT INTO Bookmarks (CodeID, Description) VALUES (?, ?)", {vb::Variant(item), vb::Variant(u"书签")});
    // Two columns are named Description, so the test reads them by table-qualified names. The
    // qualifier matches in any letter case, as "bookmarks.Description" shows.
    dao::Recordset rs = db_.openRecordset(
        "SELECT Bookmarks.ID, Bookmarks.CodeID, CodeItems.Description, "
        "Bookmarks.Description FROM Bookmarks INNER JOIN "
        "CodeItems ON Bookmarks.codeID = CodeItems.ID");
    EXPECT_EQ(rs["ID"].toLong(), 1);
    EXPECT_EQ(rs["CodeID"].toLong(), item);
    EXPECT_EQ(rs["CodeItems.Description"].toString(), QStringLiteral("条目"));
    EXPECT_EQ(rs["bookmarks.Description"].toString(), QStringLiteral("书签"));
    // The name is compared without case because the test only fixes which column sits at index 2,
    // not the letter case of its name.
    EXPECT_EQ(rs.field(2).name().compare("CodeItems.Description", Qt::CaseInsensitive), 0);
    EXPECT_EQ(errorOf([&] { rs.addNew(); }), dao::kCouldNotUpdate);
}

TEST_F(RecordsetTest, NamesMatchInAnyLetterCase) {
    addItem("case");
    dao::Recordset rs = db_.openRecordset("SELECT * FROM CODEITEMS WHERE DESCRIPTION = 'CASE'");  // text compares without case
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["Description"].toString(), QStringLiteral("case"));
    EXPECT_EQ(rs["DESCRIPTION"].toString(), QStringLiteral("case"));
    EXPECT_EQ(rs.field("PaRenTiD").value().toLong(), 0);
    // An unknown name and an index past the last field report the same error.
    EXPECT_EQ(errorOf([&] { rs.field("nosuchfield"); }), dao::kItemNotFound);
    EXPECT_EQ(errorOf([&] { rs.field(99); }), dao::kItemNotFound);
    EXPECT_TRUE(db_.hasTable("BOOKMARKS"));
    EXPECT_FALSE(db_.hasTable("MSysPassword"));
    // The table names keep the case they were created with.
    EXPECT_EQ(db_.tableNames(), QStringList({"Bookmarks", "CodeFiles", "codeitems"}));
    // dbOpenTable takes a bare table name rather than a query, and the name may be given in any
    // case.
    dao::Recordset byName = db_.openRecordset("CODEFILES", dao::dbOpenTable);
    EXPECT_TRUE(byName.eof());
}

// A digest vouches for the order it names: a column the table lacks is an error, not a constant that
// orders nothing.
TEST_F(RecordsetTest, ATableDigestIsOrderedOnlyByColumnsTheTableHas) {
    addItem("b");
    addItem("a");
    // Rows are added as b (id 1) and then a (id 2). By id they read b, a; by description they read
    // a, b. The two digests differ, and that shows the order is really applied. Names given in
    // other cases still give the same digest.
    EXPECT_EQ(db_.tableDigest("codeitems", {"ID"}), db_.tableDigest("CODEITEMS", {"id"}));
    EXPECT_NE(db_.tableDigest("codeitems", {"description"}), db_.tableDigest("codeitems", {"id"}));
    EXPECT_EQ(errorOf([&] { db_.tableDigest("codeitems", {"nosuch"}); }), dao::kItemNotFound);
    // One missing column is enough to refuse the whole list, even when the others exist. An
    // unknown table gives a different error, kCouldNotFindObject.
    EXPECT_EQ(errorOf([&] { db_.tableDigest("codeitems", {"id", "nosuch"}); }), dao::kItemNotFound);
    EXPECT_EQ(errorOf([&] { db_.tableDigest("nosuch"); }), dao::kCouldNotFindObject);
    // Column names come back in declaration order, with their declared case, even when the table
    // is named in another case.
    EXPECT_EQ(db_.columnNames("CODEITEMS"), QStringList({"id", "parentid", "description", "code", "notes", "example"}));
    EXPECT_EQ(errorOf([&] { db_.columnNames("nosuch"); }), dao::kCouldNotFindObject);
}

// Each pair is checked both ways, so the match must also be symmetric. "[" / "{" and "@" / "`"
// differ only in the same bit that separates ASCII upper and lower case letters, yet they must not
// match. Ä and ä must match.
TEST(NameMatch, FoldsLetterCaseOnlyWhereTheEngineDoes) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool same;
    };
    const Case cases[] = {
        {u"thisyearjqd", u"ThisyearJQD", true}, {u"a_1", u"A_1", true},     {u"ab", u"abc", false},
        {u"Nian", u"Niao", false},              {u"[", u"{", false},         {u"@", u"`", false},
        {u"Ärger", u"äRGER", true},             {u"名字", u"名字", true},    {u"名字", u"名子", false},
        {u"Ldays", u"LdaysA", false},           {u"", u"", true},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf16(c.a), b = QString::fromUtf16(c.b);
        EXPECT_EQ(dao::detail::sameName(a, b), c.same) << a.toStdString() << " / " << b.toStdString();
        EXPECT_EQ(dao::detail::sameName(b, a), c.same) << b.toStdString() << " / " << a.toStdString();
    }
    // The match also works when one side is a QLatin1String rather than a QString.
    EXPECT_TRUE(dao::detail::sameName(u"SELECT", QLatin1String("select")));
}

// The declared type of each column decides the type that reads back. For example, 7.5 in an
// INTEGER column comes back as the Long 8. 200 in a BYTE column comes back as an Int. The untyped
// column n returns whatever was stored.
TEST_F(RecordsetTest, DeclaredTypesDecideTheVariantType) {
    db_.execute(
        "CREATE TABLE kinds (id COUNTER, l LONG, i INTEGER, s SMALLINT, sh SHORT, b BYTE, d DOUBLE, r REAL, f FLOAT, "
        "c CURRENCY, yn YESNO, bt BIT, bo BOOLEAN, dt DATETIME, t TEXT(10), vc VARCHAR(10), ch CHAR(4), m MEMO, "
        "lt LONGTEXT, lb LONGBINARY, bl BLOB, im IMAGE, n)");
    dao::Recordset rs = db_.openRecordset("kinds");
    rs.addNew();
    const vb::Date when = vb::Date::fromParts(1976, 5, 4, 23, 30);
    struct Case {
        const char* field;
        vb::Variant assigned;
        T type;
        vb::Variant expected;
    };
    const Case cases[] = {
        {"l", vb::Variant("123456"), T::Long, vb::Variant(123456)},
        {"i", vb::Variant(7.5), T::Long, vb::Variant(8)},
        {"s", vb::Variant(12), T::Int, vb::Variant(int16_t(12))},
        {"sh", vb::Variant(-3), T::Int, vb::Variant(int16_t(-3))},
        {"b", vb::Variant(200), T::Int, vb::Variant(int16_t(200))},
        {"d", vb::Variant(1.25), T::Double, vb::Variant(1.25)},
        {"r", vb::Variant(2), T::Double, vb::Variant(2.0)},
        {"f", vb::Variant("0.5"), T::Double, vb::Variant(0.5)},
        {"c", vb::Variant(9.99), T::Double, vb::Variant(9.99)},
        {"yn", vb::Variant(true), T::Bool, vb::Variant(true)},
        {"bt", vb::Variant(0), T::Bool, vb::Variant(false)},
        {"bo", vb::Variant("True"), T::Bool, vb::Variant(true)},
        {"dt", vb::Variant(when), T::Date, vb::Variant(when)},
        {"t", vb::Variant(42), T::String, vb::Variant("42")},
        {"vc", vb::Variant(u"汉字"), T::String, vb::Variant(u"汉字")},
        {"ch", vb::Variant("abcd"), T::String, vb::Variant("abcd")},
        {"m", vb::Variant("007"), T::String, vb::Variant("007")},  // stays text, no number affinity
        {"lt", vb::Variant("1.50"), T::String, vb::Variant("1.50")},
        {"lb", vb::Variant(QByteArray("\x00\x01", 2)), T::Bytes, vb::Variant(QByteArray("\x00\x01", 2))},
        {"bl", vb::Variant(QByteArray("b")), T::Bytes, vb::Variant(QByteArray("b"))},
        {"im", vb::Variant(QByteArray()), T::Bytes, vb::Variant(QByteArray())},
        {"n", vb::Variant(5), T::Long, vb::Variant(5)},  // no declared type: what is stored
    };
    // All the values go into one AddNew row and a single update, so the snapshot below holds
    // exactly that row.
    for (const auto& c : cases) rs.setValue(QString::fromLatin1(c.field), c.assigned);
    rs.update();
    dao::Recordset back = db_.openRecordset("SELECT * FROM kinds", dao::dbOpenSnapshot);
    for (const auto& c : cases) {
        const vb::Variant v = back[QString::fromLatin1(c.field)];
        EXPECT_EQ(v.type(), c.type) << c.field;
        EXPECT_EQ(v, c.expected) << c.field << " " << v.text().toStdString();
    }
    // Booleans are stored as the engine's True, -1; dates as their day serial.
    dao::Recordset raw = db_.openRecordset("SELECT yn + 0 AS yn, dt + 0 AS dt FROM kinds", dao::dbOpenSnapshot);
    EXPECT_EQ(raw["yn"].toLong(), -1);
    // The raw date equals the serial of the date it was written from, so the Date read above came
    // from that number and not from text.
    EXPECT_DOUBLE_EQ(raw["dt"].toDouble(), when.serial());
}

TEST_F(RecordsetTest, NullFieldsReadAsNull) {
    db_.execute("INSERT INTO CodeFiles (CodeID) VALUES (1)");
    dao::Recordset rs = db_.openRecordset("select * from codefiles where codeid = 1");
    for (const char* name : {"Description", "File", "OrigDateTime", "NAME", "jielun"})
        EXPECT_TRUE(rs[QString::fromLatin1(name)].isNull()) << name;
    // A Null long-binary field reports size 0.
    EXPECT_EQ(rs.field("File").fieldSize(), 0);
    rs.edit();
    // Setting a value and then Null within the same edit leaves the column Null.
    rs.setValue("NAME", vb::Variant("x"));
    rs.setValue("NAME", vb::Variant::null());
    rs.setValue("Description", vb::Variant());  // Empty is stored as Null
    rs.update();
    dao::Recordset again = db_.openRecordset("select NAME, Description from codefiles", dao::dbOpenSnapshot);
    EXPECT_TRUE(again["NAME"].isNull());
    EXPECT_TRUE(again["Description"].isNull());
}

TEST_F(RecordsetTest, TextWidthAndConversionsAreEnforced) {
    dao::Recordset rs = db_.openRecordset("select * from codefiles where id = 0");
    rs.addNew();
    // NAME is TEXT(20), so 21 characters are refused already at setValue, with both the error
    // number and its text.
    EXPECT_EQ(errorOf([&] { rs.setValue("NAME", vb::Variant(QString(21, QLatin1Char('x')))); }), dao::kFieldTooSmall);
    EXPECT_EQ(errorTextOf([&] { rs.setValue("NAME", vb::Variant(QString(21, QLatin1Char('x')))); }),
              QStringLiteral("The field is too small to accept the amount of data you attempted to add."));
    EXPECT_EQ(errorOf([&] { rs.setValue("NAME", vb::Variant(QString(20, QChar(0x6C49)))); }), 0);  // characters, not bytes
    // Text that cannot become a number or a date is refused at assignment, with
    // kDataTypeConversion.
    EXPECT_EQ(errorOf([&] { rs.setValue("CodeID", vb::Variant("abc")); }), dao::kDataTypeConversion);
    EXPECT_EQ(errorOf([&] { rs.setValue("OrigDateTime", vb::Variant("not a date")); }), dao::kDataTypeConversion);
    // A chunk bypasses the width check at assignment. The 51 characters in the 50-wide Description
    // are caught only when update writes the row.
    rs.field("Description").appendChunk(QString(51, QLatin1Char('y')));
    EXPECT_EQ(errorOf([&] { rs.update(); }), dao::kFieldTooSmall);
}

TEST_F(RecordsetTest, LongBinaryChunksRoundTrip) {
    // The sizes sit around the 16384 read size: empty, exactly one chunk, one byte over, and
    // 40000. For 40000 the loop below reads two full chunks (n = 2) and then the remainder r =
    // 40000 - 32768 = 7232. The fill depends on size, so each size writes different bytes.
    for (const int size : {0, 16384, 16385, 40000}) {
        QByteArray data(size, '\0');
        for (int i = 0; i < size; ++i) data[i] = char((i * 7 + size) & 0xff);
        dao::Recordset rs = db_.openRecordset("select * from codefiles where id = 0");
        rs.addNew();
        rs.setValue("CodeID", vb::Variant(size));
        // Written in uneven pieces ...
        for (int at = 0; at < size; at += 5000) rs.field("File").appendChunk(data.mid(at, 5000));
        // For size 0 the write loop never runs. The empty chunk makes the field an empty value,
        // and the read-back then expects size 0.
        if (size == 0) rs.field("File").appendChunk(QByteArray());
        rs.update();
        rs.setBookmark(rs.lastModified());
        const QString id = rs["ID"].toString();
        rs.close();

        // ... read back in pieces of 16384 and the remainder, as attachments are saved to disk.
        dao::Recordset file = db_.openRecordset("select file from codefiles where id = " + id);
        dao::Field f = file.field("file");
        // fieldSize counts bytes, so it must equal the number of bytes written.
        ASSERT_EQ(f.fieldSize(), size);
        QByteArray back;
        const qint64 n = size / 16384, r = size % 16384;
        for (qint64 i = 1; i <= n; ++i) back += f.getChunk((i - 1) * 16384, 16384);
        // When the size is an exact multiple of 16384, this last read asks for 0 bytes and must
        // add nothing.
        back += f.getChunk(n * 16384, r);
        EXPECT_EQ(back, data) << size;
        // Reading from the end of the data returns an empty array, not an error.
        EXPECT_EQ(f.getChunk(size, 10), QByteArray()) << size;
    }
}

TEST_F(RecordsetTest, MemoChunksAppendText) {
    dao::Recordset rs = db_.openRecordset("select * from codeitems where id = 0");
    rs.addNew();
    rs.field("code").appendChunk(QStringLiteral("前半"));
    rs.field("code").appendChunk(QStringLiteral("后半"));
    rs.update();
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs["code"].toString(), QStringLiteral("前半后半"));
    // Each chunk is two characters, which is 4 bytes in UTF-16, so the memo is 8 bytes long. The
    // chunk at offset 4 of length 4 is exactly the second half.
    EXPECT_EQ(rs.field("code").fieldSize(), 8);  // UTF-16 bytes
    EXPECT_EQ(rs.field("code").getChunk(4, 4), vb::Variant(u"后半").toBytes());
}

TEST_F(RecordsetTest, NavigationFollowsTheEngine) {
    for (const char* d : {"a", "b", "c"}) addItem(QString::fromLatin1(d));
    dao::Recordset rs = db_.openRecordset("select * from codeitems order by id");
    // The dynaset's count grows as rows are visited. It is 1 on opening and becomes the full 3
    // only after moveLast.
    EXPECT_EQ(rs.recordCount(), 1);  // a dynaset knows the rows it has visited
    rs.moveLast();
    EXPECT_EQ(rs.recordCount(), 3);
    rs.moveFirst();
    EXPECT_FALSE(rs.bof());
    // Moving back from the first row is allowed once and lands on bof. The next movePrevious, and
    // any field read there, fail with no current record.
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(errorOf([&] { rs.movePrevious(); }), dao::kNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs["description"]; }), dao::kNoCurrentRecord);
    QStringList seen;
    // moveNext from bof reaches the first row, so the loop sees all three rows in id order.
    for (rs.moveNext(); !rs.eof(); rs.moveNext()) seen.append(rs["description"].toString());
    EXPECT_EQ(seen, QStringList({"a", "b", "c"}));
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), dao::kNoCurrentRecord);
    rs.movePrevious();
    EXPECT_EQ(rs["description"].toString(), QStringLiteral("c"));
    const QByteArray mark = rs.bookmark();
    rs.moveFirst();
    rs.setBookmark(mark);
    EXPECT_EQ(rs["description"].toString(), QStringLiteral("c"));
    // A byte array that is no bookmark of this recordset is refused with kNotAValidBookmark.
    EXPECT_EQ(errorOf([&] { rs.setBookmark(QByteArray("bad")); }), dao::kNotAValidBookmark);

    dao::Recordset snap = db_.openRecordset("select * from codeitems", dao::dbOpenSnapshot);
    // Unlike the dynaset above, a snapshot reports its full count as soon as it is opened.
    EXPECT_EQ(snap.recordCount(), 3);
    dao::Recordset empty = db_.openRecordset("select * from codeitems where id = 0", dao::dbOpenSnapshot);
    EXPECT_EQ(empty.recordCount(), 0);
    // On an empty snapshot even moveFirst and moveLast fail, since there is no row to stand on.
    EXPECT_EQ(errorOf([&] { empty.moveFirst(); }), dao::kNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { empty.moveLast(); }), dao::kNoCurrentRecord);
}

TEST_F(RecordsetTest, DeletedRowsAreSkipped) {
    for (const char* d : {"a", "b", "c"}) addItem(QString::fromLatin1(d));
    dao::Recordset rs = db_.openRecordset("select * from codeitems order by id");
    rs.moveNext();
    // After the delete, the position stays on the deleted row b. Reading it gives kRecordDeleted
    // until the recordset moves on.
    rs.deleteCurrent();
    EXPECT_EQ(errorOf([&] { rs["description"]; }), dao::kRecordDeleted);
    rs.moveNext();
    EXPECT_EQ(rs["description"].toString(), QStringLiteral("c"));
    // A row deleted through another recordset is passed over as well.
    db_.execute("delete from codeitems where description = 'a'");
    // Row a was deleted through execute, and b through rs. moveFirst skips both and lands on c,
    // and the count after moveLast is 1.
    rs.moveFirst();
    EXPECT_EQ(rs["description"].toString(), QStringLiteral("c"));
    rs.moveLast();
    EXPECT_EQ(rs.recordCount(), 1);
}

TEST_F(RecordsetTest, ExecuteRunsDeleteStatementsAndCountsTheRows) {
    for (const char* d : {"a", "b", "c"}) addItem(QString::fromLatin1(d), vb::Variant(5));
    db_.execute("INSERT INTO Bookmarks (CodeID, Description) VALUES (1, 'x')");
    db_.execute("delete from codeitems where parentid = 5 and description <> 'b'");
    // Three rows have parent 5. The delete spares b, so it removes a and c and counts 2. A delete
    // that matches no row sets the count to 0.
    EXPECT_EQ(db_.recordsAffected(), 2);
    db_.execute("delete from bookmarks where codeid = 1");
    EXPECT_EQ(db_.recordsAffected(), 1);
    db_.execute("delete from codefiles where codeid = 1");
    EXPECT_EQ(db_.recordsAffected(), 0);
    EXPECT_EQ(db_.openRecordset("select * from codeitems", dao::dbOpenSnapshot).recordCount(), 1);
    // A SELECT passed to execute is refused with kCannotExecuteSelect rather than being run.
    EXPECT_EQ(errorOf([&] { db_.execute("select * from codeitems"); }), dao::kCannotExecuteSelect);
}

TEST_F(RecordsetTest, ValuesFromTheUserAreBoundNotPasted) {
    const QString hostile = QStringLiteral("x'); DROP TABLE codeitems; --");
    // The text with a quote and a statement separator is bound to a placeholder. It is stored as
    // it is, and the table survives, since the select below still finds the row.
    db_.execute("INSERT INTO codeitems (parentid, description) VALUES (?, ?)", {vb::Variant(0), vb::Variant(hostile)});
    dao::Recordset rs = db_.openRecordset("select * from codeitems where description = ?", dao::dbOpenSnapshot,
                                          {vb::Variant(hostile)});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["description"].toString(), hostile);
    // The query has two placeholders but only one value is given, which is refused with
    // kTooFewParameters.
    EXPECT_EQ(errorOf([&] { db_.openRecordset("select * from codeitems where id = ? and parentid = ?", 2, {vb::Variant(1)}); }),
              dao::kTooFewParameters);
}

}  // namespace
