// What a first click creates: components, their sections and shapes, component sets, labels
// and the assistant shapes, linked by ID path.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaExponentShape.h"
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeDefineRegion.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/shapes/unCaShapeOrthogonalAxis.h"
#include "BusiModel/shapes/unCaShapeSegment.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaShapeKinds.h"
#include "Drawing/controller/unCaUndoCommand.h"

using namespace cashapekinds;

namespace {
// Doubles as the search key in CreateMixComponentSet, so changing the text would stop sets already
// stored in a project from being found.
const QString kCrossingSetName = QStringLiteral("跨越组合构件");
// Red sits in the low byte of a colour value. BuildCrossingTemplate writes the same colour as the
// text "255", and the two have to stay in step.
constexpr TColor kRed = 255;

// Gives null both for a null project and for a list of another type, so callers need a single
// check.
TCaComponentSetList* SetListOf(TCaProject* AProject)
{
    return AProject ? dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList()) : nullptr;
}

TCaShapeGraphicClass GraphicClassOf(TDigitizerType AType)
{
    switch (AType) {
    case tdtPoint: return TCaShapePoint::StaticClass();
    case tdtLines: return TCaShapeLine::StaticClass();
    case tdtSegment: return TCaShapeSegment::StaticClass();
    case tdtArea: return TCaShapeArea::StaticClass();
    case tdtNote: return TCaShapeNote::StaticClass();
    // An unlisted type still yields a graphic class, so CreateDigitizerShape asks the page for a
    // shape in that case too.
    default: return TCaShapeNone::StaticClass();
    }
}

// Whether a new component's label is shown in the view's remark mode; false, with AApplies
// false, in a mode that leaves labels alone.
bool LabelShown(TCaRemarkShowType AMode, TDigitizerType AType, bool& AApplies)
{
    AApplies = true;
    switch (AMode) {
    case rstPoint: return AType == tdtPoint || AType == tdtArea || AType == tdtNote;
    // In this mode an area gives false with AApplies true, so its label is actively hidden. The
    // default branch also gives false, but there the caller must leave the label as it is.
    case rstLine: return AType == tdtLines;
    case rstAll: return true;
    default: AApplies = false; return false;
    }
}
} // namespace

// --- Helpers -------------------------------------------------------------------------------

void TCaImageMediator::MakeCurrent(TCaBluePrint* ABluePrint, TCaBaseShape* AShape)
{
    if (ABluePrint)
        ABluePrint->ClearSelectState();
    SetCurBaseShape(AShape);
}

bool TCaImageMediator::ScaleChecked(TCaBluePrint* ABluePrint)
{
    return BluePrintIsScaleSetted(ABluePrint, FOpFunc, GetCurBaseShape(), tdtNone);
}

void TCaImageMediator::ProjectDataChanged()
{
    // Without a project there is nothing to mark, so callers need not check for one first.
    if (TCaProject* prj = GetDataObj())
        prj->SetDirty(true);
}

// --- Shapes and sections -------------------------------------------------------------------

TCaDigitizerShape* TCaImageMediator::CreateDigitizerShape(TCaBluePrint* ABluePrint, TDigitizerType AType)
{
    return ABluePrint ? dynamic_cast<TCaDigitizerShape*>(ABluePrint->NewDigitizerShape(GraphicClassOf(AType)))
                      : nullptr;
}

TCaBaseShape* TCaImageMediator::CreateShapeDimension(TCaBluePrint* ABluePrint)
{
    return ABluePrint ? ABluePrint->NewAssistantShape(TCaShapeDimension::StaticClass()) : nullptr;
}

TCaBaseShape* TCaImageMediator::CreateShapeAxis(TCaBluePrint* ABluePrint)
{
    return ABluePrint ? ABluePrint->NewAssistantShape(TCaShapeOrthogonalAxis::StaticClass()) : nullptr;
}

// Adds an empty section to the component and makes it the list's current one. The list owns it;
// the returned pointer is for use, not for freeing. The result is null for a null component or
// when the list refuses the section.
TCaSectionShape* TCaImageMediator::CreateSectionShape(TCaComponent* AComponent)
{
    if (!AComponent)
        return nullptr;
    TCaSectionShapeList* sections = AComponent->GetSectionShapeList();
    auto section = std::make_unique<TCaSectionShape>();
    section->SetOwner(sections);
    // Taken before the move, since the unique pointer no longer gives access to the section
    // afterwards.
    TCaSectionShape* raw = section.get();
    if (sections->IOwningList::Add(std::move(section)) < 0)
        return nullptr;
    sections->SetCurrentID(raw->GetID());
    // PicDigitizer compares this loop with the current one to decide whether a section may be
    // resumed, so it has to be set at creation.
    raw->SetLoop(FCurrentLoop);
    return raw;
}

// Links the two in both directions by ID path rather than by pointer. PicDigitizer follows the
// path from section to shape. If either is null, neither side is written, so no half link arises.
void TCaImageMediator::SetRelationShapeWithSection(TCaSectionShape* ASection, TCaDigitizerShape* AShape)
{
    if (!ASection || !AShape)
        return;
    ASection->SetDrawShapeIdPath(AShape->GetIDPath());
    AShape->SetSectionShapeIdPath(ASection->GetIDPath());
}

// --- A new component -----------------------------------------------------------------------

bool TCaImageMediator::NewComponent(QString& AMsg)
{
    AMsg.clear();
    TCaProject* prj = GetDataObj();
    TCaBluePrint* page = GetCurBluePrint();
    if (!prj || !page)
        return false;
    auto* loops = dynamic_cast<TCaLoopList*>(prj->CurLoopList());
    if (!loops || !loops->GetCurLoop()) {
        // The caption depends on the project's current speciality and fills both placeholders of
        // the message.
        const QString caption = TCaLoop::GetCaptionBySpec(prj->GetCurPrjSpec());
        AMsg = QStringLiteral("没有选择%1，请到工程绘制栏添加%2！").arg(caption, caption);
        return false;
    }
    if (!BluePrintIsScaleSetted(page, FOpFunc, GetCurBaseShape(), tdtNone))
        return false;
    TCaComponentSet* set = GetCurCaComponetSet();
    if (!set || set->GetDigitizerType() == tdtNone)
        return false;
    std::unique_ptr<TCaBaseItem> made = set->CreateComponent();
    // The made pointer keeps ownership until the cast has succeeded, so an item of another type is
    // freed on return.
    auto* comp = dynamic_cast<TCaComponent*>(made.get());
    if (!comp)
        return false;
    TCaComponentList* comps = prj->GetCaComponentList();
    comp->SetOwner(comps);
    // For a moment two smart pointers hold the same object. The release has to follow directly,
    // with nothing between that could throw or return, or the component would be freed twice.
    std::unique_ptr<TCaComponent> owned(comp);
    (void)made.release();
    TCaSectionShape* section = CreateSectionShape(comp);
    TCaDigitizerShape* shape = CreateDigitizerShape(page, comp->GetDigitizerType());
    SetRelationShapeWithSection(section, shape);
    MakeCurrent(page, shape);
    comp->AddBluePrintIDPath(page->GetIDPath());
    if (comps->IOwningList::Add(std::move(owned)) < 0)
        return false;
    // Done after the list has accepted the component, so the current component is one that the
    // list holds.
    comps->SetCurrentCaComponent(comp);
    if (FIImageForm) {
        bool applies = false;
        const bool show = LabelShown(FIImageForm->GetRemarkShowStatus(), comp->GetDigitizerType(), applies);
        // When the view's mode leaves labels alone, both the line hint and the label keep their
        // defaults. Otherwise the hint flag is set for a non-line component too, and ShowLabel
        // itself passes over lines.
        if (applies) {
            comp->SetShowLineHint(show);
            ShowLabel(page, shape, show);
        }
        // The mark is switched on here but never off, so a component whose set already turned it
        // on keeps it.
        if (FIImageForm->GetCanShowSpreadComp())
            comp->SetShowLingXingRemark(true);
    }
    return true;
}

// --- Components and sets from values or copies ----------------------------------------------

TCaComponent* TCaImageMediator::CreateCaComponent(TCaProject* AProject, TCaBluePrint* ABluePrint, const QString& AName,
                                                  TColor AColor, const QString& ADescription, const QString& ASpec,
                                                  const QString& ACategory, const QString& ASubClass,
                                                  TDigitizerType AType)
{
    // Both a project and a page are needed, as the component takes its place in the list from the
    // one and its units from the other.
    if (!AProject || !ABluePrint)
        return nullptr;
    TCaComponentList* comps = AProject->GetCaComponentList();
    auto comp = std::make_unique<TCaComponent>();
    TCaComponent* raw = comp.get();
    try {
        comp->SetOwner(comps);
        comp->GetParamList()->InitCompParam();
        comp->AddBluePrintIDPath(ABluePrint->GetIDPath());
        // Length and area units come from the page on which the component is first drawn.
        comp->GetParamList()->SetDigitizerUnits(ABluePrint->GetLengthUnits(), ABluePrint->GetAreaUnits());
        comp->SetName(AName);
        comp->SetDigitizerColor(AColor);
        comp->SetDescription(ADescription);
        comp->SetDigitizerType(AType);
        comp->SetCompSpec(ASpec);
        comp->SetCompCategory(ACategory);
        comp->SetCompSubClass(ASubClass);
        // Set before the component reaches the list, which is why the failure path below has to
        // take it back.
        comps->SetCurrentCaComponent(raw);
        comp->AddBluePrintIDPath(ABluePrint->GetIDPath());
        (void)comps->IOwningList::Add(std::move(comp));
    } catch (...) {
        // Swallowed: what was made is returned, unless it never reached the list.
    }
    // The pointer is still filled just when the move into the list never took place, for example
    // when one of the setters threw.
    if (comp) {
        // Not in the list: it is freed here and must not stay current.
        if (comps->GetCurrentCaComponent() == raw)
            comps->SetCurrentCaComponent(nullptr);
        return nullptr;
    }
    return raw;
}

// Copies an existing component without its sections, so the copy starts with nothing drawn. Unlike
// the overload above it does not make the result current and lets exceptions through; the caller
// sets the current component.
TCaComponent* TCaImageMediator::CreateCaComponent(TCaProject* AProject, TCaBluePrint* ABluePrint,
                                                  TCaComponent* AOldComponent)
{
    if (!AProject || !ABluePrint || !AOldComponent)
        return nullptr;
    TCaComponentList* comps = AProject->GetCaComponentList();
    auto comp = std::make_unique<TCaComponent>();
    comp->SetOwner(comps);
    comp->GetParamList()->InitCompParam();
    comp->AssignWithoutSectionShape(AOldComponent);
    // Runs over a copy of the path list, because removing entries while walking the original would
    // disturb the loop. A component used on pages A and B and copied to C ends up with C alone.
    for (const QString& path : QStringList(comp->GetBluePrintIDPathList()))
        comp->RemoveBluePrintIDPath(path);
    comp->AddBluePrintIDPath(ABluePrint->GetIDPath());
    TCaComponent* raw = comp.get();
    return comps->IOwningList::Add(std::move(comp)) >= 0 ? raw : nullptr;
}

// The page argument is unnamed and has no effect. The description is stored on the set's single
// template component, while the name, colour, type and classification go to the set itself.
TCaComponentSet* TCaImageMediator::CreateComponentSet(TCaProject* AProject, TCaBluePrint*, const QString& AName,
                                                      TColor AColor, const QString& ADescription, const QString& ASpec,
                                                      const QString& ACategory, const QString& ASubClass,
                                                      TDigitizerType AType)
{
    TCaComponentSetList* sets = SetListOf(AProject);
    if (!sets)
        return nullptr;
    auto set = std::make_unique<TCaComponentSet>();
    TCaComponentSet* raw = set.get();
    try {
        set->SetOwner(sets);
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->GetParamList()->InitCompParam();
        // Kept so that the description can still be written after the set has taken ownership of
        // the template.
        TCaTemplateComponent* rawTemp = temp.get();
        set->AddTemplateComponent(std::move(temp));
        rawTemp->SetDescription(ADescription);
        set->SetName(AName);
        set->SetCompColor(AColor);
        set->SetDigitizerType(AType);
        set->SetCompSpec(ASpec);
        set->SetCompCategory(ACategory);
        set->SetCompSubClass(ASubClass);
        // The list receives a plain pointer here, so the unique pointer must keep the set until
        // Add has succeeded. On refusal it frees the set; after success release hands it over for
        // good.
        if (sets->Add(raw) < 0)
            return nullptr;
        (void)set.release();
        // An exception from here on leaves the set in the list, and it is still returned, though
        // perhaps not as the current set.
        AddCompSetTypeToProject(raw);
        sets->SetCurrentCompSet(raw);
    } catch (...) {
        // A set not yet in the list is freed with the pointer above.
        if (set)
            return nullptr;
    }
    return raw;
}

TCaComponentSet* TCaImageMediator::CreateComponentSet(TCaProject* AProject, TCaBluePrint*, TObject* AOldSet,
                                                      TDigitizerType AType)
{
    TCaComponentSetList* sets = SetListOf(AProject);
    auto* old = dynamic_cast<TCaComponentSet*>(AOldSet);
    if (!sets || !old)
        return nullptr;
    // The owner and digitizer type are written after Assign, so the values given here win over
    // copied ones. As in the overload above, ownership passes to the list once Add has succeeded.
    auto set = std::make_unique<TCaComponentSet>();
    set->Assign(old);
    set->SetOwner(sets);
    set->Clear();
    set->SetDigitizerType(AType);
    TCaComponentSet* raw = set.get();
    if (sets->Add(raw) < 0)
        return nullptr;
    (void)set.release();
    AddCompSetTypeToProject(raw);
    sets->SetCurrentCompSet(raw);
    return raw;
}

// Fills a template from two tables and gives it to the set as the last step, so an exception on
// the way leaves the set without a partly filled template. Library exceptions become false; others
// go up to CreateMixComponentSet, which catches them.
bool TCaImageMediator::BuildCrossingTemplate(TCaComponentSet* ASet)
{
    try {
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(kCrossingSetName);
        TCaCompParamList* params = temp->GetParamList();
        // Starts from an empty list, so the tables below alone decide which parameters the
        // template has and in what order.
        params->Clear();
        const QString desc = QStringLiteral("描述");
        const QString calc = QStringLiteral("计算参数");
        struct TParam {
            const char16_t* Code;
            const char16_t* Expr;
            // Points to desc or calc above, which must outlive the table; both are locals of the
            // same block.
            const QString* Group;
            TCaParamType Type;
            TCaParamEditType Edit;
            const char16_t* Units;
        } const common[] = {
            {u"构件名称", u"", &desc, ptText, etEditBox, u""},
            {u"构件材质", u"", &desc, ptText, etEditBox, u""},
            {u"公称管径D_0", u"", &desc, ptNumber, etEditBox, u"mm"},
            {u"连接方式", u"", &desc, ptText, etEditBox, u""},
            {u"位置", u"", &desc, ptText, etEditBox, u""},
            {u"说明", u"", &desc, ptText, etEditBox, u""},
            {u"管长", u"[总线长]/[单位换算系数]", &calc, ptNumber, etEditBox, u"m"},
            {u"系统编号", u"", &calc, ptText, etReadOnlyItem, u""},
        };
        for (const TParam& p : common) {
            const QString code = QString::fromUtf16(p.Code);
            // The one text serves as both code and display name, so translating the name would
            // also change the key that formulas use.
            TCaCompParam* param = params->AddParam(code, code, QString::fromUtf16(p.Expr), false, *p.Group, p.Type,
                                                   pitCommon, p.Edit);
            param->SetUnits(QString::fromUtf16(p.Units));
        }
        const QString graphic = QStringLiteral("图形信息");
        struct TDigitizerParam {
            const char16_t* Code;
            const char16_t* Expr;
            TCaParamType Type;
            // Ties the parameter to a measured property of the drawn shape, such as its area or
            // point count, independently of the displayed name.
            const char* DigitizerCode;
        } const digitizer[] = {
            {u"数字化类型", u"线", ptNone, "DigitizerType"}, {u"图形颜色", u"255", ptNone, "DigitizerColor"},
            {u"面积", u"", ptNumber, "Area"},                {u"总线长", u"", ptNumber, "LinearTotal"},
            {u"顶点数", u"", ptNumber, "PointCount"},        {u"线段数", u"", ptNumber, "SegmentCount"},
        };
        for (const TDigitizerParam& p : digitizer) {
            const QString code = QString::fromUtf16(p.Code);
            (void)params->AddDigitizerParam(code, code, QString::fromUtf16(p.Expr), false, graphic, p.Type,
                                            QString::fromLatin1(p.DigitizerCode));
        }
        ASet->AddTemplateComponent(std::move(temp));
        return true;
    } catch (const ECaException&) {
        return false;
    }
}

// Keeps one crossing set per speciality: it looks for the fixed name with the current set's
// speciality and creates the set just when none is found. It then makes that set current and
// starts a component from it. Null means there was no set list, no current set, or that creation
// failed.
TCaComponentSet* TCaImageMediator::CreateMixComponentSet()
{
    TCaProject* prj = GetDataObj();
    TCaComponentSetList* sets = SetListOf(prj);
    TCaComponentSet* current = GetCurCaComponetSet();
    if (!sets || !current)
        return nullptr;
    // Read before the crossing set becomes current, as the new set inherits its classification
    // from the set in use at the call.
    const QString spec = current->GetCompSpec();
    const QString category = current->GetCompCategory();
    const QString subClass = current->GetCompSubClass();
    TCaComponentSet* mix = sets->FindItemByNameAndSpec(kCrossingSetName, spec);
    if (mix) {
        // A found set has its colour and crossing flag restored, but keeps its own category and
        // subclass even if the current set differs.
        mix->SetCompColor(kRed);
        mix->SetIsCrossingPipe(true);
    } else {
        try {
            auto set = std::make_unique<TCaComponentSet>();
            set->SetIsCrossingPipe(true);
            set->Clear();
            set->SetOwner(sets);
            set->SetName(kCrossingSetName);
            if (!BuildCrossingTemplate(set.get()))
                return nullptr;
            set->SetCompColor(kRed);
            set->SetCompSpec(spec);
            set->SetCompCategory(category);
            set->SetCompSubClass(subClass);
            if (sets->Add(set.get()) < 0)
                return nullptr;
            // From here a non-null mix means that the list owns the set. The handler below relies
            // on this: if registering the type throws, the set is still usable and work goes on.
            mix = set.release();
            AddCompSetTypeToProject(mix);
        } catch (...) {
            if (!mix)
                return nullptr;
        }
    }
    // NewComponent creates from the current set, so the switch must come first. The former set is
    // not restored, and the result is returned whether or not a component could be made.
    SetCurComponentSet(mix);
    QString ignored;
    (void)NewComponent(ignored);
    return mix;
}

// Registers the classification with the project passed in, whereas AddCompSetTypeToProject uses
// the controller's own. The pointer is taken by reference but not changed.
void TCaImageMediator::AddCompTypeToProject(TCaProject* AProject, TCaComponent*& AComponent)
{
    if (AProject && AComponent && AProject->GetCompBusiType())
        AProject->GetCompBusiType()->AddCompSubClass(AComponent->GetCompSpec(), AComponent->GetCompCategory(),
                                                     AComponent->GetCompSubClass());
}

// Accepts a plain object and returns false without effect when it is not a component set, or when
// there is no project or no type registry.
bool TCaImageMediator::AddCompSetTypeToProject(TObject* ACompSet)
{
    TCaProject* prj = GetDataObj();
    auto* set = dynamic_cast<TCaComponentSet*>(ACompSet);
    if (!prj || !set || !prj->GetCompBusiType())
        return false;
    prj->GetCompBusiType()->AddCompSubClass(set->GetCompSpec(), set->GetCompCategory(), set->GetCompSubClass());
    return true;
}

// --- Labels and visibility -----------------------------------------------------------------

void TCaImageMediator::ShowLabel(TCaBluePrint* ABluePrint, TCaDigitizerShape* AShape, bool IsShow)
{
    // A line shows its hint instead of a label.
    if (!AShape || dynamic_cast<TCaShapeLine*>(GraphicOf(AShape)))
        return;
    // An existing label is merely shown or hidden, never removed, so it can be shown again later.
    // The project is marked as changed even when the visibility was the same.
    if (TCaBaseShape* label = AShape->GetCaLabel()) {
        label->SetVisible(IsShow);
        ProjectDataChanged();
        return;
    }
    // No label is created just to be hidden: a shape without one and IsShow false is left
    // untouched.
    if (!ABluePrint || !ABluePrint->GetNoteList() || !IsShow)
        return;
    TCaNoteList* notes = ABluePrint->GetNoteList();
    auto label = std::make_unique<TCaLabel>();
    label->SetVisible(true);
    label->SetOwner(notes);
    TCaLabel* raw = label.get();
    if (notes->IOwningList::Add(std::move(label)) < 0)
        return;
    // The shape refers to its label by ID path, while the label holds a direct pointer back to the
    // shape. Both are set after the note list has taken the label over.
    AShape->SetLabelIdPath(raw->GetIDPath());
    raw->SetOwnerShape(AShape);
    ProjectDataChanged();
}

// Gives a tray line its wiring shape if it has none. When one is made, NewExponentShape also
// clears the page's selection and makes the new shape current, so callers that need the former
// current shape must keep it themselves.
void TCaImageMediator::EnsureTrayExponentShape(TObject* AShape, TCaComponent* AComponent)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
    if (!shape)
        return;
    // Passing null for the component is allowed; the shape's owner is then used.
    TCaComponent* comp = AComponent ? AComponent : dynamic_cast<TCaComponent*>(shape->GetOwnerComponent());
    if (!comp || comp->GetDigitizerType() != tdtLines)
        return;
    const QString subClass = comp->GetCompSubClass();
    if (!subClass.contains(QStringLiteral("线槽")) && !subClass.contains(QStringLiteral("桥架")))
        return;
    TCaProject* prj = GetDataObj();
    const QString path = shape->GetExponentShapeIDPath();
    // A stored path is not enough, as the shape it names may be gone. If the lookup finds nothing,
    // a new shape is made and its path replaces the stale one.
    if (!path.isEmpty() && prj && prj->FindItemByIDPath(path))
        return;
    (void)NewExponentShape(shape);
}

void TCaImageMediator::SetRegionShapeVisible(bool Value)
{
    if (TCaProject* prj = GetDataObj())
        prj->SetRegionShapeVisible(Value);
}

// Applies the controller's flag to the wiring shapes on the pages of the whole project, not just
// the current page. Shapes made later take the same flag in NewExponentShape.
void TCaImageMediator::DoSetWiringSituationVisible()
{
    TCaProject* prj = GetDataObj();
    auto* pages = prj ? dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList()) : nullptr;
    if (!pages)
        return;
    for (int i = 0; i < pages->Count(); ++i) {
        auto* page = dynamic_cast<TCaBluePrint*>(pages->GetItem(i));
        TCaShapeList* shapes = page ? page->GetExponentShapeList() : nullptr;
        for (int j = 0; shapes && j < shapes->Count(); ++j)
            if (auto* exponent = dynamic_cast<TCaExponentShape*>(shapes->GetItem(j)))
                exponent->SetVisible(FShowWiringSituation);
    }
}

// --- New sections and resumed digitizing -----------------------------------------------------

bool TCaImageMediator::NewSection(bool blAdd)
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!GetDataObj() || !page || !ScaleChecked(page))
        return false;
    TCaComponent* comp = GetCurCaComponet();
    if (!comp)
        return false;
    TCaSectionShape* section = CreateSectionShape(comp);
    TCaDigitizerShape* shape = CreateDigitizerShape(page, comp->GetDigitizerType());
    // With blAdd false, section and shape are both marked, so that the two sides agree. With true
    // the flags stay as the constructors set them.
    if (!blAdd) {
        section->SetIsAdded(false);
        shape->SetIsAdded(false);
    }
    SetRelationShapeWithSection(section, shape);
    MakeCurrent(page, shape);
    comp->AddBluePrintIDPath(page->GetIDPath());
    return true;
}

// Goes on with a shape of the current component where possible, and otherwise opens a new section.
// The decision falls in three steps: find a candidate, let the last drawn shape override it, then
// reject a finished segment.
bool TCaImageMediator::PicDigitizer()
{
    TCaProject* prj = GetDataObj();
    TCaBluePrint* page = GetCurBluePrint();
    TCaComponent* comp = GetCurCaComponet();
    if (!prj || !page || !comp || !ScaleChecked(page))
        return false;
    TCaDigitizerShapeList* pageShapes = page->GetDigitizerShapeList();
    TCaBaseShape* resume = nullptr;
    TCaSectionShapeList* sections = comp->GetSectionShapeList();
    for (int i = 0; i < sections->Count(); ++i) {
        auto* section = dynamic_cast<TCaSectionShape*>(sections->GetItem(i));
        auto* drawn = section ? dynamic_cast<TCaBaseShape*>(prj->FindItemByIDPath(section->GetDrawShapeIdPath()))
                              : nullptr;
        // The section's shape must still exist, lie on the current page and belong to the current
        // loop. The first section that meets these conditions is taken.
        if (drawn && pageShapes->IndexOf(drawn) >= 0 && section->GetLoop() == FCurrentLoop) {
            resume = drawn;
            break;
        }
    }
    if (resume) {
        // The last drawn shape of the same component takes precedence over the first match, but is
        // considered just when there was a match.
        if (FLastBaseShape && GetCaComponent(FLastBaseShape) == comp) {
            if (pageShapes->IndexOf(FLastBaseShape) >= 0) {
                resume = FLastBaseShape;
            } else {
                // The last shape lies elsewhere: if it was drawn on page 1 and page 2 is now
                // current, it is finished and a new section begins, even though page 2 has a
                // matching shape.
                FLastBaseShape->EndDraw();
                resume = nullptr;
            }
        }
        // A segment is complete with two points. One with a single point is resumed, while one
        // with two leads to a new section.
        if (resume && dynamic_cast<TCaShapeSegment*>(GraphicOf(resume)) && resume->GetPointList() &&
            resume->GetPointList()->Count() >= 2)
            resume = nullptr;
    }
    if (resume) {
        // Deselected by hand as well, since the shape is about to be drawn on rather than edited
        // as a selection.
        resume->SetSelected(false);
        SetCurBaseShape(resume);
        page->ClearSelectState();
    } else {
        prj->GetCaComponentList()->SetCurrentCaComponent(comp);
        TCaSectionShape* section = CreateSectionShape(comp);
        TCaDigitizerShape* shape = CreateDigitizerShape(page, comp->GetDigitizerType());
        SetRelationShapeWithSection(section, shape);
        MakeCurrent(page, shape);
    }
    comp->AddBluePrintIDPath(page->GetIDPath());
    return true;
}

// Opens another section for the given component and goes straight into drawing. The scale is not
// checked here, unlike in NewSection and PicDigitizer.
void TCaImageMediator::ContinueWithComponent(TCaComponent* ACaComponent)
{
    TCaProject* prj = GetDataObj();
    TCaBluePrint* page = GetCurBluePrint();
    if (!ACaComponent || !prj || !page)
        return;
    // Ends the running drawing while its shape is still the current one; after the switch below it
    // would apply to the new shape.
    StopDrawing(false);
    TCaSectionShape* section = CreateSectionShape(ACaComponent);
    TCaDigitizerShape* shape = CreateDigitizerShape(page, ACaComponent->GetDigitizerType());
    SetRelationShapeWithSection(section, shape);
    page->ClearSelectState();
    prj->GetCaComponentList()->SetCurrentCaComponent(ACaComponent);
    SetCurBaseShape(shape);
    ACaComponent->AddBluePrintIDPath(page->GetIDPath());
    // Comes last, when the component, its section and the current shape are in place.
    StartDrawing();
}

bool TCaImageMediator::NewDigitizerComponent(TCaProject* ACaProject, TCaBluePrint* ACaBluePrint, const QString& AName,
                                             TColor AColor, const QString& ADescription, const QString& ASpec,
                                             const QString& ACategory, const QString& ASubClass, TDigitizerType AType)
{
    // The page's ID path is already recorded on the component by this call, so it is not added
    // again below.
    TCaComponent* comp = CreateCaComponent(ACaProject, ACaBluePrint, AName, AColor, ADescription, ASpec, ACategory,
                                           ASubClass, AType);
    if (!comp)
        return false;
    ACaProject->GetCaComponentList()->SetCurrentCaComponent(comp);
    TCaSectionShape* section = CreateSectionShape(comp);
    TCaDigitizerShape* shape = CreateDigitizerShape(ACaBluePrint, AType);
    SetRelationShapeWithSection(section, shape);
    MakeCurrent(ACaBluePrint, shape);
    StartDrawing();
    return true;
}

bool TCaImageMediator::NewDigitizerComponent(TCaProject* ACaProject, TCaBluePrint* ACaBluePrint,
                                             TCaComponent* AOldComponent)
{
    // A component without a digitizer type is refused at the start, because the shape's graphic
    // class is derived from that type.
    if (!ACaProject || !ACaBluePrint || !AOldComponent || AOldComponent->GetDigitizerType() == tdtNone)
        return false;
    TCaComponentList* comps = ACaProject->GetCaComponentList();
    // A component already in this project gains another section. One from elsewhere is copied
    // first, so the original stays unchanged.
    TCaComponent* comp = comps->IndexOf(AOldComponent) >= 0
                             ? AOldComponent
                             : CreateCaComponent(ACaProject, ACaBluePrint, AOldComponent);
    if (!comp)
        return false;
    comps->SetCurrentCaComponent(comp);
    TCaSectionShape* section = CreateSectionShape(comp);
    TCaDigitizerShape* shape = CreateDigitizerShape(ACaBluePrint, comp->GetDigitizerType());
    SetRelationShapeWithSection(section, shape);
    MakeCurrent(ACaBluePrint, shape);
    comp->AddBluePrintIDPath(ACaBluePrint->GetIDPath());
    StartDrawing();
    return true;
}

bool TCaImageMediator::NewDigitizerComponentSet(TCaProject* ACaProject, TCaBluePrint* ACaBluePrint,
                                                const QString& AName, TColor AColor, const QString& ADescription,
                                                const QString& ASpec, const QString& ACategory,
                                                const QString& ASubClass, TDigitizerType AType)
{
    (void)CreateComponentSet(ACaProject, ACaBluePrint, AName, AColor, ADescription, ASpec, ACategory, ASubClass,
                             AType);
    (void)StartNewComponent();
    // The result is true whatever CreateComponentSet and StartNewComponent returned, so it does
    // not tell whether a set was made.
    return true;
}

bool TCaImageMediator::NewDigitizerComponentSet(TCaProject* ACaProject, TCaBluePrint* ACaBluePrint,
                                                TObject* AOldComponentSet, TDigitizerType ADigitizerType)
{
    (void)CreateComponentSet(ACaProject, ACaBluePrint, AOldComponentSet, ADigitizerType);
    // Unlike the overload above, no component is started here; the new set just becomes current.
    // The result is true in either case.
    return true;
}

// --- Assistant shapes ------------------------------------------------------------------------

bool TCaImageMediator::NewDimension(TCaBluePrint* ACaBluePrint, double AScale, const QString& AUnits,
                                    bool AAutoDeleted, bool AapplyAllPages)
{
    TCaBaseShape* shape = CreateShapeDimension(ACaBluePrint);
    if (!shape)
        return false;
    MakeCurrent(ACaBluePrint, shape);
    StartDrawing();
    // Scale and units belong to the graphic inside the shape, not to the shape, hence the cast.
    // They are filled in once drawing has started.
    if (auto* dimension = dynamic_cast<TCaShapeDimension*>(GraphicOf(shape)))
        dimension->SetScaleParam(AScale, AUnits, AAutoDeleted, AapplyAllPages);
    return true;
}

// Called with a dimension as the current shape, it starts the next ruler with the same settings.
// False means that the current shape is no dimension, there is no page, or the scale check failed.
bool TCaImageMediator::NewDimension(TCaBluePrint* ACaBluePrint)
{
    TCaBaseShape* finished = GetCurBaseShape();
    auto* dimension = dynamic_cast<TCaShapeDimension*>(GraphicOf(finished));
    if (!ACaBluePrint || !dimension)
        return false;
    // A quota length makes it the scale dimension; a ruler has none.
    if (dimension->GetQuotaLength() != 0)
        return true;
    if (ScaleChecked(ACaBluePrint)) {
        // The quota is 0 at this point, since other values returned above, so the next dimension
        // is again a ruler. The settings are read before the new shape replaces the finished one.
        const double quota = dimension->GetQuotaLength();
        const QString units = dimension->GetScaleUnits();
        const bool autoDeleted = dimension->GetAutoDeleted();
        const bool allPages = dimension->GetApplyAllPages();
        TCaBaseShape* next = CreateShapeDimension(ACaBluePrint);
        MakeCurrent(ACaBluePrint, next);
        StartDrawing();
        if (auto* nextDimension = dynamic_cast<TCaShapeDimension*>(GraphicOf(next)))
            nextDimension->SetScaleParam(quota, units, autoDeleted, allPages);
        return true;
    }
    // When the scale check fails, a dimension with a lone first point is emptied before drawing
    // stops. One with two points is kept.
    if (auto* drawing = dynamic_cast<TCaDrawingShape*>(finished);
        drawing && drawing->GetPointList() && drawing->GetPointList()->Count() == 1)
        drawing->DeletePoint(0);
    StopDrawing(false);
    SetOperationState(opsPrepare);
    return false;
}

bool TCaImageMediator::NewAxis(TCaBluePrint* ACaBluePrint, const QString& AxisName, const QStringList& AHorizontalList,
                               const QStringList& AVerticalList)
{
    TCaBaseShape* shape = CreateShapeAxis(ACaBluePrint);
    if (!shape)
        return false;
    MakeCurrent(ACaBluePrint, shape);
    StartDrawing();
    if (auto* axis = dynamic_cast<TCaShapeOrthogonalAxis*>(GraphicOf(shape))) {
        // The name goes to the shape, while the two spacing lists go to its axis graphic.
        shape->SetName(AxisName);
        axis->SetAxisParam(AHorizontalList, AVerticalList);
    }
    return true;
}

bool TCaImageMediator::NewRegionShape()
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!GetDataObj() || !page)
        return false;
    // Happens before the scale check, so the selection is lost even if the check fails and no
    // region is made.
    page->ClearSelectState();
    if (!ScaleChecked(page))
        return false;
    SetCurBaseShape(page->NewRegionShape(TCaShapeDefineRegion::StaticClass()));
    // Region edits cannot be undone across the new region.
    TCaUndoCommandList::GetInstance().Clear();
    return true;
}

bool TCaImageMediator::NewExponentShape(TCaBaseShape* AMasterShape)
{
    TCaBluePrint* page = GetCurBluePrint();
    auto* master = dynamic_cast<TCaDigitizerShape*>(AMasterShape);
    if (!GetDataObj() || !page || !master)
        return false;
    page->ClearSelectState();
    if (!ScaleChecked(page))
        return false;
    auto* shape = dynamic_cast<TCaExponentShape*>(page->NewExponentShape(TCaExponentShapeGraphic::StaticClass()));
    if (!shape)
        return false;
    // Master and wiring shape refer to each other by ID path. EnsureTrayExponentShape reads the
    // master's side to tell whether a wiring shape already exists.
    master->SetExponentShapeIDPath(shape->GetIDPath());
    shape->SetMasterShapeIDPath(master->GetIDPath());
    shape->SetName(QStringLiteral("配线状况"));
    shape->SetVisible(FShowWiringSituation);
    SetCurBaseShape(shape);
    return true;
}

// Replaces the area used for automatic arrangement. The controller owns this shape rather than the
// page, and the scale is not checked. Pointers to the former area become invalid with this call.
bool TCaImageMediator::NewDisposeArea()
{
    TCaBluePrint* page = GetCurBluePrint();
    if (!GetDataObj() || !page)
        return false;
    page->ClearSelectState();
    if (FDisposeAreaShape && page->GetCurBaseShape() == FDisposeAreaShape.get())
        // The page must not keep the freed area as its current shape.
        page->SetCurBaseShape(nullptr);
    // The old area is destroyed before its successor is created, so the page's reference has to be
    // cleared first.
    FDisposeAreaShape.reset();
    FDisposeAreaShape = std::make_unique<TCaShadowShape>();
    FDisposeAreaShape->SetGraphicClassType(TCaShapeArea::StaticClass());
    // Hands over a plain pointer that stays valid until the next call replaces the area or the
    // controller is destroyed.
    SetCurBaseShape(FDisposeAreaShape.get());
    return true;
}
