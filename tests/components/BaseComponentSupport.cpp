/*
 * Builds the small project the component tests run in and gives the template component its minimal
 * XML form. SetUp registers the classes before it creates the project and its component list;
 * AddComp then hangs components under that list or under each other, and AddParam gives them
 * parameters. Owners hold the objects while tests use plain pointers, so those pointers end with
 * the project in TearDown.
 */
#include "BaseComponentSupport.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include <QStringBuilder>

int TCaTemplateComponent::WriteToStream(QIODevice* Stream)
{
    const QString name = ElementNameOr(GetElementName());
    // Names may hold quotes or angle brackets, hence the encoding. ReadAttributes looks up the
    // same NM and TG keys, so both must change together.
    WriteText(Stream, QString(QLatin1Char('<') % name % QLatin1String(" ID=\"") % GetID() % QLatin1String("\" NM=\"") %
                              XMLEncodeStr(GetName()) % QLatin1String("\" TG=\"") % XMLEncodeStr(GetTemplateGUID()) %
                              QLatin1String("\"></") % name % QLatin1Char('>')));
    return 0;
}

void TCaTemplateComponent::ReadAttributes(const TCaSAXAttributes& Attrs)
{
    ReadStoredID(Attrs);
    SetName(Attrs.GetValueFromName("NM"));
    SetTemplateGUID(Attrs.GetValueFromName("TG"));
}

void BaseComponentTest::SetUp()
{
    RegisterComponentClasses();
    BaseItemFactory().RegisterOwnClasses<TCaTemplateComponent>();
    // Test expressions such as [父构件!管线长度] rely on this separator.
    GlobalCalcObj()->SetObjectPropSeparator(QStringLiteral("!"));
    FPrj = std::make_unique<TTestProject>();
    auto list = std::make_unique<TCaBaseComponentList>();
    FList = list.get();
    FList->SetName(QStringLiteral("构件列表"));
    FList->SetOwner(FPrj.get());
    FPrj->Insert(-1, std::move(list));
    FPrj->FLists.insert(QStringLiteral("ComponentList"), FList);
}

void BaseComponentTest::TearDown() { FPrj.reset(); }

TCaBasePrjComp* BaseComponentTest::AddComp(TObject* AOwner, const QString& AName)
{
    auto comp = std::make_unique<TCaBasePrjComp>();
    comp->SetName(AName);
    comp->SetOwner(AOwner);
    // Taken before the move below, which leaves comp empty.
    TCaBasePrjComp* raw = comp.get();
    EXPECT_GE(dynamic_cast<IOwningList*>(AOwner)->Add(std::move(comp)), 0);
    return raw;
}

TCaCompParam* BaseComponentTest::AddParam(TCaBaseComponent* AComp, const QString& ACode, const QString& AExpr,
                                          TCaParamType AType)
{
    return AComp->GetParamList()->AddParam(ACode, ACode, AExpr, false, QStringLiteral("计算参数"), AType, pitCommon,
                                           etEditBox);
}
