#pragma once
// Table files: named tables of text values in untyped fields, stored as DOM XML in code
// page 936 under the declaration "GB2312" (the settings file "KOVAST2009.stb" and the system
// data file "SysData.stb"). A table is ordinary (rows of values) or inverted: rows of
// "PropName"/"Value" pairs that the table answers as its properties.
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include <memory>
#include <vector>

class TCaStbRecordSet;

// One column of a table: its name (compared ignoring case), unique and blank-allowed flags.
class TCaStbField : public TBaseItem, public ICaPersistent {
    Q_GADGET
    CA_CLASS(TCaStbField, TBaseItem)
    Q_PROPERTY(QString FieldName READ GetFieldName WRITE SetFieldName)
    Q_PROPERTY(bool Unique READ GetUnique WRITE SetUnique)
    Q_PROPERTY(bool Null READ GetNull WRITE SetNull)

public:
    TCaStbField() = default;
    TCaStbField(const QString& AFieldName, bool AUnique, bool ANull);

    QString GetFieldName() const { return FFieldName; }
    void SetFieldName(const QString& Value) { FFieldName = Value; }
    bool GetUnique() const { return FUnique; }
    void SetUnique(bool Value) { FUnique = Value; }
    // False: the field is required.
    bool GetNull() const { return FNull; }
    void SetNull(bool Value) { FNull = Value; }

    void Assign(const TObject* Source) override;
    bool Equals(const TObject* Item) const override;
    virtual int LoadFromFile(const QString&) { return -1; }
    virtual int SaveToFile(const QString&) { return -1; }

    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    QString FFieldName;
    bool FUnique = false;
    bool FNull = false;
};

// One row: value i belongs to field i of the owning table.
class TCaStbRecord : public TBaseItem, public ICaPersistent {
    Q_GADGET
    CA_CLASS(TCaStbRecord, TBaseItem)

public:
    TCaStbRecord() = default;

    int ValueCount() const { return int(FValueList.size()); }
    // "" when the index is out of range.
    QString GetValue(int Index) const;
    // Nothing when the index is out of range.
    void SetValue(int Index, const QString& Value);
    // Appends a non-empty text and returns its index; -1 (nothing appended) for "".
    int AddValue(const QString& Value);
    // Every value blank after trimming (also without values).
    bool IsNull() const;
    // Every required field of the table holds a value that is not blank after trimming.
    bool IsIntegrated() const;
    // The table that owns the record; none without one.
    TCaStbRecordSet* Table() const;

    // By field name: 0 and the value; -1 and "" when the table has no such field.
    int GetProp(const QString& FieldName, QVariant& Value) const override;
    // By field name, after the unique and required checks; 0 stored, -1 refused.
    int SetProp(const QString& FieldName, const QVariant& Value) override;

    void Assign(const TObject* Source) override;
    bool Equals(const TObject* Item) const override;
    virtual int LoadFromFile(const QString&) { return -1; }
    virtual int SaveToFile(const QString&) { return -1; }

    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    friend class TCaStbRecordSet;
    QStringList FValueList;
};

// One table: its fields and, as children, its records.
class TCaStbRecordSet : public TBaseItem, public ICaPersistent {
    Q_GADGET
    CA_CLASS(TCaStbRecordSet, TBaseItem)
    Q_PROPERTY(QString Name READ GetName WRITE SetName)
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)
    Q_PROPERTY(bool Visible READ GetVisible)
    Q_PROPERTY(bool Inverted READ GetInverted)

public:
    TCaStbRecordSet() = default;

    QString GetName() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    QString GetCaption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    bool GetVisible() const { return FVisible; }
    bool GetInverted() const { return FInverted; }
    // For tables built in code; files and Assign set them otherwise.
    void SetVisible(bool Value) { FVisible = Value; }
    void SetInverted(bool Value) { FInverted = Value; }

    int FieldCount() const { return int(FFieldList.size()); }
    TCaStbField* GetField(int Index) const;
    TCaStbField* FieldByName(const QString& Name) const;
    int IndexOfField(const QString& Name) const;
    // Appends a field (for tables built in code) and returns it.
    TCaStbField* AddField(const QString& FieldName, bool Unique, bool Null);

    int RecCount() const { return Count(); }
    TCaStbRecord* GetRec(int Index) const;
    int IndexOfRec(const TCaStbRecord* Rec) const { return IndexOf(Rec); }
    bool Eof() const { return RecCount() == 0; }
    // A new record at the end with one empty value per field.
    TCaStbRecord* Append();
    // Deletes every record that is null or incomplete, keeping the order of the others.
    void Trim();
    // Ascending by the field: numbers as numbers, other texts ignoring case. Returns 1.
    int SortByFieldName(const QString& FieldName);

    // Ordinary table: its published properties. Inverted table: the "Value" of the first
    // record whose "PropName" equals the name (-1 without such a record or those fields).
    int GetProp(const QString& PropName, QVariant& Value) const override;
    int SetProp(const QString& PropName, const QVariant& Value) override;

    void Assign(const TObject* Source) override;
    bool Equals(const TObject* Item) const override;
    virtual int LoadFromFile(const QString&) { return -1; }
    virtual int SaveToFile(const QString&) { return -1; }

    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    // Index of the inverted table's record for the property; -1 when none.
    int FindPropRecord(const QString& PropName, int& ValueIndex) const;
    void AppendRecord(std::unique_ptr<TCaStbRecord> Rec);

    QString FName;
    QString FCaption;
    std::vector<std::unique_ptr<TCaStbField>> FFieldList;
    bool FVisible = true;
    bool FInverted = false;
};

// A table file: its tables, in file order, as children.
class TCaStbFile : public TBaseItem, public ICaPersistent {
    Q_GADGET
    CA_CLASS(TCaStbFile, TBaseItem)
    Q_PROPERTY(QString Caption READ GetCaption)
    Q_PROPERTY(QString FileName READ GetFileName)

public:
    TCaStbFile() = default;

    QString GetCaption() const { return FCaption; }
    QString GetFileName() const { return FFileName; }
    // The root element's name, for files built in code.
    void SetCaption(const QString& Value) { FCaption = Value; }

    // 0 on success; -1 when the file does not exist or reading failed (the tables read before
    // the failure stay), with the reason for the user in ErrorMessage(): the file, the line
    // and column, and the cause. A table whose field list names a field twice is refused.
    int ReadFromXMLFile(const QString& FileName);
    // Why the last ReadFromXMLFile answered -1; "" after one that succeeded.
    QString ErrorMessage() const { return FErrorMessage; }
    // Trims every table, then writes the file (FileName for ""). -1 without writing when the
    // file is read-only, 0 otherwise; a name that XML cannot hold, a table that names a field
    // twice or a failed write raises, and the previous file is left as it was.
    int SaveToXMLFile(const QString& FileName = QString());

    int TableCount() const { return Count(); }
    TCaStbRecordSet* GetTable(int Index) const;
    TCaStbRecordSet* TableByName(const QString& Name) const;
    TCaStbRecordSet* TableByCaption(const QString& Caption) const;
    // Appends the table and takes it over (the caller keeps it when this raises).
    void Append(TCaStbRecordSet* Table);
    // The same in one call; a table that cannot be appended is freed.
    void Append(std::unique_ptr<TCaStbRecordSet> Table);

    void Assign(const TObject* Source) override;
    bool Equals(const TObject* Item) const override;
    virtual int LoadFromFile(const QString& FileName);
    virtual int SaveToFile(const QString&) { return -1; }

    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    QString FErrorMessage;
    QString FCaption;
    QString FFileName;
};

// The settings table file "KOVAST2009.stb" of the system-data folder: created and read by
// start-up, freed at shut-down; empty outside that time.
extern std::unique_ptr<TCaStbFile> SysStbFile;
