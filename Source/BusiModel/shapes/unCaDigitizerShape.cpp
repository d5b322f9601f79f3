/*
 * Ties a drawn shape to its section shape, label, exponent shape and owner component by ID path,
 * with a cached object beside each path. Moves, turns and point edits go through TCaDrawingShape
 * and are then passed on to the label, to shadow shapes when this shape is the component's
 * template, and to parasitic points sitting on this shape. The shape writes itself as XML and
 * reads itself back from element events. BeforeDele undoes the ties in a fixed order, and
 * TCaDigitizerShapeMemenTo saves and restores the state.
 */
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/foundation/unStripedLock.h"
#include "BusiModel/geometry/unCaIDPathLink.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include <QStringBuilder>

// --- TCaDigitizerShape -----------------------------------------------------------------------

TCaDigitizerShape::TCaDigitizerShape()
    : TCaDrawingShape(std::make_unique<TCaDigitizerShapeData>())
{
}

// Creates the list on first demand, even from a const caller. Code that only reads tests
// FParasiticPointList itself, so a shape without parasitic points does not gain an empty list by
// being moved or written.
TCaParasiticPointList* TCaDigitizerShape::GetParasiticPointList() const
{
    if (!FParasiticPointList) {
        FParasiticPointList = std::make_unique<TCaParasiticPointList>();
        FParasiticPointList->SetOwner(const_cast<TCaDigitizerShape*>(this));
    }
    return FParasiticPointList.get();
}

TCaDigitizerShape::~TCaDigitizerShape()
{
    // The linked objects belong to others, so only the cached pointers are dropped. The parasitic
    // list belongs to this shape, which is also its owner, and it goes here while the other
    // members still exist.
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

// The separator is part of the prefix test so that IDs with the same beginning stay apart. For a
// shape with ID 12, "12" is the shape itself, "12\5" asks the shape data for "5", and "123\5"
// gives null.
TObject* TCaDigitizerShape::FindItemByIDPath(const QString& vIDPath)
{
    const QString id = GetID();
    if (vIDPath == id)
        return this;
    if (!vIDPath.startsWith(id + QLatin1Char('\\')))
        return nullptr;
    return FShapeData->FindItemByIDPath(vIDPath.mid(id.size() + 1));
}

// Only the three link paths are copied on top of what the base class takes over; the parasitic
// points stay with the source. A source of another class gets the base part alone.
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
    if (FParasiticPointList)
        FParasiticPointList->SetOwner(this);
}

// The text is dropped whatever the value. With true, the next GetShapeLocation builds it again;
// with false, it stays empty until something sets it.
void TCaDigitizerShape::SetLocationHasChanged(bool Value)
{
    FLocationHasChanged = Value;
    FLocation.clear();
}

bool TCaDigitizerShape::GetIsParasitic() const
{
    const ICaComponent* comp = GetOwnerComponentIntf();
    return comp && comp->GetIsParasitic();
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
    // The graphic is marked first, so a length the section shape asks for while it handles the
    // message can be measured afresh.
    if (auto* target = Supports<IMessage>(GetSectionShape()))
        target->Notify(this, upMsg);
}

// The path may lead to an item that is no section shape. The cache is then emptied, so that the
// wrong object is not kept for later calls, and the link counts as unresolved.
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
                               TCaIDPathLinkCache& ACache)
{
    auto* shape = ResolveIDPathLinkAs<TCaBaseShape>(AFrom, APath, ACache);
    // The class is compared by name at run time. An object of another class is treated as no link
    // at all and does not stay in the cache.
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

// Tries the remembered component path first and goes through the section shape only when that
// fails. Because the path is remembered, the component can still be found once the section shape
// is gone, which BeforeDele depends on. If neither way leads to a component, the result is null
// and the remembered path is left alone.
TCaBaseItem* TCaDigitizerShape::GetOwnerComponent() const
{
    QString path;
    {
        // The lock covers only the copy of the string, which another thread might be replacing. It
        // is released before the path is resolved, so the lookup does not run under it.
        const std::lock_guard<std::mutex> lock(StripedLockFor(this));
        path = FOwnerComponentPath;
    }
    if (!path.isEmpty())
        if (auto* kept = ResolveIDPathLinkAs<TCaBaseItem>(this, path, FOwnerComponent))
            return kept;
    auto* section = Supports<ICaSectionShape>(GetSectionShape());
    auto* comp = section ? Supports<TCaBaseItem>(section->GetOwnerComponent()) : nullptr;
    if (comp) {
        // The path and the cached object are stored under one lock, so two threads storing a
        // component cannot mix their values.
        const std::lock_guard<std::mutex> lock(StripedLockFor(this));
        FOwnerComponentPath = comp->GetIDPath();
        FOwnerComponent.store(comp);
    }
    return comp;
}

ICaComponent* TCaDigitizerShape::GetOwnerComponentIntf() const { return Supports<ICaComponent>(GetOwnerComponent()); }

// Climbs from the owner component towards the root and returns the first listener, the component
// itself being asked first. An object without an owner ends the climb before it is asked, so the
// root is not a candidate.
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
    // The text is rebuilt only when a change was flagged and no text is held. A text read from the
    // file is therefore returned as it stands, and the flag is cleared by the first call.
    if (FLocationHasChanged && FLocation.isEmpty())
        FLocation = ShapeGraphic()->GetShapeLocation();
    FLocationHasChanged = false;
    return FLocation;
}

// Cuts the last two parts off the section shape's path without looking up any object: "1\2\3\4"
// gives "1\2". A path of two parts or fewer, such as "3\4", gives an empty text.
QString TCaDigitizerShape::GetComponentIdPath() const
{
    // Asked for every shape of a redraw: one text made, not two.
    const qsizetype last = FSectionShapeIdPath.lastIndexOf(QLatin1Char('\\'));
    // This also keeps last - 1 from becoming -1, which Qt takes as a search from the end of the
    // text.
    if (last <= 0)
        return QString();
    const qsizetype cut = FSectionShapeIdPath.lastIndexOf(QLatin1Char('\\'), last - 1);
    return cut < 0 ? QString() : FSectionShapeIdPath.left(cut);
}

void TCaDigitizerShape::SetSectionShapeIdPath(const QString& Value)
{
    // Setting the same path again must stay without effect: the geometry generation would
    // otherwise rise although nothing had changed.
    if (Value == FSectionShapeIdPath)
        return;
    FSectionShapeIdPath = Value;
    FSectionShape.store(nullptr);
    // Another component answers for the width and icon the extent reads.
    BumpGeometryGeneration();
}

void TCaDigitizerShape::ParasiticPointBeforeDelete(TObject* AParasiticPoint)
{
    if (FParasiticPointList)
        FParasiticPointList->ClearParasiticRelation(AParasiticPoint);
}

void TCaDigitizerShape::NotifyOwnerCompDuctChange()
{
    if (ICaComponent* comp = GetOwnerComponentIntf())
        comp->NotifyCompDuctChange();
}

// Gives the related objects one by one, the caller passing in the last one it got. The chain runs
// from this shape to the section shape, the label and the exponent shape, then null. Without a
// label, the section shape leads straight to the exponent shape; without a section shape, this
// shape does.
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
        // Handing back the exponent shape when it was the last object would keep the caller's walk
        // from ending.
        if (ALastObj != exponent)
            result = exponent;
    }
    return result;
}

TObject* TCaDigitizerShape::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject*)
{
    return CopyItemIntoProject(this, DstProject, ADstOwner);
}

// Accepts a section shape, a label or an exponent shape and ignores other objects. For the section
// shape and the exponent shape both ends are written, each receiving the other's path; for the
// label only this shape's side is.
void TCaDigitizerShape::SetRelation(TObject* RelativeObj)
{
    if (auto* section = Supports<ICaSectionShape>(RelativeObj)) {
        section->SetDrawShapeIdPath(GetIDPath());
        if (auto* item = Supports<TCaBaseItem>(RelativeObj))
            SetSectionShapeIdPath(item->GetIDPath());
        // The component is asked for after the section path is set, because that path is one of
        // the ways to find it. It then learns which page this shape is drawn on.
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

// The attribute names must match those StartElement reads. Location is the held text, not a newly
// built one, so an outdated or empty text is written as such. The parasitic points follow the
// shape's children as Item elements, and a shape without a list writes none and does not create
// one.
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
    WriteShapeChildren(Stream);
    const int n = FParasiticPointList ? FParasiticPointList->Count() : 0;
    for (int i = 0; i < n; ++i) {
        // An entry whose point is gone has no path left to keep.
        const QString path = FParasiticPointList->GetPointIdPath(i);
        if (!path.isEmpty())
            WriteText(Stream, QString(QLatin1String("<Item IDPATH=\"") % XMLEncodeStr(path) % QLatin1String("\"></Item>")));
    }
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

// The shape's own attributes arrive under SelfAttrMarker, Item elements carry the paths of
// parasitic points, and anything else goes to ReadShapePart. Optional paths missing from the file
// become empty.
int TCaDigitizerShape::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        const QString id = Attrs.GetValueFromName("ID");
        qint64 value = 0;
        // The ID is checked before any field is set, so a bad one such as "abc" raises the error
        // with the shape still unchanged.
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
    if (SameText(Name, QStringLiteral("Item"))) {
        GetParasiticPointList()->AddPointIdPath(Attrs.GetValueFromName("IDPATH"));
        return 0;
    }
    return ReadShapePart(Name, Attrs, Child);
}

int TCaDigitizerShape::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("Shape")))
        PopAction = 1;
    return 0;
}

// --- Editing and its notices ----------------------------------------------------------------

bool TCaDigitizerShape::IsShadowTemplet(const ICaComponent* AComp) const
{
    // A true result also means that AComp is not null. The NotifyShadowShape methods rely on this
    // when they call through the component without a test of their own.
    return AComp && AComp->GetShadowShapeTemplet() == static_cast<const TObject*>(this);
}

void TCaDigitizerShape::TellListenerChanged()
{
    if (ICaBaseShapeListener* listener = GetShapeListener())
        listener->BaseShapePointListChanged(this);
}

// The caller must read the centre before the edit and call this after it. A centre that went from
// (10,10) to (12,10) sends the shadow shapes (2,0).
void TCaDigitizerShape::NotifyCenterMoved(double ABeforeX, double ABeforeY)
{
    double x = 0, y = 0;
    GetCenter(x, y);
    NotifyShadowShapeCenterOffSet(x - ABeforeX, y - ABeforeY);
}

void TCaDigitizerShape::AfterHostMoved()
{
    if (HasParasiticPoints())
        FParasiticPointList->AfterHostMoved();
}

void TCaDigitizerShape::BeforeHostPointRemove(TObject* APoint)
{
    if (HasParasiticPoints())
        FParasiticPointList->BeforeHostPointRemove(APoint);
}

// Looks in the other direction than BeforeHostPointRemove: that one concerns points of other
// shapes sitting on this shape, this one a point of this shape that may sit on a host. It
// therefore applies only when the owner component is parasitic.
void TCaDigitizerShape::OwnPointBeforeDele(TObject* APoint)
{
    if (!GetIsParasitic())
        return;
    if (auto* point = dynamic_cast<TCaPoint*>(APoint))
        point->BeforeDele(this);
}

// The listener is told here, before the point moves, and not in the overload called next. Callers
// of the form with a magnification do not trigger this notice.
bool TCaDigitizerShape::MovePoint(int AIndex, double DX, double DY)
{
    TellListenerChanged();
    return MovePoint(AIndex, DX, DY, 0);
}

bool TCaDigitizerShape::MovePoint(int AIndex, double DX, double DY, double Magnification)
{
    double cx = 0, cy = 0;
    GetCenter(cx, cy);
    const bool result = TCaDrawingShape::MovePoint(AIndex, DX, DY);
    // The new centre is read before a note graphic makes its own step, so the shadow shapes get
    // only the offset caused by the base class's move.
    double ax = 0, ay = 0;
    GetCenter(ax, ay);
    if (auto* note = Supports<TCaShapeNote>(ShapeGraphic()))
        note->MovePoint(AIndex, DX, DY, Magnification);
    NotifyShadowShapeCenterOffSet(ax - cx, ay - cy);
    ShapeGraphic()->SetNeedCalc(true);
    // Parasitic points are adjusted last, when the host point already has its new position.
    if (HasParasiticPoints())
        FParasiticPointList->AfterHostPointMoved(GetPointList()->GetPoint(AIndex));
    return result;
}

int TCaDigitizerShape::InsertPoint(int Index, double X, double Y, TCaPointClass APointType)
{
    double cx = 0, cy = 0;
    GetCenter(cx, cy);
    const int result = TCaDrawingShape::InsertPoint(Index, X, Y, APointType);
    NotifyCenterMoved(cx, cy);
    if (HasParasiticPoints())
        if (TCaPoint* point = GetPointList()->GetPoint(result))
            FParasiticPointList->AfterHostPointInsert(point);
    ICaComponent* comp = GetOwnerComponentIntf();
    // Keeps the start index on the same point. With start 3, inserting at 2 or 3 makes it 4, while
    // inserting at 4 leaves it at 3.
    if (comp && comp->GetStartPointIndex() >= Index)
        comp->SetStartPointIndex(comp->GetStartPointIndex() + 1);
    return result;
}

int TCaDigitizerShape::AddPoint(double X, double Y, TCaPointClass APointType)
{
    double cx = 0, cy = 0;
    GetCenter(cx, cy);
    const int result = TCaDrawingShape::AddPoint(X, Y, APointType);
    NotifyCenterMoved(cx, cy);
    ICaComponent* comp = GetOwnerComponentIntf();
    if (comp && comp->GetStartPointIndex() >= result)
        comp->SetStartPointIndex(comp->GetStartPointIndex() + 1);
    return result;
}

void TCaDigitizerShape::DeletePoint(int AIndex)
{
    // Both notices need the point while it is still in the list, so they come before the base
    // class deletes it. The same order holds in RemovePoint.
    TCaPoint* point = GetPointList()->GetPoint(AIndex);
    BeforeHostPointRemove(point);
    OwnPointBeforeDele(point);
    double cx = 0, cy = 0;
    GetCenter(cx, cy);
    TCaDrawingShape::DeletePoint(AIndex);
    NotifyCenterMoved(cx, cy);
    ICaComponent* comp = GetOwnerComponentIntf();
    // With start 3, deleting point 1 makes it 2. Deleting point 3 itself leaves the number, which
    // is then the place of the point that followed.
    if (comp && comp->GetStartPointIndex() > AIndex)
        comp->SetStartPointIndex(comp->GetStartPointIndex() - 1);
}

void TCaDigitizerShape::RemovePoint(TObject* APoint)
{
    BeforeHostPointRemove(APoint);
    OwnPointBeforeDele(APoint);
    // The index has to be taken before the removal, since the list cannot find the point
    // afterwards.
    const int index = GetPointList()->IndexOf(APoint);
    double cx = 0, cy = 0;
    GetCenter(cx, cy);
    TCaDrawingShape::RemovePoint(APoint);
    NotifyCenterMoved(cx, cy);
    ICaComponent* comp = GetOwnerComponentIntf();
    if (comp && comp->GetStartPointIndex() > index)
        comp->SetStartPointIndex(comp->GetStartPointIndex() - 1);
}

bool TCaDigitizerShape::MoveShape(double DX, double DY)
{
    TellListenerChanged();
    const bool result = TCaDrawingShape::MoveShape(DX, DY);
    // Only a hidden label is carried along with the shape; a visible one keeps its place here.
    if (result)
        if (TCaBaseShape* label = GetCaLabel(); label && !label->GetVisible())
            label->MoveShape(DX, DY);
    if (auto* note = dynamic_cast<TCaShapeNote*>(ShapeGraphic()))
        note->MoveShape(DX, DY);
    NotifyShadowShapeMasterShapeMove(DX, DY);
    AfterHostMoved();
    return result;
}

void TCaDigitizerShape::RotateByPoint(double X0, double Y0, double Angle, double DX, double DY)
{
    // The drawing shape turns the points and adds the angle.
    TCaDrawingShape::RotateByPoint(X0, Y0, Angle, DX, DY);
    if (TCaBaseShape* label = GetCaLabel())
        label->RotateByPoint(X0, Y0, Angle, DX, DY);
    NotifyShadowShapeRotateSelf(X0, Y0, Angle);
    AfterHostMoved();
}

void TCaDigitizerShape::RotateSelf(double Angle)
{
    // The points turn about the centre they had before; the centre after the turn lies
    // elsewhere for most outlines, and shadows told of that pivot would drift.
    double cx = 0, cy = 0;
    GetCenter(cx, cy);
    TCaDrawingShape::RotateSelf(Angle);
    // The label turns about the shape's old centre and not its own, so it keeps its place relative
    // to the outline. RotateByPoint does the same with the pivot it is given.
    if (TCaBaseShape* label = GetCaLabel())
        label->RotateByPoint(cx, cy, Angle, 0, 0);
    NotifyShadowShapeRotateSelf(cx, cy, Angle);
    AfterHostMoved();
}

// Unlike in RotateSelf, the centre is read after the turn. Its Y is the axis given to the label
// and the shadow shapes; RotateSelfHorizontally works the same way with X.
void TCaDigitizerShape::RotateSelfVertically()
{
    TCaDrawingShape::RotateSelfVertically();
    double cx = 0, cy = 0;
    GetCenter(cx, cy);
    if (TCaBaseShape* label = GetCaLabel())
        label->RotateVertically(cy);
    NotifyShadowShapeMasterShapeRotateVer(cy);
    AfterHostMoved();
}

void TCaDigitizerShape::RotateSelfHorizontally()
{
    TCaDrawingShape::RotateSelfHorizontally();
    double cx = 0, cy = 0;
    GetCenter(cx, cy);
    if (TCaBaseShape* label = GetCaLabel())
        label->RotateHorizontally(cx);
    NotifyShadowShapeMasterShapeRotateHor(cx);
    AfterHostMoved();
}

// The axis comes from the caller, and the label is not turned here. The shadow shapes get the same
// CenterY, so they turn about the same line as this shape.
void TCaDigitizerShape::RotateVertically(double CenterY)
{
    TCaDrawingShape::RotateVertically(CenterY);
    NotifyShadowShapeMasterShapeRotateVer(CenterY);
    AfterHostMoved();
}

void TCaDigitizerShape::RotateHorizontally(double CenterX)
{
    TCaDrawingShape::RotateHorizontally(CenterX);
    NotifyShadowShapeMasterShapeRotateHor(CenterX);
    AfterHostMoved();
}

// A shape whose graphic is a TCaShapePoint sends no centre offsets, though it still passes on
// moves and turns like other templates.
void TCaDigitizerShape::NotifyShadowShapeCenterOffSet(double ACenterOffSetX, double ACenterOffSetY)
{
    ICaComponent* comp = GetOwnerComponentIntf();
    if (IsShadowTemplet(comp) && GetGraphicClassType() != TCaShapePoint::StaticClass())
        comp->NotifyShadowShapeCenterOffSet(ACenterOffSetX, ACenterOffSetY);
}

void TCaDigitizerShape::NotifyShadowShapeMasterShapeMove(double DX, double DY)
{
    if (ICaComponent* comp = GetOwnerComponentIntf(); IsShadowTemplet(comp))
        comp->NotifyShadowShapeMasterShapeMove(DX, DY);
}

void TCaDigitizerShape::NotifyShadowShapeRotateSelf(double X0, double Y0, double ARotateAngle)
{
    if (ICaComponent* comp = GetOwnerComponentIntf(); IsShadowTemplet(comp))
        comp->NotifyShadowShapeRotateSelf(X0, Y0, ARotateAngle);
}

void TCaDigitizerShape::NotifyShadowShapeMasterShapeRotateVer(double CenterY)
{
    if (ICaComponent* comp = GetOwnerComponentIntf(); IsShadowTemplet(comp))
        comp->NotifyShadowShapeMasterShapeRotateVer(CenterY);
}

void TCaDigitizerShape::NotifyShadowShapeMasterShapeRotateHor(double CenterX)
{
    if (ICaComponent* comp = GetOwnerComponentIntf(); IsShadowTemplet(comp))
        comp->NotifyShadowShapeMasterShapeRotateHor(CenterX);
}

void TCaDigitizerShape::NotifyShadowShapeRefreshPointList()
{
    if (ICaComponent* comp = GetOwnerComponentIntf(); IsShadowTemplet(comp))
        comp->NotifyShadowShapeRefreshPointList();
}

void TCaDigitizerShape::NotifyPointListChanged(TObject*, double APointX, double APointY, TOperator AOperator)
{
    TellListenerChanged();
    // The mark is set before the component hears of the change, so that lengths it reads in
    // response are not the old cached ones.
    ShapeGraphic()->SetNeedCalc(true);
    if (ICaComponent* comp = GetOwnerComponentIntf())
        comp->NotifyPointListChanged(nullptr, APointX, APointY, AOperator);
}

// --- Host and parasitic relations -----------------------------------------------------------

TObject* TCaDigitizerShape::GetHostShape() const
{
    // The host is reached through this shape's own points: the first point that names a digitizer
    // shape as its host decides. A shape whose component is not parasitic has no host, and its
    // points are not searched.
    if (!GetIsParasitic())
        return nullptr;
    const TCaPointList* points = GetPointList();
    for (int i = 0; i < points->Count(); ++i)
        if (auto* hosted = Supports<ICaHostShape>(points->GetPoint(i)))
            if (auto* host = dynamic_cast<TCaDigitizerShape*>(hosted->GetHostShape()))
                return host;
    return nullptr;
}

TObject* TCaDigitizerShape::GetHostComponent() const
{
    // The static_cast holds because GetHostShape returns either null or an object it has already
    // cast to TCaDigitizerShape.
    auto* host = static_cast<TCaDigitizerShape*>(GetHostShape());
    return host ? host->GetOwnerComponent() : nullptr;
}

ICaComponent* TCaDigitizerShape::GetHostComponentIntf() const { return Supports<ICaComponent>(GetHostComponent()); }

// Follows each parasitic point to its point list, from there to the shape that owns it and on to
// that shape's component. An entry with a broken link on the way is skipped. The caller's list is
// added to, not emptied first, and no test for duplicates is made here, so a component with two
// points on this shape is added for each.
void TCaDigitizerShape::GetParasiticComponentList(TObjectList* AObjectList) const
{
    if (!AObjectList)
        return;
    const int n = FParasiticPointList ? FParasiticPointList->Count() : 0;
    for (int i = 0; i < n; ++i) {
        auto* point = dynamic_cast<TCaParasiticPoint*>(FParasiticPointList->GetItem(i));
        auto* list = point ? dynamic_cast<TCaDigitizerPointList*>(point->GetOwner()) : nullptr;
        auto* shape = list ? dynamic_cast<TCaDigitizerShape*>(list->GetDigitizerShape()) : nullptr;
        if (TObject* comp = shape ? shape->GetOwnerComponent() : nullptr)
            AObjectList->Add(comp);
    }
}

void TCaDigitizerShape::ReBuildHostShapeRelation()
{
    auto* host = static_cast<TCaDigitizerShape*>(GetHostShape());
    const TCaPointList* points = GetPointList();
    // A damaged or older file may end the shape on another kind of point: then there is
    // nothing to file, and whatever rebuilds the relations goes on.
    auto* last = points->Count() > 0 ? dynamic_cast<TCaParasiticPoint*>(points->GetPoint(points->Count() - 1)) : nullptr;
    // The point is filed with the host and not with this shape, and the host's list is created if
    // it has none yet.
    if (host && last)
        host->GetParasiticPointList()->Add(last);
}

void TCaDigitizerShape::ResetLocation()
{
    if (ICaComponent* comp = GetOwnerComponentIntf())
        comp->ResetLocation();
}

// The component moves first and then the shape within its own list, but only if the owner is a
// TCaDigitizerShapeList. In a list of four, a shape at index 1 goes to index 3; one already last
// is not moved.
void TCaDigitizerShape::MoveToListLast()
{
    if (ICaComponent* comp = GetOwnerComponentIntf())
        comp->MoveToListLast();
    auto* list = Supports<IList>(FOwner);
    if (!list || !FOwner->InheritsFromName(QStringLiteral("TCaDigitizerShapeList")))
        return;
    const int index = list->IndexOf(this);
    if (index >= 0 && index != list->Count() - 1)
        list->Move(index, list->Count() - 1);
}

// Prepares the shape's removal by letting go of everything tied to it: points sitting on it, its
// own points on a host, shadow shapes, a note, the listener and the section shape. The host, the
// component and its item are looked up first, because later steps cut the links used to find them.
void TCaDigitizerShape::BeforeDele(TObject*)
{
    if (HasParasiticPoints())
        FParasiticPointList->Clear();
    // Also resolves the owner component, still needed once the section shape is gone.
    ICaComponent* hostComp = GetHostComponentIntf();
    ICaComponent* comp = GetOwnerComponentIntf();
    TCaBaseItem* compItem = GetOwnerComponent();
    if (comp && comp->GetIsParasitic()) {
        TCaPointList* points = GetPointList();
        // From here on this shape's points may no longer name their host, which is why hostComp
        // was resolved above. The host's component is told only after they are released.
        for (int i = 0; i < points->Count(); ++i)
            points->GetPoint(i)->BeforeDele(this);
    }
    if (hostComp)
        hostComp->NotifyCompDuctChange();
    if (IsShadowTemplet(comp))
        comp->ClearShadowShapeList();
    if (comp && dynamic_cast<TCaShapeNote*>(ShapeGraphic()))
        comp->DeleteNoteShape();
    if (ICaBaseShapeListener* listener = GetShapeListener())
        listener->BaseShapeBeforeDelete(this);
    TCaBaseItem* sectionItem = GetSectionShape();
    if (auto* section = Supports<ICaSectionShape>(sectionItem)) {
        // The way back is emptied first, so the section shape no longer points to a shape that is
        // going away.
        section->SetDrawShapeIdPath(QString());
        TObject* owner = sectionItem->GetOwner();
        auto* list = Supports<IList>(owner);
        if (list && owner->InheritsFromName(QStringLiteral("TCaSectionShapeList"))) {
            // The listener must be found before Remove, as the search may pass through the section
            // shape. It is told after the removal and receives compItem, which was resolved for
            // the same reason.
            ICaSectionShapeListener* sectionListener = GetSectionShapeListener();
            (void)list->Remove(sectionItem);
            if (sectionListener)
                sectionListener->AfterComponentDeleteSectionShape(compItem);
        }
    }
    // The section shape may have just been removed from its list, so the cached pointer must not
    // be kept.
    FSectionShape.store(nullptr);
}

// --- TCaDigitizerShapeMemenTo ----------------------------------------------------------------

TCaDigitizerShapeMemenTo::TCaDigitizerShapeMemenTo()
    : FShapeDataMemenTo(std::make_unique<TCaDigitizerShapeDataMemenTo>()),
      FParasiticPointListMemenTo(std::make_unique<TCaParasiticPointListMemenTo>())
{
}

TCaDigitizerShapeMemenTo::~TCaDigitizerShapeMemenTo() = default;

// Takes a snapshot of the shape. An object of another class gets only the base part saved, and
// null is ignored. The position is recorded only if the owner is a list.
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
    // Whether a list existed is saved separately, and FindParasiticPointList is used because
    // GetParasiticPointList would create one just by looking.
    FHadParasiticList = shape->FindParasiticPointList() != nullptr;
    FParasiticPointListMemenTo->MemenTo(shape->FindParasiticPointList());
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
    // The path is written past its setter, so the cached section shape has to be dropped by hand;
    // it could belong to the path being replaced.
    shape->FSectionShapeIdPath = FSectionShapeIdPath;
    shape->FSectionShape.store(nullptr);
    FShapeDataMemenTo->RestoreTo(shape->GetShapeData());
    shape->SetGraphicClassType(FGraphicClassType);
    // A shape that had no list then and has none now has nothing to restore.
    if (FHadParasiticList || shape->FindParasiticPointList())
        FParasiticPointListMemenTo->RestoreTo(shape->GetParasiticPointList());
}
