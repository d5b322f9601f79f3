/*
 * Manages one component set of a project: its templates, one of them current, and the project
 * components made from them. The current template answers for direction, digitizer type and
 * parameters, and new components are made from it or from the template of a given direction.
 * Components are held as bare pointers that belong to someone else. After loading they exist just
 * as ID paths, which ResolveCompIdPathList turns into pointers at the first access, so the set
 * must hang below its root by then. Text attributes are handed down to the templates, and the
 * element methods at the end write and read the whole as XML.
 */
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSetUpgrade.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringBuilder>
#include <algorithm>

namespace {

QString U(const char* AUtf8) { return QString::fromUtf8(AUtf8); }

// Steps round the values 0 to 3: 1 gives 2 and 3 gives 0.
TCaCompDirection NextDirection(TCaCompDirection ADirect) { return TCaCompDirection((ADirect + 1) % 4); }

// Each direction is one bit of the mask: mask 5 (bits 0 and 2) holds directions 0 and 2 but not 1.
// The range check keeps the shift within eight bits.
bool HasDirection(TCaCompDirectionSet ASet, int ADirect) { return ADirect >= 0 && ADirect < 8 && (ASet >> ADirect) & 1; }

// A required integer attribute; a text that is no integer fails the read.
qint32 RequiredInt(const TCaSAXAttributes& Attrs, const char* AName)
{
    qint32 value = 0;
    if (!TryStrToInt(Attrs.GetValueFromName(AName), value))
        throw EXMLError(QStringLiteral("\"%1\" is not a valid integer value").arg(Attrs.GetValueFromName(AName)));
    return value;
}

} // namespace

TCaComponentSet::TCaComponentSet()
    : FTemplateComponentList(std::make_unique<TCaTemplateComponentList>()),
      FComponentImage(std::make_unique<TCaComponentImage>(this)),
      FStorageOper(std::make_unique<TCaStorageOper>()),
      FStorageData(std::make_unique<TCaStorageData>()),
      FShapeLineWidth(TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetLineWidth())
{
    FTemplateComponentList->SetOwner(this);
    // The storage helper gets the set here because SaveToFilePath and LoadFromFile later hand it
    // nothing but a file name.
    FStorageOper->SetOwenr(this);
}

TCaComponentSet::~TCaComponentSet()
{
    // Templates leave while their set is whole.
    FTemplateComponentList.reset();
}

// --- Templates -------------------------------------------------------------------------------------

TCaTemplateComponent* TCaComponentSet::GetTemplateComponent(int AIndex) const
{
    // An index of -1 stands for "no template chosen", so this check is also what makes
    // GetCurrentTemplate answer nullptr for a set without a selection.
    if (AIndex < 0 || AIndex >= GetTemplateCount())
        return nullptr;
    return dynamic_cast<TCaTemplateComponent*>(FTemplateComponentList->GetItem(AIndex));
}

TCaTemplateComponent* TCaComponentSet::GetTemplateComponentByDirect(TCaCompDirection ADirect) const
{
    // The lowest index wins when several templates share a direction.
    for (int i = 0; i < GetTemplateCount(); ++i)
        if (TCaTemplateComponent* temp = GetTemplateComponent(i); temp && temp->GetCompDirect() == ADirect)
            return temp;
    return nullptr;
}

TCaTemplateComponent* TCaComponentSet::GetTemplateComponentByGUID(const QString& ATemplateGUID) const
{
    for (int i = 0; i < GetTemplateCount(); ++i)
        if (TCaTemplateComponent* temp = GetTemplateComponent(i); temp && temp->GetTemplateGUID() == ATemplateGUID)
            return temp;
    return nullptr;
}

TCaTemplateComponent* TCaComponentSet::GetCurrentTemplate() const { return GetTemplateComponent(FTemplateIndex); }

void TCaComponentSet::AddTemplateComponent(std::unique_ptr<TCaBaseItem> ATemplate)
{
    // The type is checked while ATemplate still owns the object, so a refused item is destroyed
    // when the exception leaves, and the list stays as it was.
    auto* temp = dynamic_cast<TCaTemplateComponent*>(ATemplate.get());
    if (!temp)
        throw ECaException(U("不是模板构件不能添加到构件分类的模板构件列表中!"));
    // IsSameTemp pairs the templates of two sets by GUID, so a template without one gets it before
    // it joins the list.
    if (temp->GetTemplateGUID().isEmpty())
        temp->GenerateTemplateGUID();
    temp->SetOwner(FTemplateComponentList.get());
    const int index = FTemplateComponentList->Add(std::move(ATemplate));
    // The first template added becomes the current one; adding more leaves the selection alone.
    if (FTemplateIndex == -1)
        FTemplateIndex = index;
}

void TCaComponentSet::ClearTemplateComponent() { FTemplateComponentList->Clear(); }

TDigitizerType TCaComponentSet::GetDigitizerType() const
{
    const TCaTemplateComponent* temp = GetCurrentTemplate();
    return temp ? temp->GetDigitizerType() : tdtNone;
}

TCaCompDirection TCaComponentSet::GetDirection() const
{
    const TCaTemplateComponent* temp = GetCurrentTemplate();
    return temp ? temp->GetCompDirect() : cdHorizontal;
}

void TCaComponentSet::SetDirection(TCaCompDirection Value)
{
    // Selects the first template of that direction. When none has it, the current selection stays,
    // so a caller cannot take the change for granted.
    for (int i = 0; i < GetTemplateCount(); ++i)
        if (GetTemplateComponent(i)->GetCompDirect() == Value) {
            FTemplateIndex = i;
            return;
        }
}

void TCaComponentSet::SetDigitizerType(TDigitizerType Value)
{
    // Works like SetDirection: first match by index, and no match changes nothing.
    for (int i = 0; i < GetTemplateCount(); ++i)
        if (GetTemplateComponent(i)->GetDigitizerType() == Value) {
            FTemplateIndex = i;
            return;
        }
}

bool TCaComponentSet::ContainDirection(TCaCompDirection ADirect) const { return GetTemplateComponentByDirect(ADirect); }

bool TCaComponentSet::CanSwitchDirect() const
{
    // Counts just the three drawable directions, so a set with cdHorizontal and cdNone in its mask
    // cannot be switched, while one with cdHorizontal and cdSlant can.
    int count = 0;
    for (int d : {cdHorizontal, cdVertical, cdSlant})
        count += HasDirection(FCompDirectionSet, d) ? 1 : 0;
    return count >= 2;
}

void TCaComponentSet::SwitchDirect()
{
    if (FCompDirectionSet == 0)
        return;
    const TCaCompDirection current = GetDirection();
    TCaCompDirection next = current;
    // From cdNone there is no neighbour to step to, so the search starts at cdHorizontal and takes
    // the lowest direction in the mask.
    if (current == cdNone) {
        for (int d = cdHorizontal; d <= cdNone; ++d)
            if (HasDirection(FCompDirectionSet, d)) {
                next = TCaCompDirection(d);
                break;
            }
    } else {
        // Walks the ring until it is back at the current direction. With current 0 and mask 5,
        // direction 1 is skipped and 2 is taken; if no other bit is set, next stays equal to
        // current.
        for (TCaCompDirection d = NextDirection(current); d != current; d = NextDirection(d))
            if (HasDirection(FCompDirectionSet, d)) {
                next = d;
                break;
            }
    }
    // The mask only proposes a direction; the selection moves if a template really has it.
    SetDirection(next);
}

bool TCaComponentSet::IsIncludeDigitizerType(TDigitizerType AType) const
{
    for (int i = 0; i < GetTemplateCount(); ++i)
        if (GetTemplateComponent(i)->GetDigitizerType() == AType)
            return true;
    return false;
}

bool TCaComponentSet::IsAllDigitizerType(TDigitizerType AType) const
{
    // A set without templates answers true here, whereas IsIncludeDigitizerType answers false for
    // it.
    for (int i = 0; i < GetTemplateCount(); ++i)
        if (GetTemplateComponent(i)->GetDigitizerType() != AType)
            return false;
    return true;
}

bool TCaComponentSet::GetIsCombinedComp() const
{
    const TCaTemplateComponent* temp = GetCurrentTemplate();
    // A template with sub-templates below it makes the set a combined one.
    return temp && temp->Count() > 0;
}

bool TCaComponentSet::IsHasInstallPosition() const
{
    const TCaTemplateComponent* temp = GetCurrentTemplate();
    return temp && temp->GetParamList()->GetItemByCode(ParamCodeInstallPos);
}

void TCaComponentSet::RebuildDirectionSet()
{
    // Bits are added and none is cleared, so CopyFrom zeroes the mask before calling this.
    // Templates of directions 0 and 2 give 1 | 4 = 5.
    for (int i = 0; i < GetTemplateCount(); ++i)
        if (const int d = GetTemplateComponent(i)->GetCompDirect(); d < 8)
            FCompDirectionSet |= TCaCompDirectionSet(1u << d);
}

void TCaComponentSet::ForEachTemplateDeep(const std::function<void(TCaTemplateComponent&)>& AProc) const
{
    // The walk is held in a std::function because it must call itself by name. A parent is handled
    // before its sub-templates, which UpdateAdditionalCoefficient and SetIsOverHeight use to reach
    // the whole tree.
    std::function<void(TCaTemplateComponent&)> walk = [&](TCaTemplateComponent& ATemp) {
        AProc(ATemp);
        for (int i = 0; i < ATemp.Count(); ++i)
            if (TCaTemplateComponent* sub = ATemp.GetSubTemplate(i))
                walk(*sub);
    };
    for (int i = 0; i < GetTemplateCount(); ++i)
        walk(*GetTemplateComponent(i));
}

// --- Making project components -----------------------------------------------------------------

std::unique_ptr<TCaBaseItem> TCaComponentSet::NewPrjComponent() const
{
    // The factory works by class name, so the result is checked for both the interface and the
    // base class. If either is lacking, the object is freed and nullptr returned; the callers can
    // then cast to both without a further check.
    std::unique_ptr<TCaBaseItem> comp = BaseItemFactory().CreateCaBaseItemByName(PrjComponentClassName);
    if (!dynamic_cast<ICaPrjComponent*>(comp.get()) || !dynamic_cast<TCaBasePrjComp*>(comp.get()))
        return nullptr;
    return comp;
}

std::unique_ptr<TCaBaseItem> TCaComponentSet::CreateComponent()
{
    TCaTemplateComponent* temp = GetCurrentTemplate();
    // No current template means no component: nothing is recorded and the set stays unchanged.
    std::unique_ptr<TCaBaseItem> comp = temp ? NewPrjComponent() : nullptr;
    if (!comp)
        return nullptr;
    auto* prj = dynamic_cast<ICaPrjComponent*>(comp.get());
    prj->AssignTemplateComponent(temp);
    prj->SetComponentSetIDPath(GetIDPath());
    if (IsWiderLine())
        prj->SetShapeLineWidth(ShapeLineWidth());
    // The set and the template note a bare pointer while the caller receives ownership. The
    // entries hold good only as long as the caller keeps the component alive or takes it out
    // through Remove or Extract.
    FItems.push_back(comp.get());
    temp->AddPrjComp(comp.get());
    // Making a component in a hidden set shows the whole set again, with the components it already
    // had.
    if (!FVisible)
        SetVisible(true);
    return comp;
}

std::unique_ptr<TCaBaseItem> TCaComponentSet::CreateComponent(TCaCompDirection ADirect, bool AAddToSet)
{
    // The template is found by direction here, and the current selection is neither used nor
    // changed.
    TCaTemplateComponent* temp = GetTemplateComponentByDirect(ADirect);
    std::unique_ptr<TCaBaseItem> comp = temp ? NewPrjComponent() : nullptr;
    if (!comp)
        return nullptr;
    auto* prj = dynamic_cast<ICaPrjComponent*>(comp.get());
    prj->AssignTemplateComponent(temp);
    temp->AddPrjComp(comp.get());
    // With AAddToSet false the component gets an empty set path and stays out of FItems, yet the
    // template still records it. That is why CanDelete has to ask the templates as well as the
    // set.
    prj->SetComponentSetIDPath(AAddToSet ? GetIDPath() : QString());
    if (AAddToSet)
        FItems.push_back(comp.get());
    if (!FVisible)
        SetVisible(true);
    return comp;
}

TCaBasePrjComp* TCaComponentSet::CreateComponent(TCaBasePrjComp* AComp, bool AAddToSet)
{
    // Moves an existing component over to this set's template of the same direction. If there is
    // none, or AComp is not a project component, nullptr comes back and AComp has not been
    // touched.
    auto* prj = dynamic_cast<ICaPrjComponent*>(AComp);
    TCaTemplateComponent* temp = prj ? GetTemplateComponentByDirect(AComp->GetCompDirect()) : nullptr;
    std::unique_ptr<TCaBaseItem> kept = temp ? NewPrjComponent() : nullptr;
    if (!kept)
        return nullptr;
    // A snapshot taken before the template is assigned. Loop path, summary path and parameters are
    // put back from it below, and it is destroyed on return.
    kept->Assign(AComp);
    auto* keptComp = dynamic_cast<TCaBasePrjComp*>(kept.get());
    // The old summary relation is released before the new template goes in; the summary is updated
    // again further down, once paths and parameters are in place.
    prj->ClearSummaryCompRelation(true, true);
    prj->AssignTemplateComponent(temp);
    AComp->SetLoopIDPath(keptComp->GetLoopIDPath());
    prj->SetCompSummaryIDPath(dynamic_cast<ICaPrjComponent*>(kept.get())->GetCompSummaryIDPath());
    // Must follow AssignTemplateComponent: the component's earlier parameters are laid over what
    // the new template brought.
    AComp->GetParamList()->RestoreParam(keptComp->GetParamList());
    if (TCaComponentImage* image = temp->GetComponentImage())
        prj->ResetCompImageLoadFileName(image, this);
    temp->AddPrjComp(AComp);
    prj->SetComponentSetIDPath(AAddToSet ? GetIDPath() : QString());
    if (AAddToSet)
        FItems.push_back(AComp);
    if (auto* comp = dynamic_cast<ICaComponent*>(AComp))
        comp->UpdateCompSummary(false, true);
    if (!FVisible)
        SetVisible(true);
    // The same object that came in is returned, so ownership does not change hands.
    return AComp;
}

// --- Attributes ------------------------------------------------------------------------------------

void TCaComponentSet::SetName(const QString& Value)
{
    // An unchanged name returns early, so the templates are not written to either.
    if (FName == Value)
        return;
    FName = Value;
    for (int i = 0; i < GetTemplateCount(); ++i)
        GetTemplateComponent(i)->SetName(Value);
}

QString TCaComponentSet::GetCompModel() const
{
    // The set's own text wins. When it is empty, the template at index 0 answers, which need not
    // be the current one. The install height and position follow the same rule.
    if (!FCompModel.isEmpty() || GetTemplateCount() == 0)
        return FCompModel;
    return GetTemplateComponent(0)->GetCompModel();
}

QString TCaComponentSet::GetInstallHeight() const
{
    if (!FInstallHeight.isEmpty() || GetTemplateCount() == 0)
        return FInstallHeight;
    return GetTemplateComponent(0)->GetInstallHeight();
}

QString TCaComponentSet::GetInstallPosition() const
{
    if (!FInstallPosition.isEmpty() || GetTemplateCount() == 0)
        return FInstallPosition;
    return GetTemplateComponent(0)->GetInstallPosition();
}

void TCaComponentSet::HandTemplatesText(QString (TCaComponentSet::*AGet)() const,
                                        void (TCaBasePrjComp::*ASet)(const QString&))
{
    // The getter's answer is handed out instead of the raw new value. If the model is set to an
    // empty text, FCompModel is empty, GetCompModel falls back to template 0, and its model goes
    // to each template. The value is read once, before the loop starts writing.
    const QString value = (this->*AGet)();
    for (int i = 0; i < GetTemplateCount(); ++i)
        (GetTemplateComponent(i)->*ASet)(value);
}

void TCaComponentSet::SetCompModel(const QString& Value)
{
    if (FCompModel == Value)
        return;
    FCompModel = Value;
    HandTemplatesText(&TCaComponentSet::GetCompModel, &TCaBasePrjComp::SetCompModel);
}

void TCaComponentSet::SetInstallHeight(const QString& Value)
{
    if (FInstallHeight == Value)
        return;
    FInstallHeight = Value;
    HandTemplatesText(&TCaComponentSet::GetInstallHeight, &TCaBasePrjComp::SetInstallHeight);
}

void TCaComponentSet::SetInstallPosition(const QString& Value)
{
    if (FInstallPosition == Value)
        return;
    FInstallPosition = Value;
    HandTemplatesText(&TCaComponentSet::GetInstallPosition, &TCaBasePrjComp::SetInstallPosition);
}

void TCaComponentSet::SetNotes(const QString& Value)
{
    if (FNotes == Value)
        return;
    FNotes = Value;
    HandTemplatesText(&TCaComponentSet::GetNotes, &TCaBasePrjComp::SetNotes);
}

void TCaComponentSet::SetCompSpec(const QString& Value)
{
    // Spec, category, subclass and colour stay in the set; unlike the name or the model they are
    // not passed to the templates.
    if (FCompSpec != Value)
        FCompSpec = Value;
}

void TCaComponentSet::SetCompCategory(const QString& Value)
{
    if (FCompCategory != Value)
        FCompCategory = Value;
}

void TCaComponentSet::SetCompSubClass(const QString& Value)
{
    if (FCompSubClass != Value)
        FCompSubClass = Value;
}

void TCaComponentSet::SetCompColor(qint32 Value)
{
    if (FCompColor != Value)
        FCompColor = Value;
}

void TCaComponentSet::SetVisible(bool Value)
{
    FVisible = Value;
    // There is no early return for an equal value: SetVisibleWithBluePrint can change single
    // components without touching FVisible, and this loop brings them back in line with the set.
    for (int i = 0; i < Count(); ++i)
        if (auto* comp = Supports<ICaComponent>(GetItem(i)))
            comp->SetVisible(Value);
}

bool TCaComponentSet::GetVisibleWithBluePrint(const QString& ABluePrintIDPath)
{
    for (int i = 0; i < Count(); ++i) {
        TObject* obj = GetItem(i);
        auto* prj = dynamic_cast<ICaPrjComponent*>(obj);
        auto* comp = Supports<ICaComponent>(obj);
        // One visible component whose first blueprint path is the given one is enough for true; a
        // set with none on that blueprint answers false.
        if (prj && comp && comp->GetFirstBluePrintIDPath() == ABluePrintIDPath && comp->GetVisible())
            return true;
    }
    return false;
}

void TCaComponentSet::SetVisibleWithBluePrint(bool Value, const QString& ABluePrintIDPath)
{
    for (int i = 0; i < Count(); ++i) {
        TObject* obj = GetItem(i);
        auto* prj = dynamic_cast<ICaPrjComponent*>(obj);
        auto* comp = Supports<ICaComponent>(obj);
        // Components on other blueprints, and the set's own FVisible flag, keep their state.
        if (prj && comp && comp->GetFirstBluePrintIDPath() == ABluePrintIDPath)
            comp->SetVisible(Value);
    }
}

QString TCaComponentSet::GetBeforeName() const
{
    const TCaTemplateComponent* temp = GetCurrentTemplate();
    if (!temp)
        return QString();
    const TCaCompParamList* params = temp->GetParamList();
    // Returns false when the parameter does not exist, so that a missing parameter can be told
    // from one whose result is an empty text.
    auto result = [&](const char* ACode, QString& AText) {
        if (!params->GetItemByCode(U(ACode)))
            return false;
        AText = params->GetParamResultByCode(U(ACode));
        return true;
    };
    QString first;
    QString second;
    // Builds the size prefix of a pipe. A nominal diameter of 25 gives "DN25", or "φ25" for the
    // two subclasses named below; without the parameter the prefix is empty.
    if (FCompCategory == U("管网") || FCompCategory == U("给排水、采暖管道") || FCompCategory == U("燃气管道") ||
        FCompCategory == U("水管")) {
        if (!result("公称管径D_0", first))
            return QString();
        const bool bore = FCompSubClass == U("冷煤管") || FCompSubClass == U("软管");
        return (bore ? U("φ") : QStringLiteral("DN")) + first;
    }
    if (FCompCategory == U("圆形风管"))
        return result("风管直径", first) ? first : QString();
    // Width 400 and height 200 give "400*200". Both parameters must exist; the height is not
    // looked up when the width is missing.
    if (FCompCategory == U("矩形风管"))
        return result("风管宽度", first) && result("风管高度", second) ? first + QLatin1Char('*') + second : QString();
    return QString();
}

bool TCaComponentSet::IsWiderLine() const
{
    // For these two categories CreateComponent hands the width from ShapeLineWidth to the new
    // component.
    return FCompCategory == U("矩形风管") || FCompCategory == U("圆形风管");
}

double TCaComponentSet::ShapeLineWidth() const
{
    const double standard = TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetLineWidth();
    const TCaTemplateComponent* temp = GetCurrentTemplate();
    const TCaCompParamList* params = temp ? temp->GetParamList() : nullptr;
    if (!params)
        return standard;
    const QString category = temp->GetCompCategory();
    // The category comes from the current template, not from FCompCategory. A round duct is drawn
    // as wide as its diameter and a rectangular one as its width.
    const QString code = category == U("圆形风管") ? U("风管直径") : category == U("矩形风管") ? U("风管宽度") : QString();
    // A width parameter of 400 gives 400. Another category, or a template lacking the parameter,
    // falls back to the standard line width from the settings.
    return !code.isEmpty() && params->GetItemByCode(code) ? params->GetParamValueByCode(code) : standard;
}

bool TCaComponentSet::IsCompSetShow() const
{
    // The panels ask every set at each rebuild: the flags first, the template last.
    static const QString virtualPipe = U("虚拟管道");
    if (FIsCrossingPipe || FName == virtualPipe)
        return false;
    // A set without a current template reports tdtNone and so stays hidden, just like one for
    // notes.
    const TDigitizerType type = GetDigitizerType();
    return type != tdtNone && type != tdtNote;
}

void TCaComponentSet::NotifyUpdateInstallPosHeight()
{
    QString height;
    // The height follows the install position when a height is found for it; otherwise the present
    // height stays. SetInstallHeight carries a new one on to the templates.
    if (InstallHeightForPosition(GetDocProject(), GetInstallPosition(), height))
        SetInstallHeight(height);
}

bool TCaComponentSet::CanDelete()
{
    // Count also covers ID paths not looked up yet, so a freshly loaded set with components cannot
    // be deleted by mistake.
    if (Count() != 0)
        return false;
    // Components made with AAddToSet false are known to the templates alone, hence the second
    // check.
    for (int i = 0; i < GetTemplateCount(); ++i)
        if (GetTemplateComponent(i)->PrjCompCount() > 0)
            return false;
    return true;
}

TObject* TCaComponentSet::GetCompSpecObj()
{
    // The three lookups answer nullptr as long as the set does not hang below a project.
    auto* project = Supports<ICaProject>(GetRoot());
    return project ? project->GetSameCompSpec(FCompSpec) : nullptr;
}

TObject* TCaComponentSet::GetCompCategoryObj()
{
    auto* project = Supports<ICaProject>(GetRoot());
    return project ? project->GetSameCompCategory(FCompSpec, FCompCategory) : nullptr;
}

TObject* TCaComponentSet::GetCompSubClassObj()
{
    auto* project = Supports<ICaProject>(GetRoot());
    return project ? project->GetSameCompSubClass(FCompSpec, FCompCategory, FCompSubClass) : nullptr;
}

// --- Comparisons -----------------------------------------------------------------------------------

bool TCaComponentSet::Equals(const TObject* Item) const
{
    const auto* other = dynamic_cast<const TCaComponentSet*>(Item);
    if (!other || other->InheritsFromName(QStringLiteral("TCaSysComponentSet")) || !TCaPersistentBaseItem::Equals(Item))
        return false;
    // Selection, visibility and the project components do not take part in the comparison, so two
    // sets can be equal while different components use them.
    if (FName != other->FName || FCompSpec != other->FCompSpec || FCompCategory != other->FCompCategory ||
        FCompSubClass != other->FCompSubClass || FCompColor != other->FCompColor || FCompModel != other->FCompModel ||
        FInstallHeight != other->FInstallHeight || FInstallPosition != other->FInstallPosition ||
        FNotes != other->FNotes || GetTemplateCount() != other->GetTemplateCount() ||
        FIsMainEquipment != other->FIsMainEquipment)
        return false;
    // The order of the templates does not matter: an equal one may sit at any position in the
    // other set.
    for (int i = 0; i < GetTemplateCount(); ++i)
        if (!other->FTemplateComponentList->ExistEqualItem(GetTemplateComponent(i)))
            return false;
    return true;
}

bool TCaComponentSet::IsSameTemp(const TCaComponentSet* AOther) const
{
    // Two sets without templates do not count as the same.
    if (!AOther || GetTemplateCount() == 0 || GetTemplateCount() != AOther->GetTemplateCount())
        return false;
    for (int i = 0; i < GetTemplateCount(); ++i) {
        const TCaTemplateComponent* temp = GetTemplateComponent(i);
        // Templates are paired by GUID first, and just the paired ones are compared in depth, so
        // differing order is no obstacle.
        const TCaTemplateComponent* other = AOther->GetTemplateComponentByGUID(temp->GetTemplateGUID());
        if (!other || !temp->IsSame(other))
            return false;
    }
    return true;
}

bool TCaComponentSet::IsSameSubClass(const TObject* AObj) const
{
    // Upper and lower case are ignored here, while Equals compares these codes exactly. The object
    // may be a component or another set; anything else is no match.
    if (const auto* comp = dynamic_cast<const TCaBasePrjComp*>(AObj))
        return SameText(comp->GetCompSubClass(), FCompSubClass) && SameText(comp->GetCompCategory(), FCompCategory) &&
               SameText(comp->GetCompSpec(), FCompSpec);
    if (const auto* set = dynamic_cast<const TCaComponentSet*>(AObj))
        return SameText(set->FCompSubClass, FCompSubClass) && SameText(set->FCompCategory, FCompCategory) &&
               SameText(set->FCompSpec, FCompSpec);
    return false;
}

bool TCaComponentSet::CanEditName(TObject* AObj) const
{
    // A component needs the same class codes and also a fitting template in this set; for another
    // set the class codes are enough.
    if (auto* comp = dynamic_cast<TCaBasePrjComp*>(AObj))
        return IsSameSubClass(comp) && HasMatchingTemplate(comp);
    if (dynamic_cast<TCaComponentSet*>(AObj))
        return IsSameSubClass(AObj);
    return false;
}

bool TCaComponentSet::HasMatchingTemplate(const TCaBasePrjComp* AComp) const
{
    if (!AComp)
        return false;
    auto* comp = const_cast<TCaBasePrjComp*>(AComp);
    // A component that is its own template offers no second digitizer type to compare, so
    // ownTemplate stays null for it.
    const TCaBasePrjComp* ownTemplate = comp->GetTempComp() != comp ? comp->GetTempComp() : nullptr;
    for (int i = 0; i < GetTemplateCount(); ++i) {
        const TCaTemplateComponent* temp = GetTemplateComponent(i);
        // A template fits when direction and parasitic flag agree exactly, the digitizer type
        // agrees, and a parasitic component's host is accepted. Each failed test moves on to the
        // next template.
        if (temp->GetCompDirect() != AComp->GetCompDirect() || temp->GetIsParasitic() != AComp->GetIsParasitic())
            continue;
        const TDigitizerType type = temp->GetDigitizerType();
        // If the component's own type differs from this template's, the type of the template it
        // came from may match instead.
        if (type != AComp->GetDigitizerType() && !(ownTemplate && type == ownTemplate->GetDigitizerType()))
            continue;
        if (AComp->GetIsParasitic() && !temp->CanParasitic(AComp->GetHostComponent()))
            continue;
        return true;
    }
    return false;
}

// --- Copies ----------------------------------------------------------------------------------------

void TCaComponentSet::CopyFrom(const TCaComponentSet& ASource, bool AWithItems)
{
    TCaPersistentBaseItem::Assign(&ASource);
    FName.clear();
    SetName(ASource.FName);
    FCompSpec = ASource.FCompSpec;
    FOriCompSpec = ASource.FOriCompSpec;
    FCompCategory = ASource.FCompCategory;
    FCompSubClass = ASource.FCompSubClass;
    FCompColor = ASource.FCompColor;
    // The index still points at the right template, since the templates are copied below in the
    // same order and number.
    FTemplateIndex = ASource.FTemplateIndex;
    FIsMainEquipment = ASource.FIsMainEquipment;
    FCompModel = ASource.FCompModel;
    FInstallHeight = ASource.FInstallHeight;
    FInstallPosition = ASource.FInstallPosition;
    FRelatedInsertName = ASource.FRelatedInsertName;
    FNotes = ASource.FNotes;
    FDefaultIconFileName = ASource.FDefaultIconFileName;
    FDefaultThumbnailFileName = ASource.FDefaultThumbnailFileName;
    FDefaultPictureFileName = ASource.FDefaultPictureFileName;
    FIsCrossingPipe = ASource.FIsCrossingPipe;
    FComponentImage->Assign(const_cast<TCaComponentSet&>(ASource).GetComponentImage());
    FTemplateComponentList->Clear();
    // RebuildDirectionSet only adds bits, so directions of the old templates would stay in the
    // mask without this.
    FCompDirectionSet = 0;
    for (int i = 0; i < ASource.GetTemplateCount(); ++i) {
        // Each template becomes a new object owned by this set's list, so later changes to the
        // copy leave the source alone.
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetOwner(FTemplateComponentList.get());
        if (AWithItems)
            temp->Assign(ASource.GetTemplateComponent(i));
        else
            temp->AssignWithoutItem(ASource.GetTemplateComponent(i));
        (void)FTemplateComponentList->Add(std::move(temp));
    }
    RebuildDirectionSet();
    FItems.clear();
    if (AWithItems) {
        // The source may still hold its components as paths from a file. They are looked up first,
        // or the copy would start with an empty or partial list.
        ASource.ResolveCompIdPathList();
        // Only the pointers are copied: afterwards both sets list the same component objects. A
        // caller who wants an independent set calls Clear, as AddToProject does.
        FItems = ASource.FItems;
    }
}

void TCaComponentSet::Assign(const TObject* Src)
{
    // System sets have their own way in through AssignSysCompSet and raise an error here. A null
    // or any other foreign object is ignored without one.
    if (Src && Src->InheritsFromName(QStringLiteral("TCaSysComponentSet")))
        throw ECaException(U("请调用TCaComponentSet的AssignSysCompSet方法，谢谢！"));
    const auto* src = dynamic_cast<const TCaComponentSet*>(Src);
    if (!src)
        return;
    CopyFrom(*src, true);
}

void TCaComponentSet::AssignSysCompSet(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaSysComponentSet*>(Src);
    if (!src)
        return;
    // Checked before anything is written, so the set is unchanged when a system set without
    // templates raises the error.
    if (src->Count() == 0)
        throw ECaException(U("TCaComponentSet.Assign: 系统构件没有模板构件不能添加到工程中!"));
    TCaPersistentBaseItem::Assign(Src);
    SetName(src->GetName());
    FSelected = false;
    FOriCompSpec = src->GetCompSpec();
    FCompSpec = src->GetCompSpec();
    FCompCategory = src->GetCompCategory();
    FCompSubClass = src->GetCompSubClass();
    FCompColor = src->GetCompColor();
    FCompDirectionSet = 0;
    GetComponentImage()->Assign(const_cast<TCaSysComponentSet*>(src)->GetComponentImage());
    FCompSetSoure = src->GetCompSetSoure();
    FTemplateComponentList->Clear();
    for (int i = 0; i < src->Count(); ++i)
        if (TCaSysComponent* comp = src->GetSysComp(i)) {
            auto temp = std::make_unique<TCaTemplateComponent>();
            temp->AssignSysComponent(comp);
            temp->SetOwner(FTemplateComponentList.get());
            // The mask is filled while the templates are made, so no rebuild is needed afterwards.
            FCompDirectionSet |= TCaCompDirectionSet(1u << temp->GetCompDirect());
            (void)FTemplateComponentList->Add(std::move(temp));
        }
    // Brings the first horizontal template to the front, because index 0 becomes the current one
    // below. Vertical, horizontal, slant turns into horizontal, vertical, slant; without a
    // horizontal one the order stays.
    for (int i = 0; i < GetTemplateCount(); ++i)
        if (GetTemplateComponent(i)->GetCompDirect() == cdHorizontal) {
            FTemplateComponentList->Move(i, 0);
            break;
        }
    FTemplateIndex = 0;
}

void TCaComponentSet::AssignWithoutItem(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaComponentSet*>(Src);
    if (!src)
        return;
    if (src->InheritsFromName(QStringLiteral("TCaSysComponentSet")))
        throw ECaException(U("请调用TCaComponentSet的AssignSysCompSet方法，谢谢！"));
    CopyFrom(*src, false);
}

void TCaComponentSet::AssignAttributeAsOneKey(const TCaComponentSet* ASource)
{
    if (!ASource)
        return;
    SetName(ASource->GetName());
    // Templates are paired by position up to the shorter list: with 3 here and 2 in the source,
    // the third keeps its parameters.
    for (int i = 0; i < GetTemplateCount() && i < ASource->GetTemplateCount(); ++i)
        GetTemplateComponent(i)->GetParamList()->Assign(ASource->GetTemplateComponent(i)->GetParamList());
}

// --- Updates ---------------------------------------------------------------------------------------

void TCaComponentSet::UpdateAllSysInputParam(ICaTemplateParamList* AParamList)
{
    auto* list = dynamic_cast<TCaTemplateParamList*>(AParamList);
    if (!list)
        return;
    FName = list->GetParamExpr();
    SetCompModel(list->GetCompModel());
    SetInstallHeight(list->GetInstallHeight());
    SetInstallPosition(list->GetInstallPosition());
    // Only templates that are root components receive the list from here.
    for (int i = 0; i < GetTemplateCount(); ++i)
        if (TCaTemplateComponent* temp = GetTemplateComponent(i); temp->IsRootComp())
            temp->UpdateAllSysInputParam(list);
    MarkProjectModified();
}

void TCaComponentSet::UpdateParamList(const QList<TObject*>& AParams)
{
    for (int i = 0; i < GetTemplateCount(); ++i)
        GetTemplateComponent(i)->UpdateParamList(AParams);
    // Templates are updated before the components, and each component then refreshes its summary
    // with the new parameters. MarkProjectModified runs even when the set holds no components.
    for (int i = 0; i < Count(); ++i)
        if (auto* comp = dynamic_cast<TCaBasePrjComp*>(GetItem(i))) {
            comp->UpdateParamList(AParams);
            if (auto* c = dynamic_cast<ICaComponent*>(comp))
                c->UpdateCompSummary(true, true);
        }
    MarkProjectModified();
}

void TCaComponentSet::UpdateAdditionalCoefficient(double ACoefficient)
{
    const QString text = FloatToStr(ACoefficient);
    const QString code = U("附加系数");
    ForEachTemplateDeep([&](TCaTemplateComponent& ATemp) {
        // The coefficient is written where the parameter exists; it is not added to templates that
        // lack it.
        if (ATemp.GetParamList()->GetItemByCode(code))
            ATemp.GetParamList()->SetParamExpr(code, text);
    });
}

void TCaComponentSet::SetIsOverHeight()
{
    const QString code = U("是否超高");
    ForEachTemplateDeep([&](TCaTemplateComponent& ATemp) {
        TCaCompParamList* params = ATemp.GetParamList();
        TCaCompParam* param = params->GetItemByCode(code);
        // A template lacking the parameter gets it with "否" as its value; an existing value on a
        // root component is left as it is.
        if (!param)
            param = params->AddParam(code, code, U("否"), true, U("描述"), ptText, pitDispose, etEditBox);
        if (param && !ATemp.IsRootComp()) {
            // Sub-components follow their parent.
            const QString follow = U("[父构件!是否超高]");
            // The parameter becomes a script whose expression refers to the parent's value, so
            // changing the root changes the sub-components too.
            param->SetParamType(ptScriptText);
            param->SetDefExpr(follow);
            param->SetParamExpr(follow);
        }
    });
}

void TCaComponentSet::ModifyWireNumberAndSortPipe(bool ASuspendedCeiling)
{
    QString modifiedName;
    for (int i = 0; i < GetTemplateCount(); ++i) {
        // This flag starts afresh for each template, while modifiedName lives outside the loop and
        // is carried from one template to the next.
        bool canChange = true;
        GetTemplateComponent(i)->ModifyWireNumberAndSortPipe(ASuspendedCeiling, canChange, modifiedName);
    }
}

void TCaComponentSet::FixupPassingBoxParam()
{
    for (int i = 0; i < GetTemplateCount(); ++i)
        GetTemplateComponent(i)->FixupPassingBoxParam();
    for (int i = 0; i < Count(); ++i)
        if (auto* prj = dynamic_cast<ICaPrjComponent*>(GetItem(i)))
            prj->FixupPassingBoxParam();
}

void TCaComponentSet::FixedCompDirect()
{
    FTemplateComponentList->FixedCompDirect();
    for (int i = 0; i < Count(); ++i)
        if (auto* prj = dynamic_cast<ICaPrjComponent*>(GetItem(i)))
            prj->FixedCompDirect();
}

void TCaComponentSet::UpgradeFor3_0_0()
{
    UpgradeCompClass3_0_0(FCompSpec, FName, FCompCategory, FCompSubClass);
    for (int i = 0; i < GetTemplateCount(); ++i)
        GetTemplateComponent(i)->UpgradeFor3_0_0();
    for (int i = 0; i < Count(); ++i)
        if (auto* comp = dynamic_cast<TCaBasePrjComp*>(GetItem(i)))
            comp->UpgradeFor3_0_0();
}

// --- System numbers --------------------------------------------------------------------------------

void TCaComponentSet::AddLoop(TObject* ALoop)
{
    // A loop is noted once, by ID path and not by pointer, so BeforeDele has to look it up again.
    if (auto* loop = Supports<ICaLoop>(ALoop); loop && !FLoopIDPathList.contains(loop->GetIDPath()))
        FLoopIDPathList.append(loop->GetIDPath());
}

void TCaComponentSet::RemoveLoop(TObject* ALoop)
{
    if (auto* loop = Supports<ICaLoop>(ALoop))
        FLoopIDPathList.removeAll(loop->GetIDPath());
}

ICaParamExprList* TCaComponentSet::GetTemplateParamList(int AIndex)
{
    auto* temp = GetTemplateComponent(AIndex);
    return temp ? temp->GetParamList() : nullptr;
}

// --- Project components ----------------------------------------------------------------------------

void TCaComponentSet::ResolveCompIdPathList() const
{
    // Turns the paths read from a file into component pointers. The lookup happens once and the
    // paths are forgotten afterwards, so the first access to the components must wait until the
    // set hangs below its root and the components are loaded.
    if (FCompIdPathList.isEmpty())
        return;
    auto* self = const_cast<TCaComponentSet*>(this);
    // A set that is its own root has no tree to search, so the lookup is left out. Paths that lead
    // to nothing are refused by Add and leave no gap in FItems.
    if (auto* root = Supports<ICaIDItem>(self->GetRoot()); root && root != Supports<ICaIDItem>(self))
        for (const QString& path : std::as_const(FCompIdPathList))
            (void)self->Add(root->FindItemByIDPath(path));
    FCompIdPathList.clear();
}

int TCaComponentSet::Add(TObject* AObj)
{
    // This must not call ResolveCompIdPathList: that method calls Add while its path list is still
    // filled, and the two would call each other without end. A null or foreign object gives -1.
    if (!dynamic_cast<ICaPrjComponent*>(AObj) || !dynamic_cast<TCaBasePrjComp*>(AObj))
        return -1;
    FItems.push_back(AObj);
    return int(FItems.size()) - 1;
}

void TCaComponentSet::Insert(int index, TObject* AObj)
{
    if (!dynamic_cast<ICaPrjComponent*>(AObj) || !dynamic_cast<TCaBasePrjComp*>(AObj))
        return;
    // An index outside the list appends instead of failing; an index equal to the size does so as
    // well.
    if (index < 0 || index > int(FItems.size()))
        FItems.push_back(AObj);
    else
        FItems.insert(FItems.begin() + index, AObj);
}

void TCaComponentSet::RemoveFromTemplates(TObject* AComp)
{
    // The set does not note which template a component came from, so each one is asked to let go
    // of it.
    for (int i = 0; i < GetTemplateCount(); ++i)
        GetTemplateComponent(i)->RemovePrjComp(AComp);
}

void TCaComponentSet::Delete(int index)
{
    // The paths are resolved before the index is checked, or it would be measured against an
    // incomplete list.
    ResolveCompIdPathList();
    if (index < 0 || index >= int(FItems.size()))
        return;
    // The pointer is saved before the entry goes, because the templates need it afterwards. The
    // component itself is not destroyed.
    TObject* comp = FItems[size_t(index)];
    FItems.erase(FItems.begin() + index);
    RemoveFromTemplates(comp);
}

int TCaComponentSet::Remove(TObject* AObj)
{
    // Returns the position the component had, or -1 when the set does not hold it.
    const int index = IndexOf(AObj);
    if (index >= 0)
        Delete(index);
    return index;
}

TObject* TCaComponentSet::Extract(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index < 0)
        return nullptr;
    FItems.erase(FItems.begin() + index);
    RemoveFromTemplates(AObj);
    return AObj;
}

void TCaComponentSet::Move(int CurIndex, int NewIndex)
{
    ResolveCompIdPathList();
    const int count = int(FItems.size());
    // The error names the index that is out of range, CurIndex first if both are.
    if (CurIndex < 0 || CurIndex >= count || NewIndex < 0 || NewIndex >= count)
        RaiseListIndexError(CurIndex < 0 || CurIndex >= count ? CurIndex : NewIndex);
    TObject* obj = FItems[size_t(CurIndex)];
    FItems.erase(FItems.begin() + CurIndex);
    // NewIndex counts in the list after the removal: moving 0 to 2 in A, B, C gives B, C, A.
    FItems.insert(FItems.begin() + NewIndex, obj);
}

void TCaComponentSet::Clear()
{
    FItems.clear();
    for (int i = 0; i < GetTemplateCount(); ++i)
        GetTemplateComponent(i)->ClearPrjComp();
}

// Before the lookup FItems is empty and, say, 3 paths give 3. After it the path list is empty and
// FItems decides, so the count may drop to 2 if one path led nowhere.
int TCaComponentSet::Count() const { return int(std::max<qsizetype>(qsizetype(FItems.size()), FCompIdPathList.size())); }

int TCaComponentSet::IndexOf(const TObject* AObj) const
{
    ResolveCompIdPathList();
    auto it = std::find(FItems.begin(), FItems.end(), AObj);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

TObject* TCaComponentSet::GetItem(int index) const
{
    ResolveCompIdPathList();
    // Loops over Count can see the number shrink at their first GetItem, when the paths are
    // resolved; an index beyond the end then gives nullptr, which their casts skip.
    return index >= 0 && index < int(FItems.size()) ? FItems[size_t(index)] : nullptr;
}

// --- Files and paths -------------------------------------------------------------------------------

QString TCaComponentSet::GetLoadSavePath()
{
    // The project's class directory comes first and the owner's path second. The first non-empty
    // answer is kept, so later calls return it without asking again.
    if (FLoadSavePath.isEmpty())
        if (auto* project = Supports<ICaProject>(GetRoot()))
            FLoadSavePath = project->GetPrjPath() + CaConsts::CompClassDir;
    if (FLoadSavePath.isEmpty())
        if (auto* owner = Supports<ICaLoadSavePath>(FOwner))
            FLoadSavePath = owner->GetLoadSavePath();
    return FLoadSavePath;
}

void TCaComponentSet::SetLoadSavePath(const QString& Value)
{
    FLoadSavePath = Value;
    for (int i = 0; i < GetTemplateCount(); ++i)
        GetTemplateComponent(i)->SetExportLoadSavePath(Value);
}

TCaComponentImage* TCaComponentSet::GetComponentImage()
{
    // Path and file name are set anew at each access, so the image follows the set's present GUID
    // and folder. Reading FComponentImage directly would miss that.
    FComponentImage->SetLoadSavePath(GetLoadSavePath());
    FComponentImage->SetFileName(GetGUID());
    return FComponentImage.get();
}

int TCaComponentSet::SaveToFilePath(const QString& AFilePath)
{
    return FStorageOper->SaveToFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

int TCaComponentSet::LoadFromFile(const QString& AFileName)
{
    // The folder is set before the file is read, so the set and the templates it has know it
    // during loading. "/data/a/x.xml" gives "/data/a/".
    SetLoadSavePath(QFileInfo(AFileName).absolutePath() + QLatin1Char('/'));
    return FStorageOper->LoadFromFile(AFileName);
}

// --- Identity and copying between projects -----------------------------------------------------

TObject* TCaComponentSet::FindItemByIDPath(const QString& vIDPath)
{
    const QString id = GetID();
    if (vIDPath == id)
        return this;
    // The backslash is part of the test, so ID "12" accepts "12\5" and hands "5" to the templates,
    // but rejects "123\5".
    if (!vIDPath.startsWith(id + QLatin1Char('\\')))
        return nullptr;
    return FTemplateComponentList->FindItemByIDPath(vIDPath.mid(id.size() + 1));
}

void TCaComponentSet::SetOwner(TObject* AOwner)
{
    TCaPersistentBaseItem::SetOwner(AOwner);
    FTemplateComponentList->SetOwner(this);
}

TCaComponentSetList* TCaComponentSet::GetOwnerSetList() const
{
    // Climbs the owners to the nearest set list. The walk ends with nullptr at an owner that is
    // not a TCaBaseItem.
    for (TObject* owner = FOwner; owner;) {
        if (auto* list = dynamic_cast<TCaComponentSetList*>(owner))
            return list;
        auto* item = dynamic_cast<TCaBaseItem*>(owner);
        owner = item ? item->GetOwner() : nullptr;
    }
    return nullptr;
}

void TCaComponentSet::BeforeDele(TObject* Sender)
{
    TCaPersistentBaseItem::BeforeDele(Sender);
    for (TObject* owner = FOwner; owner;) {
        // Only the nearest listener up the owner chain is told, and it is told while the set still
        // knows its loops.
        if (auto* listener = Supports<ICaComponentSetListener>(owner)) {
            listener->ComponentSetBeforeDelete(this);
            break;
        }
        auto* item = Supports<ICaBaseItem>(owner);
        owner = item ? item->GetOwner() : nullptr;
    }
    // Loops that use this set as main material are found by path and released, so that they do not
    // go on pointing at a set about to vanish. Paths that no longer lead to a loop are passed
    // over.
    if (auto* root = Supports<ICaIDItem>(GetRoot()); root && root != Supports<ICaIDItem>(this))
        for (const QString& path : std::as_const(FLoopIDPathList))
            if (auto* loop = Supports<ICaLoop>(root->FindItemByIDPath(path)))
                loop->SetMainMaterial(nullptr);
    FLoopIDPathList.clear();
    // The name entry is removed when a set list does the deleting; with any other sender it stays.
    if (auto* list = dynamic_cast<TCaComponentSetList*>(Sender); list && !FRelatedInsertName.isEmpty())
        list->GetMainEquipHashTableList()->Remove(FRelatedInsertName);
}

void TCaComponentSet::AfterInsert(TObject* Sender, int Index)
{
    TCaPersistentBaseItem::AfterInsert(Sender, Index);
    auto* project = Supports<ICaProject>(GetRoot());
    // The set's codes are filed in the project's type tree from the top down. Outside a project,
    // or without a spec, there is nowhere to file them, and without a category the descent stops
    // after the spec.
    auto* tree = project ? dynamic_cast<TCaCompBusiType*>(project->GetCompTypeList()) : nullptr;
    if (!tree || FCompSpec.isEmpty())
        return;
    // Exact codes, as the tree files them; an empty subclass stands for "其它".
    TCaCompSpec* spec = tree->GetCompSpecListObj()->AddItem(FCompSpec);
    if (FCompCategory.isEmpty())
        return;
    spec->AddItem(FCompCategory)->AddItem(FCompSubClass);
}

bool TCaComponentSet::IsCurrent() const
{
    auto* list = dynamic_cast<TCaComponentSetList*>(FOwner);
    return list && list->GetCurrentCompSet() == this;
}

TObject* TCaComponentSet::QueryRelativeObject(TObject* ALastObj)
{
    TObject* subClass = GetCompSubClassObj();
    // Answers nullptr once the caller already holds the subclass object, so a repeated query comes
    // to an end.
    return ALastObj == subClass ? nullptr : subClass;
}

TObject* TCaComponentSet::ExistsProject(TObject* DstProject)
{
    // The base class lookup goes first; only when it finds nothing is the project asked for a set
    // it regards as the same.
    if (TObject* found = TCaPersistentBaseItem::ExistsProject(DstProject))
        return found;
    auto* project = Supports<ICaProject>(DstProject);
    return project ? project->GetSameCompSet(this) : nullptr;
}

TObject* TCaComponentSet::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj)
{
    auto counterpart = [&]() -> TCaComponentSet* {
        if (auto* found = dynamic_cast<TCaComponentSet*>(ExistsProject(DstProject)))
            return found;
        auto* owner = Supports<ICaCopyPaste>(FOwner);
        if (!owner)
            return nullptr;
        // The unique_ptr holds the new set until the destination has accepted it: a refusal frees
        // it, a success releases it to its new owner.
        auto set = std::make_unique<TCaComponentSet>();
        if (!owner->AddToProject(DstProject, ADstOwner, set.get()))
            return nullptr;
        // The owner took the new set.
        TCaComponentSet* taken = set.release();
        taken->Assign(this);
        // Assign also copied the pointers to the source project's components. They do not belong
        // in the destination, so they are dropped at once and just templates and attributes
        // remain.
        taken->Clear();
        AddMarkProject(DstProject, taken);
        return taken;
    };
    if (!AddObj)
        return counterpart();
    auto* temp = dynamic_cast<TCaTemplateComponent*>(AddObj);
    // Anything but a template is turned away before counterpart runs, so no set is created in the
    // destination for nothing.
    if (!temp)
        return nullptr;
    TCaComponentSet* set = counterpart();
    if (set) {
        // The template's owner becomes the destination's list before the list takes it, the same
        // order as in AddTemplateComponent.
        temp->SetOwner(set->FTemplateComponentList.get());
        (void)set->FTemplateComponentList->Add(temp);
    }
    return set;
}

void TCaComponentSet::SetRelation(TObject* RelativeObj)
{
    // Just the path in the component is set; the set does not enter the component in FItems.
    if (auto* comp = dynamic_cast<ICaPrjComponent*>(RelativeObj))
        comp->SetComponentSetIDPath(GetIDPath());
}

// --- Element ---------------------------------------------------------------------------------------

int TCaComponentSet::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(GetElementName());
    // These attribute names are the ones ReadAttributes asks for, so a change here needs the same
    // change there. The direction mask is not written, as it follows from the templates.
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("ID", GetID()) % XMLAttrText("NM", FName) %
                              XMLAttrText("CD", FCode) % XMLAttrText("CS", FCompSpec) % XMLAttrText("OCS", FOriCompSpec) %
                              XMLAttrText("CC", FCompCategory) % XMLAttrText("CSC", FCompSubClass) %
                              XMLAttrText("SEL", BoolToXMLStr(FSelected)) % XMLAttrText("VS", BoolToXMLStr(FVisible)) %
                              XMLAttrText("CLR", IntToStr(FCompColor)) % XMLAttrText("TI", IntToStr(FTemplateIndex)) %
                              XMLAttrText("IME", BoolToXMLStr(FIsMainEquipment)) % XMLAttrText("CM", FCompModel) %
                              XMLAttrText("IH", FInstallHeight) % XMLAttrText("IPT", FInstallPosition) %
                              XMLAttrText("RIN", FRelatedInsertName) % XMLAttrText("NT", FNotes) %
                              XMLAttrText("CSS", IntToStr(FCompSetSoure)) %
                              XMLAttrText("LPIDPath", ToCommaText(FLoopIDPathList)) %
                              XMLAttrText("CP", BoolToXMLStr(FIsCrossingPipe)) %
                              XMLAttrText("DIFN", FDefaultIconFileName) % XMLAttrText("DTFN", FDefaultThumbnailFileName) %
                              XMLAttrText("DPFN", FDefaultPictureFileName) % QLatin1Char('>')));
    // The closing tag is written whatever fails before it.
    auto close = qScopeGuard([&] { WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>'))); });
    WriteChild(Stream, FStorageData.get(), QStringLiteral("SData"));
    WriteChild(Stream, FTemplateComponentList.get(), QStringLiteral("TempCompList"));
    // Paths still waiting from an earlier load are resolved first, since the items below are
    // written from the live components with their present ID paths.
    ResolveCompIdPathList();
    QString items;
    for (TObject* comp : FItems)
        if (auto* id = Supports<ICaIDItem>(comp))
            items += QLatin1String("<Item IDPATH=\"") % id->GetIDPath() % QLatin1String("\"/>");
    if (!items.isEmpty())
        WriteText(Stream, items);
    (void)GetComponentImage()->Save();
    return 0;
}

void TCaComponentSet::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // Every required attribute is checked before anything changes.
    Attrs.RequireValue("ID");
    const QString name = Attrs.GetValueFromName("NM");
    const QString code = Attrs.GetValueFromName("CD");
    const QString spec = Attrs.GetValueFromName("CS");
    const QString category = Attrs.GetValueFromName("CC");
    const QString subClass = Attrs.GetValueFromName("CSC");
    const bool visible = XMLStrToBool(Attrs.GetValueFromName("VS"));
    const bool selected = XMLStrToBool(Attrs.GetValueFromName("SEL"));
    const qint32 color = RequiredInt(Attrs, "CLR");
    const qint32 templateIndex = RequiredInt(Attrs, "TI");
    ReadStoredID(Attrs);
    // The fields are written directly: the setters would pass values on to templates, and
    // SetVisible would ask for components before the tree is complete.
    FName = name;
    FCode = code;
    FCompSpec = spec;
    FCompCategory = category;
    FCompSubClass = subClass;
    FVisible = visible;
    FSelected = selected;
    FCompColor = color;
    FTemplateIndex = templateIndex;
    FIsMainEquipment = XMLStrToBool(Attrs.ValueFromNameDef("IME", QString()));
    // These five keep their present value when the attribute is missing; the other optional texts
    // below become empty.
    FCompModel = Attrs.ValueFromNameDef("CM", FCompModel);
    FInstallHeight = Attrs.ValueFromNameDef("IH", FInstallHeight);
    FInstallPosition = Attrs.ValueFromNameDef("IPT", FInstallPosition);
    FRelatedInsertName = Attrs.ValueFromNameDef("RIN", FRelatedInsertName);
    FNotes = Attrs.ValueFromNameDef("NT", FNotes);
    // Sets of older files came from the system store.
    const qint32 source = StrToIntDef(Attrs.ValueFromNameDef("CSS", QString()), ctSysStore);
    // A number outside the known range is treated like a missing one and becomes ctSysStore.
    FCompSetSoure = source >= ctProject && source <= ctCustomStore ? TCompSetSoure(source) : ctSysStore;
    FLoopIDPathList = FromCommaText(Attrs.ValueFromNameDef("LPIDPath", QString()));
    FIsCrossingPipe = XMLStrToBool(Attrs.ValueFromNameDef("CP", QString()));
    FDefaultIconFileName = Attrs.ValueFromNameDef("DIFN", QString());
    FDefaultThumbnailFileName = Attrs.ValueFromNameDef("DTFN", QString());
    FDefaultPictureFileName = Attrs.ValueFromNameDef("DPFN", QString());
    FOriCompSpec = Attrs.ValueFromNameDef("OCS", QString());
}

void TCaComponentSet::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    TObject* none = nullptr;
    // The set's own element brings the attributes. For a child list or data block its attributes
    // are passed on at once and the object is returned in Child, so the elements nested in it can
    // go there.
    if (SameText(Name, GetElementName())) {
        ReadAttributes(Attrs);
    } else if (SameText(Name, QStringLiteral("SData"))) {
        (void)FStorageData->StartElement(SelfAttrMarker, Attrs, none);
        Child = FStorageData.get();
    } else if (SameText(Name, QStringLiteral("TempCompList"))) {
        // Emptied first, so that reading into a set that already has templates replaces them
        // instead of adding to them.
        FTemplateComponentList->Clear();
        (void)FTemplateComponentList->StartElement(SelfAttrMarker, Attrs, none);
        Child = FTemplateComponentList.get();
    } else if (SameText(Name, QStringLiteral("Item"))) {
        // Only the path is noted, because the component it names may not have been read yet.
        FCompIdPathList.append(Attrs.GetValueFromName("IDPATH"));
    }
}

int TCaComponentSet::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, GetElementName())) {
        PopAction = 1;
        // The templates are complete at the closing tag, so the mask can be worked out from them
        // now.
        RebuildDirectionSet();
    }
    return 0;
}
