#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unFileUtils.h"
#include <QDir>
#include <QFileInfo>
#include <QStringBuilder>
#include <algorithm>

namespace {
const QString SubTemplateElement = QStringLiteral("SUBCOMP");
} // namespace

TCaTemplateComponent::TCaTemplateComponent() : FGUID(NewGUIDString()) { }

TCaTemplateComponent::~TCaTemplateComponent() = default;

TCaTemplateComponent* TCaTemplateComponent::GetSubTemplate(int AIndex) const
{
    return dynamic_cast<TCaTemplateComponent*>(FItems.At(AIndex));
}

TCaTemplateComponent* TCaTemplateComponent::AppendSubTemplate()
{
    auto sub = std::make_unique<TCaTemplateComponent>();
    sub->SetOwner(this);
    TCaTemplateComponent* result = sub.get();
    (void)IOwningList::Add(std::move(sub));
    return result;
}

void TCaTemplateComponent::SetOwner(TObject* AOwner)
{
    TCaBasePrjComp::SetOwner(AOwner);
    for (const auto& sub : FItems.Items)
        sub->SetOwner(this);
}

// --- Copies ------------------------------------------------------------------------------------

void TCaTemplateComponent::CopySubTemplates(const TCaTemplateComponent& ASource,
                                            void (TCaTemplateComponent::*ACopy)(const TObject*))
{
    Clear();
    for (int i = 0; i < ASource.Count(); ++i)
        if (TCaTemplateComponent* sub = ASource.GetSubTemplate(i))
            (AppendSubTemplate()->*ACopy)(sub);
}

void TCaTemplateComponent::Assign(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaTemplateComponent*>(Src);
    if (!src)
        return;
    TCaBasePrjComp::Assign(Src);
    FParamList->Assign(src->FParamList.get());
    CopySubTemplates(*src, &TCaTemplateComponent::Assign);
    FPrjCompList = const_cast<TCaTemplateComponent*>(src)->GetPrjCompList();
    FCompIdPathList.clear();
    FComponentImage->Assign(src->GetComponentImage());
}

void TCaTemplateComponent::AssignSysComponent(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaSysComponent*>(Src);
    if (!src)
        return;
    TCaBasePrjComp::Assign(Src);
    SetName(src->GetName());
    FCompCode = src->GetCompCode();
    SetNotes(src->GetNotes());
    SetCompDirect(src->GetCompDirect());
    SetFromSysComp(true);
    SetTemplateGUID(src->GetGUID());
    if (GetTemplateGUID().isEmpty())
        GenerateTemplateGUID();
    FParamList->Assign(src->GetParamList());
    Clear();
    for (int i = 0; i < src->Count(); ++i)
        if (auto* sub = dynamic_cast<const TCaSysComponent*>(src->GetSubComp(i)))
            AppendSubTemplate()->AssignSysComponent(sub);
    FComponentImage->Assign(src->GetComponentImage());
}

void TCaTemplateComponent::AssignWithoutItem(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaTemplateComponent*>(Src);
    if (!src)
        return;
    Assign(Src);
    FState = src->FState;
    FPrjCompList.clear();
}

void TCaTemplateComponent::AssignWithoutItems(const TObject* Src)
{
    const auto* src = dynamic_cast<const TCaTemplateComponent*>(Src);
    if (!src)
        return;
    TCaBasePrjComp::Assign(Src);
    FState = src->FState;
    FParamList->Assign(src->FParamList.get());
    FComponentImage->Assign(src->GetComponentImage());
    Clear();
    FPrjCompList.clear();
    FCompIdPathList.clear();
}

// --- Classification and colour -----------------------------------------------------------------

TCaComponentSet* TCaTemplateComponent::GetComponentSet() const
{
    for (TObject* owner = FOwner; owner;) {
        if (auto* set = Supports<TCaComponentSet>(owner))
            return set;
        auto* item = Supports<ICaBaseItem>(owner);
        owner = item ? item->GetOwner() : nullptr;
    }
    return nullptr;
}

QString TCaTemplateComponent::GetCompSpec() const
{
    const TCaComponentSet* set = GetComponentSet();
    return set ? set->GetCompSpec() : QString();
}

QString TCaTemplateComponent::GetCompCategory() const
{
    const TCaComponentSet* set = GetComponentSet();
    return set ? set->GetCompCategory() : QString();
}

QString TCaTemplateComponent::GetCompSubClass() const
{
    const TCaComponentSet* set = GetComponentSet();
    return set ? set->GetCompSubClass() : QString();
}

void TCaTemplateComponent::SetCompSpec(const QString& Value)
{
    if (TCaComponentSet* set = IsRootComp() ? GetComponentSet() : nullptr)
        set->SetCompSpec(Value);
}

void TCaTemplateComponent::SetCompCategory(const QString& Value)
{
    if (TCaComponentSet* set = IsRootComp() ? GetComponentSet() : nullptr)
        set->SetCompCategory(Value);
}

void TCaTemplateComponent::SetCompSubClass(const QString& Value)
{
    if (TCaComponentSet* set = IsRootComp() ? GetComponentSet() : nullptr)
        set->SetCompSubClass(Value);
}

qint32 TCaTemplateComponent::GetDigitizerColor() const
{
    if (!IsRootComp())
        return TCaBasePrjComp::GetDigitizerColor();
    const TCaComponentSet* set = GetComponentSet();
    return set ? set->GetCompColor() : 0;
}

void TCaTemplateComponent::SetDigitizerColor(qint32 Value)
{
    if (!IsRootComp()) {
        TCaBasePrjComp::SetDigitizerColor(Value);
        return;
    }
    if (TCaComponentSet* set = GetComponentSet())
        set->SetCompColor(Value);
}

// --- Names and identity ------------------------------------------------------------------------

QString TCaTemplateComponent::GetGUID() const { return FGUID.isEmpty() ? NewGUIDString() : FGUID; }

void TCaTemplateComponent::UpdateOldName()
{
    FOldName = GetName();
    for (int i = 0; i < Count(); ++i)
        if (TCaTemplateComponent* sub = GetSubTemplate(i))
            sub->UpdateOldName();
}

TCaTemplateComponent* TCaTemplateComponent::GetItemByName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaTemplateComponent* sub = GetSubTemplate(i); sub && SameText(sub->GetName(), AName))
            return sub;
    return nullptr;
}

TCaTemplateComponent* TCaTemplateComponent::GetItemByOldName(const QString& AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (TCaTemplateComponent* sub = GetSubTemplate(i); sub && SameText(sub->FOldName, AName))
            return sub;
    return nullptr;
}

bool TCaTemplateComponent::IsSame(const TCaTemplateComponent* AOther) const
{
    if (!AOther || GetTemplateGUID() != AOther->GetTemplateGUID() || Count() != AOther->Count())
        return false;
    for (int i = 0; i < Count(); ++i) {
        const TCaTemplateComponent* sub = GetSubTemplate(i);
        const auto* other = sub ? dynamic_cast<const TCaTemplateComponent*>(
                                      AOther->GetSubCompByTemplateGUID(sub->GetTemplateGUID()))
                                : nullptr;
        if (!other || !sub->IsSame(other))
            return false;
    }
    return true;
}

// --- Project components ------------------------------------------------------------------------

void TCaTemplateComponent::ResolveCompIdPathList()
{
    if (FCompIdPathList.isEmpty())
        return;
    if (auto* root = Supports<ICaIDItem>(GetRoot()); root && Supports<ICaProject>(GetRoot()))
        for (const QString& path : std::as_const(FCompIdPathList))
            if (TObject* comp = root->FindItemByIDPath(path))
                FPrjCompList.push_back(comp);
    FCompIdPathList.clear();
}

const std::vector<TObject*>& TCaTemplateComponent::GetPrjCompList()
{
    ResolveCompIdPathList();
    return FPrjCompList;
}

void TCaTemplateComponent::AddPrjComp(TObject* AComp)
{
    const auto& list = GetPrjCompList();
    if (AComp && std::find(list.begin(), list.end(), AComp) == list.end())
        FPrjCompList.push_back(AComp);
}

void TCaTemplateComponent::RemovePrjComp(TObject* AComp)
{
    (void)GetPrjCompList();
    if (auto it = std::find(FPrjCompList.begin(), FPrjCompList.end(), AComp); it != FPrjCompList.end())
        FPrjCompList.erase(it);
}

void TCaTemplateComponent::ClearPrjComp()
{
    (void)GetPrjCompList();
    FPrjCompList.clear();
}

int TCaTemplateComponent::PrjCompCount() { return int(GetPrjCompList().size()); }

TCaBasePrjComp* TCaTemplateComponent::GetPrjComp(int AIndex)
{
    const auto& list = GetPrjCompList();
    return AIndex >= 0 && AIndex < int(list.size()) ? dynamic_cast<TCaBasePrjComp*>(list[size_t(AIndex)]) : nullptr;
}

// --- Parameter updates -------------------------------------------------------------------------

void TCaTemplateComponent::UpdateAllSysInputParam(ICaTemplateParamList* AParamList)
{
    TCaBasePrjComp::UpdateAllSysInputParam(AParamList);
    Notify(this, downMsg);
    Calc();
    for (int i = 0; i < PrjCompCount(); ++i)
        if (TCaBasePrjComp* comp = GetPrjComp(i))
            comp->UpdateAllSysInputParam(AParamList);
}

void TCaTemplateComponent::UpdateParamList(const QList<TObject*>& AParams)
{
    TCaBasePrjComp::UpdateParamList(AParams);
    for (int i = 0; i < PrjCompCount(); ++i)
        if (TCaBasePrjComp* comp = GetPrjComp(i))
            comp->UpdateParamList(AParams);
}

void TCaTemplateComponent::FixedCompDirect()
{
    for (int i = 0; i < Count(); ++i)
        if (TCaTemplateComponent* sub = GetSubTemplate(i)) {
            if (sub->GetCompDirect() != GetCompDirect())
                sub->SetCompDirect(GetCompDirect());
            sub->FixedCompDirect();
        }
}

void TCaTemplateComponent::FixupPassingBoxParam()
{
    AddPassingBoxParam();
    for (int i = 0; i < Count(); ++i)
        if (TCaTemplateComponent* sub = GetSubTemplate(i))
            sub->FixupPassingBoxParam();
}

void TCaTemplateComponent::ModifyWireNumberAndSortPipe(bool ASuspendedCeiling, bool& ACanChange, QString& AModifiedName)
{
    if (ASuspendedCeiling && ACanChange && FParamList->GetItemByCode(QStringLiteral("导管材质")) &&
        (AModifiedName.isEmpty() || AModifiedName == GetName())) {
        ACanChange = false;
        AModifiedName = GetName();
        SetName(QStringLiteral("金属软管-15"));
        const std::pair<const char*, const char*> exprs[] = {
            {"导管材质", "金属软管"}, {"导管规格", "15"}, {"根数", "1"}, {"刨沟槽工程量", "0"}};
        for (const auto& [code, expr] : exprs)
            if (FParamList->GetItemByCode(QString::fromUtf8(code)))
                FParamList->SetParamExpr(QString::fromUtf8(code), QString::fromUtf8(expr));
    }
    FParamList->Calc();
    for (int i = 0; i < Count(); ++i)
        if (TCaTemplateComponent* sub = GetSubTemplate(i))
            sub->ModifyWireNumberAndSortPipe(ASuspendedCeiling, ACanChange, AModifiedName);
}

// --- Pictures and folders ----------------------------------------------------------------------

QString TCaTemplateComponent::GetLoadSavePath()
{
    if (!FLoadSavePath.isEmpty())
        return FLoadSavePath;
    for (TObject* owner = FOwner; owner;) {
        if (auto* storage = Supports<ICaLoadSavePath>(owner)) {
            FLoadSavePath = storage->GetLoadSavePath();
            break;
        }
        auto* item = Supports<ICaBaseItem>(owner);
        owner = item ? item->GetOwner() : nullptr;
    }
    return FLoadSavePath;
}

void TCaTemplateComponent::SetExportLoadSavePath(const QString& AFolder) { FComponentImage->SetLoadSavePath(AFolder); }

bool TCaTemplateComponent::IsInOldPrjFile()
{
    if (!FPrjIntf)
        FPrjIntf = Supports<ICaProject>(GetRoot());
    return FPrjIntf && FPrjIntf->IsOldPrjFile();
}

TCaComponentImage* TCaTemplateComponent::GetComponentImage() const
{
    // Pointing the pictures at their folder and taking the set's is part of every read.
    auto* self = const_cast<TCaTemplateComponent*>(this);
    TCaComponentImage* image = FComponentImage.get();
    image->SetLoadSavePath(self->GetLoadSavePath());
    image->SetFileName(self->IsInOldPrjFile() ? GetTemplateGUID() : GetGUID());
    if (TCaComponentSet* set = GetComponentSet()) {
        TCaComponentImage* setImage = set->GetComponentImage();
        struct TKind {
            TBitmap32* (TCaComponentImage::*Get)();
            void (TCaComponentImage::*Put)(const TBitmap32*);
            bool (TCaComponentImage::*Loaded)() const;
            void (TCaComponentImage::*Unload)();
        };
        static const TKind kinds[] = {
            {&TCaComponentImage::GetPictureFile, &TCaComponentImage::SetPictureFile,
             &TCaComponentImage::PictureFileLoaded, &TCaComponentImage::UnloadPictureImage},
            {&TCaComponentImage::GetThumbnailFile, &TCaComponentImage::SetThumbnailFile,
             &TCaComponentImage::ThumbnailFileLoaded, &TCaComponentImage::UnloadThumbnailImage},
            {&TCaComponentImage::GetIconFile, &TCaComponentImage::SetIconFile, &TCaComponentImage::IconFileLoaded,
             &TCaComponentImage::UnloadIconImage}};
        for (const TKind& kind : kinds) {
            if ((image->*kind.Get)())
                continue;
            const bool wasLoaded = (setImage->*kind.Loaded)();
            if (TBitmap32* picture = (setImage->*kind.Get)())
                (image->*kind.Put)(picture);
            if (!wasLoaded)
                (setImage->*kind.Unload)();
        }
    }
    return image;
}

TBitmap32* TCaTemplateComponent::GetIconFile()
{
    if (TBitmap32* icon = GetComponentImage()->GetIconFile())
        return icon;
    TCaComponentSet* set = IsRootComp() ? GetComponentSet() : nullptr;
    return set ? set->GetIconFile() : nullptr;
}

void TCaTemplateComponent::CopyOldIconFile()
{
    const QString folder = GetLoadSavePath() + CaConsts::IconDir;
    const QString source = GetTemplateGUID();
    const QString target = GetGUID();
    if (source.isEmpty() || source == target)
        return;
    const QFileInfoList files =
        QDir(folder).entryInfoList(QStringList{source + QStringLiteral(".*")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files)
        if (file.completeBaseName() == source)
            // A failed copy leaves the icon under its old name, where the next save tries again.
            (void)CopyFileReplacing(file.filePath(), folder + target + QLatin1Char('.') + file.suffix());
}

// --- Copying between projects ------------------------------------------------------------------

TObject* TCaTemplateComponent::AddToProject(TObject* DstProject, TObject*, TObject*)
{
    if (TObject* found = ExistsProject(DstProject))
        return found;
    auto* owner = Supports<ICaCopyPaste>(FOwner);
    auto* set = owner ? dynamic_cast<TCaComponentSet*>(owner->AddToProject(DstProject, nullptr, nullptr)) : nullptr;
    if (!set)
        return nullptr;
    TCaTemplateComponent* counterpart = set->GetTemplateComponentByGUID(GetTemplateGUID());
    if (counterpart)
        AddMarkProject(DstProject, counterpart);
    return counterpart;
}

void TCaTemplateComponent::AddMarkProject(TObject* DstProject, TObject* ANewObj)
{
    auto* other = dynamic_cast<TCaTemplateComponent*>(ANewObj);
    if (!other)
        return;
    TCaBasePrjComp::AddMarkProject(DstProject, ANewObj);
    for (int i = 0; i < Count() && i < other->Count(); ++i)
        if (TCaTemplateComponent* sub = GetSubTemplate(i))
            sub->AddMarkProject(DstProject, other->GetSubTemplate(i));
}

// --- Element -----------------------------------------------------------------------------------

int TCaTemplateComponent::WriteToStream(QIODevice* Stream)
{
    // The pictures are saved under the GUID written here; a GUID made for the save alone
    // would leave them under a name that no file refers to.
    if (FGUID.isEmpty())
        FGUID = NewGUIDString();
    const QString name = ElementNameOr(QStringLiteral("Comp"));
    WriteText(Stream, QString(QLatin1Char('<') % name % XMLAttrText("ID", GetID()) % XMLAttrText("CD", GetCode()) %
                              XMLAttrText("NM", GetName()) % XMLAttrText("GUID", FGUID) % XMLAttrText("CCD", FCompCode) %
                              XMLAttrText("LC", FLocation) % XMLAttrText("CDir", IntToStr(GetCompDirect())) %
                              XMLAttrText("TGUID", GetTemplateGUID()) % XMLAttrText("FSC", BoolToXMLStr(GetFromSysComp())) %
                              XMLAttrText("PRST", BoolToXMLStr(FIsParasitic)) %
                              XMLAttrText("HCC", ToCommaText(FHostCategoryList)) % QLatin1Char('>')));
    // The closing tag is written whatever fails before it.
    auto close = qScopeGuard([&] { WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>'))); });
    if (FParamList)
        WriteChild(Stream, FParamList.get(), QStringLiteral("CPLIST"));
    else
        WriteText(Stream, u"<CPLIST/>");
    for (const auto& sub : FItems.Items)
        WriteChild(Stream, sub.get(), SubTemplateElement);
    QString items;
    for (TObject* comp : GetPrjCompList())
        if (auto* id = Supports<ICaIDItem>(comp))
            items += QLatin1String("<Item IDPATH=\"") % id->GetIDPath() % QLatin1String("\"/>");
    if (!items.isEmpty())
        WriteText(Stream, items);
    if (IsInOldPrjFile())
        CopyOldIconFile();
    TCaComponentImage* image = GetComponentImage();
    image->SetFileName(GetGUID());
    (void)image->Save();
    return 0;
}

void TCaTemplateComponent::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // Required first, so that a damaged element changes nothing.
    Attrs.RequireValue("ID");
    const QString name = Attrs.GetValueFromName("NM");
    const QString code = Attrs.GetValueFromName("CD");
    const QString compCode = Attrs.GetValueFromName("CCD");
    ReadStoredID(Attrs);
    FName = name;
    FOldName = name;
    FCode = code;
    FCompCode = compCode;
    QString value;
    if (Attrs.TryGetValueFromName("CDir", value))
        SetCompDirect(TCaCompDirection(StrToIntDef(value, cdHorizontal)));
    SetFromSysComp(XMLStrToBool(Attrs.ValueFromNameDef("FSC", QString())));
    if (Attrs.TryGetValueFromName("TGUID", value))
        SetTemplateGUID(value);
    if (Attrs.TryGetValueFromName("GUID", value))
        FGUID = value;
    FIsParasitic = XMLStrToBool(Attrs.ValueFromNameDef("PRST", QString()));
    if (Attrs.TryGetValueFromName("HCC", value))
        FHostCategoryList = FromCommaText(value);
    else
        ReadHostCategoryList(Attrs);
    FLocation = Attrs.ValueFromNameDef("LC", QString());
}

void TCaTemplateComponent::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    if (SameText(Name, QStringLiteral("Comp"))) {
        ReadAttributes(Attrs);
    } else if (SameText(Name, QStringLiteral("CPLIST"))) {
        FParamList->Clear();
        TObject* none = nullptr;
        (void)FParamList->StartElement(SelfAttrMarker, Attrs, none);
        Child = FParamList.get();
    } else if (SameText(Name, SubTemplateElement)) {
        auto sub = std::make_unique<TCaTemplateComponent>();
        sub->SetOwner(this);
        TObject* none = nullptr;
        (void)sub->StartElement(SelfAttrMarker, Attrs, none);
        Child = sub.get();
        (void)IOwningList::Add(std::move(sub));
    } else if (SameText(Name, QStringLiteral("Item"))) {
        FCompIdPathList.append(Attrs.GetValueFromName("IDPATH"));
    }
}

int TCaTemplateComponent::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("Comp")) || SameText(Name, SubTemplateElement))
        PopAction = 1;
    return 0;
}

// --- Snapshot ----------------------------------------------------------------------------------

TCaTemplateComponentMemenTo::TCaTemplateComponentMemenTo() = default;

TCaTemplateComponentMemenTo::~TCaTemplateComponentMemenTo() = default;

void TCaTemplateComponentMemenTo::MemenTo(TObject* ADataItem)
{
    auto* temp = dynamic_cast<TCaTemplateComponent*>(ADataItem);
    if (!temp)
        return;
    TCaBaseItemMemoTo::MemenTo(ADataItem);
    FCalced = temp->FCalced;
    FState = temp->FState;
    FCompIdPathList = temp->FCompIdPathList;
    FPrjCompList = temp->FPrjCompList;
    FTemplateGUID = temp->GetTemplateGUID();
    FGUID = temp->FGUID;
    FFromSysComp = temp->GetFromSysComp();
    FLoadSavePath = temp->FLoadSavePath;
    FParamList = std::make_unique<TCaCompParamList>();
    FParamList->Assign(temp->FParamList.get());
    FCopySrcID = temp->FCopySrcID;
    FCompDirect = temp->FCompDirect;
    FIsParasitic = temp->FIsParasitic;
    FHostCategoryList = temp->FHostCategoryList;
    FCaComponentImageMemenTo = std::make_unique<TCaComponentImageMemoTo>();
    FCaComponentImageMemenTo->MemenTo(temp->FComponentImage.get());
    FItems.Clear();
    for (int i = 0; i < temp->Count(); ++i)
        if (TCaTemplateComponent* sub = temp->GetSubTemplate(i)) {
            auto snapshot = std::make_unique<TCaTemplateComponentMemenTo>();
            snapshot->MemenTo(sub);
            FItems.Append(std::move(snapshot));
        }
}

void TCaTemplateComponentMemenTo::RestoreTo(TObject* ADataItem)
{
    auto* temp = dynamic_cast<TCaTemplateComponent*>(ADataItem);
    if (!temp)
        return;
    TCaBaseItemMemoTo::RestoreTo(ADataItem);
    temp->FCalced = FCalced;
    temp->FState = FState;
    temp->SetTemplateGUID(FTemplateGUID);
    // A restored sub-template is a new object: its own GUID, under which its pictures lie, comes back.
    temp->FGUID = FGUID;
    temp->SetFromSysComp(FFromSysComp);
    temp->FLoadSavePath = FLoadSavePath;
    if (FParamList)
        temp->FParamList->Assign(FParamList.get());
    temp->FCopySrcID = FCopySrcID;
    temp->FCompDirect = FCompDirect;
    temp->FIsParasitic = FIsParasitic;
    temp->FHostCategoryList = FHostCategoryList;
    for (TObject* comp : temp->GetPrjCompList())
        if (auto* prj = dynamic_cast<ICaPrjComponent*>(comp))
            prj->ClearTempCompPointer();
    if (FCaComponentImageMemenTo)
        FCaComponentImageMemenTo->RestoreTo(temp->FComponentImage.get());
    temp->Clear();
    for (const auto& snapshot : FItems)
        snapshot->RestoreTo(temp->AppendSubTemplate());
}
