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

// Makes an item of class T owned by AOwner, which reads the element's attributes, appends it
// and hands it to the reader.
template <class T> void ReadOwnedChild(TCaBaseItemList* AOwner, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    auto item = std::make_unique<T>();
    item->SetOwner(AOwner);
    item->ReadAttributes(Attrs);
    Child = item.get();
    AOwner->IOwningList::Add(std::move(item));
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

// --- Guide items -------------------------------------------------------------------------------

void TCaGuidItem::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaGuidItem>(Src);
    if (!src)
        return;
    TCaBaseItem::Assign(Src);
    FListCode = src->FListCode;
    FSumCode = src->FSumCode;
    FUnits = src->FUnits;
    FDBVersion = src->FDBVersion;
    FSpec = src->FSpec;
    Clear();
    for (int i = 0; i < src->Count(); ++i) {
        auto child = std::make_unique<TCaGuidItem>();
        child->SetOwner(this);
        child->Assign(src->GetItem(i));
        IOwningList::Add(std::move(child));
    }
}

int TCaGuidItem::WriteToStream(QIODevice* Stream)
{
    const QString element = ElementNameOr(QStringLiteral("GI"));
    WriteText(Stream, QString(QLatin1Char('<') % element % XMLAttrText("LCODE", FListCode) % XMLAttrText("NM", FName) %
                              XMLAttrText("Units", FUnits) % XMLAttrText("SCODE", FSumCode) %
                              XMLAttrText("DBV", FDBVersion) % XMLAttrText("Spec", FSpec) % QLatin1Char('>')));
    for (int i = 0; i < Count(); ++i)
        WriteChild(Stream, GetItem(i), QStringLiteral("GI"));
    WriteText(Stream, QString(QLatin1String("</") % element % QLatin1Char('>')));
    return 0;
}

void TCaGuidItem::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    FListCode = Attrs.GetValueFromName("LCODE");
    FName = Attrs.GetValueFromName("NM");
    FUnits = Attrs.GetValueFromName("Units");
    FSumCode = Attrs.GetValueFromName("SCODE");
    FDBVersion = Attrs.GetValueFromName("DBV");
    FSpec = Attrs.GetValueFromName("Spec");
}

void TCaGuidItem::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (Name == QStringLiteral("GI"))
        ReadOwnedChild<TCaGuidItem>(this, Attrs, Child);
}

void TCaGuidItemList::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaGuidItemList>(Src);
    if (!src)
        return;
    Clear();
    for (int i = 0; i < src->Count(); ++i) {
        auto item = std::make_unique<TCaGuidItem>();
        item->SetOwner(this);
        item->Assign(src->GetItem(i));
        IOwningList::Add(std::move(item));
    }
}

int TCaGuidItemList::IndexOfListCode(const QString& AListCode) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaGuidItem* item = GetGuidItem(i); item && item->GetListCode() == AListCode)
            return i;
    return -1;
}

int TCaGuidItemList::WriteToStream(QIODevice* Stream)
{
    const QString element = ElementNameOr(QStringLiteral("GILST"));
    WriteText(Stream, QString(QLatin1Char('<') % element % QLatin1Char('>')));
    for (int i = 0; i < Count(); ++i)
        WriteChild(Stream, GetItem(i), QStringLiteral("GI"));
    WriteText(Stream, QString(QLatin1String("</") % element % QLatin1Char('>')));
    return 0;
}

void TCaGuidItemList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (Name == QStringLiteral("GI"))
        ReadOwnedChild<TCaGuidItem>(this, Attrs, Child);
}

// --- System summaries ----------------------------------------------------------------------------

TCaSysCompSummary::TCaSysCompSummary()
    : FGuidItemList(std::make_unique<TCaGuidItemList>()), FStorageData(std::make_unique<TCaStorageData>())
{
}

TCaSysCompSummary::~TCaSysCompSummary() = default;

void TCaSysCompSummary::SetOwner(TObject* AOwner)
{
    TCaPersistentBaseItem::SetOwner(AOwner);
    FGuidItemList->SetOwner(this);
}

void TCaSysCompSummary::AddSysCompGUID(const QString& AGUID)
{
    if (!FSysCompGUIDList.contains(AGUID))
        FSysCompGUIDList.append(AGUID);
}

void TCaSysCompSummary::RemoveRelatedComp(const QString& AGUID) { FSysCompGUIDList.removeAll(AGUID); }

int TCaSysCompSummary::WriteToStream(QIODevice* Stream)
{
    const QString element = ElementNameOr(QStringLiteral("SYSCOMPSUMMARY"));
    WriteText(Stream, QString(QLatin1Char('<') % element % XMLAttrText("ID", GetID()) % XMLAttrText("NM", FName) %
                              XMLAttrText("CompSpec", FCompSpec) %
                              XMLAttrText("SCGUIDLT", ToCommaText(FSysCompGUIDList)) % QLatin1Char('>')));
    WriteChild(Stream, FStorageData.get(), QStringLiteral("SData"));
    WriteChild(Stream, FGuidItemList.get(), QStringLiteral("GILST"));
    WriteText(Stream, QString(QLatin1String("</") % element % QLatin1Char('>')));
    return 0;
}

void TCaSysCompSummary::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    const QString id = Attrs.GetValueFromName("ID");
    qint64 value = 0;
    if (!TryStrToInt64(id, value) || value < 0 || value > qint64(0xFFFFFFFFu))
        throw EXMLError(QStringLiteral("\"%1\" is not a valid integer value").arg(id));
    FID = quint32(value);
    FName = Attrs.GetValueFromName("NM");
    FSysCompGUIDList = FromCommaText(Attrs.GetValueFromName("SCGUIDLT"));
    FCompSpec = Attrs.ValueFromNameDef("CompSpec", QString());
}

void TCaSysCompSummary::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    TCaPersistentBaseItem* target = Name == QStringLiteral("SData")    ? static_cast<TCaPersistentBaseItem*>(FStorageData.get())
                                    : Name == QStringLiteral("GILST") ? FGuidItemList.get()
                                                                       : nullptr;
    if (!target)
        return;
    TObject* none = nullptr;
    (void)target->StartElement(SelfAttrMarker, Attrs, none);
    Child = target;
}

TCaSysCompSummaryList::TCaSysCompSummaryList() : FStorageData(std::make_unique<TCaStorageData>())
{
    FStorageOper.SetOwenr(this);
}

TCaSysCompSummaryList::~TCaSysCompSummaryList() = default;

void TCaSysCompSummaryList::Clear()
{
    while (Count() > 0)
        RemoveSummary(GetSysSummary(Count() - 1));
}

void TCaSysCompSummaryList::RemoveSummary(TCaSysCompSummary* ASummary)
{
    if (!ASummary)
        return;
    for (TObject* cur = FOwner; cur;) {
        if (auto* listener = Supports<ICaSysCompSummaryListener>(cur)) {
            listener->SysCompSummaryBeforeDelete(ASummary);
            break;
        }
        auto* node = Supports<IBaseItem>(cur);
        cur = node ? node->GetOwner() : nullptr;
    }
    (void)Remove(ASummary);
}

TObject* TCaSysCompSummaryList::MatchSummary(TObject* ASysComp)
{
    auto* comp = Supports<ICaSysSummaryComponent>(ASysComp);
    if (!comp)
        return nullptr;
    for (int i = 0; i < Count(); ++i)
        if (TCaSysCompSummary* s = GetSysSummary(i);
            s && SameText(s->GetName(), comp->GetName()) && SameText(s->GetCompSpec(), comp->GetCompSpec()))
            return s;
    return nullptr;
}

TObject* TCaSysCompSummaryList::FindSysSummaryBySysCompGUID(const QString& AGUID)
{
    for (int i = 0; i < Count(); ++i)
        if (TCaSysCompSummary* s = GetSysSummary(i); s && s->GetSysCompGUIDList().contains(AGUID))
            return s;
    return nullptr;
}

void TCaSysCompSummaryList::UpdateSummary(TObject* ASysComp)
{
    auto* comp = Supports<ICaSysSummaryComponent>(ASysComp);
    if (!comp)
        return;
    const QString guid = comp->GetGUID();
    if (auto* old = Supports<TCaSysCompSummary>(FindSysSummaryBySysCompGUID(guid))) {
        old->RemoveRelatedComp(guid);
        if (old->GetSysCompGUIDList().isEmpty())
            RemoveSummary(old);
    }
    auto* match = Supports<TCaSysCompSummary>(MatchSummary(ASysComp));
    if (!match) {
        auto made = std::make_unique<TCaSysCompSummary>();
        made->SetOwner(this);
        made->SetName(comp->GetName());
        made->SetCompSpec(comp->GetCompSpec());
        match = made.get();
        IOwningList::Add(std::move(made));
    }
    match->AddSysCompGUID(guid);
    SetModified(true);
}

int TCaSysCompSummaryList::SaveToFilePath(const QString& AFilePath)
{
    FLoadSavePath = AFilePath;
    return FStorageOper.SaveToFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

int TCaSysCompSummaryList::LoadFromFile(const QString& AFileName) { return FStorageOper.LoadFromFile(AFileName); }

int TCaSysCompSummaryList::WriteToStream(QIODevice* Stream)
{
    const QString element = ElementNameOr(QStringLiteral("SYSCOMPSUMLIST"));
    WriteText(Stream, QString(QLatin1Char('<') % element % XMLAttrText("ID", GetID()) % QLatin1Char('>')));
    WriteChild(Stream, FStorageData.get(), QStringLiteral("SData"));
    for (int i = 0; i < Count(); ++i)
        WriteChild(Stream, GetItem(i), QStringLiteral("SYSCOMPSUMMARY"));
    WriteText(Stream, QString(QLatin1String("</") % element % QLatin1Char('>')));
    return 0;
}

void TCaSysCompSummaryList::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    QString id;
    qint64 value = 0;
    if (Attrs.TryGetValueFromName("ID", id) && TryStrToInt64(id, value) && value >= 0 && value <= qint64(0xFFFFFFFFu))
        FID = quint32(value);
}

void TCaSysCompSummaryList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (Name == GetElementName()) {
        ReadAttributes(Attrs);
    } else if (Name == QStringLiteral("SData")) {
        TObject* none = nullptr;
        (void)FStorageData->StartElement(SelfAttrMarker, Attrs, none);
        Child = FStorageData.get();
    } else if (Name == QStringLiteral("SYSCOMPSUMMARY")) {
        ReadOwnedChild<TCaSysCompSummary>(this, Attrs, Child);
    }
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
