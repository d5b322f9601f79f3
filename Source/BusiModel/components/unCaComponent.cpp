/*
 * Implements the core of a project component: ownership, lookup of the project, blueprint paths,
 * the current loop, the digitizer kind and shadow sections. SetOwner passes the component down as
 * owner to its lists and sub-components, then lets it join the current loop unless the project is
 * loading. Totals and shadow notices are forwarded to the two section lists. Blueprint edits
 * change the component's own path list, while GetBluePrintIDPathList reads the list of the topmost
 * component. Project, component list and digitizer type are looked up on first use and kept once
 * found.
 */
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaGeometryGeneration.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/foundation/unObjectList.h"
#include <algorithm>

namespace {

const QString CompQtyStatListClass = QStringLiteral("TCaCompQtyStatList");

} // namespace

// Both section lists exist from here on, and later methods use them without a null check. Their
// owner is set only in SetOwner, whereas the quantity list and the storage helper get theirs at
// once.
TCaComponent::TCaComponent()
    : FSectionShapeList(std::make_unique<TCaSectionShapeList>()),
      FShadowSectionShapeList(std::make_unique<TCaShadowSectionShapeList>())
{
    // The factory may yield nothing, so each use of this list needs a null check.
    FCompQtyStatList = BaseItemFactory().CreateCaBaseItemByName(CompQtyStatListClass);
    if (FCompQtyStatList)
        FCompQtyStatList->SetOwner(this);
    FStorageOper = std::make_unique<TCaStorageOper>();
    FStorageOper->SetOwenr(this);
    FStorageData = std::make_unique<TCaStorageData>();
    // A copy of the setting at creation time: a later change of the setting does not alter this
    // field.
    FShapeLineWidth = TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetLineWidth();
}

TCaComponent::~TCaComponent()
{
    // These pointers are borrowed, so they are cleared and not freed. The owned parts are then
    // released explicitly while the component's other members still exist, so a part that reaches
    // back to its owner on the way out does not meet a destroyed member.
    FIFind = nullptr;
    FIPrj = nullptr;
    FCaComponentList = nullptr;
    FComponentSetPointer = nullptr;
    FreeQuietly(FSectionShapeList);
    FreeQuietly(FShadowSectionShapeList);
    FreeQuietly(FCompQtyStatList);
    FreeQuietly(FStorageData);
    FreeQuietly(FStorageOper);
}

void TCaComponent::SetOwner(TObject* AOwner)
{
    TCaBasePrjComp::SetOwner(AOwner);
    FSectionShapeList->SetOwner(this);
    FShadowSectionShapeList->SetOwner(this);
    FParamList->SetOwner(this);
    if (FCompQtyStatList)
        FCompQtyStatList->SetOwner(this);
    // For a sub-component that is itself a TCaComponent this runs the same method, so
    // sub-components try to join the loop before their parent does.
    for (const auto& sub : FItems.Items)
        sub->SetOwner(this);
    ICaProject* prj = GetProjectIntf();
    if (prj && prj->GetPrjStatus() != psLoading)
        JoinCurrentLoop();
}

TObject* TCaComponent::FindItemByIDPath(const QString& vIDPath)
{
    if (TObject* found = TCaBasePrjComp::FindItemByIDPath(vIDPath))
        return found;
    // Example: with ID "C1" the prefix is "C1\", so "C1\S2" leaves "S2" for the section lists. The
    // separator belongs to the prefix so that "C12\S2" does not match.
    const QString prefix = GetID() + QLatin1Char('\\');
    if (!vIDPath.startsWith(prefix))
        return nullptr;
    const QString rest = vIDPath.mid(prefix.size());
    if (TObject* found = FSectionShapeList->FindItemByIDPath(rest))
        return found;
    return FShadowSectionShapeList->FindItemByIDPath(rest);
}

// --- The project -----------------------------------------------------------------------------

ICaProject* TCaComponent::GetProjectIntf()
{
    // A miss is not kept, so a component asked before it hangs under a project finds it on a later
    // call.
    if (!FIPrj)
        FIPrj = Supports<ICaProject>(GetRoot());
    return FIPrj;
}

ICaIDItem* TCaComponent::GetFindIntf()
{
    if (!FIFind && Supports<ICaProject>(GetRoot()))
        FIFind = Supports<ICaIDItem>(GetRoot());
    return FIFind;
}

TObject* TCaComponent::GetComponentList()
{
    if (FCaComponentList)
        return FCaComponentList;
    // Climbs until an owner is a component list or is no TCaBaseItem. Only a hit is kept; after a
    // miss the next call climbs again.
    for (auto* item = Supports<TCaBaseItem>(FOwner); item; item = Supports<TCaBaseItem>(item->GetOwner()))
        if (item->InheritsFromName(QStringLiteral("TCaComponentList"))) {
            FCaComponentList = item;
            break;
        }
    return FCaComponentList;
}

QString TCaComponent::GetPrjFileVer()
{
    ICaProject* prj = GetProjectIntf();
    return prj ? prj->GetFileVer() : QString();
}

// --- Totals ------------------------------------------------------------------------------------

qint32 TCaComponent::GetPointCount() const { return FSectionShapeList->GetPointCount(); }

qint32 TCaComponent::GetSegmentCount() const { return FSectionShapeList->GetSegmentCount(); }

double TCaComponent::GetLinearTotal() const { return FSectionShapeList->GetLinearTotal(); }

double TCaComponent::GetArea() const { return FSectionShapeList->GetArea(); }

void TCaComponent::GetShapeList(TObjectList* AShapeList) { FSectionShapeList->GetShapeList(AShapeList); }

// --- Blueprints --------------------------------------------------------------------------------

void TCaComponent::AddBluePrintIDPath(const QString& AIDPath)
{
    // Changes this component's own list. On a sub-component the new path does not show in
    // GetBluePrintIDPathList, which reads the root's list.
    if (!FBluePrintIDPathList.contains(AIDPath))
        FBluePrintIDPathList.append(AIDPath);
}

void TCaComponent::RemoveBluePrintIDPath(const QString& AIDPath) { FBluePrintIDPathList.removeOne(AIDPath); }

TCaComponent* TCaComponent::RootComponent()
{
    // Asked on every result read of a total: the cached cast keeps the walk cheap.
    TCaComponent* comp = this;
    // Stops at the first owner that is not a component. The result is never null: a component
    // without a component above it answers itself.
    while (auto* owner = Supports<TCaComponent>(comp->FOwner))
        comp = owner;
    return comp;
}

const TCaComponent* TCaComponent::RootComponent() const { return const_cast<TCaComponent*>(this)->RootComponent(); }

// The reference points into the root component, so it follows later edits there and must not
// outlive that root.
const QStringList& TCaComponent::GetBluePrintIDPathList() const { return RootComponent()->FBluePrintIDPathList; }

QString TCaComponent::GetFirstBluePrintIDPath()
{
    const QStringList& list = GetBluePrintIDPathList();
    return list.isEmpty() ? QString() : list.first();
}

QString TCaComponent::GetBluePrintNameStr()
{
    ICaProject* prj = Supports<ICaProject>(RootComponent()->GetRoot());
    auto* blueprints = prj ? Supports<ICaBluePrintList>(prj->GetBluePrintList()) : nullptr;
    return blueprints ? blueprints->IDPathLstToNameLst(GetBluePrintIDPathList()).join(QString()) : QString();
}

void TCaComponent::CheckInBluePrint(const QString& AIDPath, QList<TObject*>& AComponentList)
{
    // Tests the component's own list, not the root's: a sub-component is appended only if it
    // stores the path itself.
    if (FBluePrintIDPathList.contains(AIDPath))
        AComponentList.append(this);
    for (const auto& sub : FItems.Items)
        if (auto* comp = dynamic_cast<TCaComponent*>(sub.get()))
            comp->CheckInBluePrint(AIDPath, AComponentList);
}

void TCaComponent::SaveMergeBluePrintIDPath(const QString& AOldIdPath, const QString& ANewIDPath)
{
    // New paths wait in a second list so that one merge cannot feed the next. With A stored,
    // merging A to B and then B to C leaves B waiting; in a single list A would end up as C. Two
    // old paths merged into the same new one leave it once.
    if (FBluePrintIDPathList.removeOne(AOldIdPath) && !FNewBluePrintIDPathList.contains(ANewIDPath))
        FNewBluePrintIDPathList.append(ANewIDPath);
    for (const auto& sub : FItems.Items)
        if (auto* comp = dynamic_cast<TCaComponent*>(sub.get()))
            comp->SaveMergeBluePrintIDPath(AOldIdPath, ANewIDPath);
}

void TCaComponent::ReplaceBluePrintIDPath()
{
    // Overwrites the whole list, so only paths recorded by SaveMergeBluePrintIDPath survive.
    // Calling this without recording any leaves the list empty.
    FBluePrintIDPathList = FNewBluePrintIDPathList;
    FNewBluePrintIDPathList.clear();
    for (const auto& sub : FItems.Items)
        if (auto* comp = dynamic_cast<TCaComponent*>(sub.get()))
            comp->ReplaceBluePrintIDPath();
}

void TCaComponent::GetBPIDPathLstAllNameLoopLst(const QStringList* ABPIdPathLst, QStringList* NameLst,
                                                QStringList* LoopLst)
{
    if (!ABPIdPathLst || !NameLst || !LoopLst)
        return;
    const QStringList& mine = GetBluePrintIDPathList();
    // One shared path is enough. As the list is the root's, a root and its sub-components get the
    // same answer, and an empty list on either side adds nothing.
    const bool onOne = std::any_of(ABPIdPathLst->begin(), ABPIdPathLst->end(),
                                   [&mine](const QString& path) { return mine.contains(path); });
    if (onOne) {
        const QString name = FilterName();
        if (!NameLst->contains(name))
            NameLst->append(name);
        const QString loop = GetLoop();
        if (!LoopLst->contains(loop))
            LoopLst->append(loop);
    }
    for (const auto& sub : FItems.Items)
        if (auto* comp = dynamic_cast<TCaComponent*>(sub.get()))
            comp->GetBPIDPathLstAllNameLoopLst(ABPIdPathLst, NameLst, LoopLst);
}

void TCaComponent::GetLoopLstNameLst(const QStringList& ALoopLst, QStringList& NameLst)
{
    const QString name = FilterName();
    // The name is tested first, which spares the loop lookup for names already collected.
    if (!NameLst.contains(name) && ALoopLst.contains(GetLoop()))
        NameLst.append(name);
    for (const auto& sub : FItems.Items)
        if (auto* comp = dynamic_cast<TCaComponent*>(sub.get()))
            comp->GetLoopLstNameLst(ALoopLst, NameLst);
}

void TCaComponent::GetPrjLoopLstNameLst(QStringList& ALoopLst, QStringList& ANameLst)
{
    // Unlike the two methods above there is no filter: each component visited adds its name and
    // loop, in order of first meeting.
    const QString name = FilterName();
    if (!ANameLst.contains(name))
        ANameLst.append(name);
    const QString loop = GetLoop();
    if (!ALoopLst.contains(loop))
        ALoopLst.append(loop);
    for (const auto& sub : FItems.Items)
        if (auto* comp = dynamic_cast<TCaComponent*>(sub.get()))
            comp->GetPrjLoopLstNameLst(ALoopLst, ANameLst);
}

void TCaComponent::AddSortedOnce(QStringList& AList, const QString& AText)
{
    // The binary search relies on the list already being sorted by CompareText, so entries must
    // enter through this method. Adding "b" to "a", "c" finds "c" and inserts before it; adding
    // "b" again finds "b" and changes nothing. The end test comes first because the end must not
    // be dereferenced.
    const auto it = std::lower_bound(AList.begin(), AList.end(), AText,
                                     [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
    if (it == AList.end() || !SameText(*it, AText))
        AList.insert(it, AText);
}

// --- Loop ----------------------------------------------------------------------------------------

void TCaComponent::JoinCurrentLoop()
{
    if (!CanEditCompLoop())
        return;
    ICaProject* prj = GetProjectIntf();
    auto* loops = prj ? Supports<ICaLoopList>(prj->GetLoopList(prj->GetCurPrjSpec())) : nullptr;
    auto* loop = loops ? Supports<ICaLoop>(loops->GetCurLoop()) : nullptr;
    if (!loop)
        return;
    // The loop gets the component first, then the component gets the path and the pointer.
    // FLoopObj is set after the path, so it holds this loop whatever the path setter does to it.
    loop->AddComp(this);
    SetLoopIDPath(loop->GetIDPath());
    FLoopObj = loops->GetCurLoop();
    if (!loop->GetVisible())
        loop->SetVisible(true);
}

void TCaComponent::SetLoopVisible(bool Value)
{
    // Acts on the whole loop, and the component's own FVisible stays as it is. Without a loop
    // nothing happens.
    if (auto* loop = Supports<ICaLoop>(GetLoopObj()))
        loop->SetVisible(Value);
}

// --- Kind ----------------------------------------------------------------------------------------

TDigitizerType TCaComponent::GetDigitizerType() const
{
    if (FDigitizerType == tdtUnDefine) {
        // The position of the text becomes the enum value, index 2 giving TDigitizerType(2), so
        // the list must keep the order of the enum. An unknown text leaves the type undefined, and
        // the next call tries again.
        const int index = TCaCompParam::ChsDigitizerTypeList().indexOf(FParamList->GetParamExprByCode(ParamCodeDigitizerType));
        if (index >= 0)
            FDigitizerType = TDigitizerType(index);
    }
    return FDigitizerType;
}

void TCaComponent::SetDigitizerType(TDigitizerType Value)
{
    // The cache is set before the base call, so a read made during that call already sees the new
    // type. Setting tdtUnDefine makes the next read consult the parameter again.
    FDigitizerType = Value;
    TCaBasePrjComp::SetDigitizerType(Value);
}

QString TCaComponent::GetDigitizerShapeClassName() const
{
    switch (GetDigitizerType()) {
    case tdtNone:
        return QStringLiteral("TCaShapeNone");
    case tdtPoint:
        return QStringLiteral("TCaShapePoint");
    case tdtLines:
        return QStringLiteral("TCaShapeLine");
    case tdtSegment:
        return QStringLiteral("TCaShapeSegment");
    case tdtArea:
        return QStringLiteral("TCaShapeArea");
    // An undefined type ends here, as does a type without a case of its own, so a new drawable
    // type needs its case above.
    default:
        return QString();
    }
}

// --- ICaComponent ------------------------------------------------------------------------------

QString TCaComponent::GetDigitizerName() const { return GetName(); }

bool TCaComponent::IsCurrent()
{
    ICaProject* prj = GetProjectIntf();
    return prj && prj->GetCurrentComponent() == this;
}

void TCaComponent::SetShapeLineWidth(double Value)
{
    // An equal width returns early, so repeated calls do not advance the geometry generation. The
    // new width is stored before the bump, so whoever reacts to the new generation reads the new
    // value.
    if (FShapeLineWidth == Value)
        return;
    FShapeLineWidth = Value;
    BumpGeometryGeneration();
}

// The component keeps ownership. The pointer should not be held across SetParamList or
// DisconParamList, which replace the list.
ICaParamExprList* TCaComponent::FetchParamList() { return FParamList.get(); }

TObject* TCaComponent::GetCompSummaryByIDPath()
{
    // An empty path skips the project lookup. The result is not kept, so each call searches again.
    ICaIDItem* find = FCompSummaryIDPath.isEmpty() ? nullptr : GetFindIntf();
    return find ? find->FindItemByIDPath(FCompSummaryIDPath) : nullptr;
}

// --- Shadow sections -----------------------------------------------------------------------------

void TCaComponent::NotifyShadowShapeCenterOffSet(double ACenterOffSetX, double ACenterOffSetY)
{
    FShadowSectionShapeList->NotifyShadowShapeCenterOffSet(ACenterOffSetX, ACenterOffSetY);
}

void TCaComponent::NotifyShadowShapeMasterShapeMove(double DX, double DY)
{
    FShadowSectionShapeList->NotifyShadowShapeMasterShapeMove(DX, DY);
}

void TCaComponent::NotifyShadowShapeRotateSelf(double X0, double Y0, double ARotateAngle)
{
    FShadowSectionShapeList->NotifyShadowShapeRotateSelf(X0, Y0, ARotateAngle);
}

void TCaComponent::NotifyShadowShapeMasterShapeRotateVer(double CenterY)
{
    FShadowSectionShapeList->NotifyShadowShapeMasterShapeRotateVer(CenterY);
}

void TCaComponent::NotifyShadowShapeMasterShapeRotateHor(double CenterX)
{
    FShadowSectionShapeList->NotifyShadowShapeMasterShapeRotateHor(CenterX);
}

void TCaComponent::NotifyShadowShapeRefreshPointList() { FShadowSectionShapeList->NotifyShadowShapeRefreshPointList(); }

TObject* TCaComponent::GetShadowShapeTemplet() const { return FShadowSectionShapeList->GetShadowShapeTemplet(); }

void TCaComponent::SetShadowShapeTemplet(TObject* AShape)
{
    // An object that is no TCaBaseShape reaches the list as null. The component becomes a shadow
    // master either way, and GetShadowCount then counts its own list.
    FShadowSectionShapeList->SetShadowShapeTemplet(dynamic_cast<TCaBaseShape*>(AShape));
    FIsShadowMasterComp = true;
}

TObject* TCaComponent::CreateShadowSectionShape()
{
    auto section = std::make_unique<TCaShadowSectionShape>();
    section->SetOwner(FShadowSectionShapeList.get());
    // Taken before the move, which leaves the unique pointer empty. The list owns the section, so
    // the returned pointer is valid only while the section stays in it.
    TCaShadowSectionShape* raw = section.get();
    FShadowSectionShapeList->Insert(-1, std::move(section));
    FIsShadowMasterComp = true;
    return raw;
}

qint32 TCaComponent::GetShadowCount() const
{
    // A master with three shadow sections answers 3, and so does a sub-component below it that is
    // no master. A master with an empty list answers 0 without asking its owner.
    if (FIsShadowMasterComp)
        return FShadowSectionShapeList->Count();
    auto* owner = Supports<const TCaComponent>(GetOwner());
    return owner ? owner->GetShadowCount() : 0;
}

void TCaComponent::ClearShadowShapeList()
{
    // The master flag stays set, so the count afterwards comes from this component's emptied list
    // and not from its owner.
    FShadowSectionShapeList->SetShadowShapeTemplet(nullptr);
    FShadowSectionShapeList->Clear();
}

TObject* TCaComponent::GetFirstSectionDigitizerShape()
{
    // The count is checked before section 0 is asked for, so a component without sections gives
    // null.
    TCaSectionShape* section = FSectionShapeList->Count() > 0 ? FSectionShapeList->GetSection(0) : nullptr;
    return section ? section->GetDigitizerShape() : nullptr;
}
