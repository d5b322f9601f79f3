#include "BusiModel/foundation/db/unCaPipeFromLeadTable.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <memory>

namespace {

const char* const FieldNames[] = {"WireType", "WireSection", "Number", "PipeType", "Level", "Diameter"};
const char* const Captions[] = {"导线型号", "导线规格", "根数", "导管材质", "级别", "管径"};
const int KeyColumns[] = {TCaPipeFromLeadTable::colWireType, TCaPipeFromLeadTable::colWireSection,
                          TCaPipeFromLeadTable::colNumber, TCaPipeFromLeadTable::colPipeType};

QString Quoted(int AColumn) { return QLatin1Char('"') % QLatin1String(FieldNames[AColumn]) % QLatin1Char('"'); }

bool IsIntColumn(int AColumn)
{
    return AColumn == TCaPipeFromLeadTable::colNumber || AColumn == TCaPipeFromLeadTable::colLevel;
}

// An edited text as the column's value; null when it is no value of that column.
QVariant ValueOf(int AColumn, const QString& AText)
{
    if (IsIntColumn(AColumn)) {
        qint32 v = 0;
        return TryStrToInt(AText.trimmed(), v) ? QVariant(v) : QVariant();
    }
    if (AColumn == TCaPipeFromLeadTable::colDiameter) {
        double v = 0;
        return TryStrToFloat(AText.trimmed(), v) ? QVariant(v) : QVariant();
    }
    return AText;
}

} // namespace

QString TCaPipeFromLeadTable::FieldName(int AColumn) { return QLatin1String(FieldNames[AColumn]); }

QString TCaPipeFromLeadTable::Caption(int AColumn) { return QString::fromUtf8(Captions[AColumn]); }

QString TCaPipeFromLeadTable::Title(int AColumn) const
{
    const QString& title = FTitles[size_t(AColumn)];
    return title.isEmpty() ? Caption(AColumn) : title;
}

int TCaPipeFromLeadTable::IndexOfField(const QString& AFieldName)
{
    for (int i = 0; i < colCount; ++i)
        if (SameText(AFieldName, FieldName(i)))
            return i;
    return -1;
}

bool TCaPipeFromLeadTable::ReadRows(TBaseDB* ADB, const QString& ASql, const QVariantList& AParams)
{
    beginResetModel();
    FRows.clear();
    FDeleted.clear();
    FDB = nullptr;
    std::unique_ptr<TDBDataSet> rows = ADB ? ADB->Query(ASql, AParams) : nullptr;
    if (rows) {
        FDB = ADB;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            TRow row;
            for (int i = 0; i < colCount; ++i)
                row.Values[i] = rows->Field(i);
            for (int k = 0; k < 4; ++k)
                row.Key[k] = row.Values[KeyColumns[k]];
            FRows.push_back(std::move(row));
        }
    }
    endResetModel();
    return FDB != nullptr;
}

static QString SelectColumns()
{
    QStringList columns;
    for (int i = 0; i < TCaPipeFromLeadTable::colCount; ++i)
        columns << Quoted(i);
    return QStringLiteral("SELECT ") % columns.join(QStringLiteral(", ")) % QStringLiteral(" FROM \"TEquPipeFromLead\"");
}

bool TCaPipeFromLeadTable::Open(TBaseDB* ADB, const QString& AWireType, const QString& AWireSection,
                                const QString& APipeType)
{
    FAllRows = false;
    FWireType = AWireType;
    FWireSection = AWireSection;
    FPipeType = APipeType;
    return ReadRows(ADB,
                    SelectColumns() % QStringLiteral(" WHERE \"WireType\" = ? AND \"WireSection\" = ? AND \"PipeType\" = ? "
                                                     "ORDER BY \"Number\""),
                    {AWireType, AWireSection, APipeType});
}

bool TCaPipeFromLeadTable::OpenAll(TBaseDB* ADB)
{
    FAllRows = true;
    return ReadRows(ADB,
                    SelectColumns() % QStringLiteral(" ORDER BY \"WireType\", \"WireSection\", \"PipeType\", \"Number\""), {});
}

int TCaPipeFromLeadTable::KeyOrderRow(const QString& AWireType, const QString& AWireSection, const QString& APipeType,
                                      int ANumber) const
{
    if (!FAllRows)
        return int(FRows.size());
    const auto before = [&](const TRow& ARow) {
        const QString type = ARow.Values[colWireType].toString();
        if (type != AWireType)
            return type < AWireType;
        const QString section = ARow.Values[colWireSection].toString();
        if (section != AWireSection)
            return section < AWireSection;
        const QString pipe = ARow.Values[colPipeType].toString();
        if (pipe != APipeType)
            return pipe < APipeType;
        return ARow.Values[colNumber].toInt() < ANumber;
    };
    int r = 0;
    while (r < int(FRows.size()) && before(FRows[size_t(r)]))
        ++r;
    return r;
}

int TCaPipeFromLeadTable::InsertNorm(const QString& AWireType, const QString& AWireSection, int ANumber,
                                     const QString& APipeType, qint16 ALevel, double ADiameter)
{
    const int at = KeyOrderRow(AWireType, AWireSection, APipeType, ANumber);
    TRow row;
    row.Values[colWireType] = AWireType;
    row.Values[colWireSection] = AWireSection;
    row.Values[colNumber] = ANumber;
    row.Values[colPipeType] = APipeType;
    row.Values[colLevel] = ALevel;
    row.Values[colDiameter] = ADiameter;
    row.Inserted = true;
    beginInsertRows(QModelIndex(), at, at);
    FRows.insert(FRows.begin() + at, std::move(row));
    endInsertRows();
    return at;
}

void TCaPipeFromLeadTable::DeleteNorm(int ARow)
{
    if (ARow < 0 || ARow >= int(FRows.size()))
        return;
    const TRow& row = FRows[size_t(ARow)];
    if (!row.Inserted)
        FDeleted.push_back({row.Key[0], row.Key[1], row.Key[2], row.Key[3]});
    beginRemoveRows(QModelIndex(), ARow, ARow);
    FRows.erase(FRows.begin() + ARow);
    endRemoveRows();
}

void TCaPipeFromLeadTable::Close()
{
    beginResetModel();
    FRows.clear();
    FDB = nullptr;
    endResetModel();
}

bool TCaPipeFromLeadTable::Modified() const
{
    if (!FDeleted.empty())
        return true;
    for (const TRow& row : FRows)
        if (row.Changed || row.Inserted)
            return true;
    return false;
}

bool TCaPipeFromLeadTable::ApplyUpdates()
{
    if (!FDB || !Modified())
        return true;
    if (FDB->BeginTrans() != 0)
        return false;
    QStringList sets;
    for (int i = 0; i < colCount; ++i)
        sets << Quoted(i) + QStringLiteral(" = ?");
    const QString where = QStringLiteral(" WHERE \"WireType\" = ? AND \"WireSection\" = ? AND \"Number\" = ? AND "
                                         "\"PipeType\" = ?");
    const QString sql = QStringLiteral("UPDATE \"TEquPipeFromLead\" SET ") % sets.join(QStringLiteral(", ")) % where;
    // Deletions first, so that a row may take the key of one deleted before it.
    for (const auto& key : FDeleted) {
        if (!FDB->ExecSql(QStringLiteral("DELETE FROM \"TEquPipeFromLead\"") % where, {key[0], key[1], key[2], key[3]})) {
            (void)FDB->RollbackTrans();
            return false;
        }
    }
    QStringList names;
    for (int i = 0; i < colCount; ++i)
        names << Quoted(i);
    const QString insert = QStringLiteral("INSERT INTO \"TEquPipeFromLead\" (") % names.join(QStringLiteral(", ")) %
                           QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?)");
    // Updates before inserts, so that a new row may take a key an edited row gave up.
    for (const bool inserts : {false, true}) {
        for (const TRow& row : FRows) {
            if (row.Inserted != inserts || (!inserts && !row.Changed))
                continue;
            QVariantList params;
            for (const QVariant& v : row.Values)
                params << v;
            if (!inserts)
                for (const QVariant& k : row.Key)
                    params << k;
            if (!FDB->ExecSql(inserts ? insert : sql, params)) {
                (void)FDB->RollbackTrans();
                return false;
            }
        }
    }
    if (!FDB->CommitTrans())
        return false;
    FDeleted.clear();
    for (TRow& row : FRows) {
        row.Changed = false;
        row.Inserted = false;
        for (int k = 0; k < 4; ++k)
            row.Key[k] = row.Values[KeyColumns[k]];
    }
    return true;
}

void TCaPipeFromLeadTable::CancelUpdates()
{
    if (!FDB || !Modified())
        return;
    // Read again: what is stored is what the rows go back to.
    TBaseDB* db = FDB;
    if (FAllRows)
        OpenAll(db);
    else
        Open(db, FWireType, FWireSection, FPipeType);
}

int TCaPipeFromLeadTable::LocateNorm(const QString& AWireType, const QString& AWireSection, int ANumber,
                                     const QString& APipeType, int AExceptRow) const
{
    // Rows of another wire type, section or material are not shown: the database answers for them.
    if (!FAllRows && (AWireType != FWireType || AWireSection != FWireSection || APipeType != FPipeType)) {
        if (!FDB)
            return -1;
        std::unique_ptr<TDBDataSet> rows =
            FDB->Query(QStringLiteral("SELECT \"Number\" FROM \"TEquPipeFromLead\" WHERE \"WireType\" = ? AND "
                                      "\"WireSection\" = ? AND \"Number\" = ? AND \"PipeType\" = ?"),
                       {AWireType, AWireSection, ANumber, APipeType});
        return rows && !rows->Eof() ? int(FRows.size()) : -1;
    }
    for (int r = 0; r < int(FRows.size()); ++r) {
        if (r == AExceptRow)
            continue;
        const TRow& row = FRows[size_t(r)];
        if (row.Values[colWireType].toString() == AWireType && row.Values[colWireSection].toString() == AWireSection &&
            row.Values[colNumber].toInt() == ANumber && row.Values[colPipeType].toString() == APipeType)
            return r;
    }
    return -1;
}

QString TCaPipeFromLeadTable::Text(int ARow, int AColumn) const
{
    const QVariant& v = FRows.at(size_t(ARow)).Values[AColumn];
    if (v.isNull())
        return QString();
    if (AColumn == colDiameter)
        return FloatToStr(v.toDouble());
    return v.toString();
}

int TCaPipeFromLeadTable::rowCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : int(FRows.size());
}

int TCaPipeFromLeadTable::columnCount(const QModelIndex& AParent) const { return AParent.isValid() ? 0 : colCount; }

QVariant TCaPipeFromLeadTable::data(const QModelIndex& AIndex, int ARole) const
{
    if (!AIndex.isValid() || (ARole != Qt::DisplayRole && ARole != Qt::EditRole))
        return QVariant();
    return Text(AIndex.row(), AIndex.column());
}

bool TCaPipeFromLeadTable::setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole)
{
    if (!AIndex.isValid() || ARole != Qt::EditRole)
        return false;
    const QString text = AValue.toString();
    if (text == Text(AIndex.row(), AIndex.column()))
        return false;
    if (OnSetText && !OnSetText(AIndex.row(), AIndex.column(), text))
        return false;
    const QVariant value = ValueOf(AIndex.column(), text);
    if (value.isNull())
        return false;
    TRow& row = FRows[size_t(AIndex.row())];
    row.Values[AIndex.column()] = value;
    row.Changed = true;
    emit dataChanged(AIndex, AIndex, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant TCaPipeFromLeadTable::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation == Qt::Horizontal && ARole == Qt::DisplayRole && ASection >= 0 && ASection < colCount)
        return Title(ASection);
    return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
}

Qt::ItemFlags TCaPipeFromLeadTable::flags(const QModelIndex& AIndex) const
{
    return QAbstractTableModel::flags(AIndex) | (AIndex.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}
