#pragma once
// The result rows of a database query. The caller owns the data set; while it lives it stays
// attached to the database that made it, so that the database can close it (CloseAllDataset)
// before a transaction ends or the connection goes away.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unObject.h"
#include <QList>
#include <QStringList>
#include <QVariant>

class EDatabaseError : public ECaException { using ECaException::ECaException; };

// Shows "<prefix><message>" in a "系统错误" error box through the message hook and answers
// the text shown. Both database layers report their failures this way.
QString ShowDBError(const QString& prefix, const QString& message);

class TDBDataSet;

// What a database keeps of the data sets attached to it.
class TDataSetHost {
public:
    TDataSetHost() = default;
    TDataSetHost(const TDataSetHost&) = delete;
    TDataSetHost& operator=(const TDataSetHost&) = delete;
    virtual ~TDataSetHost();
    qsizetype AttachedCount() const { return FDataSets.size(); }

protected:
    void Attach(TDBDataSet* ds);
    // Closes every attached data set, the last attached first, and detaches it.
    void CloseAttached();

private:
    friend class TDBDataSet;
    QList<TDBDataSet*> FDataSets;
};

class TDBDataSet : public TObject {
public:
    TDBDataSet(QStringList fieldNames, QList<QVariantList> rows);
    ~TDBDataSet() override;
    TDBDataSet(const TDBDataSet&) = delete;
    TDBDataSet& operator=(const TDBDataSet&) = delete;
    CA_CLASS(TDBDataSet, TObject)

    bool Active() const { return FActive; }
    // Drops the rows; a closed data set has no fields and no records.
    void Close();
    int GetRecordCount() const { return int(FRows.size()); }
    int RecNo() const { return FRecNo; } // 0-based, equal to the count at the end
    void First() { FRecNo = 0; }
    void Next();
    bool Eof() const { return FRecNo >= FRows.size(); }
    bool IsEmpty() const { return FRows.isEmpty(); }

    int FieldCount() const { return int(FFieldNames.size()); }
    const QStringList& FieldNames() const { return FFieldNames; }
    // Field names compare ignoring ASCII case; -1 when there is no such field.
    int IndexOfField(const QString& name) const;
    // The current record's value of the field (a null value reads as a null QVariant).
    // Raises EDatabaseError when the field does not exist or there is no current record.
    QVariant FieldByName(const QString& name) const;
    QVariant Field(int index) const;

private:
    friend class TDataSetHost;
    QStringList FFieldNames;
    QList<QVariantList> FRows;
    int FRecNo = 0;
    bool FActive = true;
    TDataSetHost* FHost = nullptr;
};
