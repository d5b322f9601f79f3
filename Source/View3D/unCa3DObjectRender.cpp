/*
 * Holds the shared part of turning a component into scene objects. Render3DObject keeps its
 * arguments in fields, has the overridable CreateSceneObject make an object and runs it through
 * BuildObject, where subclasses fill in position, direction and geometry. The helpers read those
 * fields to supply heights, colours and label texts. The render list keeps one instance per
 * registered class, so a renderer's fields describe the component it rendered last, and results
 * must be used before the next call.
 */
#include "View3D/unCa3DObjectRender.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/foundation/unCaUnitExchanger.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include <QStringBuilder>
#include <cmath>

namespace {
// Serves as a parameter code and as a placeholder: label templates carry this text until
// GetSegmentLabel or GetVerticalLabel puts a length in its place.
const QString kSegmentLength = QStringLiteral("分段长度");
const QString kParamItems = QStringLiteral("参数项目");
}

void TCaBase3DObjectRender::Render3DObject(TObject* CompObj, T3DObject* Container, ICaBluePrint* ABluePrint,
                                           T3DMaterialLibrary* AMaterial)
{
    // Cleared before the cast, so that after a call with something else the helpers find no
    // component and return their empty values.
    FComp = nullptr;
    FMaterial = AMaterial;
    FContainer = Container;
    auto* comp = dynamic_cast<TCaComponent*>(CompObj);
    if (!comp)
        return;
    FComp = comp;
    IBluePrint = ABluePrint;
    // The base CreateSceneObject returns null, so nothing is built unless a subclass overrides it.
    if (T3DObject* obj = CreateSceneObject(Container))
        BuildObject(obj);
}

void TCaBase3DObjectRender::BuildObject(T3DObject* AObj)
{
    // The shape has to be found first, as SetAppearance takes the colour from it.
    FindShape();
    // Ties the scene object to its component by ID; toLongLong gives 0 for text that is not a
    // number.
    AObj->Tag = FComp->GetID().toLongLong();
    SetPosition(AObj);
    SetDirection(AObj);
    BuildGeometry(AObj);
    SetAppearance(AObj);
}

void TCaBase3DObjectRender::FindShape()
{
    FShape = nullptr;
    if (!FComp)
        return;
    TObjectList shapes(false);
    TCaComponent* comp = FComp;
    comp->GetShapeList(&shapes);
    // A component without shapes borrows from the nearest owner that has some; the climb ends
    // without a shape when the owner is not a component.
    while (shapes.Count() == 0) {
        comp = dynamic_cast<TCaComponent*>(comp->GetOwner());
        if (!comp)
            return;
        comp->GetShapeList(&shapes);
    }
    // Only a single shape is unambiguous. With two or more FShape stays null and owners further up
    // are not asked, so SetAppearance leaves the material's colours alone.
    if (shapes.Count() == 1)
        FShape = dynamic_cast<TCaBaseShape*>(shapes.Items(0));
}

QString TCaBase3DObjectRender::GetHintText() const
{
    if (!FComp)
        return QString();
    // Empty parts keep their separators, so each field holds its place in the hint.
    return QStringList{FComp->GetCompSpec(), FComp->GetCompCategory(), FComp->GetCompSubClass(), FComp->GetName()}.join(
        QLatin1Char(';'));
}

void TCaBase3DObjectRender::SetAppearance(T3DObject* SceneObject)
{
    SceneObject->Hint = GetHintText();
    SceneObject->MaterialLibrary = FMaterial;
    // Hint and material library are set regardless; the colour needs a shape, whose selection
    // state chooses between grey and the template's colour.
    if (FComp && FShape) {
        const float grey = 192.0f / 255.0f;
        const T3DColor colour = FShape->GetSelected() ? T3DColor{grey, grey, grey, 1} : GetTemplateColor();
        SceneObject->FrontMaterial.SetAll(colour);
    }
}

QString TCaBase3DObjectRender::ParamResult(const TCaComponent* AComp, const QString& ACode)
{
    if (!AComp)
        return QString();
    TCaCompParam* param = AComp->GetParamList()->GetItemByCode(ACode);
    return param ? param->GetParamResult() : QString();
}

double TCaBase3DObjectRender::UnitToMm(const TCaComponent* AComp, const QString& ACode)
{
    TCaCompParam* param = AComp ? AComp->GetParamList()->GetItemByCode(ACode) : nullptr;
    if (!param || !UnitExchanger)
        return 1;
    return UnitExchanger->UnitsExchange(param->GetUnits(), QStringLiteral("mm"));
}

// Divides by FScale and then by 50: a result of 3000 gives 60 at FScale 1 and 30 at FScale 2. A
// missing or non-numeric parameter also gives 0, so callers cannot tell it from a true zero.
double TCaBase3DObjectRender::SceneHeight(const QString& ACode) const
{
    double v = 0;
    if (!FComp || !TryStrToFloat(ParamResult(FComp, ACode), v))
        return 0;
    return ToSceneUnits(v / FScale);
}

double TCaBase3DObjectRender::GetInstallHeight() const { return SceneHeight(QStringLiteral("安装高度")); }
double TCaBase3DObjectRender::GetStartElevation() const { return SceneHeight(QStringLiteral("起点标高")); }
double TCaBase3DObjectRender::GetEndElevation() const { return SceneHeight(QStringLiteral("终点标高")); }

// The owner's height counts only when the expression of one of the two length parameters contains
// the marker; otherwise the result is 0, even if the owner has a height.
double TCaBase3DObjectRender::GetParentHeight() const
{
    if (!FComp)
        return 0;
    const QString marker = QStringLiteral("[父构件!构件高度]");
    bool refers = false;
    for (const QString& code : {QStringLiteral("管线长度"), QStringLiteral("垂直长度")})
        if (TCaCompParam* param = FComp->GetParamList()->GetItemByCode(code))
            refers = refers || param->GetParamExpr().contains(marker);
    auto* owner = dynamic_cast<TCaComponent*>(FComp->GetOwner());
    double v = 0;
    if (!refers || !owner || !TryStrToFloat(ParamResult(owner, QStringLiteral("构件高度")), v))
        return 0;
    return ToSceneUnits(v / FScale);
}

T3DColor TCaBase3DObjectRender::FromWindowsColor(qint32 AColor)
{
    const quint32 c = quint32(AColor);
    // Windows colours keep red in the lowest byte, so 0x0000FF becomes (1, 0, 0). The top byte is
    // ignored and alpha is always 1.
    return {float(c & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float((c >> 16) & 0xFF) / 255.0f, 1};
}

T3DColor TCaBase3DObjectRender::GetTemplateColor() const
{
    TCaBasePrjComp* temp = FComp ? FComp->GetTempComp() : nullptr;
    // Without a component or template the colour is 0, which is black.
    return FromWindowsColor(temp ? temp->GetDigitizerColor() : 0);
}

double TCaBase3DObjectRender::GetSegmentAngle(double X1, double Y1, double X2, double Y2)
{
    const double l = std::sqrt((X1 - X2) * (X1 - X2) + (Y1 - Y2) * (Y1 - Y2));
    // Coinciding points have no direction, and the division below would fail on them.
    if (l == 0)
        return 0;
    // The arcsine stays within -90 to 90 degrees and ignores which way X runs: (0, 0) to (10, 10)
    // and (10, 0) to (0, 10) both give -45. Swapping the two points flips the sign.
    return std::asin((Y1 - Y2) / l) * 180 / 3.141592653589793;
}

T3DFlatText* TCaBase3DObjectRender::CreateLabel(const QString& Text, double X, double Y, double Z, const T3DColor& Colour)
{
    // The label becomes a child of the container, not of the component's object, so its position
    // is in the container's coordinates. FContainer must have been set by Render3DObject.
    auto* text = FContainer->AddNewChild<T3DFlatText>();
    text->Layout = tlCenter;
    text->Alignment = taCenter;
    text->Font = QFont(QStringLiteral("宋体"));
    text->Font.setPixelSize(24);
    text->CharSet = 134;
    text->ModulateColor = Colour;
    text->Text = QLatin1Char(' ') + Text;
    // At this scale the 24 pixel font stands 0.48 units high in the container.
    text->Scale = QVector3D(0.02f, 0.02f, 1);
    text->Position = QVector3D(float(X), float(Y), float(Z));
    return text;
}

QString TCaBase3DObjectRender::GetLabelParamText(const QString& Code) const
{
    if (!FComp)
        return QString();
    const auto exprOf = [this](const QString& ACode) {
        TCaCompParam* param = FComp->GetParamList()->GetItemByCode(ACode);
        return param ? param->GetParamExpr() : QString();
    };
    // This code names two parameters at once: expressions 400 and 200 give "400*200".
    if (Code == QStringLiteral("风管宽度*风管高度"))
        return exprOf(QStringLiteral("风管宽度")) % QStringLiteral("*") % exprOf(QStringLiteral("风管高度"));
    if (Code == kSegmentLength)
        return kSegmentLength;
    return exprOf(Code);
}

// Narrows the remark rules step by step, by spec, then category, then subclass. A lookup that
// finds nothing falls back to the default text, while a branch found without parameter items where
// they are expected gives an empty label.
QString TCaBase3DObjectRender::GetLabelTemplate() const
{
    if (!RemarkRuleList || !FComp)
        return QString();
    // Crossing pipes bypass the rules and show their name and length.
    if (FComp->GetIsCrossingPipe())
        return FComp->GetName() % QStringLiteral(" ") % kSegmentLength;
    const QString spec = FComp->GetCompSpec();
    const QString category = FComp->GetCompCategory();
    const QString defaultText = GetLabelParamText(QStringLiteral("构件名称")) % QStringLiteral(" ") % kSegmentLength;
    auto* rule = dynamic_cast<TCaRemarkRule*>(RemarkRuleList->GetRemarkRuleHashTable(nullptr, spec, QString(), QString()));
    if (!rule)
        return defaultText;
    auto* branch = dynamic_cast<TCaRuleBranch*>(RemarkRuleList->GetRemarkRuleHashTable(rule, spec, category, QString()));
    if (!branch)
        return defaultText;
    const auto compose = [&](const TCaRuleBranch* B) {
        QString text;
        for (int i = 0; i < B->BranchCount(); ++i) {
            auto* item = dynamic_cast<const TCaRemarkRuleBranch*>(B->CaBranch(i));
            // Only items switched on with "T" enter the label.
            if (!item || item->GetValue() != QStringLiteral("T"))
                continue;
            const QString code = B->GetBranchValue(i);
            QString t = GetLabelParamText(code);
            // Diameters get their customary prefix, so 100 becomes "DN100" for the nominal one.
            if (code == QStringLiteral("风管直径"))
                t = QStringLiteral("φ") % t;
            else if (code == QStringLiteral("公称管径D_0"))
                t = QStringLiteral("DN") % t;
            text += t % QStringLiteral(" ");
        }
        return text;
    };
    // The items may hang directly below the category; if they do not, the subclass level is
    // searched next.
    if (branch->BranchCount() > 0 && branch->GetBranchName(0) == kParamItems)
        return compose(branch);
    if (!dynamic_cast<TCaRemarkRuleBranch*>(branch))
        return QString();
    auto* sub = dynamic_cast<TCaRuleBranch*>(
        RemarkRuleList->GetRemarkRuleHashTable(branch, spec, category, FComp->GetCompSubClass()));
    if (!sub)
        return defaultText;
    return sub->BranchCount() > 0 && sub->GetBranchName(0) == kParamItems ? compose(sub) : QString();
}

QString TCaBase3DObjectRender::GetSegmentLabel(int P1, int P2) const
{
    // The cast of a null FShape is null too, so a component without a usable shape gets an empty
    // label.
    auto* shape = dynamic_cast<TCaDigitizerShape*>(FShape);
    if (!FComp || !shape)
        return QString();
    TCaPointList* points = shape->GetPointList();
    if (P1 < 0 || P2 < 0 || P1 >= points->Count() || P2 >= points->Count())
        return QString();
    const double length = shape->ShapeGraphic()->GetDistance(points->GetPoint(P1), points->GetPoint(P2));
    QString text = GetLabelTemplate();
    // A template "DN100 分段长度" with a distance of 3000 becomes "DN100 [3000mm]"; one without the
    // placeholder shows no length.
    return text.replace(kSegmentLength, QStringLiteral("[") % FloatToStr(length) % QStringLiteral("mm]"));
}

QString TCaBase3DObjectRender::GetVerticalLabel() const
{
    if (!FComp)
        return QString();
    // The raw results are subtracted, without SceneHeight's scaling, because the label shows
    // millimetres: 300 and 3300 give 3000, whichever end is higher.
    const double d = std::abs(StrToFloat(ParamResult(FComp, QStringLiteral("起点标高"))) -
                              StrToFloat(ParamResult(FComp, QStringLiteral("终点标高"))));
    QString text = GetLabelTemplate();
    return text.replace(kSegmentLength, QStringLiteral("[") % FloatToStr(d) % QStringLiteral("mm]"));
}

TCa3DObjectRenderFactory& TCa3DObjectRenderFactory::GetInstance()
{
    static TCa3DObjectRenderFactory instance;
    return instance;
}

TCa3DObjectRenderList& TCa3DObjectRenderList::GetInstance()
{
    static TCa3DObjectRenderList instance;
    return instance;
}

TCa3DObjectRenderList::TCa3DObjectRenderList()
{
    // Runs once, at the first GetInstance. Classes registered after that get no instance, so
    // registration has to come first.
    const TCa3DObjectRenderFactory& factory = TCa3DObjectRenderFactory::GetInstance();
    for (int i = 0; i < factory.Count(); ++i)
        if (auto render = NewInstanceAs<TCaBase3DObjectRender>(factory.GetClassByIndex(i)))
            FItems.push_back(std::move(render));
}

// The name must match exactly. The list keeps ownership of the renderer, and an unknown name gives
// null, which callers have to check.
TCaBase3DObjectRender* TCa3DObjectRenderList::GetRender(const QString& AClassName) const
{
    for (const auto& item : FItems)
        if (item->ClassName() == AClassName)
            return item.get();
    return nullptr;
}
