#include "TestProject.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDir>
#include <QFile>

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
    if (Value == FDirty)
        return;
    FDirty = Value;
    if (OnCheckDirty)
        OnCheckDirty(Value);
}

void TTestProject::SetPrjStatus(TPrjStatus Value)
{
    FStatus = Value;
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
    if (size_t(id) >= FUsed.size())
        FUsed.resize(size_t(id) + 1, false);
    FUsed[size_t(id)] = true;
}

qint64 TTestProject::GenUniqueID()
{
    while (FNextID <= FMaxID && IDUsed(FNextID))
        ++FNextID;
    if (FNextID > FMaxID || FNextID == 0)
        return 0;
    const quint32 id = FNextID++;
    SetIDBit(id);
    return id;
}

int TTestProject::GetPrecision(TObject*, const QString& PropName) { return FPrecisions.value(PropName, -2); }
