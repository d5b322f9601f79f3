/*
 * Keeps each shadow as a linked pair, a shape on a page and a section in a component, and reads
 * and writes both halves as XML. Edits of the template run from the section list through each
 * section to its shadow shape and end in that shape's point list, which holds the transforms. The
 * halves find each other by a stored ID path; the pointer kept beside it is only a shortcut and
 * owns nothing. Deletion may start at either half, and the one that starts clears the other's path
 * first, which ends the mutual calls. A loaded shadow takes its template's graphic and points
 * again through CreatePointList.
 */
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaIDPathLink.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include <QStringBuilder>

namespace {

// The own element of every item here must carry a numeric "ID".
void CheckIDAttribute(const TCaSAXAttributes& Attrs)
{
    // The parsed number is used for the test alone; ReadStoredID does the storing afterwards.
    // Callers run this check first, so that a bad ID raises before any field of the item has been
    // changed. An ID such as "12a" raises with that text in the message.
    const QString id = Attrs.GetValueFromName("ID");
    qint64 value = 0;
    if (!TryStrToInt64(id, value))
        throw EXMLError(QStringLiteral("\"%1\" is not a valid integer value").arg(id));
}

// Empty when the shape is on no page or the page is no base item; both SetRelation methods then
// leave the component's list of pages alone.
QString BluePrintIDPath(const TCaBaseShape* AShape)
{
    auto* page = dynamic_cast<TCaBaseItem*>(AShape->GetBluePrint());
    return page ? page->GetIDPath() : QString();
}

// Shared by the section's writer and end test and by the list's writer and reader, so all four
// stay in step. It is part of the stored format: with another value, sections in existing files
// would be passed over on reading.
const QString kShadowSectionElement = QStringLiteral("ShadowSectionShape");

} // namespace

// --- TCaShadowSectionShape -------------------------------------------------------------------

TCaShadowSectionShape::~TCaShadowSectionShape() { FShadowShape.store(nullptr); }

TObject* TCaShadowSectionShape::FindItemByIDPath(const QString& vIDPath) { return vIDPath == GetID() ? this : nullptr; }

void TCaShadowSectionShape::SetShadowShapeIdPath(const QString& Value)
{
    // The kept pointer belongs to the old path. If it stayed, GetShadowShape could go on giving
    // the former shadow after the path has changed.
    FShadowShape.store(nullptr);
    FShadowShapeIdPath = Value;
}

TObject* TCaShadowSectionShape::GetOwnerComponent() const
{
    // Two steps up: the section's owner has to be a section list, and that list's owner has to be
    // a component. A section without an owner gives none, since the cast of a null pointer is
    // null.
    auto* list = dynamic_cast<TCaShadowSectionShapeList*>(FOwner);
    TObject* comp = list ? list->GetOwner() : nullptr;
    return Supports<ICaComponent>(comp) ? comp : nullptr;
}

TCaShadowShape* TCaShadowSectionShape::GetShadowShape() const
{
    // Found on demand from the path and kept in the atomic member, which is why a const method may
    // fill it. The result may be null, for instance while the other half is not there, so each
    // caller tests it.
    return ResolveIDPathLinkAs<TCaShadowShape>(this, FShadowShapeIdPath, FShadowShape);
}

TCaBaseShape* TCaShadowSectionShape::GetShadowShapeTemplet() const
{
    auto* list = dynamic_cast<TCaShadowSectionShapeList*>(FOwner);
    return list ? list->GetShadowShapeTemplet() : nullptr;
}

// The common gate for the edits passed on below. The template is tested first, so without a
// drawing shape as template the shadow is not even looked up and the edit is dropped silently.
TCaShadowShape* TCaShadowSectionShape::FollowingShadowShape() const
{
    if (!dynamic_cast<TCaDrawingShape*>(GetShadowShapeTemplet()))
        return nullptr;
    return GetShadowShape();
}

void TCaShadowSectionShape::NotifyShadowShapeCenterOffSet(double ACenterOffSetX, double ACenterOffSetY)
{
    if (TCaShadowShape* shape = FollowingShadowShape())
        shape->NotifyShadowShapeCenterOffSet(ACenterOffSetX, ACenterOffSetY);
}

void TCaShadowSectionShape::NotifyShadowShapeMasterShapeMove(double DX, double DY)
{
    if (TCaShadowShape* shape = FollowingShadowShape())
        shape->NotifyShadowShapeMasterShapeMove(DX, DY);
}

void TCaShadowSectionShape::NotifyShadowShapeRotateSelf(double X0, double Y0, double ARotateAngle)
{
    if (TCaShadowShape* shape = FollowingShadowShape())
        shape->NotifyShadowShapeRotateSelf(X0, Y0, ARotateAngle);
}

void TCaShadowSectionShape::NotifyShadowShapeMasterShapeRotateVer(double CenterY)
{
    if (TCaShadowShape* shape = FollowingShadowShape())
        shape->NotifyShadowShapeMasterShapeRotateVer(CenterY);
}

void TCaShadowSectionShape::NotifyShadowShapeMasterShapeRotateHor(double CenterX)
{
    if (TCaShadowShape* shape = FollowingShadowShape())
        shape->NotifyShadowShapeMasterShapeRotateHor(CenterX);
}

void TCaShadowSectionShape::NotifyShadowShapeRefreshPointList()
{
    if (TCaShadowShape* shape = FollowingShadowShape())
        shape->NotifyShadowShapeRefreshPointList();
}

void TCaShadowSectionShape::MoveShadowShapePoint(int AIndex, float DX, float DY)
{
    // The shadow has the last word: its MovePoint refuses unless it has exactly one point, and the
    // refusal is ignored here. A shadow with several points gets its new form from the template's
    // points instead.
    if (TCaShadowShape* shape = FollowingShadowShape())
        (void)shape->MovePoint(AIndex, DX, DY);
}

void TCaShadowSectionShape::ShadowShapeDeletePoint(int AIndex)
{
    if (TCaShadowShape* shape = FollowingShadowShape())
        shape->DeletePoint(AIndex);
}

int TCaShadowSectionShape::ShadowShapeInsertPoint(int AIndex, double X, double Y)
{
    if (TCaShadowShape* shape = FollowingShadowShape())
        (void)shape->InsertPoint(AIndex, X, Y, TCaDigitizerPoint::StaticClass());
    return 0;
}

void TCaShadowSectionShape::BeforeDele(TObject* Sender)
{
    // The order matters: the base class is told first, while the link is still whole, then the
    // shadow is looked up, and only then are the paths cleared. Clearing the own path earlier
    // would leave the shadow on its page without a section.
    TCaPersistentBaseItem::BeforeDele(Sender);
    if (TCaShadowShape* shape = GetShadowShape()) {
        // The cleared path keeps the shape from turning back to this section.
        shape->SetShadowSectionShapeIdPath(QString());
        // With its path already empty, the shadow's own BeforeDele finds no section and also skips
        // the error message, which is meant for a path that leads nowhere.
        if (auto* list = dynamic_cast<TCaShapeList*>(shape->GetOwner()))
            (void)list->Remove(shape);
    }
    // The shadow may be freed by now, so the kept pointer has to go along with the path.
    SetShadowShapeIdPath(QString());
}

TObject* TCaShadowSectionShape::QueryRelativeObject(TObject* ALastObj)
{
    // The caller walks the chain by handing back the last answer: the section gives the shadow,
    // the shadow gives the component, and the component gives null, which ends the walk.
    if (ALastObj == this)
        return GetShadowShape();
    TCaShadowShape* shape = GetShadowShape();
    // The test of shape is needed: without it a null ALastObj would equal a missing shadow and
    // wrongly yield the component.
    if (shape && ALastObj == shape)
        return GetOwnerComponent();
    return nullptr;
}

TObject* TCaShadowSectionShape::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject*)
{
    return CopyItemIntoProject(this, DstProject, ADstOwner);
}

void TCaShadowSectionShape::SetRelation(TObject* RelativeObj)
{
    auto* shape = dynamic_cast<TCaShadowShape*>(RelativeObj);
    if (!shape)
        return;
    // Both paths are written anew, because a copied half can still carry the path of the original
    // pair. Each setter also drops the kept pointer, so the next lookup follows the new path.
    shape->SetShadowSectionShapeIdPath(GetIDPath());
    SetShadowShapeIdPath(shape->GetIDPath());
    auto* comp = Supports<ICaComponent>(GetOwnerComponent());
    const QString page = BluePrintIDPath(shape);
    if (comp && !page.isEmpty())
        comp->AddBluePrintIDPath(page);
}

int TCaShadowSectionShape::WriteToStream(QIODevice* Stream)
{
    WriteText(Stream, QString(QLatin1Char('<') % kShadowSectionElement % QLatin1String(" ID=\"") % Int64ToXMLStr(FID) %
                              QLatin1String("\" SSIDP=\"") % XMLEncodeStr(FShadowShapeIdPath) % QLatin1String("\"></") %
                              kShadowSectionElement % QLatin1Char('>')));
    return 0;
}

int TCaShadowSectionShape::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*&)
{
    if (!SameText(Name, SelfAttrMarker))
        return 0;
    CheckIDAttribute(Attrs);
    ReadStoredID(Attrs);
    // Only the path is taken here. The shadow is looked up at the first GetShadowShape, so it need
    // not exist yet while the section is being read.
    SetShadowShapeIdPath(Attrs.ValueFromNameDef("SSIDP", QString()));
    return 0;
}

int TCaShadowSectionShape::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, kShadowSectionElement))
        PopAction = 1;
    return 0;
}

// --- TCaShadowSectionShapeList ---------------------------------------------------------------

TCaShadowSectionShapeList::~TCaShadowSectionShapeList() { FTemplet.store(nullptr); }

TCaBaseShape* TCaShadowSectionShapeList::GetShadowShapeTemplet() const
{
    return ResolveIDPathLinkAs<TCaBaseShape>(this, FTempletIdPath, FTemplet);
}

void TCaShadowSectionShapeList::SetShadowShapeTemplet(TCaBaseShape* Value)
{
    // The path stays as it is here, so dropping the pointer does not cut the link to the template;
    // the next GetShadowShapeTemplet resolves the path again.
    if (!Value) {
        FTemplet.store(nullptr);
        return;
    }
    // The same pointer alone is not enough to return early: the template may have got another ID
    // path since, and the stored path, which is what gets written to the file, must then be
    // renewed.
    if (FTemplet.load() == Value && FTempletIdPath == Value->GetIDPath())
        return;
    FTempletIdPath = Value->GetIDPath();
    FTemplet.store(Value);
}

template <class F> void TCaShadowSectionShapeList::ForEachSection(F&& AFunc)
{
    // Count is read again on each turn, so the index stays within the list even if a call shortens
    // it. Items that are not sections are skipped.
    for (int i = 0; i < Count(); ++i)
        if (auto* section = dynamic_cast<TCaShadowSectionShape*>(GetItem(i)))
            AFunc(section);
}

void TCaShadowSectionShapeList::NotifyShadowShapeCenterOffSet(double ACenterOffSetX, double ACenterOffSetY)
{
    ForEachSection([&](TCaShadowSectionShape* s) { s->NotifyShadowShapeCenterOffSet(ACenterOffSetX, ACenterOffSetY); });
}

void TCaShadowSectionShapeList::NotifyShadowShapeMasterShapeMove(double DX, double DY)
{
    ForEachSection([&](TCaShadowSectionShape* s) { s->NotifyShadowShapeMasterShapeMove(DX, DY); });
}

void TCaShadowSectionShapeList::NotifyShadowShapeRotateSelf(double X0, double Y0, double ARotateAngle)
{
    ForEachSection([&](TCaShadowSectionShape* s) { s->NotifyShadowShapeRotateSelf(X0, Y0, ARotateAngle); });
}

void TCaShadowSectionShapeList::NotifyShadowShapeMasterShapeRotateVer(double CenterY)
{
    ForEachSection([&](TCaShadowSectionShape* s) { s->NotifyShadowShapeMasterShapeRotateVer(CenterY); });
}

void TCaShadowSectionShapeList::NotifyShadowShapeMasterShapeRotateHor(double CenterX)
{
    ForEachSection([&](TCaShadowSectionShape* s) { s->NotifyShadowShapeMasterShapeRotateHor(CenterX); });
}

void TCaShadowSectionShapeList::NotifyShadowShapeRefreshPointList()
{
    ForEachSection([](TCaShadowSectionShape* s) { s->NotifyShadowShapeRefreshPointList(); });
}

int TCaShadowSectionShapeList::Remove(TObject* AObj)
{
    auto* item = dynamic_cast<TCaBaseItem*>(AObj);
    // A null AObj fails the cast as well and raises too. The message says that children of this
    // list must be base items or derived from them.
    if (!item)
        throw ECaException(QStringLiteral("TCaShadowSectionShapeList的子项必须是TCaBaseItem或其派生类!"));
    // Called while the section is still in the list and alive, since it has to find its shadow and
    // take it off the page. The base Remove comes last because it frees the item.
    item->BeforeDele(this);
    return TCaBaseItemList::Remove(item);
}

void TCaShadowSectionShapeList::Clear()
{
    for (int i = Count() - 1; i >= 0; --i) {
        // A section's shadow shape may have taken other sections along.
        if (i >= Count())
            continue;
        auto* item = dynamic_cast<TCaBaseItem*>(GetItem(i));
        if (item)
            item->BeforeDele(this);
        // The position is looked up again because BeforeDele may have removed items and shifted
        // the rest. Deleting at the old index could then hit another section; an item that is
        // already gone gives a negative index and is left alone.
        const int at = IndexOf(item);
        if (at >= 0)
            Delete(at);
    }
}

int TCaShadowSectionShapeList::WriteToStream(QIODevice* Stream)
{
    WriteText(Stream, QString(QLatin1String("<ShadowSList ID=\"") % Int64ToXMLStr(FID) %
                              QLatin1String("\" SSTempletIDP=\"") % XMLEncodeStr(FTempletIdPath) % QLatin1String("\">")));
    for (int i = 0; i < Count(); ++i)
        WriteChild(Stream, GetItem(i), kShadowSectionElement);
    WriteText(Stream, QStringLiteral("</ShadowSList>"));
    return 0;
}

int TCaShadowSectionShapeList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        CheckIDAttribute(Attrs);
        ReadStoredID(Attrs);
        // Path and pointer change together: a template kept from before the reading would
        // otherwise hide the one named in the file.
        FTempletIdPath = Attrs.ValueFromNameDef("SSTempletIDP", QString());
        FTemplet.store(nullptr);
        return 0;
    }
    if (!SameText(Name, kShadowSectionElement))
        return 0;
    // The unique_ptr holds the section until its attributes are read. If the ID is bad, the
    // exception frees it and the list has gained nothing.
    auto section = std::make_unique<TCaShadowSectionShape>();
    section->SetOwner(this);
    TObject* none = nullptr;
    // The section's opening tag has already been consumed here, so its attributes are handed on
    // under the marker name that the section takes as its own element.
    const int result = section->StartElement(SelfAttrMarker, Attrs, none);
    Child = section.get();
    (void)Add(section.release());
    return result;
}

int TCaShadowSectionShapeList::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("ShadowSList")))
        PopAction = 1;
    return 0;
}

// --- TCaShadowShapeData ----------------------------------------------------------------------

TCaShadowShapeData::TCaShadowShapeData() : TCaShapeData(std::make_unique<TCaShadowPointList>()) { }

void TCaShadowShapeData::Assign(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaShadowShapeData*>(Src);
    if (!src || src == this)
        return;
    // The point list copies itself with its transforms, so a copied shadow keeps its own moves and
    // rotations and not just its present points.
    GetPointList()->Assign(src->GetPointList());
    SetLocked(src->GetLocked());
}

// Must stay a TCaShadowPointList: GetShadowPointList casts statically, without a test at run time.
// The constructor above and CreateShapeData below keep the same rule.
std::unique_ptr<TCaPointList> TCaShadowShapeData::CreateCaPointList() { return std::make_unique<TCaShadowPointList>(); }

// --- TCaShadowShape --------------------------------------------------------------------------

TCaShadowShape::TCaShadowShape() : TCaDrawingShape(std::make_unique<TCaShadowShapeData>()) { }

TCaShadowShape::~TCaShadowShape()
{
    FShadowSection.store(nullptr);
    FTemplet.store(nullptr);
}

std::unique_ptr<TCaShapeData> TCaShadowShape::CreateShapeData() const { return std::make_unique<TCaShadowShapeData>(); }

TObject* TCaShadowShape::FindItemByIDPath(const QString& vIDPath) { return vIDPath == GetID() ? this : nullptr; }

void TCaShadowShape::SetShadowSectionShapeIdPath(const QString& Value)
{
    FShadowSection.store(nullptr);
    FShadowSectionShapeIdPath = Value;
}

TCaShadowSectionShape* TCaShadowShape::GetShadowSectionShape() const
{
    return ResolveIDPathLinkAs<TCaShadowSectionShape>(this, FShadowSectionShapeIdPath, FShadowSection);
}

TCaBaseShape* TCaShadowShape::GetShadowShapeTemplet() const
{
    // The shadow's own template path is not written to the file. After loading, the template is
    // therefore found through the section and its list until SetTempleteShape has stored the path
    // here.
    if (auto* kept = ResolveIDPathLinkAs<TCaBaseShape>(this, FTempletIdPath, FTemplet))
        return kept;
    // Resolving the section writes only its kept pointer, so drawing bands may ask at once.
    const TCaShadowSectionShape* section = GetShadowSectionShape();
    return section ? section->GetShadowShapeTemplet() : nullptr;
}

void TCaShadowShape::SetTempleteShape(TCaBaseShape* ATempleteShape)
{
    // Null or any other kind of shape changes nothing, so CreatePointList on a shadow whose
    // template is not found keeps the graphic and points it has.
    auto* templete = dynamic_cast<TCaDigitizerShape*>(ATempleteShape);
    if (!templete)
        return;
    FTempletIdPath = templete->GetIDPath();
    FTemplet.store(templete);
    // The graphic class comes first, so that the graphic which then receives the template's
    // settings is of the same class as its source.
    SetGraphicClassType(templete->GetGraphicClassType());
    ShapeGraphic()->Assign(templete->ShapeGraphic());
    TCaShadowPointList* points = GetShadowPointList();
    // The source points must be set before the rebuild, which derives the shadow's points from
    // them and from the transforms held in the list.
    points->SetTempletePointList(templete->GetPointList());
    points->CreatePointList();
}

void TCaShadowShape::CreatePointList() { SetTempleteShape(GetShadowShapeTemplet()); }

// Read from the template on each call and not stored, so the answer changes with the template. A
// template that is no digitised shape gives an empty path, as does a missing one.
QString TCaShadowShape::GetComponentIdPath() const
{
    auto* shape = Supports<const ICaDigitizerShape>(GetShadowShapeTemplet());
    return shape ? shape->GetComponentIdPath() : QString();
}

QString TCaShadowShape::GetSectionShapeIdPath() const
{
    auto* shape = Supports<const ICaDigitizerShape>(GetShadowShapeTemplet());
    return shape ? shape->GetSectionShapeIdPath() : QString();
}

bool TCaShadowShape::MoveShape(double DX, double DY)
{
    const bool result = TCaDrawingShape::MoveShape(DX, DY);
    // The base call moves the present points; this records the same offset in the point list.
    // Without it, the next rebuild from the template would put the shadow back where it was.
    GetShadowPointList()->Translate(DX, DY);
    return result;
}

bool TCaShadowShape::MovePoint(int AIndex, double DX, double DY)
{
    // With one point, moving the point is the same as moving the shadow, so it can be recorded as
    // a translation: DX 5 and DY 0 shift the shadow by 5. With more points, a single moved point
    // fits no such transform and would be lost at the next rebuild.
    if (GetPointList()->Count() != 1)
        return false;
    const bool result = TCaDrawingShape::MovePoint(AIndex, DX, DY);
    GetShadowPointList()->Translate(DX, DY);
    return result;
}

// This and the five notices below go straight to the point list. Whether a usable template exists
// was already decided by the section that passed them on.
void TCaShadowShape::NotifyShadowShapeCenterOffSet(double ACenterOffSetX, double ACenterOffSetY)
{
    GetShadowPointList()->NotifyShadowShapeCenterOffSet(ACenterOffSetX, ACenterOffSetY);
}

void TCaShadowShape::NotifyShadowShapeMasterShapeMove(double DX, double DY)
{
    GetShadowPointList()->NotifyShadowShapeMasterShapeMove(DX, DY);
}

void TCaShadowShape::NotifyShadowShapeRotateSelf(double X0, double Y0, double ARotateAngle)
{
    GetShadowPointList()->NotifyShadowShapeRotateSelf(X0, Y0, ARotateAngle);
}

void TCaShadowShape::NotifyShadowShapeMasterShapeRotateVer(double CenterY)
{
    GetShadowPointList()->NotifyShadowShapeMasterShapeRotateVer(CenterY);
}

void TCaShadowShape::NotifyShadowShapeMasterShapeRotateHor(double CenterX)
{
    GetShadowPointList()->NotifyShadowShapeMasterShapeRotateHor(CenterX);
}

void TCaShadowShape::NotifyShadowShapeRefreshPointList() { GetShadowPointList()->NotifyShadowShapeRefreshPointList(); }

void TCaShadowShape::BeforeDele(TObject* Sender)
{
    TCaDrawingShape::BeforeDele(Sender);
    if (TCaShadowSectionShape* section = GetShadowSectionShape()) {
        // The cleared path keeps the section from turning back to this shape.
        section->SetShadowShapeIdPath(QString());
        // The list's Remove calls the section's BeforeDele in turn; that finds no shadow because
        // its path is empty, and the section is then freed.
        if (auto* list = Supports<IList>(section->GetOwner()))
            (void)list->Remove(section);
    } else if (!FShadowSectionShapeIdPath.isEmpty()) {
        // Damaged data must stay deletable, and a list being cleared must not be thrown out of.
        ShowMessageBox(QStringLiteral("没找到对应的SectionShape,删除出错"), QString(), mbiError);
    }
    // The section has been freed if it was found, so the kept pointer must not outlive this call.
    FShadowSection.store(nullptr);
}

TObject* TCaShadowShape::QueryRelativeObject(TObject* ALastObj)
{
    return ALastObj == this ? GetShadowSectionShape() : nullptr;
}

TObject* TCaShadowShape::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject*)
{
    return CopyItemIntoProject(this, DstProject, ADstOwner);
}

void TCaShadowShape::SetRelation(TObject* RelativeObj)
{
    auto* section = dynamic_cast<TCaShadowSectionShape*>(RelativeObj);
    if (!section)
        return;
    section->SetShadowShapeIdPath(GetIDPath());
    SetShadowSectionShapeIdPath(section->GetIDPath());
    auto* comp = Supports<ICaComponent>(section->GetOwnerComponent());
    if (!comp)
        return;
    // The paste may have given the component new shapes, so its template is set again from its
    // first section; the shadow finds it through the section's list.
    comp->SetShadowShapeTemplet(comp->GetFirstSectionDigitizerShape());
    const QString page = BluePrintIDPath(this);
    if (!page.isEmpty())
        comp->AddBluePrintIDPath(page);
}

int TCaShadowShape::WriteToStream(QIODevice* Stream)
{
    // The template's path is left out: the section path is enough to find the template again after
    // loading.
    WriteShapeParts(Stream, QStringLiteral("ShadowShape"),
                    XMLAttrText("ID", Int64ToXMLStr(FID)) % XMLAttrText("ShapeType", ClassName()) %
                        XMLAttrText("Name", GetName()) % XMLAttrText("ShadowSectionIdPath", FShadowSectionShapeIdPath));
    return 0;
}

int TCaShadowShape::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        CheckIDAttribute(Attrs);
        ReadStoredID(Attrs);
        SetName(Attrs.ValueFromNameDef("Name", QString()));
        SetShadowSectionShapeIdPath(Attrs.ValueFromNameDef("ShadowSectionIdPath", QString()));
        return 0;
    }
    return ReadShapePart(Name, Attrs, Child);
}

int TCaShadowShape::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("ShadowShape")))
        PopAction = 1;
    return 0;
}

// --- TCaShadowShapeList ----------------------------------------------------------------------

int TCaShadowShapeList::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(QStringLiteral("ShadowShapeList"));
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1String(" ID=\"") % Int64ToXMLStr(FID) % QLatin1String("\">")));
    for (const auto& item : FItems)
        WriteChild(Stream, item.get(), QStringLiteral("ShadowShape"));
    WriteText(Stream, QString(QLatin1String("</") % name % QLatin1Char('>')));
    return 0;
}

int TCaShadowShapeList::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    if (SameText(Name, SelfAttrMarker)) {
        CheckIDAttribute(Attrs);
        ReadStoredID(Attrs);
        return 0;
    }
    if (!SameText(Name, QStringLiteral("ShadowShape")))
        return 0;
    return ReadShape(std::make_unique<TCaShadowShape>(), Attrs, Child);
}

int TCaShadowShapeList::EndElement(const QString& Name, int& PopAction)
{
    if (SameText(Name, QStringLiteral("ShadowShapeList")))
        PopAction = 1;
    return 0;
}

void TCaShadowShapeList::CreateShadowPointList()
{
    // Call it once the components with their sections can be found too, since each shadow reaches
    // its template through them. A shadow whose template is not found keeps the points read from
    // the file.
    for (int i = 0; i < Count(); ++i)
        GetShadowShape(i)->CreatePointList();
}

// --- Placing shadows -------------------------------------------------------------------------

TCaShadowShape* CreateShadowShape(TCaDigitizerShape* AMaster, TCaShadowShapeList* AList, double X, double Y)
{
    // A null master or list ends here as well, before the component or the page has been touched.
    ICaComponent* comp = AMaster && AList ? AMaster->GetOwnerComponentIntf() : nullptr;
    if (!comp)
        return nullptr;
    // The master's moves and edits reach the shadows only while it is the component's template.
    if (comp->GetShadowShapeTemplet() != static_cast<TObject*>(AMaster))
        comp->SetShadowShapeTemplet(AMaster);
    // The section is made first: if the component gives none, the function returns before a shadow
    // exists, so the page never gets a shape without its partner.
    auto* section = dynamic_cast<TCaShadowSectionShape*>(comp->CreateShadowSectionShape());
    if (!section)
        return nullptr;
    auto owned = std::make_unique<TCaShadowShape>();
    // Owner and place in the list come before the ID path is read below, so that the section
    // stores the path of the shape where it really stands.
    owned->SetOwner(AList);
    TCaShadowShape* shape = owned.get();
    (void)AList->Add(std::move(owned));
    section->SetShadowShapeIdPath(shape->GetIDPath());
    shape->SetShadowSectionShapeIdPath(section->GetIDPath());
    shape->SetCenterPoint(X, Y);
    shape->SetTempleteShape(AMaster);
    // SetTempleteShape has built the points from the master, so the shadow is moved by the
    // distance between the master's centre and the target. With the centre at (40, 30) and the
    // target (100, 50), the move is (60, 20). MoveShape also records it, so it survives later
    // rebuilds.
    double cx = 0, cy = 0;
    AMaster->GetCenter(cx, cy);
    (void)shape->MoveShape(X - cx, Y - cy);
    return shape;
}

int DisposeShadowShapeDistance(TCaDigitizerShape* AMaster, TCaDrawingShape* AAreaShape, TCaShadowShapeList* AList,
                               double IntervalX, double IntervalY)
{
    auto* area = AAreaShape ? dynamic_cast<TCaShapeArea*>(AAreaShape->ShapeGraphic()) : nullptr;
    if (!area)
        return -1;
    TCaPointList points;
    if (area->CreateWellProportionedPointArray(IntervalX, IntervalY, &points) < 0)
        return -1;
    // Counts the shadows really made, not the lattice points: 12 points give 12 when each call
    // succeeds, but 0, not -1, when the master has no component.
    int placed = 0;
    for (int i = 0; i < points.Count(); ++i) {
        const TCaPoint* p = points.GetPoint(i);
        if (CreateShadowShape(AMaster, AList, p->GetX(), p->GetY()))
            ++placed;
    }
    return placed;
}

void RegisterShadowShapeClasses()
{
    // The shape goes to the shape factory, while the section and both lists go to the general item
    // factory.
    TCaShapeFactory::GetInstance().RegisterOwnClasses<TCaShadowShape>();
    BaseItemFactory().RegisterOwnClasses<TCaShadowSectionShape, TCaShadowSectionShapeList, TCaShadowShapeList>();
}
