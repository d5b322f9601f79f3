/*
 * Keeps query rows in memory behind a forward cursor, and links each data set to its host by plain
 * pointers in both directions. Whichever side goes first clears the link: a dying host closes and
 * detaches its data sets, a dying data set removes itself from the host's list.
 */
#include "BusiModel/foundation/db/unDBDataSet.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unSysUtils.h"

QString ShowDBError(const QString& prefix, const QString& message)
{
    const QString text = prefix + message;
    ShowMessageBox(text, QStringLiteral("系统错误"), mbiError);
    return text;
}

TDataSetHost::~TDataSetHost() { CloseAttached(); }

void TDataSetHost::Attach(TDBDataSet* ds)
{
    ds->FHost = this;
    FDataSets.append(ds);
}

void TDataSetHost::CloseAttached()
{
    while (!FDataSets.isEmpty()) {
        // Taken off the list and unlinked before closing, so the loop ends and the data set's own
        // destructor later leaves this host alone.
        TDBDataSet* ds = FDataSets.takeLast();
        ds->FHost = nullptr;
        ds->Close();
    }
}

TDBDataSet::TDBDataSet(QStringList fieldNames, QList<QVariantList> rows)
    : FFieldNames(std::move(fieldNames)), FRows(std::move(rows))
{
}

TDBDataSet::~TDBDataSet()
{
    if (FHost)
        FHost->FDataSets.removeOne(this);
}

void TDBDataSet::Close()
{
    FActive = false;
    FFieldNames.clear();
    FRows.clear();
    FRecNo = 0;
}

void TDBDataSet::Next()
{
    // The cursor stops at the row count, which is the position Eof reports.
    if (FRecNo < FRows.size())
        ++FRecNo;
}

int TDBDataSet::IndexOfField(const QString& name) const
{
    for (int i = 0; i < FFieldNames.size(); ++i)
        if (SameText(FFieldNames[i], name))
            return i;
    return -1;
}

QVariant TDBDataSet::FieldByName(const QString& name) const
{
    const int i = IndexOfField(name);
    if (i < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return Field(i);
}

QVariant TDBDataSet::Field(int index) const
{
    if (index < 0 || index >= FFieldNames.size())
        throw EDatabaseError(QStringLiteral("Field index out of range"));
    if (Eof())
        throw EDatabaseError(QStringLiteral("No current record"));
    const QVariantList& row = FRows[FRecNo];
    // A row shorter than the field list reads as null in its missing trailing fields.
    return index < row.size() ? row[index] : QVariant();
}
