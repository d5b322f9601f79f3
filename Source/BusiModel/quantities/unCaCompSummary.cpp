#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringBuilder>
#include <algorithm>

namespace {

// A component with a ticked parameter of the group "计算结果" has quantities to sum.
bool HasCheckedResult(TObject* AComp)
{
    auto* comp = Supports<TCaBaseComponent>(AComp);
    TCaCompParamList* params = comp ? comp->GetParamList() : nullptr;
    if (!params)
        return false;
    for (int i = 0; i < params->Count(); ++i)
        if (TCaCompParam* p = params->GetParam(i); p->GetGroup() == ParamGroupCalcResult && p->GetIsChecked())
            return true;
    return false;
}

QString SummaryKeyOf(TObject* AComp)
{
    auto* comp = Supports<TCaComponent>(AComp);
    return comp ? comp->GetSummaryUniqueKey() : QString();
}

QString NameOf(const TObject* AObj)
{
    auto* item = Supports<const TCaBaseItem>(AObj);
    return item ? item->GetName() : QString();
}

} // namespace

// --- Quantity lines ----------------------------------------------------------------------------

void TCaCompQtyStat::AssignSumCode(const QString& ACode)
{
    FQtyCoef = 1;
    if (!ACode.isEmpty())
        FSumCode = ACode;
}

void TCaCompQtyStat::GetAllQtyStatItems(QList<TObject*>& AList)
{
    QList<TCaCompQtyStat*> queue{this};
    for (qsizetype i = 0; i < queue.size(); ++i) {
        AList.append(queue[i]);
        for (int j = 0; j < queue[i]->Count(); ++j)
            if (auto* sub = Supports<TCaCompQtyStat>(queue[i]->GetItem(j)))
                queue.append(sub);
    }
}

bool TCaCompQtyStat::IsFirstLayerStat() const { return Supports<TCaCompQtyStatList>(FOwner) != nullptr; }

int TCaCompQtyStatList::IndexOfSameListNo(const QString& ACode) const
{
    for (int i = 0; i < Count(); ++i) {
        auto* line = Supports<TCaCompQtyStat>(GetItem(i));
        auto* item = line ? Supports<TCaBaseItem>(line->GetStatItem()) : nullptr;
        if (item && item->GetCode() == ACode)
            return i;
    }
    return -1;
}

int TCaCompQtyStatList::Calc()
{
    FCalced = true;
    return 0;
}

void TCaCompQtyStatList::Notify(TObject* Src, TMsgType Msg)
{
    FCalced = false;
    if (Msg != downMsg)
        return;
    for (int i = 0; i < Count(); ++i)
        if (auto* line = Supports<IMessage>(GetItem(i)); line && GetItem(i) != Src)
            line->Notify(this, downMsg);
}

// --- Summary lines -----------------------------------------------------------------------------

TCaCompSummary::TCaCompSummary() : FCompQtyStatList(std::make_unique<TCaCompQtyStatList>()) { }

TCaCompSummary::~TCaCompSummary() = default;

void TCaCompSummary::SetOwner(TObject* AOwner)
{
    TCaBaseItem::SetOwner(AOwner);
    FCompQtyStatList->SetOwner(this);
}

void TCaCompSummary::AddRelatedComp(TObject* AComp)
{
    if (AComp && IndexOfComp(AComp) < 0)
        FRelatedComps.push_back(AComp);
}

void TCaCompSummary::RemoveRelatedComp(TObject* AComp)
{
    FRelatedComps.erase(std::remove(FRelatedComps.begin(), FRelatedComps.end(), AComp), FRelatedComps.end());
}

int TCaCompSummary::IndexOfComp(const TObject* AComp) const
{
    const auto it = std::find(FRelatedComps.begin(), FRelatedComps.end(), AComp);
    return it == FRelatedComps.end() ? -1 : int(it - FRelatedComps.begin());
}

TObject* TCaCompSummary::GetComp(int index) const
{
    return index < 0 || index >= CompCount() ? nullptr : FRelatedComps[size_t(index)];
}

QString TCaCompSummary::GetCompSpec() const
{
    auto* first = Supports<TCaBaseComponent>(GetComp(0));
    return first ? first->GetCompSpec() : QString();
}

QString TCaCompSummary::GetDisplayName() const
{
    auto* first = Supports<TCaComponent>(GetComp(0));
    const QString special = first ? first->GetSpecialName() : QString();
    return special.isEmpty() ? GetName() : special;
}

QStringList TCaCompSummary::FetchAllTempCompGUIDList() const
{
    QStringList guids;
    for (TObject* obj : FRelatedComps)
        if (auto* comp = Supports<TCaBasePrjComp>(obj); comp && !guids.contains(comp->GetTemplateGUID()))
            guids.append(comp->GetTemplateGUID());
    return guids;
}

void TCaCompSummary::GenQDEList(QList<TObject*>& AList)
{
    for (int i = 0; i < FCompQtyStatList->Count(); ++i) {
        auto* line = Supports<TCaCompQtyStat>(FCompQtyStatList->GetItem(i));
        if (!line)
            continue;
        QList<TObject*> lines;
        line->GetAllQtyStatItems(lines);
        for (TObject* l : lines)
            if (TObject* item = static_cast<TCaCompQtyStat*>(l)->GetStatItem())
                AList.append(item);
    }
}

TCaCompSummary* TCaCompSummaryList::SummaryOf(const TObject* AComp) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaCompSummary* s = GetSummary(i); s && s->IndexOfComp(AComp) >= 0)
            return s;
    return nullptr;
}

void TCaCompSummaryList::UpdateData(TObject* AComp, bool ACanRemove)
{
    if (!AComp)
        return;
    if (TCaCompSummary* old = SummaryOf(AComp)) {
        old->RemoveRelatedComp(AComp);
        if (ACanRemove && old->CompCount() == 0)
            (void)Remove(old);
    }
    const QString name = NameOf(AComp);
    const QString key = SummaryKeyOf(AComp);
    for (int i = Count() - 1; i >= 0; --i) {
        TCaCompSummary* s = GetSummary(i);
        TObject* first = s ? s->GetComp(0) : nullptr;
        if (first && NameOf(first) == name && SummaryKeyOf(first) == key) {
            s->AddRelatedComp(AComp);
            return;
        }
    }
    if (!HasCheckedResult(AComp))
        return;
    auto line = std::make_unique<TCaCompSummary>();
    line->SetOwner(this);
    line->SetName(name);
    line->AddRelatedComp(AComp);
    IOwningList::Add(std::move(line));
}

void TCaCompSummaryList::ClearSysSummaries()
{
    for (int i = 0; i < Count(); ++i)
        if (TCaCompSummary* summary = GetSummary(i))
            summary->SetSysSummary(nullptr);
}

TCaCompSummaryList::TCaCompSummaryList()
    : FStorageOper(std::make_unique<TCaStorageOper>()), FStorageData(std::make_unique<TCaStorageData>())
{
    FStorageOper->SetOwenr(this);
    FStorageData->SetGUID(NewGUIDString());
    FStorageData->SetIsModified(true);
}

TCaCompSummaryList::~TCaCompSummaryList() = default;

int TCaCompSummaryList::SaveToFilePath(const QString& AFilePath)
{
    FLoadSavePath = IncludeTrailingPathDelimiter(AFilePath);
    // The save's failure is the project's psError; the list answers 0 as its callers expect.
    (void)FStorageOper->SaveToFile(StorageFilePath(AFilePath, GetStorageFileName()));
    return 0;
}

int TCaCompSummaryList::LoadFromFile(const QString& AFileName)
{
    FLoadSavePath = QFileInfo(AFileName).absolutePath() + QLatin1Char('/');
    return FStorageOper->LoadFromFile(AFileName);
}

void TCaCompSummaryList::BackUpFile(const QString& AFilePath)
{
    FStorageOper->BackupFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

void TCaCompSummaryList::RestoreFile(const QString& AFilePath)
{
    FStorageOper->RestoreFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

void TCaCompSummaryList::ClearOldPrjFile()
{
    // Without a folder nothing is deleted (never the working folder's files).
    if (!FLoadSavePath.isEmpty() && !GetGUID().isEmpty())
        DeleteFilesExcept(FLoadSavePath, QStringLiteral(".xml"), GetGUID());
}

int TCaCompSummaryList::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(GetElementName());
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1String(" ID=\"") % GetID() % QLatin1String("\">")));
    auto close = qScopeGuard([&] { WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>'))); });
    WriteChild(Stream, FStorageData.get(), QStringLiteral("SData"));
    for (TObject* summary : FItems)
        WriteChild(Stream, summary, QStringLiteral("COMPSUMMARY"));
    return 0;
}

void TCaCompSummaryList::ReadAttributes(const TCaSAXAttributes& Attrs) { ReadStoredID(Attrs); }

void TCaCompSummaryList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (SameText(Name, GetElementName()))
        ReadAttributes(Attrs);
    else if (SameText(Name, QStringLiteral("SData")))
        StartOwnedChild(FStorageData.get(), Attrs, Child);
    else if (SameText(Name, QStringLiteral("COMPSUMMARY")))
        AddReadingChild(this, *this, std::make_unique<TCaCompSummary>(), Attrs, Child);
}
