/*
 * Turns drawn shapes into the quantities of a component. Each section refers to a digitised shape
 * by ID path, and the list sums the sections' measures, corrected by adjust values and factors
 * where these apply. Messages going down clear the calculated flags, messages going up tell the
 * owner, and Calc then redoes what was cleared. A section starts with compact records in place of
 * its parameter list and adjust list and makes the real lists on demand, so both forms have to
 * give the same answers. Snapshots keep a section together with its shape, because deleting the
 * one removes the other.
 */
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unNumberRange.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/geometry/unCaIDPathLink.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unCaShapeSegment.h"
#include <QStringBuilder>

namespace {

// What the property reads give for the four measured totals of a section or a section list
// (numbers as the property reads convert them); false for other names, and for derived classes,
// which may publish other properties under these names.
template <class T> bool ReadMeasuredProp(const T& AItem, const QString& AName, QVariant& AValue)
{
    if (AItem.GetMetaObject() != &T::staticMetaObject)
        return false;
    if (SameText(AName, QStringLiteral("LinearTotal")))
        AValue = QVariant(AItem.GetLinearTotal());
    else if (SameText(AName, QStringLiteral("Area")))
        AValue = QVariant(AItem.GetArea());
    else if (SameText(AName, QStringLiteral("PointCount")))
        AValue = QVariant(qint32(AItem.GetPointCount()));
    else if (SameText(AName, QStringLiteral("SegmentCount")))
        AValue = QVariant(qint32(AItem.GetSegmentCount()));
    else
        return false;
    return true;
}


const QString CodeVerticalLength = QStringLiteral("垂直长度");
const QString CodeLayType = QStringLiteral("敷设方式");
const QString SectionParentMessage = QStringLiteral("该参数父项不是自身,链接有问题，无法新增!");

// The graphic of a digitised shape; none without a shape.
TCaShapeGraphic* GraphicOf(const TCaDigitizerShape* AShape) { return AShape ? AShape->ShapeGraphic() : nullptr; }

// What the text of the rounded factor "1" reads as, for each precision: every section without
// its parameter list asks for it three times a calculation.
double StdModulusValue(qint8 ADigits)
{
    // Filled once, at the first call, even if several threads arrive together; later calls just
    // index the table.
    static const std::array<double, 256> values = [] {
        std::array<double, 256> table{};
        for (int d = -128; d < 128; ++d) {
            // The tag of an empty text is 0, so the sum is 1, the factor without adjustment. It
            // then passes through text and back, as the value of a real parameter does in
            // ModulusValue.
            const double value = RoundFloat(1 + AdjTagValue(QString()), qint8(d));
            double v = 1;
            table[size_t(d + 128)] = TryStrToFloat(FloatToStr(value), v) ? v : 1;
        }
        return table;
    }();
    // The offset maps the range -128..127 of the precision to 0..255; a precision of -2 reads
    // index 126.
    return values[size_t(int(ADigits) + 128)];
}

bool IsLineGraphic(const TCaShapeGraphic* AGraphic)
{
    return dynamic_cast<const TCaShapeLine*>(AGraphic) || dynamic_cast<const TCaShapeSegment*>(AGraphic);
}

} // namespace

// --- Section shape -------------------------------------------------------------------------------

TCaSectionShape::TCaSectionShape() = default;

TCaSectionShape::~TCaSectionShape() = default;

void TCaSectionShape::SetOwner(TObject* AOwner)
{
    TCaPersistentBaseItem::SetOwner(AOwner);
    // A section with an ID gets its real adjust list here, so that the list can take an ID as
    // well.
    if (FAdjustExprList || GetIDValue() != 0) {
        TCaAdjustExprList* list = GetAdjustExprList();
        list->SetOwner(this);
        // A list that has an ID stands in its own right. Clearing the mark keeps EndElement from
        // folding it back into the record.
        if (list->GetIDValue() != 0)
            FAdjust.SetListMadeLate(false);
    } else {
        // The list would take no ID either (loading, or no project): the record stays.
        FAdjust.ClearID();
    }
    // Name, characteristics and adjust items come from the component, so the section list must
    // already belong to its component. Otherwise the section goes without them until its owner is
    // set again.
    TCaComponent* comp = GetOwnerComp();
    if (!comp)
        return;
    SetName(comp->GetName());
    ReadCompCharacter();
    InitAdjust(comp->GetDigitizerType());
}

TCaComponent* TCaSectionShape::GetOwnerComp() const
{
    auto* list = Supports<TCaSectionShapeList>(FOwner);
    return list ? Supports<TCaComponent>(list->GetOwner()) : nullptr;
}

TObject* TCaSectionShape::GetOwnerComponent() { return GetOwnerComp(); }

ICaComponent* TCaSectionShape::GetOwnerComponentIntf() const { return GetOwnerComp(); }

int TCaSectionShape::ReadCompCharacter()
{
    TCaComponent* comp = GetOwnerComp();
    if (!comp || !comp->GetParamList())
        return 0;
    std::vector<std::unique_ptr<TCaSimpleParam>> characters;
    comp->GetParamList()->GetCompCharacterList(characters);
    // GetParamList makes the real list, so a component with at least one characteristic ends the
    // section's use of the standard record; one without characteristics leaves the record in
    // place.
    for (const auto& c : characters)
        GetParamList()->AddCompCharacterParam(c->FCode, c->FUnits, c->FParamExpr, c->FParamType);
    return 0;
}

std::unique_ptr<TCaSectionShapeParamList> TCaSectionShape::MakeParamList() const
{
    // The calls the list would have seen: the standard parameters, the name, and a
    // calculation, whose results the flags then undo as the notifications since did.
    auto list = std::make_unique<TCaSectionShapeParamList>();
    // The list needs its owner before anything is added or calculated, because names are looked up
    // through the owner. The cast is needed since the list is made on demand from const reads.
    list->SetOwner(const_cast<TCaSectionShape*>(this));
    list->InitSectionShapeParam();
    list->SetParamExpr(ParamCodeCompName, FStdName);
    if (FStdState & stdOthersEverCalced)
        list->Calc();
    for (int i = 0; i < list->Count(); ++i) {
        TCaSectionShapeParam* p = list->GetParam(i);
        const bool modulus = p->GetCode() == ModulusCodeArea || p->GetCode() == ModulusCodeLine ||
                             p->GetCode() == ModulusCodePoint;
        // The factors have a bit of their own because ReadAttributes can mark them alone as
        // calculated, when the stored factors are 1.
        if (!(FStdState & (modulus ? stdModuliCalced : stdOthersCalced)))
            p->SetCalced(false);
    }
    // Set after the parameters, so that the list's own flag ends up as recorded whatever the steps
    // above did to it.
    list->SetCalced(FStdState & stdListCalced);
    return list;
}

TCaSectionShapeParamList* TCaSectionShape::GetParamList() const
{
    // Once the list exists, it is asked in place of FStdName and FStdState, and changes go to it
    // alone.
    if (!FParamList)
        FParamList = MakeParamList();
    return FParamList.get();
}

TCaAdjustExprList* TCaSectionShape::GetAdjustExprList() const
{
    // The list made here starts with the record's items. The mark tells EndElement that the list
    // grew out of the record and may be turned back into it.
    if (!FAdjustExprList) {
        FAdjustExprList = FAdjust.MakeList(const_cast<TCaSectionShape*>(this));
        FAdjust.SetListMadeLate(true);
    }
    return FAdjustExprList.get();
}

void TCaSectionShape::InitAdjust(TDigitizerType AType)
{
    // The record takes a further item just as long as CanAddItem agrees; otherwise the real list
    // is made and adds the item itself.
    if (FAdjustExprList || !FAdjust.CanAddItem()) {
        GetAdjustExprList()->InitAdjustList(AType);
        return;
    }
    FAdjust.AddItem(AType);
    // What the list's append does.
    MarkProjectModified();
}

// Copies adjust items between whichever forms the two sides have. AList wins when it is given;
// otherwise ARecord is the source, and it is copied through a temporary list without owner if this
// section already has a real one.
void TCaSectionShape::AssignAdjust(const TCaAdjustExprList* AList, const TCaDefaultAdjustList& ARecord)
{
    if (AList) {
        GetAdjustExprList()->Assign(AList);
    } else if (FAdjustExprList) {
        FAdjustExprList->Assign(ARecord.MakeList(nullptr).get());
    } else if (&ARecord == &FAdjust) {
        // The list cleared itself before it copied its own items.
        TCaAdjustExprList* own = GetAdjustExprList();
        own->Assign(own);
    } else {
        FAdjust.AssignItems(ARecord);
        // What the list's clearing does.
        MarkProjectModified();
    }
}

void TCaSectionShape::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaSectionShape>(Src);
    if (!src)
        return;
    TCaPersistentBaseItem::Assign(Src);
    FDrawShapeIdPath = src->FDrawShapeIdPath;
    // The cached shape belongs to the old path. The copy refers to the same drawn shape as its
    // source until SetRelation or SetDrawShapeIdPath gives it another.
    FBaseShape.store(nullptr);
    FIsAdded = src->FIsAdded;
    FIsSelected = src->FIsSelected;
    if (!src->FParamList && (!FParamList || FParamList->Count() > 0 || !FParamList->Calced())) {
        // What the list's copy gives: the source's parameters, the list itself uncalculated
        // (freeing its old parameters told it so).
        FParamList.reset();
        FStdName = src->FStdName;
        FStdState = quint8(src->FStdState & ~stdListCalced);
    } else if (src->FParamList) {
        GetParamList()->Assign(src->FParamList.get());
    } else {
        // Reached when this section has an empty list that is calculated and the source has none.
        // No old parameters are freed in that case to clear the calculated flag, so the copy has
        // to go through a real list.
        GetParamList()->Assign(src->MakeParamList().get());
    }
    AssignAdjust(src->FAdjustExprList.get(), src->FAdjust);
}

// A section has no children to search, so the path must be exactly its own ID.
TObject* TCaSectionShape::FindItemByIDPath(const QString& vIDPath) { return vIDPath == GetID() ? this : nullptr; }

void TCaSectionShape::BeforeDele(TObject* Sender)
{
    TCaPersistentBaseItem::BeforeDele(Sender);
    if (TCaDigitizerShape* shape = GetDigitizerShape()) {
        // Cut before the shape is removed: a shape that still named this section could ask for its
        // removal while that is already under way.
        shape->SetSectionShapeIdPath(QString());
        if (auto* shapes = Supports<TCaShapeList>(shape->GetOwner()))
            (void)shapes->Remove(shape);
    }
    // The shape may be gone by now, so the cached pointer must not be used again. The path itself
    // stays.
    FBaseShape.store(nullptr);
    Notify(this, upMsg);
}

TObject* TCaSectionShape::QueryRelativeObject(TObject* ALastObj)
{
    // Callers pass the last answer back to get the next one: nothing or the section gives the
    // shape, the shape gives the component, and the component gives null, which ends the walk.
    // Without a shape the walk ends at once and the component is not offered.
    if (!ALastObj || ALastObj == this)
        return GetDigitizerShape();
    if (ALastObj == GetDigitizerShape())
        return GetOwnerComp();
    return nullptr;
}

TObject* TCaSectionShape::AddToProject(TObject* DstProject, TObject* ADstOwner, TObject*)
{
    // A section that the project already has is returned instead of being copied a second time.
    if (TObject* existing = ExistsProject(DstProject))
        return existing;
    auto* copyPaste = Supports<ICaCopyPaste>(FOwner);
    if (!copyPaste)
        return nullptr;
    auto made = std::make_unique<TCaSectionShape>();
    // The destination owner places the new section. If it refuses, the unique_ptr still owns the
    // section and frees it.
    if (!copyPaste->AddToProject(DstProject, ADstOwner, made.get()))
        return nullptr;
    TCaSectionShape* section = made.release();   // placed under the destination owner
    // Copied after the placing, so that the source's values replace the defaults the section took
    // from its new owner.
    section->Assign(this);
    AddMarkProject(DstProject, section);
    return section;
}

void TCaSectionShape::SetRelation(TObject* RelativeObj)
{
    auto* shape = Supports<TCaDigitizerShape>(RelativeObj);
    if (!shape)
        return;
    // The link is kept on both sides as ID paths read at this moment, so section and shape should
    // both have their final owners before the call.
    shape->SetSectionShapeIdPath(GetIDPath());
    SetDrawShapeIdPath(shape->GetIDPath());
    ICaComponent* comp = GetOwnerComponentIntf();
    auto* blueprint = Supports<TCaBaseItem>(shape->GetBluePrint());
    if (comp && blueprint)
        comp->AddBluePrintIDPath(blueprint->GetIDPath());
}

// --- Links -------------------------------------------------------------------------------------

void TCaSectionShape::SetDrawShapeIdPath(const QString& Value)
{
    if (Value == FDrawShapeIdPath)
        return;
    // Without this, GetDigitizerShape could go on returning the shape of the former path.
    FBaseShape.store(nullptr);
    FDrawShapeIdPath = Value;
}

TCaDigitizerShape* TCaSectionShape::GetDigitizerShape() const
{
    return ResolveIDPathLinkAs<TCaDigitizerShape>(this, FDrawShapeIdPath, FBaseShape);
}

TObject* TCaSectionShape::GetHostComp() const
{
    TCaDigitizerShape* shape = GetDigitizerShape();
    return shape ? shape->GetHostComponent() : nullptr;
}

QString TCaSectionShape::GetShapeLocation() const
{
    TCaDigitizerShape* shape = GetDigitizerShape();
    return shape ? shape->GetShapeLocation() : QString();
}

qint32 TCaSectionShape::GetCompRegionShapeList(QStringList& AStrList) const
{
    TCaDigitizerShape* shape = GetDigitizerShape();
    return shape ? qint32(shape->GetCompRegionShapeList(AStrList)) : 0;
}

void TCaSectionShape::GetParasiticComponentList(TObjectList* AList) const
{
    if (TCaDigitizerShape* shape = GetDigitizerShape())
        shape->GetParasiticComponentList(AList);
}

void TCaSectionShape::ReBuildHostShapeRelation()
{
    if (TCaDigitizerShape* shape = GetDigitizerShape())
        shape->ReBuildHostShapeRelation();
}

// --- Measures ------------------------------------------------------------------------------------

QString TCaSectionShape::GetName() const
{
    if (FParamList)
        return FParamList->GetParamExprByCode(ParamCodeCompName);
    // The name parameter's result: the component's name.
    auto* comp = Supports<TCaBaseItem>(const_cast<TCaSectionShape*>(this)->GetOwnerComponent());
    QVariant name;
    return comp && comp->GetProp(QStringLiteral("Name"), name) == 0 ? name.toString() : QString();
}

void TCaSectionShape::SetName(const QString& Value)
{
    if (FParamList) {
        FParamList->SetParamExpr(ParamCodeCompName, Value);
    } else if (!SameText(Value, FStdName)) {
        // Stored as the parameter's expression stores it.
        TCaExpr expr;
        expr.SetExpr(Value);
        FStdName = expr.GetExpr();
    }
}

qint32 TCaSectionShape::GetPointCount() const
{
    TCaDigitizerShape* shape = GetDigitizerShape();
    return shape ? shape->GetPointCount() : 0;
}

qint32 TCaSectionShape::GetSegmentCount() const
{
    TCaDigitizerShape* shape = GetDigitizerShape();
    return shape ? shape->GetSegmentCount() : 0;
}

double TCaSectionShape::GetLinearTotal() const
{
    TCaDigitizerShape* shape = GetDigitizerShape();
    return shape ? shape->GetLinearTotal() : 0;
}

double TCaSectionShape::GetArea() const
{
    TCaDigitizerShape* shape = GetDigitizerShape();
    if (!shape)
        return 0;
    const double area = shape->GetArea();
    // A shape not marked as added is subtracted: sections of 100 and 20, the second not added,
    // give 80 in the list when there are no adjust values and the factors are 1.
    return shape->GetIsAdded() ? area : -area;
}

double TCaSectionShape::GetDigitizerValue() const
{
    TCaDigitizerShape* shape = GetDigitizerShape();
    TCaComponent* comp = GetOwnerComp();
    if (!shape || !comp)
        return 0;
    // For a vertical component the drawing is not measured at all; the length comes from a
    // parameter, and without that parameter the value is 0.
    if (comp->GetCompDirect() == cdVertical) {
        TCaCompParamList* params = comp->GetParamList();
        TCaCompParam* p = params ? params->GetItemByCode(CodeVerticalLength) : nullptr;
        if (!p)
            return 0;
        // The result is in mm whatever the parameter's unit: 3 with the unit m gives 3 * 1000 =
        // 3000.
        const QString unit = p->GetUnits();
        return unit == QStringLiteral("mm") ? p->GetParamValue()
                                            : p->GetParamValue() * UnitConvertRate(unit, QStringLiteral("mm"));
    }
    TCaShapeGraphic* graphic = GraphicOf(shape);
    if (dynamic_cast<TCaShapeArea*>(graphic)) {
        const double area = shape->GetDrawingArea();
        return shape->GetIsAdded() ? area : -area;
    }
    if (IsLineGraphic(graphic))
        return shape->GetDrawingLinearTotal();
    if (dynamic_cast<TCaShapePoint*>(graphic))
        return shape->GetPointCount();
    if (dynamic_cast<TCaShapeNote*>(graphic))
        return shape->GetDigitizerValue();
    return 0;
}

QString TCaSectionShape::GetBluePrintID() const
{
    int from = 0;
    // Keeps what stands before the third backslash: "1\2\3\4" gives "1\2\3". With fewer than three
    // backslashes, as in "1\2\3", the result is empty.
    for (int n = 0; n < 3; ++n) {
        const qsizetype at = FDrawShapeIdPath.indexOf(QLatin1Char('\\'), from);
        if (at < 0)
            return QString();
        if (n == 2)
            return FDrawShapeIdPath.left(at);
        from = int(at) + 1;
    }
    return QString();
}

TDigitizerType TCaSectionShape::GetDigiterType() const
{
    // Asked for every measured total of every calculation: casts whose answers are kept per class.
    TCaShapeGraphic* graphic = GraphicOf(GetDigitizerShape());
    if (Supports<TCaShapeArea>(graphic))
        return tdtArea;
    // Asked before the line, so that a segment is reported as a segment even if its class also
    // counts as a line. A note, like a missing shape, ends in tdtNone.
    if (Supports<TCaShapeSegment>(graphic))
        return tdtSegment;
    if (Supports<TCaShapeLine>(graphic))
        return tdtLines;
    if (Supports<TCaShapePoint>(graphic))
        return tdtPoint;
    return tdtNone;
}

double TCaSectionShape::GetAdjustValue() const
{
    return FAdjustExprList ? FAdjustExprList->GetAdjustValue() : FAdjust.AdjustValue();
}

double TCaSectionShape::GetLineAdjust() const
{
    // A section has one adjust value, and it belongs to the measure its graphic stands for. For an
    // area or a point it must not get into the length total, so it is 0 here.
    const TDigitizerType type = GetDigiterType();
    return type == tdtLines || type == tdtSegment ? GetAdjustValue() : 0;
}

double TCaSectionShape::ModulusValue(const QString& ACode) const
{
    double v = 1;
    if (!FParamList) {
        // The factor "1" rounded as its parameter's value: the precision asked by the class.
        static TCaSectionShapeParam sample;
        auto* ctrl = Supports<IPrecisionCtrl>(const_cast<TCaSectionShape*>(this)->GetRoot());
        const int digits = ctrl ? ctrl->GetPrecision(&sample, QStringLiteral("ParamValue")) : -2;
        return StdModulusValue(qint8(digits));
    }
    // A factor that the list does not have, or whose text does not read as a number, counts as 1
    // and leaves the total unchanged.
    if (FParamList->IndexOfCode(ACode) < 0)
        return 1;
    return TryStrToFloat(FParamList->GetParamExprByCode(ACode), v) ? v : 1;
}

// The standard parameters have no laying mode.
QString TCaSectionShape::GetLayType() const { return FParamList ? FParamList->GetParamExprByCode(CodeLayType) : QString(); }

void TCaSectionShape::SetLayType(const QString& Value)
{
    // The standard record has no parameter to take the value, so nothing is stored then and no
    // list is made for it.
    if (FParamList)
        FParamList->SetParamExpr(CodeLayType, Value);
}

// --- Calculation, messages -----------------------------------------------------------------------

int TCaSectionShape::Calc()
{
    if (FCalced)
        return 0;
    // In the record form there is nothing to compute. The flags note that a list would have been
    // calculated by now, and MakeParamList repeats that calculation if the list is needed later.
    if (FParamList)
        FParamList->Calc();
    else if (!(FStdState & stdListCalced))
        FStdState |= stdListCalced | stdOthersCalced | stdOthersEverCalced | stdModuliCalced;
    int r = 0;
    if (FAdjustExprList)
        r = FAdjustExprList->Calc();
    else
        FAdjust.Calc();
    // Set whatever the adjust list returned: its status is reported this once, and further calls
    // return 0 until a message clears the flag.
    FCalced = true;
    return r;
}

void TCaSectionShape::Notify(TObject* Src, TMsgType Msg)
{
    FCalced = false;
    if (Msg == downMsg) {
        // The record keeps stdOthersEverCalced: a list made later still has to be calculated once,
        // so that its parameters hold results even though they are marked as out of date.
        if (FParamList)
            FParamList->Notify(this, downMsg);
        else
            FStdState &= quint8(~(stdListCalced | stdOthersCalced | stdModuliCalced));
        if (FAdjustExprList)
            FAdjustExprList->Notify(this, downMsg);
        else
            FAdjust.NotifyDown();
    } else if (auto* owner = Supports<IMessage>(FOwner); owner && FOwner != Src) {
        // A message whose source is the owner itself stops here and is not sent back to it.
        owner->Notify(this, upMsg);
    }
}

IScript* TCaSectionShape::GetObjectByName(const QString& Name)
{
    // A section knows no names of its own; the question climbs through the list to the list's
    // owner.
    auto* owner = Supports<IScript>(FOwner);
    return owner ? owner->GetObjectByName(Name) : nullptr;
}

// --- Storing ---------------------------------------------------------------------------------------

QString TCaSectionShape::ModulusText(const QString& ACode, int AStored) const
{
    if (!FParamList)
        return QStringLiteral("1");
    if (TCaSectionShapeParam* p = FParamList->GetItemByCode(ACode))
        return p->GetParamExpr();
    // The parameter list has no such factor, so the text read from the file is written back and is
    // not lost by saving.
    return FStoredModuli ? (*FStoredModuli)[size_t(AStored)] : QStringLiteral("1");
}

int TCaSectionShape::WriteToStream(QIODevice* Stream)
{
    const QString element = ElementNameOr(QStringLiteral("SShape"));
    WriteText(Stream, QString(QLatin1Char('<') % element % XMLAttrText("IAD", BoolToXMLStr(FIsAdded)) %
                              XMLAttrText("ISD", BoolToXMLStr(FIsSelected)) % XMLAttrText("ID", GetID()) %
                              XMLAttrText("DSIDP", FDrawShapeIdPath) %
                              XMLAttrText("AreaModulus", ModulusText(ModulusCodeArea, 0)) %
                              XMLAttrText("LineModulus", ModulusText(ModulusCodeLine, 1)) %
                              XMLAttrText("PointModulus", ModulusText(ModulusCodePoint, 2)) %
                              XMLAttrText("Loop", FLoop) % QLatin1Char('>')));
    // Whichever form is in use, the items have to end up under the element AdjustExprList, the
    // name ReadChildElement looks for.
    if (FAdjustExprList) {
        WriteChild(Stream, FAdjustExprList.get(), QStringLiteral("AdjustExprList"));
    } else {
        FAdjust.WriteAsChildOf(*this, Stream);
    }
    WriteText(Stream, QString(QLatin1String("</") % element % QLatin1Char('>')));
    return 0;
}

void TCaSectionShape::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    // A section stored without these attributes counts as added and not selected.
    FIsAdded = XMLStrToBool(Attrs.ValueFromNameDef("IAD", QStringLiteral("T")));
    FIsSelected = XMLStrToBool(Attrs.ValueFromNameDef("ISD", QStringLiteral("F")));
    (void)RequiredStoredID(Attrs);
    ReadStoredID(Attrs);
    // Just the path is stored here; the shape is looked up when it is first asked for, so it need
    // not have been read yet.
    SetDrawShapeIdPath(Attrs.ValueFromNameDef("DSIDP", QString()));
    const std::pair<const char*, std::pair<int, QString>> moduli[] = {{"AreaModulus", {0, ModulusCodeArea}},
                                                                      {"LineModulus", {1, ModulusCodeLine}},
                                                                      {"PointModulus", {2, ModulusCodePoint}}};
    // Factors of "1" leave the standard parameters as they are (calculated).
    bool standard = !FParamList;
    // Three texts "1" keep the standard record. A single other text, even "1.0", sends all three
    // factors through the real parameter list.
    for (const auto& [attr, target] : moduli)
        standard = standard && SameText(Attrs.ValueFromNameDef(attr, QStringLiteral("1")), QStringLiteral("1"));
    if (standard)
        FStdState |= stdModuliCalced;
    for (const auto& [attr, target] : moduli) {
        // A missing attribute counts as "1". The range check applies to texts that read as
        // numbers; an expression passes without it.
        const QString text = Attrs.ValueFromNameDef(attr, QStringLiteral("1"));
        // A factor given as a number multiplies the section's quantity.
        if (double factor = 0; TryXMLStrToFloat(text, factor))
            (void)CheckedXMLNumber(factor, -MaxStoredFactor, MaxStoredFactor, attr, text);
        // The texts are kept from the first factor that differs from "1". With just
        // LineModulus="0.5" the array holds "1", "0.5", "1". Once it exists, a "1" is written into
        // it too, so that a second reading replaces older texts.
        if (FStoredModuli || text != QStringLiteral("1")) {
            if (!FStoredModuli)
                FStoredModuli = std::make_unique<std::array<QString, 3>>(
                    std::array<QString, 3>{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
            TCaExpr stored;
            stored.SetExpr(text);
            (*FStoredModuli)[size_t(target.first)] = stored.GetExpr();
        }
        if (standard)
            continue;
        // The factors the user set last beyond closing the project: the totals read them.
        if (TCaSectionShapeParam* p = GetParamList()->GetItemByCode(target.second)) {
            p->SetParamExpr(text);
            p->Calc();
        }
    }
    FLoop = Attrs.ValueFromNameDef("Loop", QString());
}

void TCaSectionShape::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    // Its own element when the section is the root of what is read.
    if (Name == GetElementName()) {
        ReadAttributes(Attrs);
        return;
    }
    if (Name != QStringLiteral("AdjustExprList"))
        return;
    if (!FAdjustExprList) {
        // Its items go right away: only the list is made.
        TCaDefaultAdjustList listOnly = FAdjust;
        listOnly.AssignItems(TCaDefaultAdjustList());
        FAdjustExprList = listOnly.MakeList(this);
        FAdjust.SetListMadeLate(true);
    }
    // An existing list may hold the default items that InitAdjust added; without the clearing, the
    // items read would come on top of them.
    FAdjustExprList->Clear();
    FAdjustExprList->ReadAttributes(Attrs);
    // The elements that follow belong to the list, which reads them itself as the current child.
    Child = FAdjustExprList.get();
}

int TCaSectionShape::EndElement(const QString& Name, int& PopAction)
{
    const int r = TCaPersistentBaseItem::EndElement(Name, PopAction);
    // Runs once the whole section is read, when the items are known. TakeList decides whether the
    // record can hold them; if it declines, the real list stays.
    if (SameText(Name, GetElementName()) && FAdjustExprList && FAdjust.ListMadeLate() &&
        FAdjust.TakeList(*FAdjustExprList)) {
        // No index holds the list: freed detached, it looks for none.
        FAdjustExprList->AttachLate(nullptr, 0);
        FAdjustExprList.reset();
    }
    return r;
}

// --- Section shape snapshot ------------------------------------------------------------------------

TCaSectionShapeMemenTo::TCaSectionShapeMemenTo() = default;

TCaSectionShapeMemenTo::~TCaSectionShapeMemenTo() = default;

void TCaSectionShapeMemenTo::MemenTo(TObject* ADataItem)
{
    auto* section = dynamic_cast<TCaSectionShape*>(ADataItem);
    if (!section)
        return;
    TCaBaseItemMemoTo::MemenTo(ADataItem);
    FIsCalced = section->FIsCalced;
    FIsAdded = section->FIsAdded;
    FIsSelected = section->FIsSelected;
    FDrawShapeIdPath = section->FDrawShapeIdPath;
    FLoop = section->FLoop;
    FAdjustExprList.reset();
    FAdjust = TCaDefaultAdjustList();
    // Tells a snapshot that holds no adjust items from one that was never taken. RestoreAdjustList
    // does nothing for the latter and so does not wipe the section's items.
    FAdjustTaken = true;
    if (section->FAdjustExprList) {
        // The snapshot needs a copy of its own, since the section's list goes on changing or is
        // destroyed with the section.
        FAdjustExprList = std::make_unique<TCaAdjustExprList>();
        FAdjustExprList->Assign(section->FAdjustExprList.get());
    } else {
        FAdjust.AssignItems(section->FAdjust);
    }
    FDigitizerShapeMemenTo.reset();
    // Deleting a section also removes its shape, so the shape has to be kept here for RestoreTo to
    // draw it again.
    if (TCaDigitizerShape* shape = section->GetDigitizerShape()) {
        FDigitizerShapeMemenTo = std::make_unique<TCaDigitizerShapeMemenTo>();
        FDigitizerShapeMemenTo->MemenTo(shape);
    }
}

void TCaSectionShapeMemenTo::RestoreTo(TObject* ADataItem)
{
    auto* section = dynamic_cast<TCaSectionShape*>(ADataItem);
    if (!section)
        return;
    TCaBaseItemMemoTo::RestoreTo(ADataItem);
    section->FIsCalced = FIsCalced;
    section->FIsAdded = FIsAdded;
    section->FIsSelected = FIsSelected;
    section->FLoop = FLoop;
    section->SetDrawShapeIdPath(FDrawShapeIdPath);
    TObject* root = section->GetRoot();
    // Outside a project no path can be resolved, so just the section's own fields are restored.
    auto* find = Supports<ICaProject>(root) ? Supports<ICaIDItem>(root) : nullptr;
    if (!find)
        return;
    // The shape is still there: it gets its old state back and keeps its place in the drawing.
    if (auto* shape = Supports<TCaDigitizerShape>(find->FindItemByIDPath(FDrawShapeIdPath))) {
        if (FDigitizerShapeMemenTo)
            FDigitizerShapeMemenTo->RestoreTo(shape);
        return;
    }
    // The part before the last backslash is the path of the shape list: a shape at "1\2\7" goes
    // back into the list at "1\2". If that list is gone, or no shape was saved, the section loses
    // its link, so that it does not name a shape that does not exist.
    const qsizetype cut = FDrawShapeIdPath.lastIndexOf(QLatin1Char('\\'));
    auto* shapes = cut > 0 ? Supports<TCaShapeList>(find->FindItemByIDPath(FDrawShapeIdPath.left(cut))) : nullptr;
    if (!shapes || !FDigitizerShapeMemenTo) {
        section->SetDrawShapeIdPath(QString());
        return;
    }
    auto shape = std::make_unique<TCaDigitizerShape>();
    shape->SetOwner(shapes);
    FDigitizerShapeMemenTo->RestoreTo(shape.get());
    // Taken before the move below, which leaves the unique_ptr empty.
    TCaDigitizerShape* raw = shape.get();
    const int at = FDigitizerShapeMemenTo->ItemIndex();
    // An index that no longer fits appends the shape: a saved index of 5 in a list of 3 shapes
    // inserts at 3.
    shapes->IOwningList::Insert(at >= 0 && at <= shapes->Count() ? at : shapes->Count(), std::move(shape));
    // Both links are written anew from the paths that hold after the insertion, because the
    // restored texts may name a former place.
    section->SetDrawShapeIdPath(raw->GetIDPath());
    raw->SetSectionShapeIdPath(section->GetIDPath());
}

// Kept apart from RestoreTo: the list calls it for sections it has to make anew, while a section
// that still exists keeps its present adjust items.
void TCaSectionShapeMemenTo::RestoreAdjustList(TCaSectionShape* ASection) const
{
    if (ASection && FAdjustTaken)
        ASection->AssignAdjust(FAdjustExprList.get(), FAdjust);
}

// --- Section list ----------------------------------------------------------------------------------

TCaSectionShapeList::TCaSectionShapeList() = default;

TCaSectionShapeList::~TCaSectionShapeList() = default;

TCaSectionShape* TCaSectionShapeList::GetSection(int index) const
{
    return index < 0 || index >= Count() ? nullptr : FItems[size_t(index)].get();
}

int TCaSectionShapeList::IndexOf(const TObject* AObj) const { return IndexOfOwned(FItems, AObj); }

// Gives null for anything that is not a section, which Add and Insert then ignore. A section must
// have this list set as its owner before it is added, or the exception is thrown.
TCaSectionShape* TCaSectionShapeList::CheckedSection(TObject* AObj) const
{
    auto* section = Supports<TCaSectionShape>(AObj);
    if (section && section->GetOwner() != this)
        throw ECaException(SectionParentMessage);
    return section;
}

// Takes over ownership of the raw pointer, so the caller must not hold it in a smart pointer any
// more. The index has to lie in 0..Count(); Add and Insert see to that.
void TCaSectionShapeList::Place(int index, TCaSectionShape* ASection)
{
    ASection->BeforeInsert(this, index);
    FItems.insert(FItems.begin() + index, std::unique_ptr<TCaSectionShape>(ASection));
    ASection->AfterInsert(this, index);
    // Totals calculated before the new section are stale.
    FCalced = false;
}

// A result of -1 means that the object was not taken and still belongs to the caller.
int TCaSectionShapeList::Add(TObject* AObj)
{
    TCaSectionShape* section = CheckedSection(AObj);
    if (!section)
        return -1;
    Place(Count(), section);
    return Count() - 1;
}

void TCaSectionShapeList::Insert(int index, TObject* AObj)
{
    if (TCaSectionShape* section = CheckedSection(AObj))
        Place(index < 0 || index > Count() ? Count() : index, section);
}

// Shared by Delete, Remove, Extract and Clear; the index must be valid. BeforeDele runs while the
// section is still in the list, so that its links can still be resolved and its drawn shape
// removed. The result owns the section: a caller that ignores it destroys the section.
std::unique_ptr<TCaSectionShape> TCaSectionShapeList::Take(int index)
{
    FItems[size_t(index)]->BeforeDele(this);
    // BeforeDele may have changed the list (a shape that removed its section first).
    const int at = IndexOfOwned(FItems, FItems[size_t(index)].get());
    std::unique_ptr<TCaSectionShape> taken = std::move(FItems[size_t(at)]);
    FItems.erase(FItems.begin() + at);
    return taken;
}

void TCaSectionShapeList::Delete(int index)
{
    if (index >= 0 && index < Count())
        Take(index);
}

int TCaSectionShapeList::Remove(TObject* AObj)
{
    if (!AObj)
        return -1;
    if (!Supports<TCaBaseItem>(AObj))
        throw ECaException(QStringLiteral("TCaSectionShapeList的子项必须是TCaBaseItem或其派生类!"));
    const int index = IndexOf(AObj);
    // The result is dropped, which destroys the section; AObj must not be used after this.
    if (index >= 0)
        Take(index);
    return index;
}

TObject* TCaSectionShapeList::Extract(TObject* AObj)
{
    if (!AObj)
        return nullptr;
    if (!Supports<TCaBaseItem>(AObj))
        throw ECaException(QStringLiteral("TCaSectionShapeList的子项必须是TCaBaseItem或其派生类!"));
    const int index = IndexOf(AObj);
    // The section survives and belongs to the caller, but its drawn shape has already been taken
    // out of its list by BeforeDele.
    return index < 0 ? nullptr : Take(index).release();
}

void TCaSectionShapeList::Move(int CurIndex, int NewIndex) { MoveOwned(FItems, CurIndex, NewIndex); }

void TCaSectionShapeList::Clear()
{
    // Taking from the end spares the shifting of items, and Take gives every section its
    // BeforeDele.
    while (Count() > 0)
        Take(Count() - 1);
}

void TCaSectionShapeList::BeforeDele(TObject* Sender)
{
    TCaPersistentBaseItem::BeforeDele(Sender);
    // Backwards, so that a section that leaves the list during its own call does not shift the
    // ones still to come. The sections are told here but not taken out.
    for (int i = Count() - 1; i >= 0; --i)
        FItems[size_t(i)]->BeforeDele(this);
    Notify(this, upMsg);
}

void TCaSectionShapeList::AppendCopies(const TCaSectionShapeList& AOther)
{
    for (const auto& src : AOther.FItems) {
        auto section = std::make_unique<TCaSectionShape>();
        // The owner comes first because SetOwner fills in name, characteristics and adjust items
        // from the component. In the other order these defaults would be applied on top of the
        // copied values.
        section->SetOwner(this);
        section->Assign(src.get());
        FItems.push_back(std::move(section));
    }
}

void TCaSectionShapeList::Assign(const TObject* Src)
{
    auto* src = Supports<const TCaSectionShapeList>(Src);
    if (!src)
        return;
    TCaPersistentBaseItem::Assign(Src);
    FSectionCount = src->FSectionCount;
    // The old sections go without BeforeDele, so the shapes they referred to stay in their
    // drawings.
    FItems.clear();
    AppendCopies(*src);
}

void TCaSectionShapeList::MergeSectionShape(const TCaSectionShapeList* AOther)
{
    if (AOther)
        AppendCopies(*AOther);
}

bool TCaSectionShapeList::Equals(const TObject* Item) const
{
    auto* other = Supports<const TCaSectionShapeList>(Item);
    if (!other || other->ClassType() != StaticClass() || !TCaPersistentBaseItem::Equals(Item) ||
        FSectionCount != other->FSectionCount || Count() != other->Count())
        return false;
    // Compared position by position: the same sections in another order are not equal.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (!FItems[i]->Equals(other->FItems[i].get()))
            return false;
    return true;
}

// --- Totals ----------------------------------------------------------------------------------------

double TCaSectionShapeList::GetArea() const
{
    double total = 0;
    // The adjust value is added before the factor is applied: an area of 20, adjusted by 2, with
    // the factor 1.5 gives (20 + 2) * 1.5 = 33. A second section of 5 that is not added brings -5,
    // so the total is 28.
    for (const auto& s : FItems)
        total += (s->GetArea() + s->GetAreaAdjust()) * s->GetAreaModulusValue();
    return total;
}

double TCaSectionShapeList::GetLinearTotal() const
{
    double total = 0;
    for (const auto& s : FItems)
        total += (s->GetLinearTotal() + s->GetLineAdjust()) * s->GetLineModulusValue();
    return total;
}

qint32 TCaSectionShapeList::GetPointCount() const
{
    // 32-bit arithmetic that wraps as the stored counts always did.
    quint32 total = 0;
    // Adjust value and factor are each cut to whole numbers first: 3 points, adjusted by 1.9, with
    // the factor 1.5 give (3 + 1) * 1 = 4. Unsigned arithmetic is needed because overflow of
    // signed numbers is undefined in C++.
    for (const auto& s : FItems)
        total += (quint32(s->GetPointCount()) + quint32(TruncToInt32(s->GetPointAdjust()))) *
                 quint32(TruncToInt32(s->GetPointModulusValue()));
    return qint32(total);
}

qint32 TCaSectionShapeList::GetSegmentCount() const
{
    // Segments are summed as drawn, without adjust value or factor.
    qint32 total = 0;
    for (const auto& s : FItems)
        total += s->GetSegmentCount();
    return total;
}

// --- Shapes ----------------------------------------------------------------------------------------

void TCaSectionShapeList::GetShapeList(TObjectList* AShapeList) const
{
    if (!AShapeList)
        return;
    // Replaces what the caller's list held. Sections without a shape are skipped, so an index in
    // the result need not be the index of its section.
    AShapeList->Clear();
    for (const auto& s : FItems)
        if (TCaDigitizerShape* shape = s->GetDigitizerShape())
            AShapeList->Add(shape);
}

QString TCaSectionShapeList::GetShapeLocation() const
{
    // The first section speaks for the whole list, and GetCompRegionShapeList follows the same
    // rule.
    return FItems.empty() ? QString() : FItems.front()->GetShapeLocation();
}

qint32 TCaSectionShapeList::GetCompRegionShapeList(QStringList& AStrList) const
{
    return FItems.empty() ? 0 : FItems.front()->GetCompRegionShapeList(AStrList);
}

void TCaSectionShapeList::GetParasiticComponentList(TObjectList* AList) const
{
    for (const auto& s : FItems)
        s->GetParasiticComponentList(AList);
}

// --- Calculation, messages -----------------------------------------------------------------------

int TCaSectionShapeList::Calc()
{
    if (FCalced)
        return 0;
    // Sections that are still calculated are passed over, so after one change just the affected
    // ones are redone. Their results are not handed on; the list returns 0.
    for (const auto& s : FItems)
        if (!s->Calced())
            s->Calc();
    FCalced = true;
    return 0;
}

void TCaSectionShapeList::Notify(TObject*, TMsgType Msg)
{
    // A message from one section clears this flag but not those of its neighbours. It goes on to
    // the owner with the list as its source.
    FCalced = false;
    if (Msg == downMsg) {
        for (const auto& s : FItems)
            s->Notify(this, downMsg);
    } else if (auto* owner = Supports<IMessage>(FOwner)) {
        owner->Notify(this, upMsg);
    }
}

IScript* TCaSectionShapeList::GetObjectByName(const QString& Name)
{
    auto* owner = Supports<IScript>(FOwner);
    return owner ? owner->GetObjectByName(Name) : nullptr;
}

// --- Storing ---------------------------------------------------------------------------------------

int TCaSectionShapeList::WriteToStream(QIODevice* Stream)
{
    const QString element = ElementNameOr(QStringLiteral("SSLIST"));
    WriteText(Stream, QString(QLatin1Char('<') % element % XMLAttrText("ID", GetID()) % QLatin1Char('>')));
    for (const auto& s : FItems)
        WriteChild(Stream, s.get(), QStringLiteral("SShape"));
    WriteText(Stream, QString(QLatin1String("</") % element % QLatin1Char('>')));
    return 0;
}

void TCaSectionShapeList::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    (void)RequiredStoredID(Attrs);
    ReadStoredID(Attrs);
}

void TCaSectionShapeList::ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int&)
{
    // Its own element when the list is the root of what is read.
    if (Name == GetElementName()) {
        ReadAttributes(Attrs);
        return;
    }
    if (Name != QStringLiteral("SShape"))
        return;
    auto section = std::make_unique<TCaSectionShape>();
    // Setting the owner first gives the section its defaults from the component, which the
    // attributes and child elements then replace.
    section->SetOwner(this);
    section->ReadAttributes(Attrs);
    // The pointer has to be taken before the move, which leaves the unique_ptr empty. The list
    // owns the section while the reader goes on filling it.
    Child = section.get();
    IOwningList::Add(std::move(section));
}

// --- Section list snapshot ---------------------------------------------------------------------------

TCaSectionShapeListMemenTo::TCaSectionShapeListMemenTo() = default;

TCaSectionShapeListMemenTo::~TCaSectionShapeListMemenTo() = default;

void TCaSectionShapeListMemenTo::MemenTo(TObject* ADataItem)
{
    auto* list = dynamic_cast<TCaSectionShapeList*>(ADataItem);
    if (!list)
        return;
    TCaBaseItemMemoTo::MemenTo(ADataItem);
    // A snapshot can be taken again; without this the sections of the earlier one would remain in
    // front.
    FItems.clear();
    for (int i = 0; i < list->Count(); ++i) {
        auto snapshot = std::make_unique<TCaSectionShapeMemenTo>();
        snapshot->SetOwner(this);
        snapshot->MemenTo(list->GetSection(i));
        FItems.push_back(std::move(snapshot));
    }
}

void TCaSectionShapeListMemenTo::RestoreTo(TObject* ADataItem)
{
    auto* list = dynamic_cast<TCaSectionShapeList*>(ADataItem);
    if (!list)
        return;
    TCaBaseItemMemoTo::RestoreTo(ADataItem);
    for (size_t i = 0; i < FItems.size(); ++i) {
        TCaSectionShapeMemenTo& snapshot = *FItems[i];
        // Sections are matched by ID value, not by position, so one that was merely moved is
        // restored in place.
        auto* section = Supports<TCaSectionShape>(list->FindItemByIDValue(snapshot.IDValue()));
        // The lookup may find an item that is not directly in this list; such a one is not reused,
        // and a new section is made.
        if (section && list->IndexOf(section) >= 0) {
            snapshot.RestoreTo(section);
        } else {
            auto made = std::make_unique<TCaSectionShape>();
            made->SetOwner(list);
            snapshot.RestoreTo(made.get());
            snapshot.RestoreAdjustList(made.get());
            section = made.get();
            list->IOwningList::Add(std::move(made));
        }
        // After step i the first i + 1 places hold the snapshot's sections in order, and others
        // are pushed towards the end. With a snapshot A, B and a list C, B, the first step makes A
        // and gives A, C, B, and the second gives A, B, C.
        list->Move(list->IndexOf(section), int(i));
    }
    // What remains behind the restored sections was added after the snapshot, like C above. Delete
    // also removes the shapes drawn for it.
    while (list->Count() > int(FItems.size()))
        list->Delete(list->Count() - 1);
}

int TCaSectionShape::GetProp(const QString& PropName, QVariant& value) const
{
    // The measured totals are answered by direct calls; other names, and sections of derived
    // classes, go to the general lookup.
    return ReadMeasuredProp(*this, PropName, value) ? 0 : TCaPersistentBaseItem::GetProp(PropName, value);
}

int TCaSectionShapeList::GetProp(const QString& PropName, QVariant& value) const
{
    return ReadMeasuredProp(*this, PropName, value) ? 0 : TCaPersistentBaseItem::GetProp(PropName, value);
}
