/*
 * Finds the component behind a drawing shape and answers on its behalf: colour, name, visibility
 * and multi-selection go through GetOwnerComponent, which resolves the ID path reported by the
 * owner and remembers the result in the redraw's memo and in FOwnerComponent. SetShapeData drops
 * that link and, outside loading, gives the data a new block of extended data of this graphic's
 * kind. The outline methods replace inner arc points by points along their arcs, and share
 * InnerArcPoint as the test for which points those are.
 */
#include "BusiModel/geometry/unCaDigitizerShapeGraphic.h"
#include "BusiModel/geometry/unCaIDPathLink.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QStringBuilder>
#include <cmath>
#include <numbers>

TCaDigitizerShapeGraphic::TCaDigitizerShapeGraphic() : FBufferDraw(std::make_unique<TCaBufferDraw>())
{
    FBufferDraw->SetBorderChecked(true);
    FBufferDraw->SetOverFlowUsedGdiPlusDraw(true);
}

TCaDigitizerShapeGraphic::TCaDigitizerShapeGraphic(TCaShapeData* AShapeData) : TCaDigitizerShapeGraphic()
{
    // While this constructor runs, virtual calls stay in this class, so the block made here is the
    // plain one, whatever a derived class overrides.
    SetShapeData(AShapeData);
}

TCaDigitizerShapeGraphic::~TCaDigitizerShapeGraphic() = default;

void TCaDigitizerShapeGraphic::SetShapeData(TCaShapeData* AShapeData)
{
    TCaComplexShapeGraphic::SetShapeData(AShapeData);
    // Cleared before the early returns, so that the next lookup starts afresh also for data of
    // another class and while a project loads.
    FOwnerComponent.store(nullptr);
    auto* data = dynamic_cast<TCaDigitizerShapeData*>(AShapeData);
    if (!data)
        return;
    // Data that have no project count as not loading and get a new block.
    const ICaProject* prj = data->GetProject();
    if (prj && prj->GetPrjStatus() == psLoading)
        return;
    data->SetExtendShapeData(CreateExtendShapeData());
}

std::unique_ptr<TCaExtendShapeData> TCaDigitizerShapeGraphic::CreateExtendShapeData() const
{
    return std::make_unique<TCaExtendShapeData>();
}

TCaExtendShapeData* TCaDigitizerShapeGraphic::GetExtendShapeData() const
{
    auto* data = dynamic_cast<const TCaDigitizerShapeData*>(FShapeData);
    return data ? data->GetExtendShapeData() : nullptr;
}

TCaBaseItem* TCaDigitizerShapeGraphic::GetOwnerComponent() const
{
    // The drawing of a redraw asks for the component many times over: it is looked up once.
    TCaPreparedDraw::TMemo* memo = TCaPreparedDraw::Memo();
    // The key alone decides, so a remembered null is an answer too: a shape without a component is
    // not looked up again.
    if (memo && memo->Key == this)
        return static_cast<TCaBaseItem*>(memo->Value);
    const TObject* owner = GetOwner();
    QString path;
    bool linked = true;
    if (auto* shape = Supports<const ICaDigitizerShape>(owner))
        path = shape->GetComponentIdPath();
    else if (auto* shadow = Supports<const ICaShadowShape>(owner))
        path = shadow->GetComponentIdPath();
    else
        linked = false;
    TCaBaseItem* component = nullptr;
    if (linked && Supports<const ICaBaseItem>(owner))
        component = ResolveIDPathLinkAs<TCaBaseItem>(owner, path, FOwnerComponent);
    if (memo) {
        memo->Key = this;
        memo->Value = component;
    }
    return component;
}

ICaComponent* TCaDigitizerShapeGraphic::GetOwnerComponentIntf() const { return Supports<ICaComponent>(GetOwnerComponent()); }

QString TCaDigitizerShapeGraphic::GetDrawingHint() const
{
    const TObject* owner = GetOwner();
    const TCaPointList* list = GetPointList();
    const bool started = list && list->Count() > 0;
    if (Supports<const ICaShadowShape>(owner))
        return started ? QStringLiteral("单击继续画布置区域") : QStringLiteral("单击开始画布置区域");
    if (Supports<const ICaRegionShape>(owner))
        return started ? QStringLiteral("单击继续画定义区域") : QStringLiteral("单击开始画定义区域");
    if (ClassNameIs(QStringLiteral("TCaShapeNote")))
        return QStringLiteral("左键拉框开始绘制构件[便签构件]");
    // Without a component the name is empty.
    const ICaComponent* comp = GetOwnerComponentIntf();
    const QString name = comp ? comp->GetDigitizerName() : QString();
    return (started ? QStringLiteral("单击继续画构件[") : QStringLiteral("单击开始画构件[")) % name % QLatin1Char(']');
}

QString TCaDigitizerShapeGraphic::GetDrawingDigitalHint() const
{
    // Measuring reads the points only; the graphics' measures are not declared const.
    const double distance = const_cast<TCaDigitizerShapeGraphic*>(this)->GetDrawingDistance();
    // Just an exact zero gives no text; 0.001 still shows as 0.00 with the units.
    if (distance == 0)
        return QString();
    return FormatFloatGrouped(distance, 2) % GetLengthUnits();
}

bool TCaDigitizerShapeGraphic::GetMultiSelected() const
{
    const ICaComponent* comp = GetOwnerComponentIntf();
    const ICaBluePrint* bp = GetBluePrint();
    if (!comp || !bp || !bp->HasSelectedShape())
        return false;
    // The comparison is with the project's current component, not with the shapes selected on the
    // page; of the selection it matters only that there is one.
    auto* prj = Supports<ICaProject>(ItemRootOf(GetOwnerComponent()));
    return prj && comp->HasSameOwnerComponentSet(prj->GetCurrentComponent());
}

TColor32 TCaDigitizerShapeGraphic::GetDigitizerColor32() const
{
    const ICaComponent* comp = GetOwnerComponentIntf();
    return comp ? Color32(comp->GetDigitizerColor()) : DefaultDigitizerColor32;
}

QString TCaDigitizerShapeGraphic::GetDigitizerName() const
{
    const ICaComponent* comp = GetOwnerComponentIntf();
    return comp ? comp->GetDigitizerName() : QString();
}

bool TCaDigitizerShapeGraphic::GetVisible() const
{
    const ICaComponent* comp = GetOwnerComponentIntf();
    return comp ? comp->GetVisible() : true;
}

void TCaDigitizerShapeGraphic::SetVisible(bool Value)
{
    // The flag lives in the component, so other graphics of the same component see the change too.
    // Without a component the call has no effect and GetVisible stays true.
    if (ICaComponent* comp = GetOwnerComponentIntf())
        comp->SetVisible(Value);
}

namespace {
// A digitizer point that turns its corner into an arc: an arc point neither first nor last.
const TCaDigitizerPoint* InnerArcPoint(const TObject* AItem)
{
    // The first and last points have a neighbour on one side only, and so no corner to round.
    auto* point = dynamic_cast<const TCaDigitizerPoint*>(AItem);
    return point && point->GetIsArcPoint() && !point->IsFirst() && !point->IsLast() ? point : nullptr;
}
} // namespace

int TCaDigitizerShapeGraphic::GetOutlinePointCount() const
{
    const IList* list = Supports<const IList>(GetPointList());
    if (!list)
        return 0;
    int count = 0;
    const int n = list->Count();
    for (int i = 0; i < n; ++i) {
        const TCaDigitizerPoint* arc = InnerArcPoint(list->GetItem(i));
        // The arc's points stand in for the point itself: four points, one of them an inner arc of
        // 8, count 3 + 8 = 11.
        count += arc ? arc->GetArcPointCount() : 1;
    }
    return count;
}

TArrayOfFloatPoint TCaDigitizerShapeGraphic::GetArcPoints(int AIndex) const
{
    TArrayOfFloatPoint result;
    const TCaPointList* list = GetPointList();
    if (!list || list->Count() <= 2)
        return result;
    const TCaDigitizerPoint* point = InnerArcPoint(list->GetPoint(AIndex));
    double cx, cy, r, angle, atPoint, step;
    int n = 0;
    if (!point || !point->GetCircleParam(cx, cy, r, angle, atPoint, step, n))
        return result;
    // The angle at the point picks the direction: from pi on, the running angle grows; below pi it
    // shrinks.
    const bool upwards = atPoint >= std::numbers::pi;
    result.reserve(n);
    for (int i = 1; i <= n; ++i) {
        // The step is taken before the point is made, so the starting angle itself is not in the
        // result. With angle 0, step pi/2, n = 2, r = 10 and centre (0, 0), going upwards gives
        // (0, -10) and then (-10, 0). The sine is subtracted to suit a y axis that points down.
        angle = upwards ? angle + step : angle - step;
        result.append(TFloatPoint{float(cx + r * std::cos(angle)), float(cy - r * std::sin(angle))});
    }
    return result;
}

void RegisterDigitizerShapeClasses()
{
    RegisterDigitizerPointClasses();
    RegisterParasiticPointClasses();
    TCaShapeGraphicFactory::GetInstance().RegisterOwnClasses<TCaShapeNone>();
}
