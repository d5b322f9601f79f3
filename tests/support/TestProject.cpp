/*
 * Implements the parts of the test project that do more than return a field: handing out IDs,
 * reporting the dirty flag, writing the status file and looking up classification objects. IDs
 * come from a counter that skips those marked in FUsed, and the project takes the first one itself
 * while it is constructed. Lookups answer from the hashes a test has filled.
 */
#include "TestProject.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDir>
#include <QFile>

QStringList IDsOf(const IList& AList)
{
    // Entries that are not TCaBaseItem are skipped, so the result can be shorter than the list.
    QStringList ids;
    for (int i = 0; i < AList.Count(); ++i)
        if (const auto* item = dynamic_cast<const TCaBaseItem*>(AList.GetItem(i)))
            ids << item->GetID();
    return ids;
}

TTestProject::TTestProject(QString savePath) : FSavePath(std::move(savePath)) { TTestProject::InitID(); }

TTestProject::~TTestProject()
{
    // The items leave the index while it still exists.
    Clear();
    FHash.Clear();
}

void TTestProject::InitID() { FID = quint32(GenUniqueID()); }

void TTestProject::SetDirty(bool Value)
{
    // The callback runs only on a real change, not on each call.
    if (Value == FDirty)
        return;
    FDirty = Value;
    if (OnCheckDirty)
        OnCheckDirty(Value);
}

void TTestProject::SetPrjStatus(TPrjStatus Value)
{
    FStatus = Value;
    // A project without a save path keeps its status in memory only.
    if (FSavePath.isEmpty())
        return;
    const QString dir = IncludeTrailingPathDelimiter(FSavePath) + QStringLiteral("TmpData");
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/PrjStatus.mf"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QByteArray::number(int(Value)) + "\r\n");
}

void TTestProject::SetIDBit(qint64 id)
{
    if (id < 0)
        return;
    // Grows to fit: ID 9 in an empty set makes ten entries, 0 to 9.
    if (size_t(id) >= FUsed.size())
        FUsed.resize(size_t(id) + 1, false);
    FUsed[size_t(id)] = true;
}

qint64 TTestProject::GenUniqueID()
{
    // With 1 and 2 marked as used and the counter at 1, this stops at 3, gives 3 out and leaves
    // the counter at 4.
    while (FNextID <= FMaxID && IDUsed(FNextID))
        ++FNextID;
    if (FNextID > FMaxID || FNextID == 0)
        return 0;
    const quint32 id = FNextID++;
    SetIDBit(id);
    return id;
}

int TTestProject::GetPrecision(TObject*, const QString& PropName) { return FPrecisions.value(PropName, -2); }

QString TTestProject::GetPrjPath() const
{
    return FSavePath.isEmpty() ? QString() : IncludeTrailingPathDelimiter(NormalizePathSeparators(FSavePath));
}

// Keys are looked up in upper case, so a test must enter them that way.
TObject* TTestProject::GetSameCompSpec(const QString& ASpec) const { return FClassification.value(UpperCaseAscii(ASpec)); }

TObject* TTestProject::GetSameCompCategory(const QString& ASpec, const QString& ACategory) const
{
    return FClassification.value(UpperCaseAscii(ASpec + QLatin1Char('|') + ACategory));
}

TObject* TTestProject::GetSameCompSubClass(const QString& ASpec, const QString& ACategory, const QString& ASubClass) const
{
    return FClassification.value(UpperCaseAscii(ASpec + QLatin1Char('|') + ACategory + QLatin1Char('|') + ASubClass));
}

void TTestProject::NotifyCompVerticalPipeChange(TObject* AComponent, double APointX, double APointY, quint8 AOperator)
{
    FVerticalPipeNotices.push_back({AComponent, APointX, APointY, AOperator});
}

bool TTestProject::GetRuleGenTerminalsMinWireNorm(qint32& AMinWireNorm, const QString& ASpec)
{
    // The value is 6 when the speciality has no entry, although the result is then false.
    AMinWireNorm = 6;
    const QString spec = ASpec.isEmpty() ? FCurPrjSpec : ASpec;
    if (!FMinWireNorms.contains(spec))
        return false;
    return TryStrToInt(FMinWireNorms.value(spec), AMinWireNorm);
}
