/*
 * Gathers the input parameters of a template and its sub-templates into a tree of lists matched by
 * template name, and gives access to the texts typed for them. AddCompSysInputParam builds the
 * tree, going down template and lists together. AddCompID then walks a finished tree to add the
 * GUIDs of further templates, without adding lists or parameters. The getters and setters at the
 * end work on the gathered parameters through their codes, so an edit never reaches the template
 * here.
 */
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaParamConsts.h"

namespace {
const QString NameParamCode = QStringLiteral("构件名称");

// A material or a specification alone does not count: the list must hold both codes, each matched
// exactly.
bool HoldsBoth(const TCaTemplateParamList& AList, const char* AFirst, const char* ASecond)
{
    return AList.HasParam(QString::fromUtf8(AFirst)) && AList.HasParam(QString::fromUtf8(ASecond));
}
} // namespace

TCaCompSysInputParam::TCaCompSysInputParam() = default;

TCaCompSysInputParam::~TCaCompSysInputParam() = default;

TCaTemplateParamList::TCaTemplateParamList() = default;

TCaTemplateParamList::~TCaTemplateParamList() = default;

TCaTemplateParamList* TCaTemplateParamList::GetChildList(int AIndex) const
{
    return dynamic_cast<TCaTemplateParamList*>(GetItem(AIndex));
}

TCaTemplateParamList* TCaTemplateParamList::FindItemByComp(const TCaTemplateComponent* ATemplate) const
{
    // A null template ends the loop before its name is read, so the result is none. Of several
    // child lists with the name, the first wins.
    for (int i = 0; ATemplate && i < Count(); ++i)
        if (TCaTemplateParamList* child = GetChildList(i); child && child->FCompName == ATemplate->GetName())
            return child;
    return nullptr;
}

void TCaTemplateParamList::AddCompSysInputParam(TCaTemplateComponent* ATemplate)
{
    if (!ATemplate)
        return;
    // The texts come from the first template of a name. A later one of that name only adds its
    // GUID here, while its parameters and sub-templates are still merged below.
    if (FCompName != ATemplate->GetName()) {
        FCompName = ATemplate->GetName();
        FParamExpr = FCompName;
        FCompGUID.append(ATemplate->GetTemplateGUID());
        FCanEditCompName = ATemplate->CanEditCompName();
        const TCaComponentSet* set = ATemplate->GetComponentSet();
        // The set's own speciality goes first when it is not empty; otherwise the template
        // answers.
        FCompSpec = set && !set->GetOriCompSpec().isEmpty() ? set->GetOriCompSpec() : ATemplate->GetCompSpec();
        FCompCategory = ATemplate->GetCompCategory();
        FCompSubClass = ATemplate->GetCompSubClass();
        FCompModel = ATemplate->GetCompModel();
        FInstallHeight = ATemplate->GetInstallHeight();
        FInstallPosition = ATemplate->GetInstallPosition();
    } else {
        FCompGUID.append(ATemplate->GetTemplateGUID());
    }
    const TCaCompParamList* params = ATemplate->GetParamList();
    for (int i = 0; i < params->Count(); ++i) {
        const TCaCompParam* param = params->GetParam(i);
        // The name is left out because FParamExpr already carries it. A code already gathered is
        // skipped too, so with two templates of one name the first one's expression and units
        // stay.
        if (param->GetParamInputType() != pitInput || param->GetCode() == NameParamCode || HasParam(param->GetCode()))
            continue;
        auto input = std::make_unique<TCaCompSysInputParam>();
        input->SetParamCode(param->GetCode());
        input->SetParamExpr(param->GetParamExpr());
        input->SetUnits(param->GetUnits());
        // The input owns a separate copy, which does not depend on the template's parameter
        // staying alive.
        auto copy = std::make_unique<TCaCompParam>();
        copy->Assign(param);
        input->SetDataObject(std::move(copy));
        FCompSysInputParam.push_back(std::move(input));
    }
    for (int i = 0; i < ATemplate->Count(); ++i) {
        TCaTemplateComponent* sub = ATemplate->GetSubTemplate(i);
        if (!sub)
            continue;
        // Sub-templates of one name share a child list: two called "A" with GUIDs g1 and g2 give
        // one list holding g1, g2 and the parameters of both.
        TCaTemplateParamList* child = FindItemByComp(sub);
        if (!child) {
            auto list = std::make_unique<TCaTemplateParamList>();
            list->SetOwner(this);
            child = list.get();
            (void)IOwningList::Add(std::move(list));
        }
        // This call also names a new child list, so it has to run before the next sub-template is
        // looked up, or a second one of the same name would get its own list.
        child->AddCompSysInputParam(sub);
    }
    // Pipe and conduit lists go last, in the reverse of their order before.
    for (int i = Count() - 1; i >= 0; --i) {
        // Going backwards, a move shifts only positions already visited, so no list is skipped.
        // With pipe lists P1 and P2, the order P1, A, P2, B becomes A, B, P2, P1. Another call on
        // the same list turns P2 and P1 round again.
        const TCaTemplateParamList* child = GetChildList(i);
        if (child && (HoldsBoth(*child, "配管材质", "配管规格") || HoldsBoth(*child, "导管材质", "导管规格")))
            Move(i, Count() - 1);
    }
}

void TCaTemplateParamList::AddCompID(TCaTemplateComponent* ATemplate)
{
    if (!ATemplate)
        return;
    // A different name at the top withholds the GUID but does not stop the descent. Below, the
    // child list was found by name, so the names agree. A sub-template without a child list is
    // passed over with all beneath it. GUIDs are not checked for duplicates.
    if (FCompName == ATemplate->GetName())
        FCompGUID.append(ATemplate->GetTemplateGUID());
    for (int i = 0; i < ATemplate->Count(); ++i)
        if (TCaTemplateComponent* sub = ATemplate->GetSubTemplate(i))
            if (TCaTemplateParamList* child = FindItemByComp(sub))
                child->AddCompID(sub);
}

TCaCompSysInputParam* TCaTemplateParamList::FindParamByCode(const QString& ACode) const
{
    for (const auto& param : FCompSysInputParam)
        if (param->GetParamCode() == ACode)
            return param.get();
    return nullptr;
}

TCaCompSysInputParam* TCaTemplateParamList::FindParamEx(const QString& AText) const
{
    // An empty text is contained in every code and so finds the first parameter.
    const QString text = UpperCaseAscii(AText);
    for (const auto& param : FCompSysInputParam)
        if (UpperCaseAscii(param->GetParamCode()).contains(text))
            return param.get();
    return nullptr;
}

TCaCompSysInputParam* TCaTemplateParamList::GetInputParam(int AIndex) const
{
    // None for an index outside 0..ParamCount() - 1.
    return AIndex >= 0 && AIndex < ParamCount() ? FCompSysInputParam[size_t(AIndex)].get() : nullptr;
}

QString TCaTemplateParamList::ParamExprOf(const QString& ACode) const
{
    const TCaCompSysInputParam* param = FindParamByCode(ACode);
    return param ? param->GetParamExpr() : QString();
}

void TCaTemplateParamList::SetParamExprOf(const QString& ACode, const QString& AValue)
{
    if (TCaCompSysInputParam* param = FindParamByCode(ACode))
        param->SetParamExpr(AValue);
}

// These read the current expression of the parameter, edits included, while FCompModel,
// FInstallHeight and FInstallPosition keep what the template said when gathered.
QString TCaTemplateParamList::GetCompModel() const { return ParamExprOf(ParamCodeSpecModel); }
QString TCaTemplateParamList::GetInstallHeight() const { return ParamExprOf(ParamCodeInstallHeight); }
QString TCaTemplateParamList::GetInstallPosition() const { return ParamExprOf(ParamCodeInstallPos); }
void TCaTemplateParamList::SetCompModel(const QString& Value) { SetParamExprOf(ParamCodeSpecModel, Value); }
void TCaTemplateParamList::SetInstallHeight(const QString& Value) { SetParamExprOf(ParamCodeInstallHeight, Value); }
void TCaTemplateParamList::SetInstallPosition(const QString& Value) { SetParamExprOf(ParamCodeInstallPos, Value); }
