/*
 * Builds the small project that calculation tests run on: templates that carry a classification,
 * components linked to them by ID path, parameters, floor pages and points hosted on a section.
 * Templates are added to their owner before a component reads their path, so a test creates the
 * template first and the component second. Each creator hands the object to a list or parent and
 * returns a plain pointer that the test must not delete.
 */
#include "ComponentCalcSupport.h"

void ComponentCalcTest::SetUp()
{
    SectionTest::SetUp();
    FTemplates = FPrj->AddNew(std::make_unique<TCaTemplateComponentList>());
}

TCalcTemplate* ComponentCalcTest::RootTemplate(const QString& ASpec, const QString& ACategory, const QString& ASubClass,
                                               const QString& AName, TCaTemplateComponentList* AList)
{
    TCaTemplateComponentList* list = AList;
    // Without AList the template gets a new list to itself, not FTemplates. Two templates in one
    // list change what some kind tests answer, so sharing has to be asked for.
    if (!list)
        list = FPrj->AddNew(std::make_unique<TCaTemplateComponentList>());
    auto temp = std::make_unique<TCalcTemplate>();
    temp->Spec = ASpec;
    temp->Category = ACategory;
    temp->SubClass = ASubClass;
    temp->SetName(AName);
    temp->SetOwner(list);
    TCalcTemplate* raw = temp.get();
    EXPECT_GE(list->IOwningList::Add(std::move(temp)), 0);
    return raw;
}

TCalcTemplate* ComponentCalcTest::SubTemplate(TCalcTemplate* ARoot, const QString& AName)
{
    auto temp = std::make_unique<TCalcTemplate>();
    temp->Spec = ARoot->Spec;
    temp->Category = ARoot->Category;
    temp->SubClass = ARoot->SubClass;
    temp->SetName(AName);
    temp->SetOwner(ARoot);
    TCalcTemplate* raw = temp.get();
    EXPECT_GE(ARoot->IOwningList::Add(std::move(temp)), 0);
    return raw;
}

TCaComponent* ComponentCalcTest::CompOf(TCalcTemplate* ATemplate, const QString& AName, const QString& ADigitizerType)
{
    auto comp = std::make_unique<TCaComponent>();
    comp->GetParamList()->InitCompParam();
    comp->GetParamList()->SetParamExpr(ParamCodeDigitizerType, ADigitizerType);
    comp->SetName(AName);
    if (ATemplate)
        comp->SetTempCompIdPath(ATemplate->GetIDPath());
    comp->SetOwner(FList);
    TCaComponent* raw = comp.get();
    EXPECT_GE(FList->IOwningList::Add(std::move(comp)), 0);
    return raw;
}

TCaComponent* ComponentCalcTest::SubOf(TCaComponent* AOwner, TCalcTemplate* ATemplate, const QString& AName)
{
    auto comp = std::make_unique<TCaComponent>();
    comp->GetParamList()->InitCompParam();
    comp->SetName(AName);
    if (ATemplate)
        comp->SetTempCompIdPath(ATemplate->GetIDPath());
    comp->SetOwner(AOwner);
    // This Add takes a plain pointer, so the unique_ptr lets go first; otherwise the component
    // would be deleted on return while AOwner still held it.
    TCaComponent* raw = comp.release();
    EXPECT_GE(AOwner->Add(raw), 0);
    return raw;
}

TCaCompParam* ComponentCalcTest::Param(TCaComponent* AComp, const QString& ACode, const QString& AExpr, const QString& AUnit,
                                       TCaParamType AType)
{
    TCaCompParamList* list = AComp->GetParamList();
    // A code already present is changed in place, so a second call adds no duplicate. It
    // overwrites type, expression and unit alike: leaving AUnit out clears the unit.
    TCaCompParam* param = list->GetItemByCode(ACode);
    if (!param)
        param = list->AddParam(ACode, ACode, AExpr, false, QStringLiteral("计算参数"), AType, pitCommon, etEditBox);
    param->SetParamType(AType);
    // The expression is stored without a notification, so the component is notified by hand below
    // and then calculated; callers can read results at once.
    param->SetParamExprWithOutNotify(AExpr);
    param->SetUnits(AUnit);
    AComp->Notify(AComp, downMsg);
    (void)AComp->Calc();
    return param;
}

TFloorPage* ComponentCalcTest::FloorPage(const QString& AName, TCalcFloor* AFloor)
{
    TFloorPage* page = FPrj->AddNew(std::make_unique<TFloorPage>());
    page->SetName(AName);
    page->Floor = AFloor;
    return page;
}

void ComponentCalcTest::HostOn(TCaComponent* AGuest, TCaSectionShape* AHost, double X)
{
    TCaDigitizerShape* guest = Draw(AGuest, TCaShapePoint::StaticClass(), {})->GetDigitizerShape();
    TCaDigitizerShape* host = AHost->GetDigitizerShape();
    const int i = guest->AddPoint(X, 0, TCaParasiticPoint::StaticClass());
    auto* point = dynamic_cast<TCaParasiticPoint*>(guest->GetPointList()->GetPoint(i));
    // A failed ASSERT returns from this helper only; the calling test goes on with a guest that is
    // not attached.
    ASSERT_NE(point, nullptr);
    (void)host->GetParasiticPointList()->Add(point);
    // The guest is tied to points 0 and 1 of the host, so the host must be drawn with at least two
    // points beforehand.
    point->SetFirstPoint(dynamic_cast<TCaDigitizerPoint*>(host->GetPointList()->GetPoint(0)));
    point->SetSecondPoint(dynamic_cast<TCaDigitizerPoint*>(host->GetPointList()->GetPoint(1)));
    AGuest->SetIsParasitic(true);
}

void ComponentCalcTest::KeepOutOfKeys(TCaComponent* AComp)
{
    TCaCompParamList* list = AComp->GetParamList();
    for (int i = 0; i < list->Count(); ++i) {
        list->GetParam(i)->SetIsSumCharacter(false);
        list->GetParam(i)->SetIsChecked(false);
    }
}
