#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/geometry/unCaIDPathLink.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>

// --- TCaDigitizerShape -----------------------------------------------------------------------

TCaDigitizerShape::TCaDigitizerShape()
    : TCaDrawingShape(std::make_unique<TCaDigitizerShapeData>()),
      FParasiticPointList(std::make_unique<TCaParasiticPointList>())
{
    FParasiticPointList->SetOwner(this);
}

TCaDigitizerShape::~TCaDigitizerShape()
{
    FSectionShape.store(nullptr);
    FLabel.store(nullptr);
    FExponentShape.store(nullptr);
    FOwnerComponent.store(nullptr);
    FParasiticPointList.reset();
}

std::unique_ptr<TCaShapeData> TCaDigitizerShape::CreateShapeData() const
{
    return std::make_unique<TCaDigitizerShapeData>();
}

TObject* TCaDigitizerShape::FindItemByIDPath(const QString& vIDPath)
{
    const QString id = GetID();
    if (vIDPath == id)
        return this;
    if (!vIDPath.startsWith(id + QLatin1Char('\\')))
        return nullptr;
    return FShapeData->FindItemByIDPath(vIDPath.mid(id.size() + 1));
}

void TCaDigitizerShape::Assign(const TObject* Src)
{
    TCaDrawingShape::Assign(Src);
    auto* src = dynamic_cast<const TCaDigitizerShape*>(Src);
    if (!src || src == this)
        return;
    SetLabelIdPath(src->FLabelIdPath);
    SetSectionShapeIdPath(src->FSectionShapeIdPath);
    SetExponentShapeIDPath(src->FExponentShapeIDPath);
}

void TCaDigitizerShape::SetOwner(TObject* AOwner)
{
    TCaDrawingShape::SetOwner(AOwner);
    FParasiticPointList->SetOwner(this);
}

void TCaDigitizerShape::SetLocationHasChanged(bool Value)
{
    FLocationHasChanged = Value;
    FLocation.clear();
}

bool TCaDigitizerShape::GetIsParasitic() const
{
    const ICaComponent* comp = GetOwnerComponentIntf();
    return comp && comp->IsParasitic();
}

bool TCaDigitizerShape::IsLabelShown()
{
    const TCaBaseShape* label = GetCaLabel();
    return GetVisible() && GetPointList()->Count() >= 2 && label && label->GetVisible();
}

void TCaDigitizerShape::Notify(TObject*, TMsgType msg)
{
    if (msg != upMsg)
        return;
    // A cached length would otherwise outlive the points it was measured on.
    ShapeGraphic()->SetNeedCalc(true);
    if (auto* target = Supports<IMessage>(GetSectionShape()))
        target->Notify(this, upMsg);
}

TCaBaseItem* TCaDigitizerShape::GetSectionShape() const
{
    auto* item = ResolveIDPathLinkAs<TCaBaseItem>(this, FSectionShapeIdPath, FSectionShape);
    if (item && !Supports<ICaSectionShape>(item)) {
        FSectionShape.store(nullptr);
        return nullptr;
    }
    return item;
}

namespace {
// A link to a shape of the named class (or one derived from it).
TCaBaseShape* ResolveShapeLink(const TObject* AFrom, const QString& APath, const char* AClassName,
                               std::atomic<TObject*>& ACache)
{
    auto* shape = ResolveIDPathLinkAs<TCaBaseShape>(AFrom, APath, ACache);
    if (shape && !shape->InheritsFromName(QLatin1String(AClassName))) {
        ACache.store(nullptr);
        return nullptr;
    }
    return shape;
}
} // namespace

TCaBaseShape* TCaDigitizerShape::GetCaLabel() const { return ResolveShapeLink(this, FLabelIdPath, "TCaLabel", FLabel); }

TCaBaseShape* TCaDigitizerShape::GetExponentShape() const
{
    return ResolveShapeLink(this, FExponentShapeIDPath, "TCaExponentShape", FExponentShape);
}

TCaBaseItem* TCaDigitizerShape::GetOwnerComponent() const
{
    if (!FOwnerComponentPath.isEmpty())
        if (auto* kept = ResolveIDPathLinkAs<TCaBaseItem>(this, FOwnerComponentPath, FOwnerComponent))
            return kept;
    auto* section = Supports<ICaSectionShape>(GetSectionShape());
    auto* comp = section ? Supports<TCaBaseItem>(section->GetOwnerComponent()) : nullptr;
    if (comp) {
        FOwnerComponentPath = comp->GetIDPath();
        FOwnerComponent.store(comp);
    }
    return comp;
}

ICaComponent* TCaDigitizerShape::GetOwnerComponentIntf() const { return Supports<ICaComponent>(GetOwnerComponent()); }

ICaSectionShapeListener* TCaDigitizerShape::GetSectionShapeListener() const
{
    for (TObject* cur = GetOwnerComponent(); cur;) {
        auto* node = Supports<IBaseItem>(cur);
        TObject* owner = node ? node->GetOwner() : nullptr;
        if (!owner)
            return nullptr;
        if (auto* listener = Supports<ICaSectionShapeListener>(cur))
            return listener;
        cur = owner;
    }
    return nullptr;
}

QString TCaDigitizerShape::GetShapeLocation()
{
    if (FLocationHasChanged && FLocation.isEmpty())
        FLocation = ShapeGraphic()->GetShapeLocation();
    FLocationHasChanged = false;
    return FLocation;
}

QString TCaDigitizerShape::GetComponentIdPath() const
{
    const qsizetype last = FSectionShapeIdPath.lastIndexOf(QLatin1Char('\\'));
    if (last < 0)
        return QString();
    const QString rest = FSectionShapeIdPath.left(last);
    const qsizetype cut = rest.lastIndexOf(QLatin1Char('\\'));
    return cut < 0 ? QString() : rest.left(cut);
}

void TCaDigitizerShape::SetSectionShapeIdPath(const QString& Value)
{
    if (Value == FSectionShapeIdPath)
        return;
    FSectionShapeIdPath = Value;
    FSectionShape.store(nullptr);
}

void TCaDigitizerShape::ParasiticPointBeforeDelete(TObject* AParasiticPoint)
{
    FParasiticPointList->ClearParasiticRelation(AParasiticPoint);
}

void TCaDigitizerShape::NotifyOwnerCompDuctChange()
{
    if (ICaComponent* comp = GetOwnerComponentIntf())
        comp->NotifyCompDuctChange();
}

TObject* TCaDigitizerShape::QueryRelativeObject(TObject* ALastObj)
{
    TObject* section = GetSectionShape();
    TObject* result = nullptr;
    if (ALastObj == this)
        result = section;
    else if (section && ALastObj == section)
        result = GetCaLabel();
    if (!result && !FExponentShapeIDPath.isEmpty()) {
        TObject* exponent = GetExponentShape();
        if (ALastObj != exponent)
            result = exponent;
    }
    return result;
}

TObject* TCaDigitizerShape::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject*)
{
    if (TObject* existing = ExistsProject(DstProject))
        return existing;
    auto* owner = Supports<ICaCopyPaste>(FOwner);
    if (!owner)
        return nullptr;
    auto copy = std::make_unique<TCaDigitizerShape>();
    // The owner list takes the copy over when it answers it.
    if (!owner->AddToProject(DstProject, ADstOwner, copy.get()))
        return nullptr;
    TCaDigitizerShape* placed = copy.release();
    placed->Assign(this);
    AddMarkProject(DstProject, placed);
    return placed;
}

void TCaDigitizerShape::SetRelation(TObject* RelativeObj)
{
    if (auto* section = Supports<ICaSectionShape>(RelativeObj)) {
        section->SetDrawShapeIdPath(GetIDPath());
        if (auto* item = Supports<TCaBaseItem>(RelativeObj))
            SetSectionShapeIdPath(item->GetIDPath());
        ICaComponent* comp = GetOwnerComponentIntf();
        auto* page = dynamic_cast<TCaBaseItem*>(GetBluePrint());
        if (comp && page)
            comp->AddBluePrintIDPath(page->GetIDPath());
        return;
    }
    auto* shape = Supports<TCaBaseShape>(RelativeObj);
    if (!shape)
        return;
    if (shape->InheritsFromName(QStringLiteral("TCaLabel"))) {
        SetLabelIdPath(shape->GetIDPath());
        FLabel.store(nullptr);
    } else if (shape->InheritsFromName(QStringLiteral("TCaExponentShape"))) {
        SetExponentShapeIDPath(shape->GetIDPath());
        if (auto* exponent = Supports<ICaExponentShape>(RelativeObj))
            exponent->SetMasterShapeIDPath(GetIDPath());
        FExponentShape.store(nullptr);
    }
}

int TCaDigitizerShape::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("Shape"));
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1String(" ID=\"") % Int64ToXMLStr(FID) %
                              QLatin1String("\" ShapeType=\"") % XMLEncodeStr(ClassName()) %
                              QLatin1String("\" Name=\"") % XMLEncodeStr(GetName()) %
                              QLatin1String("\" LabIdPath=\"") % XMLEncodeStr(FLabelIdPath) %
                              QLatin1String("\" SSIdPath=\"") % XMLEncodeStr(FSectionShapeIdPath) %
                              QLatin1String("\" ExpSIDPath=\"") % XMLEncodeStr(FExponentShapeIDPath) %
                              QLatin1String("\" Location=\"") % XMLEncodeStr(FLocation) % QLatin1String("\">")));
    WriteChild(Stream, FShapeData.get(), QStringLiteral("ShapeData"));
    WriteChild(Stream, ShapeGraphic(), QStringLiteral("ShapeGraphic"));
    const int n = FParasiticPointList->Count();
    for (int i = 0; i < n; ++i) {
        // An entry whose point is gone has no path left to keep.
        const QString path = FParasiticPointList->GetPointIdPath(i);
        if (!path.isEmpty())
            WriteText(Stream, QString(QLatin1String("<Item IDPATH=\"") % XMLEncodeStr(path) % QLatin1String("\"></Item>")));
    }
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

int TCaDigitizerShape::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        const QString id = Attrs.GetValueFromName("ID");
        qint64 value = 0;
        if (!TryStrToInt64(id, value))
            throw EXMLError(QStringLiteral("\"%1\" is not a valid integer value").arg(id));
        ReadStoredID(Attrs);
        SetName(Attrs.GetValueFromName("Name"));
        FLabelIdPath = Attrs.ValueFromNameDef("LabIdPath", QString());
        SetSectionShapeIdPath(Attrs.ValueFromNameDef("SSIdPath", QString()));
        FExponentShapeIDPath = Attrs.ValueFromNameDef("ExpSIDPath", QString());
        FLocation = Attrs.ValueFromNameDef("Location", QString());
        return 0;
    }
    if (SameText(Name, QStringLiteral("ShapeData")))
        return ReadShapeDataElement(Attrs, Child);
    if (SameText(Name, QStringLiteral("Item"))) {
        FParasiticPointList->AddPointIdPath(Attrs.GetValueFromName("IDPATH"));
        return 0;
    }
    if (SameText(Name, QStringLiteral("ShapeGraphic")))
        return ReadShapeGraphicElement(Attrs, Child);
    return 0;
}

int TCaDigitizerShape::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("Shape")))
        PopAction = 1;
    return 0;
}

// --- TCaDigitizerShapeMemenTo ----------------------------------------------------------------

TCaDigitizerShapeMemenTo::TCaDigitizerShapeMemenTo()
    : FShapeDataMemenTo(std::make_unique<TCaDigitizerShapeDataMemenTo>()),
      FParasiticPointListMemenTo(std::make_unique<TCaParasiticPointListMemenTo>())
{
}

TCaDigitizerShapeMemenTo::~TCaDigitizerShapeMemenTo() = default;

void TCaDigitizerShapeMemenTo::MemenTo(TObject* ADataItem)
{
    if (!ADataItem)
        return;
    TCaBaseItemMemoTo::MemenTo(ADataItem);
    auto* shape = dynamic_cast<TCaDigitizerShape*>(ADataItem);
    if (!shape)
        return;
    FLabelIdPath = shape->FLabelIdPath;
    FSectionShapeIdPath = shape->FSectionShapeIdPath;
    FIsAdded = shape->GetIsAdded();
    FShapeDataMemenTo->MemenTo(shape->GetShapeData());
    FGraphicClassType = shape->GetGraphicClassType();
    FParasiticPointListMemenTo->MemenTo(shape->GetParasiticPointList());
    if (auto* list = Supports<IList>(shape->GetOwner()))
        FItemIndex = list->IndexOf(shape);
}

void TCaDigitizerShapeMemenTo::RestoreTo(TObject* ADataItem)
{
    if (!ADataItem)
        return;
    TCaBaseItemMemoTo::RestoreTo(ADataItem);
    auto* shape = dynamic_cast<TCaDigitizerShape*>(ADataItem);
    if (!shape)
        return;
    shape->SetIsAdded(FIsAdded);
    shape->SetLabelIdPath(FLabelIdPath);
    shape->FLabel.store(nullptr);
    shape->FSectionShapeIdPath = FSectionShapeIdPath;
    shape->FSectionShape.store(nullptr);
    FShapeDataMemenTo->RestoreTo(shape->GetShapeData());
    shape->SetGraphicClassType(FGraphicClassType);
    FParasiticPointListMemenTo->RestoreTo(shape->GetParasiticPointList());
}
