/*
 * Holds small named tables (fields, records and their text values) and moves them between memory,
 * an XML table file and the attribute form of the persistent stream. A file object owns its
 * tables, and a table owns its fields and records; a record keeps just a list of texts, whose
 * positions match the order of the table's fields, so it needs its owner to find a value by name.
 * ReadFromXMLFile builds all this from a DOM tree and SaveToXMLFile writes it back, trimming the
 * tables first. WriteToStream and the StartElement/EndElement pairs handle the stream form, in
 * which every parent writes the tag names of its children.
 */
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace {

// An inverted table needs fields with these two names: a record there stands for one property,
// with its name in the first and its content in the second.
const QString PropNameField = QStringLiteral("PropName");
const QString ValueField = QStringLiteral("Value");

// One attribute of the persistent-stream form: a blank, the name, "=" and the quoted value.
void WriteStreamAttr(QIODevice* Stream, const char* Name, const QString& Value)
{
    // Both texts go into one arg call, which replaces the two markers in a single pass. With
    // chained calls, a name or value holding "%2" would itself be taken for a marker.
    WriteXMLText(Stream, QStringLiteral(" %1=\"%2\"").arg(QLatin1String(Name), XMLEncodeStr(Value)), XMLWriteMode);
}

void WriteStreamText(QIODevice* Stream, const char* Text)
{
    WriteXMLText(Stream, QString::fromLatin1(Text), XMLWriteMode);
}

// Captions, table names and field names become element and attribute names on saving.
// QXmlStreamWriter does not check names itself, so a bad one has to raise here before it gets into
// the text.
void CheckXMLNameOf(const QString& Name)
{
    if (!IsValidXMLName(Name))
        throw EXMLError(QStringLiteral("\"%1\"不是有效的XML名称").arg(Name));
}

// Ascending order of the sort: numbers as numbers when both values are numbers, otherwise
// the texts ignoring case.
int CompareStbValues(const QString& a, const QString& b)
{
    // "10" against "9" gives 1 because both read as numbers; "10" against "9a" falls through to
    // the text comparison, where "1" sorts before "9" and the result is negative.
    double x;
    double y;
    if (TryStrToFloat(a, x) && TryStrToFloat(b, y))
        return x < y ? -1 : (x > y ? 1 : 0);
    return CompareText(a, b);
}

// Values made of blanks alone count as empty wherever a field must be filled or a record is tested
// for content.
bool IsBlank(const QString& s) { return ::Trim(s).isEmpty(); }

} // namespace

// --- TCaStbField -----------------------------------------------------------------------

TCaStbField::TCaStbField(const QString& AFieldName, bool AUnique, bool ANull)
    : FFieldName(AFieldName), FUnique(AUnique), FNull(ANull)
{
}

void TCaStbField::Assign(const TObject* Source)
{
    TBaseItem::Assign(Source);
    if (auto* s = dynamic_cast<const TCaStbField*>(Source)) {
        FFieldName = s->FFieldName;
        FUnique = s->FUnique;
        FNull = s->FNull;
    }
}

bool TCaStbField::Equals(const TObject*) const
{
    throw EInvalidOperation(QStringLiteral("TCaStbField.Equals方法未实现!"));
}

// The parent has already written "<STBFIELD" and writes the closing tag afterwards, so this adds
// the attributes and the ">" that ends the opening tag.
int TCaStbField::WriteToStream(QIODevice* Stream)
{
    try {
        WriteStreamAttr(Stream, "FN", FFieldName);
        WriteStreamAttr(Stream, "UQ", BoolToXMLStr(FUnique));
        WriteStreamAttr(Stream, "NL", BoolToXMLStr(FNull));
        WriteStreamText(Stream, ">");
    } catch (const ECaException&) {
        throw EWriteError(ClassName() + QStringLiteral(": Write Attribute Error!"));
    }
    return 0;
}

// The table that creates the field calls this directly with SelfAttrMarker to hand over the
// attributes of the field's own tag. Nested elements are ignored, as no child is returned.
int TCaStbField::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&)
{
    if (Name == SelfAttrMarker) {
        FFieldName = Attrs.GetValueFromName("FN");
        FUnique = XMLStrToBool(Attrs.GetValueFromName("UQ"));
        FNull = XMLStrToBool(Attrs.GetValueFromName("NL"));
    }
    return 0;
}

int TCaStbField::EndElement(const QString& Name, int& PopAction)
{
    // Action 1 takes the object off the reader's stack without freeing it, which action 2 would
    // do; the table already owns the field.
    if (SameText(Name, QStringLiteral("STBFIELD")))
        PopAction = 1;
    return 0;
}

// --- TCaStbRecord ----------------------------------------------------------------------

QString TCaStbRecord::GetValue(int Index) const
{
    // An index outside the list reads as an empty text. Records shorter than the field list, and
    // the -1 of a failed name lookup, therefore need no test by the caller.
    return (Index >= 0 && Index < FValueList.size()) ? FValueList[Index] : QString();
}

void TCaStbRecord::SetValue(int Index, const QString& Value)
{
    // Does not lengthen the list: an index past its end changes nothing. Callers that may meet a
    // short record fill it up first.
    if (Index >= 0 && Index < FValueList.size())
        FValueList[Index] = Value;
}

int TCaStbRecord::AddValue(const QString& Value)
{
    // An empty text is not appended and takes up no position, so the next value added gets the
    // index this one would have had. Append on the table builds a record with a place for every
    // field instead.
    if (Value.isEmpty())
        return -1;
    FValueList.append(Value);
    return int(FValueList.size()) - 1;
}

// True for a record with no values at all as well as for one holding nothing but blanks.
bool TCaStbRecord::IsNull() const
{
    for (const QString& v : FValueList)
        if (!IsBlank(v))
            return false;
    return true;
}

// GetNull tells that a field may stay empty, so the record is complete when every field without
// that permission has a non-blank value. Values missing at the end read as empty and count as
// blank. Without a table there are no rules to break, and the answer is true.
bool TCaStbRecord::IsIntegrated() const
{
    const TCaStbRecordSet* table = Table();
    if (!table)
        return true;
    for (int i = 0; i < table->FieldCount(); ++i)
        if (!table->GetField(i)->GetNull() && IsBlank(GetValue(i)))
            return false;
    return true;
}

// Null when the record has no owner or its owner is not a table; lookups by field name then fail
// with -1.
TCaStbRecordSet* TCaStbRecord::Table() const { return dynamic_cast<TCaStbRecordSet*>(FOwner); }

int TCaStbRecord::GetProp(const QString& FieldName, QVariant& Value) const
{
    const TCaStbRecordSet* table = Table();
    const int index = table ? table->IndexOfField(FieldName) : -1;
    if (index < 0) {
        // On failure the caller still gets a defined result, an empty text, along with the -1.
        Value = QString();
        return -1;
    }
    Value = GetValue(index);
    return 0;
}

// Checks everything before changing anything: an unknown field, a duplicate in a unique field or a
// blank in a field that must be filled answers -1 and leaves the record as it was.
int TCaStbRecord::SetProp(const QString& FieldName, const QVariant& Value)
{
    const QString text = VariantToText(Value);
    const TCaStbRecordSet* table = Table();
    const int index = table ? table->IndexOfField(FieldName) : -1;
    if (index < 0)
        return -1;
    const TCaStbField* field = table->GetField(index);
    // The record itself is skipped, so setting its present value again succeeds. Case is ignored:
    // with "abc" in another record, "ABC" is refused. Empty texts are compared too, so a second
    // record cannot be given an empty value in a unique field.
    if (field->GetUnique())
        for (int r = 0; r < table->RecCount(); ++r) {
            const TCaStbRecord* other = table->GetRec(r);
            if (other && other != this && SameText(other->GetValue(index), text))
                return -1;
        }
    if (!field->GetNull() && IsBlank(text))
        return -1;
    // A record built value by value may hold fewer values than the table has fields.
    while (FValueList.size() <= index)
        FValueList.append(QString());
    // The index is valid by now: for index 3, a record with two values was first extended by two
    // empty ones, to a size of 4.
    FValueList[index] = text;
    return 0;
}

void TCaStbRecord::Assign(const TObject* Source)
{
    TBaseItem::Assign(Source);
    if (auto* s = dynamic_cast<const TCaStbRecord*>(Source))
        FValueList = s->FValueList;
}

bool TCaStbRecord::Equals(const TObject*) const
{
    throw EInvalidOperation(QStringLiteral("TCaStbRecord.Equals方法未实现!"));
}

int TCaStbRecord::WriteToStream(QIODevice* Stream)
{
    try {
        // All values travel in a single attribute as comma text, in field order; StartElement
        // splits it again. The names are not stored with them, so the fields must come back in the
        // same order for the values to fit.
        WriteStreamAttr(Stream, "VL", ToCommaText(FValueList));
        WriteStreamText(Stream, ">");
    } catch (const ECaException&) {
        throw EWriteError(ClassName() + QStringLiteral(": Write Attribute Error!"));
    }
    return 0;
}

int TCaStbRecord::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&)
{
    if (Name == SelfAttrMarker)
        FValueList = FromCommaText(Attrs.GetValueFromName("VL"));
    return 0;
}

int TCaStbRecord::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("STBRECORD")))
        PopAction = 1;
    return 0;
}

// --- TCaStbRecordSet -------------------------------------------------------------------

TCaStbField* TCaStbRecordSet::GetField(int Index) const
{
    return (Index >= 0 && Index < FieldCount()) ? FFieldList[size_t(Index)].get() : nullptr;
}

TCaStbField* TCaStbRecordSet::FieldByName(const QString& Name) const { return GetField(IndexOfField(Name)); }

// Finds the first field of that name, ignoring case. The result doubles as the position of the
// value in every record of the table.
int TCaStbRecordSet::IndexOfField(const QString& Name) const
{
    for (int i = 0; i < FieldCount(); ++i)
        if (SameText(FFieldList[size_t(i)]->GetFieldName(), Name))
            return i;
    return -1;
}

// Existing records are not extended. They read as empty in the new field until a value is set
// there through SetProp, which fills up the list. The returned pointer stays owned by the table.
TCaStbField* TCaStbRecordSet::AddField(const QString& FieldName, bool Unique, bool Null)
{
    auto field = std::make_unique<TCaStbField>(FieldName, Unique, Null);
    field->SetOwner(this);
    FFieldList.push_back(std::move(field));
    return FFieldList.back().get();
}

TCaStbRecord* TCaStbRecordSet::GetRec(int Index) const { return dynamic_cast<TCaStbRecord*>(GetItem(Index)); }

void TCaStbRecordSet::AppendRecord(std::unique_ptr<TCaStbRecord> Rec)
{
    // The record reaches its fields through its owner, so without this step its lookups by name
    // would fail and IsIntegrated would accept it unchecked.
    Rec->SetOwner(this);
    Add(std::move(Rec));
}

TCaStbRecord* TCaStbRecordSet::Append()
{
    auto rec = std::make_unique<TCaStbRecord>();
    // One empty text for each field, so that SetValue works at once for every field index.
    for (int i = 0; i < FieldCount(); ++i)
        rec->FValueList.append(QString());
    TCaStbRecord* raw = rec.get();
    AppendRecord(std::move(rec));
    return raw;
}

// Drops records that are entirely blank, even if every field may stay empty, and those lacking a
// required value. It runs from the back because a deletion moves the later records down: going
// forwards, deleting record 1 would put record 2 in its place and the loop would step over it.
void TCaStbRecordSet::Trim()
{
    for (int i = RecCount() - 1; i >= 0; --i) {
        const TCaStbRecord* rec = GetRec(i);
        if (rec && (rec->IsNull() || !rec->IsIntegrated()))
            Delete(i);
    }
}

// Sorts in ascending order and answers 1 in every case, also when the field is unknown or there
// are fewer than two records.
int TCaStbRecordSet::SortByFieldName(const QString& FieldName)
{
    const int field = IndexOfField(FieldName);
    const int n = RecCount();
    if (field < 0 || n < 2)
        return 1;
    // Reads whatever record is at the position now, so comparisons after an exchange see the new
    // order.
    const auto value = [&](int i) {
        const TCaStbRecord* rec = GetRec(i);
        return rec ? rec->GetValue(field) : QString();
    };
    // Position i is compared with all later ones and takes the smaller value at once: 10, 9, 2
    // becomes 9, 10, 2, then 2, 10, 9, and the pass for i = 1 gives 2, 9, 10. The list entries are
    // exchanged and not the values inside the records. Records with equal values may change their
    // relative order.
    for (int i = 0; i < n - 1; ++i)
        for (int j = i + 1; j < n; ++j)
            if (CompareStbValues(value(i), value(j)) > 0)
                std::swap((*FItems)[size_t(i)], (*FItems)[size_t(j)]);
    return 1;
}

// Answers the first record whose name matches, ignoring case, and sets ValueIndex to the position
// of its content. ValueIndex is written even when the result is -1, so the result has to be tested
// first.
int TCaStbRecordSet::FindPropRecord(const QString& PropName, int& ValueIndex) const
{
    const int nameIndex = IndexOfField(PropNameField);
    ValueIndex = IndexOfField(ValueField);
    if (nameIndex < 0 || ValueIndex < 0)
        return -1;
    for (int i = 0; i < RecCount(); ++i) {
        const TCaStbRecord* rec = GetRec(i);
        if (rec && SameText(rec->GetValue(nameIndex), PropName))
            return i;
    }
    return -1;
}

// In an inverted table the records act as properties of the table itself: with a record whose
// PropName is "Width" and whose Value is "12", asking for "width" gives "12". Other tables leave
// the request to the base class.
int TCaStbRecordSet::GetProp(const QString& PropName, QVariant& Value) const
{
    if (!FInverted)
        return TBaseItem::GetProp(PropName, Value);
    Value = QString();
    int valueIndex = -1;
    const int rec = FindPropRecord(PropName, valueIndex);
    if (rec < 0)
        return -1;
    Value = GetRec(rec)->GetValue(valueIndex);
    return 0;
}

int TCaStbRecordSet::SetProp(const QString& PropName, const QVariant& Value)
{
    if (!FInverted)
        return TBaseItem::SetProp(PropName, Value);
    int valueIndex = -1;
    const int rec = FindPropRecord(PropName, valueIndex);
    if (rec < 0)
        return -1;
    TCaStbRecord* record = GetRec(rec);
    // The record may be shorter than the field list, and SetValue would ignore an index past its
    // end.
    while (record->FValueList.size() <= valueIndex)
        record->FValueList.append(QString());
    // Writes straight into the list, so the Unique and Null checks of TCaStbRecord::SetProp do not
    // apply here.
    record->SetValue(valueIndex, VariantToText(Value));
    return 0;
}

void TCaStbRecordSet::Assign(const TObject* Source)
{
    TBaseItem::Assign(Source);
    // Assigning a table to itself must stop here, as the Clear below would empty the source before
    // it is copied.
    auto* s = dynamic_cast<const TCaStbRecordSet*>(Source);
    if (!s || s == this)
        return;
    FName = s->FName;
    FCaption = s->FCaption;
    FVisible = s->FVisible;
    FInverted = s->FInverted;
    Clear();
    FFieldList.clear();
    // Fields and records are copied into new objects owned by this table, so later changes to the
    // source do not show here.
    for (const auto& f : s->FFieldList) {
        auto field = std::make_unique<TCaStbField>();
        field->SetOwner(this);
        field->Assign(f.get());
        FFieldList.push_back(std::move(field));
    }
    for (int i = 0; i < s->RecCount(); ++i)
        if (const TCaStbRecord* src = s->GetRec(i)) {
            auto rec = std::make_unique<TCaStbRecord>();
            rec->Assign(src);
            AppendRecord(std::move(rec));
        }
}

bool TCaStbRecordSet::Equals(const TObject*) const
{
    throw EInvalidOperation(QStringLiteral("TCaStbRecordSet.Equals方法未实现!"));
}

int TCaStbRecordSet::WriteToStream(QIODevice* Stream)
{
    try {
        WriteStreamAttr(Stream, "NM", FName);
        WriteStreamAttr(Stream, "CP", FCaption);
        WriteStreamAttr(Stream, "VS", BoolToXMLStr(FVisible));
        WriteStreamAttr(Stream, "IV", BoolToXMLStr(FInverted));
        WriteStreamText(Stream, ">");
    } catch (const ECaException&) {
        throw EWriteError(ClassName() + QStringLiteral(": Write Attribute Error!"));
    }
    // Records precede the fields in the stream, the reverse of the XML file. Reading copes with
    // either order because a record takes its values by position and looks at the fields only when
    // asked.
    for (int i = 0; i < RecCount(); ++i) {
        try {
            WriteStreamText(Stream, "<STBRECORD");
            GetRec(i)->WriteToStream(Stream);
            WriteStreamText(Stream, "</STBRECORD>");
        } catch (const ECaException&) {
            throw EWriteError(ClassName() + QStringLiteral(": TCaStbRecordSet Write TCaStbRecord Error!"));
        }
    }
    for (const auto& field : FFieldList) {
        try {
            WriteStreamText(Stream, "<STBFIELD");
            field->WriteToStream(Stream);
            WriteStreamText(Stream, "</STBFIELD>");
        } catch (const ECaException&) {
            throw EWriteError(ClassName() + QStringLiteral(": TCaStbRecordSet Write TCaStbField Error!"));
        }
    }
    return 0;
}

int TCaStbRecordSet::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (Name == SelfAttrMarker) {
        FName = Attrs.GetValueFromName("NM");
        FCaption = Attrs.GetValueFromName("CP");
        FVisible = XMLStrToBool(Attrs.GetValueFromName("VS"));
        FInverted = XMLStrToBool(Attrs.GetValueFromName("IV"));
        return 0;
    }
    TObject* none = nullptr;
    if (SameText(Name, QStringLiteral("STBRECORD"))) {
        // The child takes its own attributes before the reader pushes it. Its address is stored in
        // Child before the move, which empties rec; the table owns the record while the reader
        // merely sends it events.
        auto rec = std::make_unique<TCaStbRecord>();
        rec->SetOwner(this);
        const int result = rec->StartElement(SelfAttrMarker, Attrs, none);
        Child = rec.get();
        AppendRecord(std::move(rec));
        return result;
    }
    if (SameText(Name, QStringLiteral("STBFIELD"))) {
        auto field = std::make_unique<TCaStbField>();
        field->SetOwner(this);
        const int result = field->StartElement(SelfAttrMarker, Attrs, none);
        Child = field.get();
        FFieldList.push_back(std::move(field));
        return result;
    }
    return 0;
}

int TCaStbRecordSet::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("STBRECSET")))
        PopAction = 1;
    return 0;
}

// --- TCaStbFile ------------------------------------------------------------------------

std::unique_ptr<TCaStbFile> SysStbFile;

TCaStbRecordSet* TCaStbFile::GetTable(int Index) const { return dynamic_cast<TCaStbRecordSet*>(GetItem(Index)); }

// The first match in file order wins, with case ignored; null when no table has the name.
TCaStbRecordSet* TCaStbFile::TableByName(const QString& Name) const
{
    for (int i = 0; i < TableCount(); ++i)
        if (TCaStbRecordSet* t = GetTable(i); t && SameText(t->GetName(), Name))
            return t;
    return nullptr;
}

TCaStbRecordSet* TCaStbFile::TableByCaption(const QString& Caption) const
{
    for (int i = 0; i < TableCount(); ++i)
        if (TCaStbRecordSet* t = GetTable(i); t && SameText(t->GetCaption(), Caption))
            return t;
    return nullptr;
}

void TCaStbFile::Append(TCaStbRecordSet* Table)
{
    if (!Table)
        return;
    Table->SetOwner(this);
    Add(Table);
}

void TCaStbFile::Append(std::unique_ptr<TCaStbRecordSet> Table)
{
    if (!Table)
        return;
    Table->SetOwner(this);
    Add(std::move(Table));
}

// The message for a table file that reads as XML but not as tables.
static QString StbTableError(const QString& FileName, const QDomElement& Node, const QString& Cause)
{
    return QStringLiteral("读取文件\"%1\"失败：第%2行第%3列，%4")
        .arg(QDir::toNativeSeparators(FileName))
        .arg(Node.lineNumber())
        .arg(Node.columnNumber())
        .arg(Cause);
}

// Fills a table from its element and answers false at the first thing missing. CAPTION, FIELD and
// DATA are required, VISIBLE and INVERTED are not. A failure leaves the table partly filled, so
// the caller must discard it.
static bool ReadStbTable(const QDomElement& Node, TCaStbRecordSet& Table, const QString& FileName, QString& Error)
{
    // Set in advance so that the plain "return false" exits below already have a message; the
    // specific failures overwrite it. It is still there after a success, and the caller clears it.
    Error = StbTableError(FileName, Node, QStringLiteral("表\"%1\"不完整").arg(Node.tagName()));
    Table.SetName(Node.tagName());
    QString caption;
    if (GetXMLAttrStr(Node, QStringLiteral("CAPTION"), caption) != 0)
        return false;
    Table.SetCaption(caption);
    bool flag = true;
    // Without a readable attribute the table keeps the setting it was created with.
    if (GetXMLAttrBool(Node, QStringLiteral("VISIBLE"), flag) == 0)
        Table.SetVisible(flag);
    flag = false;
    if (GetXMLAttrBool(Node, QStringLiteral("INVERTED"), flag) == 0)
        Table.SetInverted(flag);

    // The fields must be read before the records, since Append sizes a record by the field count
    // and the values are looked up by field name. The tag names of the child elements are not
    // checked.
    const QDomElement fields = FindXMLChildNode(Node, QStringLiteral("FIELD"));
    if (fields.isNull())
        return false;
    for (QDomElement f = fields.firstChildElement(); !f.isNull(); f = f.nextSiblingElement()) {
        QString name;
        GetXMLAttrStr(f, QStringLiteral("NAME"), name);
        bool unique = false;
        bool null = false;
        GetXMLAttrBool(f, QStringLiteral("UNIQUE"), unique);
        GetXMLAttrBool(f, QStringLiteral("NULL"), null);
        // A record could not hold two values under one name: the file would be saved in a
        // form that cannot be read back.
        if (Table.IndexOfField(name) >= 0) {
            Error = StbTableError(FileName, f, QStringLiteral("表\"%1\"的字段\"%2\"重复").arg(Node.tagName(), name));
            return false;
        }
        Table.AddField(name, unique, null);
    }

    const QDomElement data = FindXMLChildNode(Node, QStringLiteral("DATA"));
    if (data.isNull())
        return false;
    for (QDomElement r = data.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        TCaStbRecord* rec = Table.Append();
        for (int i = 0; i < Table.FieldCount(); ++i) {
            const QString field = Table.GetField(i)->GetFieldName();
            // The attribute must be present, though it may be empty. Its name has to match the
            // field's NAME exactly, including case, unlike lookups through IndexOfField. A field
            // with an empty name fails at the first record, so such a table loads only without
            // records.
            if (field.isEmpty() || !r.hasAttribute(field)) {
                Error = StbTableError(FileName, r, QStringLiteral("表\"%1\"的记录缺少字段\"%2\"").arg(Node.tagName(), field));
                return false;
            }
            rec->SetValue(i, r.attribute(field));
        }
    }
    return true;
}

// Answers 0, or -1 with the reason in FErrorMessage.
int TCaStbFile::ReadFromXMLFile(const QString& FileName)
{
    const QString path = NormalizePathSeparators(FileName);
    FErrorMessage.clear();
    if (FileName.isEmpty() || !QFileInfo(path).isFile()) {
        FErrorMessage = QStringLiteral("找不到文件\"%1\"").arg(QDir::toNativeSeparators(FileName));
        return -1;
    }
    // Set before the document is parsed, so it names the new file even if reading fails.
    FFileName = FileName;
    QDomDocument doc;
    if (!LoadXMLDocument(path, doc, &FErrorMessage))
        return -1;
    const QDomElement root = doc.documentElement();
    FCaption = root.tagName();
    // The old tables go only once the document has been parsed; malformed XML leaves them in
    // place. If a table then fails, the ones read before it remain.
    Clear();
    for (QDomElement node = root.firstChildElement(); !node.isNull(); node = node.nextSiblingElement()) {
        auto table = std::make_unique<TCaStbRecordSet>();
        table->SetOwner(this);
        if (!ReadStbTable(node, *table, FileName, FErrorMessage))
            return -1;
        Append(std::move(table));
    }
    // Removes the text that ReadStbTable leaves behind even when it succeeds.
    FErrorMessage.clear();
    return 0;
}

// Saves under the name last read when FileName is empty. A read-only target answers -1, while
// invalid names and repeated fields raise. A different target does not change FFileName.
int TCaStbFile::SaveToXMLFile(const QString& FileName)
{
    const QString target = FileName.isEmpty() ? FFileName : FileName;
    if (FileIsReadOnly(target))
        return -1;
    // The whole document is built in memory and written at the end, so an exception on the way
    // leaves the target file untouched.
    QString xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(false);
    CheckXMLNameOf(FCaption);
    w.writeStartElement(FCaption);
    for (int t = 0; t < TableCount(); ++t) {
        TCaStbRecordSet* table = GetTable(t);
        if (!table)
            continue;
        // This alters the object being saved: blank and incomplete records are gone from memory
        // too, not just from the file.
        table->Trim();
        CheckXMLNameOf(table->GetName());
        w.writeStartElement(table->GetName());
        w.writeAttribute(QStringLiteral("CAPTION"), XMLSafeText(table->GetCaption()));
        w.writeAttribute(QStringLiteral("VISIBLE"), BoolToXMLStr(table->GetVisible()));
        w.writeAttribute(QStringLiteral("INVERTED"), BoolToXMLStr(table->GetInverted()));
        w.writeStartElement(QStringLiteral("FIELD"));
        // IndexOfField answers the first match, so a field that does not find itself has an
        // earlier namesake. With "Code" and "CODE", the second (f = 1) gets 0 and the save stops,
        // as reading would refuse the repeated name.
        for (int f = 0; f < table->FieldCount(); ++f)
            if (table->IndexOfField(table->GetField(f)->GetFieldName()) != f)
                throw EWriteError(QStringLiteral("表\"%1\"的字段\"%2\"重复，文件\"%3\"未保存")
                                      .arg(table->GetName(), table->GetField(f)->GetFieldName(),
                                           QDir::toNativeSeparators(target)));
        for (int f = 0; f < table->FieldCount(); ++f) {
            const TCaStbField* field = table->GetField(f);
            w.writeEmptyElement(QStringLiteral("字段"));
            w.writeAttribute(QStringLiteral("NAME"), XMLSafeText(field->GetFieldName()));
            w.writeAttribute(QStringLiteral("UNIQUE"), BoolToXMLStr(field->GetUnique()));
            w.writeAttribute(QStringLiteral("NULL"), BoolToXMLStr(field->GetNull()));
        }
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("DATA"));
        for (int r = 0; r < table->RecCount(); ++r) {
            const TCaStbRecord* rec = table->GetRec(r);
            w.writeEmptyElement(QStringLiteral("数据"));
            // Every field gets its attribute, also when the record holds no value for it:
            // a record without one could not be read back.
            for (int f = 0; f < table->FieldCount(); ++f) {
                const QString name = table->GetField(f)->GetFieldName();
                CheckXMLNameOf(name);
                w.writeAttribute(name, XMLSafeText(rec ? rec->GetValue(f) : QString()));
            }
        }
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    SaveXMLTextGB2312(xml, target);
    return 0;
}

void TCaStbFile::Assign(const TObject* Source)
{
    TBaseItem::Assign(Source);
    auto* s = dynamic_cast<const TCaStbFile*>(Source);
    if (!s || s == this)
        return;
    FCaption = s->FCaption;
    FFileName = s->FFileName;
    Clear();
    for (int i = 0; i < s->TableCount(); ++i)
        if (const TCaStbRecordSet* src = s->GetTable(i)) {
            auto table = std::make_unique<TCaStbRecordSet>();
            table->SetOwner(this);
            table->Assign(src);
            Append(std::move(table));
        }
}

bool TCaStbFile::Equals(const TObject*) const
{
    throw EInvalidOperation(QStringLiteral("TCaStbFile.Equals方法未实现!"));
}

// Raises for any name; table files are read with ReadFromXMLFile.
int TCaStbFile::LoadFromFile(const QString&)
{
    throw EInvalidOperation(QStringLiteral("TCaStbFile.LoadFromFile方法未实现!"));
}

// Starts with the attributes, so the caller must have written the opening "<STBFILE" and has to
// add the closing tag.
int TCaStbFile::WriteToStream(QIODevice* Stream)
{
    try {
        WriteStreamAttr(Stream, "FN", FFileName);
        WriteStreamAttr(Stream, "CP", FCaption);
        WriteStreamText(Stream, ">");
    } catch (const ECaException&) {
        throw EWriteError(ClassName() + QStringLiteral(": Write Attribute Error!"));
    }
    for (int i = 0; i < TableCount(); ++i) {
        try {
            WriteStreamText(Stream, "<STBRECSET");
            GetTable(i)->WriteToStream(Stream);
            WriteStreamText(Stream, "</STBRECSET>");
        } catch (const ECaException&) {
            throw EWriteError(ClassName() + QStringLiteral(": TCaStbFile Write TCaStbRecordSet Error!"));
        }
    }
    return 0;
}

int TCaStbFile::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // Accepts its own tag as well as the marker, so the object works both as the root of a read,
    // where its element arrives as an event, and as a child given its attributes by a parent.
    if (Name == SelfAttrMarker || SameText(Name, QStringLiteral("STBFILE"))) {
        FFileName = Attrs.GetValueFromName("FN");
        FCaption = Attrs.GetValueFromName("CP");
        Clear();   // the element holds the whole file
        return 0;
    }
    if (SameText(Name, QStringLiteral("STBRECSET"))) {
        auto table = std::make_unique<TCaStbRecordSet>();
        table->SetOwner(this);
        TObject* none = nullptr;
        const int result = table->StartElement(SelfAttrMarker, Attrs, none);
        Child = table.get();
        Append(std::move(table));
        return result;
    }
    return 0;
}

int TCaStbFile::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("STBFILE")))
        PopAction = 1;
    return 0;
}
