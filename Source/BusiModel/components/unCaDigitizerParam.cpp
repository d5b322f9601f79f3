/*
 * Reads a component's drawn sections as parameter values, and carries a newly set drawing type
 * back to the component and its shapes. For a numeric parameter the text comes from the section
 * list on each read; value and result are built on that text, so no measured number is stored
 * here. Other parameters keep their text in the base class. TextIsMeasuredNumber foretells the
 * kind of text without asking for the total, so its cases must stay in step with what the section
 * list answers and adjusts.
 */
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include <QVariant>

namespace {

// SameText(AText, AWord) for a text as long as the word, which is in capitals.
bool IsCapitalWord(const QString& AText, const char* AWord)
{
    const QChar* text = AText.constData();
    // AWord is indexed by the length of AText, so the caller must compare lengths first; a longer
    // text would read past the word.
    for (qsizetype i = 0; i < AText.size(); ++i) {
        char16_t c = text[i].unicode();
        // Folds ASCII letters only: 'e' (101) becomes 'E' (69). Any other character stays as it is
        // and fails against a capital.
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - 32);
        if (c != char16_t(AWord[i]))
            return false;
    }
    return true;
}

} // namespace

TCaSectionShapeList* TCaDigitizerParam::SectionList() const
{
    auto* comp = Supports<TCaComponent>(GetOwnerComponent());
    return comp ? comp->GetSectionShapeList() : nullptr;
}

TObject* TCaDigitizerParam::AddToProject(TObject* DstProject, TObject*, TObject* AddObj)
{
    auto* added = Supports<TCaDigitizerParam>(AddObj);
    if (AddObj && !added)
        return nullptr;
    TCaDigitizerParam* counterpart = Supports<TCaDigitizerParam>(ExistsProject(DstProject));
    if (!counterpart) {
        auto made = std::make_unique<TCaDigitizerParam>();
        made->Assign(this);
        counterpart = made.release();   // the caller places it
    }
    // An object that was handed in joins the counterpart's owner, but the counterpart is what is
    // returned.
    if (added)
        added->SetOwner(counterpart->GetOwner());
    return counterpart;
}

QString TCaDigitizerParam::GetParamExpr() const
{
    if (GetParamType() != ptNumber)
        return TCaCompParam::GetParamExpr();
    TCaSectionShapeList* sections = SectionList();
    QVariant value;
    // A nonzero answer from GetProp means no value was read, and the text stays empty rather than
    // "0".
    if (!sections || sections->GetProp(GetDigitizerCode(), value) != 0)
        return QString();
    return MeasuredPropText(value);
}

bool TCaDigitizerParam::TextIsMeasuredNumber(std::vector<TDigitizerType>* AKinds) const
{
    if (GetParamType() != ptNumber)
        return false;
    TCaSectionShapeList* sections = SectionList();
    // Without sections GetParamExpr is empty, which still counts as "a number or nothing".
    if (!sections)
        return true;
    // The totals the section list answers itself (the list's GetProp); a derived list may
    // publish other properties under these names.
    if (sections->GetMetaObject() != &TCaSectionShapeList::staticMetaObject)
        return false;
    // The kinds of section whose adjustment the total adds, as GetLineAdjust, GetAreaAdjust and
    // GetPointAdjust choose them. The four names differ in length: one compare says which it is.
    const QString code = GetDigitizerCode();
    TDigitizerType kind = tdtNone, alsoKind = tdtNone;
    // For example, a code of 10 characters can only be "PointCount", in whatever letter case; any
    // other text of that length is refused.
    switch (code.size()) {
    case sizeof("LinearTotal") - 1:
        if (!IsCapitalWord(code, "LINEARTOTAL"))
            return false;
        kind = tdtLines;
        alsoKind = tdtSegment;
        break;
    case sizeof("Area") - 1:
        if (!IsCapitalWord(code, "AREA"))
            return false;
        kind = tdtArea;
        break;
    case sizeof("PointCount") - 1:
        if (!IsCapitalWord(code, "POINTCOUNT"))
            return false;
        kind = tdtPoint;
        break;
    case sizeof("SegmentCount") - 1:
        if (!IsCapitalWord(code, "SEGMENTCOUNT"))
            return false;
        break;
    default:
        return false;
    }
    // SegmentCount arrives here with no kind set: it has no adjustments to calculate, so the
    // sections are not visited.
    if (kind == tdtNone)
        return true;
    std::vector<TDigitizerType> own;
    std::vector<TDigitizerType>& kinds = AKinds ? *AKinds : own;
    // The cache is judged by its size alone. A vector filled for another component with equally
    // many sections would be taken as valid, so a caller must start each component with an empty
    // one.
    if (kinds.size() != size_t(sections->Count())) {
        kinds.clear();
        for (int i = 0; i < sections->Count(); ++i)
            kinds.push_back(sections->GetSection(i)->GetDigiterType());
    }
    // Called for the calculation it sets off; the returned number is not needed.
    for (int i = 0; i < sections->Count(); ++i)
        if (kinds[size_t(i)] == kind || kinds[size_t(i)] == alsoKind)
            (void)sections->GetSection(i)->GetAdjustValue();
    return true;
}

void TCaDigitizerParam::SetParamExpr(const QString& Value)
{
    if (GetParamType() == ptNumber)
        return;
    // Stored before the type is applied, because ApplyDigitizerType reads the text back from the
    // base class.
    TCaCompParam::SetParamExpr(Value);
    if (GetDigitizerCode() == QStringLiteral("DigitizerType"))
        ApplyDigitizerType();
}

void TCaDigitizerParam::ApplyDigitizerType()
{
    auto* comp = Supports<TCaComponent>(GetOwnerComponent());
    if (!comp)
        return;
    // The component keeps its drawing kind: it follows the new text.
    const qsizetype kind = ChsDigitizerTypeList().indexOf(TCaCompParam::GetParamExpr());
    // The position in the list is cast to the enum, so the list must keep the enum's order.
    // Unknown text gives -1 and leaves the component's type alone.
    if (kind >= 0)
        comp->SetDigitizerType(TDigitizerType(kind));
    const auto* graphicClass = TCaShapeGraphicFactory::GetInstance().GetClassByName(comp->GetDigitizerShapeClassName());
    if (!graphicClass)
        return;
    TCaSectionShapeList* sections = comp->GetSectionShapeList();
    for (int i = 0; i < sections->Count(); ++i)
        if (TCaDigitizerShape* shape = sections->GetSection(i)->GetDigitizerShape())
            shape->SetGraphicClassType(graphicClass);
}

double TCaDigitizerParam::GetParamValue()
{
    if (GetParamType() != ptNumber)
        return 0;
    // Goes through the virtual text, so each call measures the sections anew.
    return DigitizerParamValue(GetCode(), GetParamExpr(), GetAdjTag());
}

QString TCaDigitizerParam::GetParamResult()
{
    if (GetParamType() == ptNumber)
        return FloatToStr(GetParamValue());
    return IsDigitizerBareResultCode(GetCode()) ? GetParamExpr() : GetParamExpr() + GetAdjTag();
}

bool TCaDigitizerParam::GetParamResultValue(double& AValue)
{
    // The numeric case hands on the number itself; the other case parses the result text, adjust
    // tag included where the code takes one.
    if (GetParamType() == ptNumber)
        return FloatTextValue(GetParamValue(), AValue);
    return TryStrToFloat(GetParamResult(), AValue);
}

QString TCaDigitizerParam::GetUnits() const
{
    // The cast is there because this getter is const and reaches GetProject through a non-const
    // pointer. Bare codes pass empty project units.
    ICaProject* prj = IsDigitizerBareResultCode(GetCode()) ? nullptr : const_cast<TCaDigitizerParam*>(this)->GetProject();
    return DigitizerParamUnits(GetCode(), prj ? prj->GetPrjUnits() : QString());
}
