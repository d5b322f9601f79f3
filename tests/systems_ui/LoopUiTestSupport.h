/*
 * Builds a fresh project for each test and gives the test files helpers that fill it. LoopUiTest
 * registers the model classes once per suite, SetUp creates FPrj with its specialities, and
 * AddLoop, AddMember and AddSet then put objects into the lists of that project. The stubs count
 * or record the calls a window makes on its drawing view and on other observers, while
 * TMessageRecorder answers message dialogs for as long as it lives. The helpers hand out raw
 * pointers into lists that belong to FPrj, so a test must drop them before TearDown resets it.
 */
#pragma once
// What the system-number window tests share: a real project with the six speciality groups,
// components that join system numbers, a drawing view that records what it is asked, the
// messages shown (answered by the test), and screenshots.
#include "ImageFormStub.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unControllerRegistry.h"
#include "TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace loopui {

inline QString U(const char* AText) { return QString::fromUtf8(AText); }

// Records every message and answers Answer.
class TMessageRecorder {
public:
    TMessageRecorder()
    {
        // The lambda captures this, so the recorder must stay at its address while the hook is
        // set; the destructor takes the hook out before Texts and Answer go.
        SetMessageDlgOwnedHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons, QObject*) {
            Texts << text;
            return Answer;
        });
    }
    ~TMessageRecorder() { SetMessageDlgOwnedHook(nullptr); }
    QStringList Texts;
    // Read when a message arrives, so a test can change it between two messages.
    qint32 Answer = mrOk;
};

class TImageFormStub : public testsupport::TImageFormStub {
public:
    bool LocateShapeBy(TCaComponent* AComponent, bool, bool) override
    {
        // The request is recorded even when Findable is false, so a failed search can be checked
        // as well.
        Located.push_back(AComponent);
        return Findable;
    }
    void StopDrawing(bool) override { ++Stops; }
    void StopCreateNewComponent() override { ++StopCreates; }
    int Stops = 0;
    int StopCreates = 0;
    bool Findable = true;
    std::vector<TCaComponent*> Located;
};

class TObserverStub : public ICaFrmObserver {
public:
    void UpdateFrm() override { ++Updates; }
    bool NeedRefresh() override { return false; }
    int Updates = 0;
};

class LoopUiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterProjectClasses();
        RegisterSystemsClasses();
        RegisterControllerClasses();
    }
    void SetUp() override
    {
        FPrj = std::make_unique<TCaProject>();
        for (const char* spec : {"电气", "给排水", "消防", "通风空调", "弱电", "智能化", "其它"})
            FPrj->GetCompBusiType()->AddCompSpec(U(spec));
        FPrj->SetCurPrjSepc(U("电气"));
    }
    void TearDown() override { FPrj.reset(); }

    // ASpec must be a speciality that has a list in the project, because the result of the cast is
    // dereferenced directly.
    TCaLoopList& Loops(const char* ASpec = "电气") const { return *dynamic_cast<TCaLoopList*>(FPrj->GetLoopList(U(ASpec))); }
    // The inner call yields the index of the new system number, which GetLoop turns into the
    // object.
    static TCaLoop* AddLoop(TCaLoopList& AList, const QString& ACode) { return AList.GetLoop(AList.AddLoop(ACode)); }
    static TCaLoop* AddLoop(TCaLoop* AOwner, const QString& ACode) { return AOwner->GetLoop(AOwner->AddLoop(ACode)); }
    // A top-level project component that is a member of ALoop.
    TCaComponent* AddMember(TCaLoop* ALoop, const QString& AName)
    {
        auto comp = std::make_unique<TCaComponent>();
        comp->SetName(AName);
        comp->SetOwner(FPrj->GetCaComponentList());
        // Taken before the move below, after which comp is empty and the project's list owns the
        // component.
        TCaComponent* raw = comp.get();
        EXPECT_GE(FPrj->GetCaComponentList()->IOwningList::Add(std::move(comp)), 0);
        // Membership is recorded on both sides: the component keeps the ID path of ALoop, and
        // ALoop keeps the component.
        raw->SetLoopIDPath(ALoop->GetIDPath());
        ALoop->AddComp(raw);
        return raw;
    }

    // A set of the project's set list.
    TCaComponentSet* AddSet(const QString& AName, const QString& ASpec = QStringLiteral("电气"),
                         const QString& ACategory = QString(), const QString& ASubClass = QString())
    {
        auto* sets = dynamic_cast<TCaComponentSetList*>(FPrj->GetComponentSetList());
        auto set = std::make_unique<TCaComponentSet>();
        set->SetOwner(sets);
        set->SetName(AName);
        set->SetCompSpec(ASpec);
        set->SetCompCategory(ACategory);
        set->SetCompSubClass(ASubClass);
        TCaComponentSet* raw = set.get();
        // The qualified name calls the base list's Add directly, without virtual dispatch; it
        // takes over the set and returns its index, so 0 or more means success.
        EXPECT_GE(sets->IOwningList::Add(std::move(set)), 0);
        return raw;
    }

    // Shows the widget, lets it lay itself out and saves it as a PNG.
    static QString Screenshot(QWidget& AWidget, const QString& AName)
    {
        const QString path = testsupport::SaveWidgetScreenshot(AWidget, AName);
        EXPECT_FALSE(path.isEmpty()) << AName.toStdString();
        return path;
    }

    std::unique_ptr<TCaProject> FPrj;
};

} // namespace loopui
