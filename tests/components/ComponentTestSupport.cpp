/*
 * Gives the parameter tests a component that answers formula names from a table and a script
 * runner with preset answers. SetUp registers the classes, sets the separator and then builds the
 * project, the component and the shortcut to its list, in that order. A formula name such as
 * 父构件!管线长度 first asks GetObjectByName for the object and then reads the value from ParentValues.
 * ExpectIndexInStep compares the list's code index with a plain search.
 */
#include "ComponentTestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"

TTestComponent::TTestComponent() : FParams(std::make_unique<TCaCompParamList>()) { FParams->SetOwner(this); }

// Drops the parameter list while the vectors and counters it may report to still exist.
TTestComponent::~TTestComponent() { FParams.reset(); }

bool TTestComponent::GetValueByName(const QString& Name, double& Value)
{
    if (!ParentValues.contains(Name))
        return false;
    Value = ParentValues.value(Name);
    return true;
}

IScript* TTestComponent::GetObjectByName(const QString& Name)
{
    // The component plays its own parent, so names of the parent are looked up in its own
    // ParentValues.
    return Name == QStringLiteral("父构件") ? this : nullptr;
}

bool TTestComponent::GetTextByName(const QString& Name, QString& Text)
{
    double v = 0;
    if (!GetValueByName(Name, v))
        return false;
    Text = FloatToStr(v);
    return true;
}

qint32 TTestScriptComponent::ScriptExecute(TObject* Sender, const QString& vScript)
{
    // Recorded before the possible throw, so a test can still see which script ran.
    Scripts.push_back(vScript);
    if (RaiseInScript)
        throw ECaException(QStringLiteral("脚本出错"));
    if (SetScriptResult != 0)
        if (auto* p = dynamic_cast<TCaCompParam*>(Sender))
            p->SetScriptResult(SetScriptResult);
    return ScriptAnswer;
}

void ComponentTest::SetUp()
{
    RegisterComponentClasses();
    // What start-up sets: "[父构件!管线长度]" names a value of the parent component.
    GlobalCalcObj()->SetObjectPropSeparator(QStringLiteral("!"));
    FPrj = std::make_unique<TTestProject>();
    auto comp = std::make_unique<TTestComponent>();
    FComp = comp.get();
    FComp->SetOwner(FPrj.get());
    // The project takes over the component here. FComp and FList are bare pointers that go stale
    // once TearDown resets the project.
    FPrj->Insert(-1, comp.release());
    FList = &FComp->Params();
}

void ComponentTest::TearDown() { FPrj.reset(); }

TCaCompParam* ComponentTest::AddNumber(const QString& ACode, const QString& AExpr)
{
    return FList->AddParam(ACode, ACode, AExpr, false, QStringLiteral("计算参数"), ptNumber, pitCommon, etEditBox);
}

TCaCompParam* ComponentTest::AddText(const QString& ACode, const QString& AExpr)
{
    return FList->AddParam(ACode, ACode, AExpr, false, QStringLiteral("描述"), ptText, pitCommon, etEditBox);
}

QStringList CodesOf(const TCaCompParamList& AList)
{
    QStringList codes;
    for (int i = 0; i < AList.Count(); ++i)
        codes.append(AList.GetParam(i)->GetCode());
    return codes;
}

void ComponentTest::ExpectIndexInStep(const TCaCompParamList& AList)
{
    EXPECT_EQ(AList.GetHashedCodes(), CodesOf(AList));
    // Every code is found at its first position, whatever its letter case.
    for (int i = 0; i < AList.Count(); ++i) {
        const QString code = AList.GetParam(i)->GetCode();
        if (code.isEmpty())
            continue;
        int first = 0;
        // Ends at position i at the latest. With the codes A, B, a, the third item finds position
        // 0, and the index must answer 0 too.
        while (!SameText(AList.GetParam(first)->GetCode(), code))
            ++first;
        EXPECT_EQ(AList.GetItemIndexByCode(code.toLower()), first) << code.toStdString();
    }
}
