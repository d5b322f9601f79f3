#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/components/unCaBaseComponent.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <algorithm>

namespace {
// Stored Booleans: "T" or "TRUE" in any case.
bool ReadFlag(const TCaSAXAttributes& Attrs, const char* AName, bool ADefault)
{
    QString text;
    if (!Attrs.TryGetValueFromName(AName, text))
        return ADefault;
    return XMLStrToBool(text);
}

bool IsComponent(TObject* AObj) { return dynamic_cast<TCaBaseComponent*>(AObj) != nullptr; }

// What a loop and a loop list do alike with the loops they hold directly.
template <class THolder> int IndexOfLoopCode(const THolder& AHolder, const QString& ACode)
{
    for (int i = 0; i < AHolder.Count(); ++i)
        if (SameText(AHolder.GetLoop(i)->GetName(), ACode))
            return i;
    for (int i = 0; i < AHolder.Count(); ++i)
        if (SameText(AHolder.GetLoop(i)->GetCode(), ACode))
            return i;
    return -1;
}

// A loop whose name the holder already has is refused.
template <class THolder> bool AcceptsLoop(const THolder& AHolder, TObject* AObj)
{
    auto* loop = dynamic_cast<TCaLoop*>(AObj);
    return loop && IndexOfLoopCode(AHolder, loop->GetName()) < 0;
}

template <class THolder> int AddNewLoop(THolder& AHolder, const QString& ACode)
{
    if (IndexOfLoopCode(AHolder, ACode) >= 0)
        return -1;
    auto loop = std::make_unique<TCaLoop>();
    loop->SetCode(ACode);
    loop->SetOwner(&AHolder);
    return AHolder.Add(std::move(loop));
}
} // namespace

// --- Loop ----------------------------------------------------------------------------------

TCaLoop::~TCaLoop() { Clear(); }

void TCaLoop::ReadLoopElement(TCaBaseItemList& AHolder, std::vector<std::unique_ptr<TCaLoop>>& ADropped,
                              const TCaSAXAttributes& Attrs, TObject*& Child)
{
    auto loop = std::make_unique<TCaLoop>();
    loop->SetOwner(&AHolder);
    TObject* none = nullptr;
    (void)loop->StartElement(SelfAttrMarker, Attrs, none);
    Child = loop.get();
    // A loop whose name a sibling has still reads its content, so that its sub-loops do not
    // land in the holder; the holder frees it at its own end tag.
    if (AHolder.Add(loop.get()) >= 0)
        (void)loop.release();
    else
        ADropped.push_back(std::move(loop));
}

void TCaLoop::UpdateCombinName()
{
    const QString notes = FNotes.trimmed();
    FCombinName = notes.isEmpty() ? FName.trimmed() : FName.trimmed() % QLatin1Char('(') % notes % QLatin1Char(')');
}

void TCaLoop::SetCode(const QString& Value)
{
    FCode = Value;
    FName = Value;
    UpdateCombinName();
    MarkProjectModified();
}

QString TCaLoop::GetCode() const
{
    if (const TCaLoopList* list = GetLoopList())
        return list->GetIsAddNotes() ? FCombinName : FName;
    return FCode;
}

void TCaLoop::SetNotes(const QString& Value)
{
    FNotes = Value;
    UpdateCombinName();
}

TCaLoopList* TCaLoop::GetLoopList() const
{
    TObject* owner = FOwner;
    while (auto* loop = dynamic_cast<TCaLoop*>(owner))
        owner = loop->FOwner;
    return dynamic_cast<TCaLoopList*>(owner);
}

QString TCaLoop::FullLoopCode() const
{
    QString code = GetCode();
    for (auto* owner = dynamic_cast<const TCaLoop*>(FOwner); owner; owner = dynamic_cast<const TCaLoop*>(owner->FOwner))
        code = owner->GetCode() % QLatin1Char('/') % code;
    return code;
}

QString TCaLoop::GetSpec() const
{
    const TCaLoopList* list = GetLoopList();
    return list ? list->GetSpec() : QString();
}

int TCaLoop::IndexOfCode(const QString& ACode) const { return IndexOfLoopCode(*this, ACode); }

TCaLoop* TCaLoop::GetLoopByCode(const QString& ACode) const { return GetLoop(IndexOfCode(ACode)); }

int TCaLoop::Add(TObject* AObj)
{
    return AcceptsLoop(*this, AObj) ? TCaBaseItemList::Add(AObj) : -1;
}

void TCaLoop::Delete(int index)
{
    if (TCaLoop* loop = GetLoop(index))
        loop->BeforeDele(this);
    TCaBaseItemList::Delete(index);
}

int TCaLoop::AddLoop(const QString& ALoopCode) { return AddNewLoop(*this, ALoopCode); }

void TCaLoop::AddComp(TObject* AComp)
{
    if (!IsComponent(AComp) || std::find(FCompList.begin(), FCompList.end(), AComp) != FCompList.end())
        return;
    FCompList.push_back(AComp);
    MarkProjectModified();
}

void TCaLoop::RemoveComp(TObject* AComp)
{
    const auto it = std::find(FCompList.begin(), FCompList.end(), AComp);
    if (it == FCompList.end())
        return;
    FCompList.erase(it);
    MarkProjectModified();
}

void TCaLoop::CreateCompRelation()
{
    FCompList.clear();
    if (auto* root = Supports<ICaProject>(GetRoot()) ? Supports<ICaIDItem>(GetRoot()) : nullptr)
        for (const QString& path : FCompIDPathList)
            AddComp(root->FindItemByIDPath(path));
    for (int i = 0; i < Count(); ++i)
        GetLoop(i)->CreateCompRelation();
}

void TCaLoop::FixLoopCompIDPath()
{
    FCompList.clear();
    if (auto* root = Supports<ICaProject>(GetRoot()) ? Supports<ICaIDItem>(GetRoot()) : nullptr) {
        const QString own = GetIDPath();
        for (qsizetype i = FCompIDPathList.size() - 1; i >= 0; --i) {
            auto* comp = dynamic_cast<TCaBaseComponent*>(root->FindItemByIDPath(FCompIDPathList[i]));
            if (!comp)
                continue;
            if (comp->GetLoopIDPath() != own)
                FCompIDPathList.removeAt(i);
            else
                AddComp(comp);
        }
    }
    for (int i = 0; i < Count(); ++i)
        GetLoop(i)->FixLoopCompIDPath();
}

bool TCaLoop::GetVisible() const { return FVisible && !FCompList.empty(); }

void TCaLoop::SetVisible(bool Value)
{
    FVisible = Value;
    MarkProjectModified();
}

void TCaLoop::SetShowSubVisible(bool Value)
{
    FShowSubVisible = Value;
    MarkProjectModified();
}

void TCaLoop::SetMainMaterial(TObject* ACompSet)
{
    auto* item = Supports<ICaIDItem>(ACompSet);
    FMainMaterialIDPath = item ? item->GetIDPath() : QString();
}

void TCaLoop::Assign(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaLoop*>(Src);
    if (!src)
        return;
    TCaBaseItemList::Assign(Src);
    SetCode(src->GetName());
    SetNotes(src->FNotes);
    FMainMaterialIDPath = src->FMainMaterialIDPath;
    FHorLayType = src->FHorLayType;
    FVerLayType = src->FVerLayType;
    Clear();
    for (int i = 0; i < src->Count(); ++i) {
        auto loop = std::make_unique<TCaLoop>();
        loop->SetOwner(this);
        loop->Assign(src->GetLoop(i));
        (void)Add(std::move(loop));
    }
}

int TCaLoop::WriteToStream(QIODevice* Stream)
{
    FCompIDPathList.clear();
    for (TObject* comp : FCompList)
        if (auto* item = Supports<ICaIDItem>(comp))
            FCompIDPathList << item->GetIDPath();
    WriteText(Stream, QString(QLatin1String("<Loop ") % XMLAttrText("ID", GetID()) % XMLAttrText("Code", FName) % XMLAttrText("Notes", FNotes) %
                              XMLAttrText("CompIDPathLst", ToCommaText(FCompIDPathList)) %
                              XMLAttrText("MainMaterial", FMainMaterialIDPath) % XMLAttrText("SubMaterial", FSubMaterialIDPath) %
                              XMLAttrText("HorLayType", FHorLayType) % XMLAttrText("VerLayType", FVerLayType) %
                              XMLAttrText("Visible", BoolToXMLStr(FVisible)) %
                              XMLAttrText("ShowSubVisible", BoolToXMLStr(FShowSubVisible)) %
                              XMLAttrText("Expanded", BoolToXMLStr(FExpanded)) % QLatin1Char('>')));
    for (TObject* sub : FItems)
        WriteChild(Stream, sub, QString());
    WriteText(Stream, QStringLiteral("</Loop>"));
    return 0;
}

void TCaLoop::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    ReadStoredID(Attrs);
    const QString code = Attrs.GetValueFromName("Code");
    const QString notes = Attrs.GetValueFromName("Notes");
    SetCode(code);
    SetNotes(notes);
    FCompIDPathList = FromCommaText(Attrs.ValueFromNameDef("CompIDPathLst", QString()));
    FMainMaterialIDPath = Attrs.ValueFromNameDef("MainMaterial", QString());
    FSubMaterialIDPath = Attrs.ValueFromNameDef("SubMaterial", QString());
    FHorLayType = Attrs.ValueFromNameDef("HorLayType", QString());
    FVerLayType = Attrs.ValueFromNameDef("VerLayType", QString());
    FVisible = ReadFlag(Attrs, "Visible", true);
    FShowSubVisible = ReadFlag(Attrs, "ShowSubVisible", true);
    FExpanded = ReadFlag(Attrs, "Expanded", false);
}

void TCaLoop::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (Name == QStringLiteral("Loop"))
        ReadLoopElement(*this, FDropped, Attrs, Child);
}

int TCaLoop::EndElement(const QString& Name, int& PopAction)
{
    if (Name == GetElementName()) {
        PopAction = 1;
        FDropped.clear();
    }
    return 0;
}

// --- Loop list ---------------------------------------------------------------------------------

TCaLoopList::TCaLoopList()
    : FStorageOper(std::make_unique<TCaStorageOper>()), FStorageData(std::make_unique<TCaStorageData>())
{
    FStorageOper->SetOwenr(this);
    FStorageData->SetGUID(NewGUIDString());
    FStorageData->SetIsModified(true);
}

TCaLoopList::~TCaLoopList()
{
    FCurLoop = nullptr;
    TCaBaseItemList::Clear();
}

int TCaLoopList::IndexOfCode(const QString& ACode) const { return IndexOfLoopCode(*this, ACode); }

TCaLoop* TCaLoopList::GetLoopByCode(const QString& ACode) const { return GetLoop(IndexOfCode(ACode)); }

int TCaLoopList::Add(TObject* AObj)
{
    return AcceptsLoop(*this, AObj) ? TCaBaseItemList::Add(AObj) : -1;
}

void TCaLoopList::Insert(int index, TObject* AObj)
{
    if (IndexOf(AObj) < 0)
        TCaBaseItemList::Insert(index, AObj);
}

void TCaLoopList::ForgetCurLoopIn(const TObject* ALoop)
{
    for (const TObject* obj = FCurLoop; obj; obj = dynamic_cast<const TCaLoop*>(obj) ? static_cast<const TCaLoop*>(obj)->GetOwner() : nullptr)
        if (obj == ALoop) {
            FCurLoop = nullptr;
            return;
        }
}

void TCaLoopList::Delete(int index)
{
    if (TCaLoop* loop = GetLoop(index)) {
        loop->BeforeDele(this);
        ForgetCurLoopIn(loop);
    }
    TCaBaseItemList::Delete(index);
}

int TCaLoopList::Remove(TObject* AObj)
{
    ForgetCurLoopIn(AObj);
    return TCaBaseItemList::Remove(AObj);
}

TObject* TCaLoopList::Extract(TObject* AObj)
{
    ForgetCurLoopIn(AObj);
    return TCaBaseItemList::Extract(AObj);
}

void TCaLoopList::Clear()
{
    FCurLoop = nullptr;
    TCaBaseItemList::Clear();
}

int TCaLoopList::AddLoop(const QString& ACode) { return AddNewLoop(*this, ACode); }

void TCaLoopList::Assign(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaLoopList*>(Src);
    if (!src)
        return;
    TCaBaseItemList::Assign(Src);
    Clear();
    for (int i = 0; i < src->Count(); ++i) {
        auto loop = std::make_unique<TCaLoop>();
        loop->SetOwner(this);
        loop->Assign(src->GetLoop(i));
        (void)Add(std::move(loop));
    }
    MarkProjectModified();
}

void TCaLoopList::SetCurLoop(TObject* Value) { FCurLoop = dynamic_cast<TCaLoop*>(Value); }

QString TCaLoopList::GetSpec() const
{
    auto* spec = Supports<ICaCompSpec>(FOwner);
    return spec ? spec->GetSpecCode() : QString();
}

TObject* TCaLoopList::GetLoopByFullLoopCode(const QString& AFullName) const
{
    const QStringList pieces = AFullName.split(QLatin1Char('/'));
    if (AFullName.isEmpty())
        return nullptr;
    TCaLoop* loop = GetLoopByCode(pieces.first());
    for (qsizetype i = 1; loop && i < pieces.size(); ++i)
        loop = loop->GetLoopByCode(pieces[i]);
    return loop;
}

TObject* TCaLoopList::GetSameLoop(TObject* ALoop) const
{
    auto* loop = dynamic_cast<TCaLoop*>(ALoop);
    return loop ? GetLoopByFullLoopCode(loop->FullLoopCode()) : nullptr;
}

void TCaLoopList::GetRecordList(QStringList& ACodeList, QStringList& AIDPathList) const
{
    ACodeList.clear();
    AIDPathList.clear();
    const std::function<void(const TCaLoop*)> visit = [&](const TCaLoop* loop) {
        ACodeList << loop->GetSpec() % QLatin1Char('/') % loop->FullLoopCode();
        AIDPathList << loop->GetIDPath();
        for (int i = 0; i < loop->Count(); ++i)
            visit(loop->GetLoop(i));
    };
    for (int i = 0; i < Count(); ++i)
        visit(GetLoop(i));
}

void TCaLoopList::CreateCompRelation()
{
    for (int i = 0; i < Count(); ++i)
        GetLoop(i)->CreateCompRelation();
}

void TCaLoopList::FixLoopCompIDPath()
{
    for (int i = 0; i < Count(); ++i)
        GetLoop(i)->FixLoopCompIDPath();
}

void TCaLoopList::InitLoops(std::initializer_list<const char*> ACodes)
{
    Clear();
    for (const char* code : ACodes)
        (void)AddLoop(QString::fromUtf8(code));
}

void TCaLoopList::InitElectricLoopList() { InitLoops({"N1", "WL1"}); }
void TCaLoopList::InitWaterLoopList() { InitLoops({"J-1", "P-1", "W-1"}); }
void TCaLoopList::InitFireControlLoopList() { InitLoops({"PL-1", "XF-1"}); }
void TCaLoopList::InitAirConditionLoopList() { InitLoops({"SA-1", "L-1"}); }
void TCaLoopList::InitWeakElectricLoopList() { InitLoops({"S1", "T1", "G1", "V1", "P1"}); }
void TCaLoopList::InitOtherLoopList() { InitLoops({"其它"}); }

int TCaLoopList::WriteToStream(QIODevice* Stream)
{
    auto* cur = dynamic_cast<TCaLoop*>(FCurLoop);
    WriteText(Stream, QString(QLatin1String("<LoopList ") % XMLAttrText("ID", GetID()) %
                              XMLAttrText("CurLoop", cur ? cur->FullLoopCode() : QString()) % XMLAttrText("LoopSpec", FLoopSpecCode) %
                              XMLAttrText("IsAddNotes", BoolToXMLStr(FIsAddNotes)) % QLatin1Char('>')));
    for (TObject* loop : FItems)
        WriteChild(Stream, loop, QString());
    WriteText(Stream, QStringLiteral("</LoopList>"));
    return 0;
}

void TCaLoopList::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    FCurLoopCode = Attrs.ValueFromNameDef("CurLoop", QString());
    ReadStoredID(Attrs);
    FLoopSpecCode = Attrs.ValueFromNameDef("LoopSpec", QString());
    FIsAddNotes = ReadFlag(Attrs, "IsAddNotes", false);
}

void TCaLoopList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    // Its own element when the list is the root of the file read.
    if (Name == GetElementName())
        ReadAttributes(Attrs);
    else if (Name == QStringLiteral("Loop"))
        TCaLoop::ReadLoopElement(*this, FDropped, Attrs, Child);
}

int TCaLoopList::EndElement(const QString& Name, int& PopAction)
{
    if (Name != GetElementName())
        return 0;
    PopAction = 1;
    FDropped.clear();
    if (!FCurLoopCode.isEmpty())
        FCurLoop = GetLoopByFullLoopCode(FCurLoopCode);
    return 0;
}
