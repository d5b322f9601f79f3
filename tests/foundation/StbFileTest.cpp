/*
 * Builds small tables in memory, sends them through the XML file form or the stream form, and
 * compares what comes back with what went in. The helpers below fill a TCaStbFile with tables,
 * fields and rows, and read columns or properties out again. Two kinds of failure are kept apart
 * throughout: operations that answer -1 and leave the data as it was, and those that raise an
 * exception. Tests that write files do so in a temporary folder of their own. Saving is not a pure
 * read of the object, since it removes records, and an empty file name refers to the file read
 * before.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The file takes ownership of the table. The returned pointer only borrows it, and the tests go on
// using it while further tables are added.
TCaStbRecordSet* AddTable(TCaStbFile& file, const QString& name, const QString& caption,
                          std::initializer_list<std::tuple<QString, bool, bool>> fields)
{
    auto table = std::make_unique<TCaStbRecordSet>();
    table->SetName(name);
    table->SetCaption(caption);
    for (const auto& [field, unique, null] : fields)
        table->AddField(field, unique, null);
    // The pointer is taken before the move, which leaves the unique_ptr empty.
    TCaStbRecordSet* raw = table.get();
    file.Append(std::move(table));
    return raw;
}

// Append gives the record one empty value per field and SetValue ignores an index beyond them. The
// fields must therefore be in place before the rows, and surplus values are dropped. SetValue
// checks neither uniqueness nor blanks, so rows that SetProp would refuse can be built here.
TCaStbRecord* AddRow(TCaStbRecordSet* table, const QStringList& values)
{
    TCaStbRecord* rec = table->Append();
    for (int i = 0; i < values.size(); ++i)
        rec->SetValue(i, values[i]);
    return rec;
}

// GetValue answers an empty string for a position the record lacks, so a short record shows up as
// "" and not as a gap.
QStringList Column(const TCaStbRecordSet* table, int field)
{
    QStringList out;
    for (int i = 0; i < table->RecCount(); ++i)
        out << table->GetRec(i)->GetValue(field);
    return out;
}

// An inverted table of PropName/Value rows.
TCaStbRecordSet* AddPropTable(TCaStbFile& file, std::initializer_list<std::pair<QString, QString>> rows)
{
    TCaStbRecordSet* table = AddTable(file, "SYSDEF", "设置", {{"PropName", true, false}, {"Value", false, true}});
    table->SetInverted(true);
    for (const auto& [name, value] : rows)
        AddRow(table, {name, value});
    return table;
}

// The variant starts as "stale" so that a lookup that fails without clearing its output is
// noticed: a missing property has to give "" together with status -1. The object must implement
// IObjOperate.
QString Prop(const TObject* obj, const QString& name, int* status = nullptr)
{
    QVariant v = QStringLiteral("stale");
    const int s = dynamic_cast<const IObjOperate*>(obj)->GetProp(name, v);
    if (status)
        *status = s;
    return v.toString();
}

void WriteText(const QString& path, const char* utf8) { testsupport::WriteFileBytes(path, QByteArray(utf8)); }

} // namespace

TEST(StbFile, WrittenAndReadBackKeepsEveryValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.stb");
    // Values GB2312 holds, values only code page 936 holds, values neither holds (also
    // outside the basic plane), XML's own characters, blanks and line breaks.
    const QStringList values = {QStringLiteral("普通文字"),
                                QStringLiteral("镕㎡€"),
                                QStringLiteral("mm² 😀 \U00020000"),
                                QStringLiteral("<a href=\"x\">&amp;'</a>"),
                                QStringLiteral("  lead\ttab\r\nlines  "),
                                QString()};
    {
        TCaStbFile file;
        file.SetCaption("测试文件");
        TCaStbRecordSet* plain =
            AddTable(file, "PLAIN", "普通表", {{"名称", true, false}, {"Value", false, true}, {"备注", false, true}});
        plain->SetVisible(false);
        // The third column holds the values in reverse order, so each one is written in two
        // different positions. The first column is never blank, which keeps rows with an empty
        // value from being dropped when the file is saved.
        for (int i = 0; i < values.size(); ++i)
            AddRow(plain, {QStringLiteral("行%1").arg(i), values[i], values[values.size() - 1 - i]});
        AddPropTable(file, {{"B", "2"}, {"A", "1"}});
        ASSERT_EQ(file.SaveToXMLFile(path), 0);
    }
    const QByteArray bytes = testsupport::ReadFileBytes(path);
    // Any reader of GB2312 reads the file: what GB2312 lacks stands as character references.
    QStringDecoder strict("GB2312");
    // Decoding with the plain GB2312 table is stricter than the loader, which also accepts code
    // page 936. An error here would mean that a character was written as raw bytes instead of as a
    // reference.
    const QString decoded = strict.decode(bytes);
    EXPECT_FALSE(strict.hasError());
    EXPECT_TRUE(decoded.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<测试文件><PLAIN CAPTION=\"普通表\" "
                                   "VISIBLE=\"F\" INVERTED=\"F\"><FIELD><字段 NAME=\"名称\" UNIQUE=\"T\" NULL=\"F\"/>"))
        << decoded.left(160).toStdString();
    // The only line feed is the one after the declaration. One of the values holds a line break
    // itself, so this also shows that breaks inside values are not written raw; an XML reader
    // would turn a raw one into a blank.
    EXPECT_EQ(bytes.count('\n'), 1) << "no indentation";
    EXPECT_TRUE(decoded.contains("&#38229;&#13217;&#8364;")) << "镕, ㎡ and € are only in code page 936";
    // Characters outside the basic plane take two UTF-16 units in a QString but must become one
    // reference: U+20000 is written as 131072, not as two surrogate numbers.
    EXPECT_TRUE(decoded.contains("mm&#178; &#128512; &#131072;"));

    TCaStbFile back;
    ASSERT_EQ(back.ReadFromXMLFile(path), 0);
    EXPECT_EQ(back.GetCaption(), "测试文件");
    EXPECT_EQ(back.GetFileName(), path);
    ASSERT_EQ(back.TableCount(), 2);
    const TCaStbRecordSet* plain = back.GetTable(0);
    EXPECT_EQ(plain->GetName(), "PLAIN");
    EXPECT_EQ(plain->GetCaption(), "普通表");
    EXPECT_FALSE(plain->GetVisible());
    EXPECT_FALSE(plain->GetInverted());
    ASSERT_EQ(plain->FieldCount(), 3);
    EXPECT_EQ(plain->GetField(0)->GetFieldName(), "名称");
    EXPECT_TRUE(plain->GetField(0)->GetUnique());
    EXPECT_FALSE(plain->GetField(0)->GetNull());
    EXPECT_EQ(plain->GetField(2)->GetFieldName(), "备注");
    EXPECT_FALSE(plain->GetField(2)->GetUnique());
    EXPECT_TRUE(plain->GetField(2)->GetNull());
    ASSERT_EQ(plain->RecCount(), values.size());
    QStringList reversed(values.rbegin(), values.rend());
    // The last value went in as a null QString and comes back as an empty one; QString's
    // comparison treats the two as equal.
    EXPECT_EQ(Column(plain, 1), values);
    EXPECT_EQ(Column(plain, 2), reversed);
    EXPECT_EQ(plain->GetRec(0)->GetValue(0), "行0");

    const TCaStbRecordSet* props = back.GetTable(1);
    EXPECT_TRUE(props->GetInverted());
    EXPECT_TRUE(props->GetVisible());
    // The rows keep the order in which they were added, B before A, and are not sorted by name.
    EXPECT_EQ(Column(props, 0), QStringList({"B", "A"}));
    EXPECT_EQ(Prop(props, "a"), "1");
}

TEST(StbFile, ControlCharactersThatXMLCannotHoldAreSavedAsBlanks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("c.stb");
    TCaStbFile file;
    file.SetCaption("R");
    // The literal is split after each escape because \x takes as many hex digits as follow:
    // "\x01b" would be the single character 0x1b.
    AddRow(AddTable(file, "T", "c\x01", {{"V", false, false}}), {QStringLiteral("a\x01" "b\x1f" "c")});
    ASSERT_EQ(file.SaveToXMLFile(path), 0);
    TCaStbFile back;
    ASSERT_EQ(back.ReadFromXMLFile(path), 0);
    EXPECT_EQ(back.GetTable(0)->GetCaption(), "c ");
    // Each control character becomes one blank, so the text keeps its length: a, 0x01, b, 0x1f, c
    // is read back as "a b c".
    EXPECT_EQ(back.GetTable(0)->GetRec(0)->GetValue(0), "a b c");
}

TEST(StbFile, SavingDropsNullAndIncompleteRecords)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.stb");
    TCaStbFile file;
    file.SetCaption("R");
    TCaStbRecordSet* t = AddTable(file, "T", "表", {{"Code", true, false}, {"Note", false, true}});
    AddRow(t, {"1", "kept"});
    AddRow(t, {" \t", "required code blank"});
    // An empty Note does not cost the record its place, because that field allows null. The row
    // above has a blank in Code, which does not, and is dropped although its note is filled.
    AddRow(t, {"2", ""});
    AddRow(t, {" ", "\r\n"});   // every value blank
    auto built = std::make_unique<TCaStbRecord>();   // built value by value, without a note
    TCaStbRecord* shortRec = built.get();
    shortRec->SetOwner(t);
    t->Add(std::move(built));
    EXPECT_EQ(shortRec->AddValue("3"), 0);
    // An empty value is refused with -1 and not stored, so this record goes into the save with one
    // value for two fields.
    EXPECT_EQ(shortRec->AddValue(""), -1);
    EXPECT_EQ(shortRec->ValueCount(), 1);

    ASSERT_EQ(file.SaveToXMLFile(path), 0);
    // Indexes taken before a save may no longer fit after it: the row with code "2" was record 2
    // and is now record 1.
    EXPECT_EQ(Column(t, 0), QStringList({"1", "2", "3"})) << "the trimmed records are gone from memory too";

    TCaStbFile back;
    // A record element without an attribute for one of the fields fails the read, as
    // ReadingStopsAtTheFirstBrokenTable shows. Saving must therefore write the attribute for the
    // missing note as well, and it comes back as "".
    ASSERT_EQ(back.ReadFromXMLFile(path), 0) << "a record without a value for a field is still readable";
    EXPECT_EQ(Column(back.GetTable(0), 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Column(back.GetTable(0), 1), QStringList({"kept", "", ""}));
}

TEST(StbFile, RecordValuesAndChecks)
{
    TCaStbFile file;
    TCaStbRecordSet* t = AddTable(file, "T", "表", {{"Code", true, false}, {"Name", false, false}, {"Note", false, true}});
    TCaStbRecord* a = AddRow(t, {"Abc", "first", ""});
    TCaStbRecord* b = AddRow(t, {"x", "second", ""});

    EXPECT_EQ(a->GetValue(-1), "");
    EXPECT_EQ(a->GetValue(3), "");
    // Writing past the last value is ignored and does not lengthen the record, so the count stays
    // at 3.
    a->SetValue(5, "ignored");
    EXPECT_EQ(a->ValueCount(), 3);

    // SetProp finds the field by name, ignoring case, and checks the value against the field's
    // flags. A refusal answers -1 and leaves the old value: "aBC" clashes with "Abc" in the other
    // row, so Code stays "x".
    EXPECT_EQ(b->SetProp("code", "aBC"), -1) << "unique values compare ignoring case";
    EXPECT_EQ(b->GetValue(0), "x");
    EXPECT_EQ(a->SetProp("CODE", "Abc"), 0) << "a record may keep its own value";
    EXPECT_EQ(b->SetProp("Code", "y"), 0);
    EXPECT_EQ(b->SetProp("Name", " \t "), -1) << "required field left blank";
    EXPECT_EQ(b->GetValue(1), "second");
    EXPECT_EQ(b->SetProp("Note", ""), 0);
    EXPECT_EQ(b->SetProp("Missing", "v"), -1);
    // A number is stored as its text, since record values are strings.
    EXPECT_EQ(b->SetProp("Note", 2.5), 0);
    EXPECT_EQ(b->GetValue(2), "2.5");

    int status = 0;
    EXPECT_EQ(Prop(b, "name", &status), "second");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Prop(b, "Missing", &status), "");
    EXPECT_EQ(status, -1);

    // A record without an owner has no fields to check against. It counts as null and as
    // integrated at the same time, and SetProp finds no field to set.
    TCaStbRecord loose;
    EXPECT_TRUE(loose.IsNull());
    EXPECT_TRUE(loose.IsIntegrated());
    EXPECT_EQ(loose.SetProp("Code", "1"), -1);
    loose.AddValue("\x01 \x02");
    EXPECT_TRUE(loose.IsNull()) << "control characters count as blanks";

    EXPECT_TRUE(a->IsIntegrated());
    // SetValue skips the checks that SetProp makes, so it can leave a required field blank.
    // IsIntegrated reports that, while IsNull stays false because Code still has a value.
    a->SetValue(1, "  ");
    EXPECT_FALSE(a->IsIntegrated());
    EXPECT_FALSE(a->IsNull());
}

TEST(StbFile, LookupsOfTablesAndFields)
{
    TCaStbFile file;
    TCaStbRecordSet* abc = AddTable(file, "ABC", "第一", {{"Code", true, false}, {"Name", false, true}});
    TCaStbRecordSet* other = AddTable(file, "Other", "第二", {});
    // This name differs from the first table's only in case. Both are accepted, and the lookup by
    // name below returns the one added first.
    AddTable(file, "abc", "第三", {});

    EXPECT_EQ(file.TableByName("abc"), abc);
    EXPECT_EQ(file.TableByName("OTHER"), other);
    EXPECT_EQ(file.TableByName("none"), nullptr);
    EXPECT_EQ(file.TableByCaption("第二"), other);
    EXPECT_EQ(file.TableByCaption("第四"), nullptr);
    EXPECT_EQ(file.GetTable(-1), nullptr);
    EXPECT_EQ(file.GetTable(3), nullptr);

    EXPECT_EQ(abc->IndexOfField("name"), 1);
    EXPECT_EQ(abc->FieldByName("CODE"), abc->GetField(0));
    EXPECT_EQ(abc->FieldByName("x"), nullptr);
    EXPECT_EQ(abc->IndexOfField("x"), -1);
    EXPECT_EQ(abc->GetField(2), nullptr);
    // A table without records is at its end from the start, and appending the first record changes
    // that.
    EXPECT_TRUE(abc->Eof());
    TCaStbRecord* rec = abc->Append();
    EXPECT_FALSE(abc->Eof());
    // Append sizes the new record to the fields, so both positions can be set at once.
    EXPECT_EQ(rec->ValueCount(), 2);
    EXPECT_EQ(abc->IndexOfRec(rec), 0);
    TCaStbRecord stranger;
    EXPECT_EQ(abc->IndexOfRec(&stranger), -1);
    EXPECT_EQ(abc->GetRec(1), nullptr);
}

TEST(StbFile, InvertedTablesAnswerTheirRowsAsProperties)
{
    TCaStbFile file;
    // PropName is marked unique, yet "Flag" and "flag" both get in, because AddRow writes through
    // SetValue. That is what lets the test show which of two matching rows answers.
    TCaStbRecordSet* t = AddPropTable(file, {{"编号", "3"}, {"Flag", "是"}, {"flag", "second"}});
    int status = 0;
    EXPECT_EQ(Prop(t, "编号", &status), "3");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Prop(t, "名称", &status), "");
    EXPECT_EQ(status, -1);
    EXPECT_EQ(Prop(t, "FLAG"), "是") << "the first matching row, ignoring case";

    // Setting follows the same rule as reading: the first row that matches without regard to case
    // is changed, and the later one keeps "second".
    EXPECT_EQ(t->SetProp("flag", "否"), 0);
    EXPECT_EQ(t->GetRec(1)->GetValue(1), "否");
    EXPECT_EQ(t->GetRec(2)->GetValue(1), "second");
    // Only names that already have a row can be set. An unknown one is refused, so a mistyped name
    // does not grow the table.
    EXPECT_EQ(t->SetProp("Zoom", "是"), -1);
    EXPECT_EQ(t->RecCount(), 3) << "no row is added";
    EXPECT_EQ(t->SetProp("编号", 12.5), 0);
    EXPECT_EQ(Prop(t, "编号"), "12.5");

    // An inverted table without the fields answers nothing.
    TCaStbRecordSet* bare = AddTable(file, "B", "b", {{"PropName", true, false}});
    // The names come from the PropName column and the answers from the Value column. With one of
    // them absent, both reading and setting answer -1, even though a row named X exists.
    bare->SetInverted(true);
    AddRow(bare, {"X"});
    EXPECT_EQ(Prop(bare, "X", &status), "");
    EXPECT_EQ(status, -1);
    EXPECT_EQ(bare->SetProp("X", "1"), -1);

    // An ordinary table answers its own published properties.
    TCaStbRecordSet* plain = AddTable(file, "P", "普通", {{"PropName", true, false}, {"Value", false, true}});
    AddRow(plain, {"Caption", "row"});
    // The row named Caption is not consulted: without the inverted flag the answer is the table's
    // own caption "普通", not "row".
    EXPECT_EQ(Prop(plain, "caption", &status), "普通");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Prop(plain, "Inverted"), "false");
    EXPECT_EQ(plain->SetProp("Caption", "新"), 0);
    EXPECT_EQ(plain->GetCaption(), "新");
    Prop(plain, "NoSuch", &status);
    EXPECT_NE(status, 0);
}

TEST(StbFile, SortByFieldName)
{
    TCaStbFile file;
    TCaStbRecordSet* t = AddTable(file, "T", "t", {{"V", false, true}, {"Id", false, true}});
    struct Case {
        QStringList in;
        QStringList out;
    };
    // Numbers compare by value, so 9 comes before 10, where text order would put "10" first. "1e1"
    // counts as 10 and follows 2.5; as text it would come before it. Letters compare without
    // regard to case, so "a" precedes "B" although its character code is higher.
    const Case cases[] = {
        {{"10", "9", "a", "B"}, {"9", "10", "a", "B"}},
        {{"b", "A", "c", "a"}, {"A", "a", "b", "c"}},   // equal values keep their order
        {{"2.5", "-1", "1e1", "x"}, {"-1", "2.5", "1e1", "x"}},
        {{"1"}, {"1"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Clear removes the records but keeps the fields, on which the rows added next depend.
        t->Clear();
        for (int i = 0; i < c.in.size(); ++i)
            AddRow(t, {c.in[i], QString::number(i)});
        EXPECT_EQ(t->SortByFieldName("v"), 1);
        EXPECT_EQ(Column(t, 0), c.out) << c.in.join(',').toStdString();
    }
    t->Clear();
    for (const char* v : {"c", "a", "b"})
        AddRow(t, {v, v});
    // An unknown field name still answers 1 and leaves the order alone, so the result does not
    // tell whether anything was sorted.
    EXPECT_EQ(t->SortByFieldName("Missing"), 1);
    EXPECT_EQ(Column(t, 0), QStringList({"c", "a", "b"}));
}

TEST(StbFile, AssignMakesDeepCopies)
{
    TCaStbFile source;
    source.SetCaption("源");
    TCaStbRecordSet* t = AddPropTable(source, {{"A", "1"}});
    t->SetVisible(false);
    t->SetTag(7);

    TCaStbFile copy;
    // The table already there has to disappear: Assign replaces the content of the target and does
    // not add to it.
    AddTable(copy, "OLD", "旧", {});
    copy.Assign(&source);
    EXPECT_EQ(copy.GetCaption(), "源");
    ASSERT_EQ(copy.TableCount(), 1);
    TCaStbRecordSet* c = copy.GetTable(0);
    EXPECT_NE(c, t);
    EXPECT_EQ(c->GetName(), "SYSDEF");
    EXPECT_FALSE(c->GetVisible());
    EXPECT_TRUE(c->GetInverted());
    EXPECT_EQ(c->GetTag(), 7);
    // The copies must point to their new parents. A record finds its fields through its owner, so
    // one still tied to the source table would be checked against that table.
    EXPECT_EQ(c->GetOwner(), &copy);
    ASSERT_EQ(c->FieldCount(), 2);
    EXPECT_TRUE(c->GetField(0)->GetUnique());
    EXPECT_EQ(c->GetField(0)->GetOwner(), c);
    EXPECT_EQ(c->GetRec(0)->GetOwner(), c);

    // Changes to a value and to a field name on the copy must not show in the source, which proves
    // that records and fields are duplicated and not shared.
    EXPECT_EQ(c->SetProp("A", "changed"), 0);
    c->GetField(0)->SetFieldName("Other");
    EXPECT_EQ(Prop(t, "A"), "1");
    EXPECT_EQ(t->GetField(0)->GetFieldName(), "PropName");
}

TEST(StbFile, UnsupportedOperationsRaiseOrRefuse)
{
    TCaStbFile file;
    TCaStbRecordSet* t = AddTable(file, "T", "t", {{"F", false, true}});
    TCaStbRecord* r = t->Append();
    // Runs a call and returns the text of the exception it raises, or "no error". The exact text
    // matters because it names the class and the method.
    const auto message = [](auto&& call) {
        try {
            call();
        } catch (const ECaException& e) {
            return e.Message();
        }
        return QStringLiteral("no error");
    };
    EXPECT_EQ(message([&] { t->GetField(0)->Equals(t->GetField(0)); }), "TCaStbField.Equals方法未实现!");
    EXPECT_EQ(message([&] { r->Equals(r); }), "TCaStbRecord.Equals方法未实现!");
    EXPECT_EQ(message([&] { t->Equals(t); }), "TCaStbRecordSet.Equals方法未实现!");
    EXPECT_EQ(message([&] { file.Equals(&file); }), "TCaStbFile.Equals方法未实现!");
    // The file object raises for LoadFromFile, while tables and records answer -1 to the same
    // call. Saving in this way is refused with -1 by the file, the table and the field alike.
    EXPECT_EQ(message([&] { file.LoadFromFile("x"); }), "TCaStbFile.LoadFromFile方法未实现!");
    EXPECT_EQ(file.SaveToFile("x"), -1);
    EXPECT_EQ(t->LoadFromFile("x"), -1);
    EXPECT_EQ(t->SaveToFile("x"), -1);
    EXPECT_EQ(r->LoadFromFile("x"), -1);
    EXPECT_EQ(t->GetField(0)->SaveToFile("x"), -1);
}

TEST(StbFile, MissingOrDamagedFilesLeaveTheFileEmpty)
{
    QTemporaryDir dir;
    TCaStbFile missing;
    EXPECT_EQ(missing.ReadFromXMLFile(dir.filePath("none.stb")), -1);
    EXPECT_EQ(missing.GetFileName(), "") << "nothing changes for a missing file";
    // No read has succeeded or set a name before, so an empty name has nothing to fall back on.
    EXPECT_EQ(missing.ReadFromXMLFile(""), -1);
    EXPECT_EQ(missing.ReadFromXMLFile(dir.path()), -1) << "a folder is no file";

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Each of these fails on its own ground. The binary bytes need an explicit length because they
    // start with a zero byte, where a plain C string would end. The last case is well formed
    // throughout, so its unknown encoding name alone must be enough to fail the read.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"text", "not xml at all"},
        {"truncated", "<?xml version=\"1.0\" encoding=\"GB2312\"?><R><T CAPTION=\"x\"><FIELD>"},
        {"binary", QByteArray("\x00\xff\xfe<R>\x01\x02", 9)},
        {"two roots", "<R/><S/>"},
        {"bad declaration", "<?xml version=\"1.0\" encoding=\"no-such-code\"?><R><T CAPTION=\"c\"><FIELD/><DATA/></T></R>"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".stb");
        testsupport::WriteFileBytes(path, c.bytes);
        TCaStbFile file;
        EXPECT_EQ(file.ReadFromXMLFile(path), -1) << c.name;
        EXPECT_EQ(file.TableCount(), 0) << c.name;
        // The name is taken over once the file exists, before its content proves readable. Only a
        // missing file leaves the old name in place.
        EXPECT_EQ(file.GetFileName(), path) << c.name << ": the name is kept also when reading fails";
    }
}

TEST(StbFile, ReadingStopsAtTheFirstBrokenTable)
{
    QTemporaryDir dir;
    struct Case {
        const char* what;
        const char* xml;
        int tablesKept;
    };
    // The tables before the broken one are kept; the broken one and those after it are not. In the
    // first case A stays, B fails because its record has no G, and the sound table C is not
    // reached, which gives 1. A field without NAME is accepted by itself, as the next test shows,
    // and fails only once there is a record to look it up in.
    const Case cases[] = {
        {"record without an attribute of a field",
         "<R><A CAPTION=\"a\"><FIELD><字段 NAME=\"F\"/></FIELD><DATA><数据 F=\"1\"/></DATA></A>"
         "<B CAPTION=\"b\"><FIELD><字段 NAME=\"F\"/><字段 NAME=\"G\"/></FIELD><DATA><数据 F=\"1\"/></DATA></B>"
         "<C CAPTION=\"c\"><FIELD/><DATA/></C></R>",
         1},
        {"table without CAPTION", "<R><A CAPTION=\"a\"><FIELD/><DATA/></A><B><FIELD/><DATA/></B></R>", 1},
        {"table without FIELD", "<R><A CAPTION=\"a\"><DATA/></A></R>", 0},
        {"table without DATA", "<R><A CAPTION=\"a\"><FIELD/></A></R>", 0},
        {"field without NAME and a record", "<R><A CAPTION=\"a\"><FIELD><字段/></FIELD><DATA><数据/></DATA></A></R>", 0},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath("t.stb");
        WriteText(path, c.xml);
        TCaStbFile file;
        // The earlier table must be gone even when the read fails. If it stayed, each count below
        // would be one too high.
        AddTable(file, "OLD", "旧", {});
        EXPECT_EQ(file.ReadFromXMLFile(path), -1) << c.what;
        // The caption comes from the root element, which is read before the tables, so it is set
        // even when not one table survives.
        EXPECT_EQ(file.GetCaption(), "R") << c.what;
        EXPECT_EQ(file.TableCount(), c.tablesKept) << c.what;
        if (c.tablesKept) {
            EXPECT_EQ(file.GetTable(0)->GetName(), "A") << c.what;
        }
    }
}

TEST(StbFile, ReadingDefaultsAndForeignFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.stb");
    // Flags missing; a field element of any name; a field without NAME; text and comments
    // between the elements.
    WriteText(path, "<?xml version=\"1.0\"?>\n<R>\n  <!-- note -->\n  <A CAPTION=\"a\">\n    <FIELD><any/><字段 NAME=\"F\" UNIQUE=\"yes\" NULL=\"True\"/></FIELD>\n"
                    "    <DATA/>\n  </A>\n</R>\n");
    TCaStbFile file;
    ASSERT_EQ(file.ReadFromXMLFile(path), 0);
    const TCaStbRecordSet* a = file.GetTable(0);
    // A missing VISIBLE means shown, while the other missing flags mean false. "yes" and "True"
    // are both accepted as true, besides the "T" that saving writes.
    EXPECT_TRUE(a->GetVisible());
    EXPECT_FALSE(a->GetInverted());
    ASSERT_EQ(a->FieldCount(), 2);
    EXPECT_EQ(a->GetField(0)->GetFieldName(), "");
    EXPECT_FALSE(a->GetField(0)->GetUnique());
    EXPECT_FALSE(a->GetField(0)->GetNull());
    EXPECT_TRUE(a->GetField(1)->GetUnique());
    EXPECT_TRUE(a->GetField(1)->GetNull());

    // A file of a Windows program: declared GB2312, written in code page 936 (bytes that
    // GB2312 itself lacks, such as those of "㎡" and "€").
    QByteArray cp936 = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";
    // encode() returns an object that still refers to the temporary encoder, so it is turned into
    // bytes within the same expression.
    cp936 += QStringEncoder("GBK").encode(QStringLiteral("<单位表><U CAPTION=\"单位\"><FIELD><字段 NAME=\"单位\"/></FIELD>"
                                                         "<DATA><数据 单位=\"㎡\"/><数据 单位=\"€\"/><数据 单位=\"镕\"/></DATA></U></单位表>"))
                 .operator QByteArray();
    testsupport::WriteFileBytes(path, cp936);
    TCaStbFile windows;
    ASSERT_EQ(windows.ReadFromXMLFile(path), 0);
    EXPECT_EQ(windows.GetCaption(), "单位表");
    // ㎡, € and 镕 have no place in GB2312 itself, so they come out right only if that declared name
    // is read as code page 936.
    EXPECT_EQ(Column(windows.GetTable(0), 0), QStringList({"㎡", "€", "镕"}));

    // A UTF-8 file reads as well.
    WriteText(path, "<根><U CAPTION=\"单位\"><FIELD><字段 NAME=\"名\"/></FIELD><DATA><数据 名=\"米\"/></DATA></U></根>");
    TCaStbFile utf8;
    // Without a declaration XML is taken as UTF-8.
    ASSERT_EQ(utf8.ReadFromXMLFile(path), 0);
    EXPECT_EQ(Column(utf8.GetTable(0), 0), QStringList({"米"}));
}

TEST(StbFile, SavingRefusesReadOnlyFilesAndNeverLeavesHalfAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.stb");
    TCaStbFile file;
    file.SetCaption("R");
    AddRow(AddTable(file, "T", "t", {{"F", false, false}}), {"1"});
    ASSERT_EQ(file.SaveToXMLFile(path), 0);
    const QByteArray before = testsupport::ReadFileBytes(path);

    // This read records the file name that the empty name in the saves below stands for.
    ASSERT_EQ(file.ReadFromXMLFile(path), 0);
    file.GetTable(0)->GetRec(0)->SetValue(0, "2");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // A read-only target is answered with -1 and no exception, and its bytes stay as they were
    // although the record in memory has changed.
    EXPECT_EQ(file.SaveToXMLFile(""), -1);
    EXPECT_EQ(testsupport::ReadFileBytes(path), before);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(file.SaveToXMLFile(""), 0) << "an empty name saves to the file last read";
    EXPECT_NE(testsupport::ReadFileBytes(path), before);

    // Names that XML or GB2312 cannot hold raise before the file is touched.
    const QByteArray saved = testsupport::ReadFileBytes(path);
    struct Case {
        const char* what;
        QString caption, table, field;
    };
    // Table captions and values can fall back on character references, but element and attribute
    // names cannot. A name with a character outside GB2312 therefore has no valid written form and
    // must raise, as must names that break XML's own rules.
    const Case cases[] = {
        {"caption with a blank", "R R", "T", "F"},
        {"table name starting with a digit", "R", "1T", "F"},
        {"empty table name", "R", "", "F"},
        {"field name with a blank", "R", "T", "F G"},
        {"table name outside GB2312", "R", QStringLiteral("表😀"), "F"},
        {"field name only code page 936 has", "R", "T", QStringLiteral("单位㎡")},
    };
    for (const Case& c : cases) {
        TCaStbFile bad;
        bad.SetCaption(c.caption);
        AddTable(bad, "GOOD", "g", {});
        // The row is needed for the field cases, since a field's name becomes an attribute name
        // only on a record. The good table in front shows that an early part of the output does
        // not reach the file when a later name fails.
        AddRow(AddTable(bad, c.table, "t", {{c.field, false, false}}), {"1"});
        EXPECT_THROW(bad.SaveToXMLFile(path), EXMLError) << c.what;
        EXPECT_EQ(testsupport::ReadFileBytes(path), saved) << c.what;
    }
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also be
    // found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"t.stb"})) << "no temporary files stay";

    TCaStbFile nowhere;
    nowhere.SetCaption("R");
    // A target that cannot be created raises, unlike the read-only file above, which answers -1.
    EXPECT_THROW(nowhere.SaveToXMLFile(dir.filePath("no/such/folder/t.stb")), EWriteError);
    EXPECT_THROW(nowhere.SaveToXMLFile(""), EWriteError) << "no name and no file read";
}

TEST(StbFile, PersistentStreamForm)
{
    TCaStbFile file;
    file.SetCaption("根");
    TCaStbRecordSet* t = AddTable(file, "T", "表 \"一\"", {{"名称", true, false}, {"Note", false, true}});
    AddRow(t, {"a b", ""});
    AddRow(t, {"x,\"y\"", "plain"});
    AddTable(file, "S", "", {{"V", false, true}})->Append();   // one empty value

    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    // WriteToStream starts with the attributes and closes the opening tag itself. The caller has
    // to write the tag name before it and the end tag after it.
    buf.write("<STBFILE");
    ASSERT_EQ(file.WriteToStream(&buf), 0);
    buf.write("</STBFILE>");
    const QString text = QString::fromUtf8(buf.data());
    // VL holds the values as comma-separated text: blanks, commas and quotes force quoting, and
    // inner quotes are doubled. x,"y" becomes "x,""y""" before XML turns each quote into &quot;.
    // The trailing comma in the first record marks its empty second value. A lone empty value is
    // written as a pair of quotes, since an empty VL would look like a record without values.
    // Records come before fields.
    EXPECT_EQ(text, QStringLiteral(
                        "<STBFILE FN=\"\" CP=\"根\"><STBRECSET NM=\"T\" CP=\"表 &quot;一&quot;\" VS=\"T\" IV=\"F\">"
                        "<STBRECORD VL=\"&quot;a b&quot;,\"></STBRECORD>"
                        "<STBRECORD VL=\"&quot;x,&quot;&quot;y&quot;&quot;&quot;,plain\"></STBRECORD>"
                        "<STBFIELD FN=\"名称\" UQ=\"T\" NL=\"F\"></STBFIELD>"
                        "<STBFIELD FN=\"Note\" UQ=\"F\" NL=\"T\"></STBFIELD></STBRECSET>"
                        "<STBRECSET NM=\"S\" CP=\"\" VS=\"T\" IV=\"F\"><STBRECORD VL=\"&quot;&quot;\"></STBRECORD>"
                        "<STBFIELD FN=\"V\" UQ=\"F\" NL=\"T\"></STBFIELD></STBRECSET></STBFILE>"));

    TCaStbFile back;
    // This table must be replaced by the ones in the stream, not kept in front of them.
    AddTable(back, "OLD", "旧", {});
    SAXReadBytes(buf.data(), &back);
    EXPECT_EQ(back.GetCaption(), "根");
    ASSERT_EQ(back.TableCount(), 2) << "the element holds the whole file";
    const TCaStbRecordSet* b = back.GetTable(0);
    EXPECT_EQ(b->GetCaption(), "表 \"一\"");
    ASSERT_EQ(b->FieldCount(), 2);
    EXPECT_TRUE(b->GetField(0)->GetUnique());
    EXPECT_TRUE(b->GetField(1)->GetNull());
    ASSERT_EQ(b->RecCount(), 2);
    EXPECT_EQ(b->GetRec(0)->GetValue(0), "a b");
    EXPECT_EQ(b->GetRec(0)->ValueCount(), 2);
    EXPECT_EQ(b->GetRec(1)->GetValue(0), "x,\"y\"");
    EXPECT_EQ(b->GetRec(1)->GetValue(1), "plain");
    ASSERT_EQ(back.GetTable(1)->RecCount(), 1);
    EXPECT_EQ(back.GetTable(1)->GetRec(0)->ValueCount(), 1);
    EXPECT_EQ(back.GetTable(1)->GetRec(0)->GetValue(0), "");

    // Blanks and control characters outside quotes separate values as commas do.
    TCaStbFile loose;
    SAXReadBytes("<STBFILE FN=\"f\" CP=\"c\"><STBRECSET NM=\"T\" CP=\"\" VS=\"F\" IV=\"T\">"
                 "<STBRECORD VL=\"a b&#9;c\"></STBRECORD></STBRECSET></STBFILE>",
                 &loose);
    EXPECT_EQ(loose.GetFileName(), "f");
    EXPECT_FALSE(loose.GetTable(0)->GetVisible());
    EXPECT_TRUE(loose.GetTable(0)->GetInverted());
    // The blank and the tab each end a value, so "a b&#9;c" gives a, b and c. This is why values
    // with blanks are quoted when written.
    EXPECT_EQ(loose.GetTable(0)->GetRec(0)->ValueCount(), 3);

    TCaStbFile broken;
    // The table element has only NM here. Unlike the XML file form, where missing flags have
    // defaults, this form requires its attributes.
    EXPECT_THROW(SAXReadBytes("<STBFILE FN=\"f\" CP=\"c\"><STBRECSET NM=\"T\"></STBRECSET></STBFILE>", &broken),
                 ECaException) << "a missing attribute fails the read";
}

namespace {
// Accepts a fixed number of bytes, then fails.
class TFullDevice : public QIODevice {
public:
    explicit TFullDevice(qint64 room) : FRoom(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // A piece is taken whole or refused whole: with 5 bytes of room a write of 6 fails and the
    // room stays 5.
    qint64 writeData(const char*, qint64 len) override
    {
        if (len > FRoom)
            return -1;
        FRoom -= len;
        return len;
    }

private:
    qint64 FRoom;
};
} // namespace

TEST(StbFile, StreamWriteFailuresNameTheirPlace)
{
    TCaStbFile file;
    file.SetCaption("c");
    AddRow(AddTable(file, "T", "t", {{"F", false, true}}), {"v"});
    // Writes one object into a device with the given room and returns the error text. Raising the
    // room moves the point of failure from the attributes to the children.
    const auto message = [](ICaPersistent* obj, qint64 room) {
        TFullDevice dev(room);
        try {
            obj->WriteToStream(&dev);
        } catch (const EWriteError& e) {
            return e.Message();
        }
        return QStringLiteral("no error");
    };
    TCaStbRecordSet* table = file.GetTable(0);
    EXPECT_EQ(message(&file, 0), "TCaStbFile: Write Attribute Error!");
    // The file's own attributes take 14 bytes up to the closing bracket, and the 6 left cannot
    // hold "<STBRECSET". The message names the object the write was started on and the kind of
    // child that failed, not the deeper error.
    EXPECT_EQ(message(&file, 20), "TCaStbFile: TCaStbFile Write TCaStbRecordSet Error!");
    EXPECT_EQ(message(table, 0), "TCaStbRecordSet: Write Attribute Error!");
    // The table's attributes take 29 bytes and its record 30 more. Room for 40 therefore runs out
    // inside the record, and room for 64 leaves 5 bytes, too few for "<STBFIELD". These limits
    // shift if the names, values or attributes written change.
    EXPECT_EQ(message(table, 40), "TCaStbRecordSet: TCaStbRecordSet Write TCaStbRecord Error!");
    EXPECT_EQ(message(table, 64), "TCaStbRecordSet: TCaStbRecordSet Write TCaStbField Error!");
    EXPECT_EQ(message(table->GetRec(0), 0), "TCaStbRecord: Write Attribute Error!");
    EXPECT_EQ(message(table->GetField(0), 0), "TCaStbField: Write Attribute Error!");
    EXPECT_EQ(message(&file, 1000), "no error");
}
