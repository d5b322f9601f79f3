#pragma once
// The drawing view over a shown page with component sets, drawn components and a scale, the
// questions answered by the test, modal dialogs worked by the test while they are up, and a
// view that records its StopDrawing calls.
#include "ViewTestSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace viewtest {

// A view that records every StopDrawing it is asked for.
class TRecordingImage : public TfrmImage {
public:
    void StopDrawing(bool blDoubleClick) override
    {
        ++Stops;
        TfrmImage::StopDrawing(blDoubleClick);
    }
    int Stops = 0;
};

// Works the next modal dialog of class TDialog once it is up; a dialog left open after about
// five seconds is rejected so that a failing test ends. The owner ends a watch still waiting.
template <class TDialog>
void OnModal(QObject* AOwner, std::function<void(TDialog*)> AAct)
{
    auto* timer = new QTimer(AOwner);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, AAct, ticks] {
        auto* dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++*ticks > 500) {
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        AAct(dialog);
        QTimer::singleShot(5000, dialog, [dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
    });
    timer->start(10);
}

struct TParamValue {
    QString Code;
    QString Expr;
};

class DrawingViewTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // The recording view takes the place of the plain one.
        FView.reset();
        FView = std::make_unique<TRecordingImage>();
        FView->rzStatusRoolbar->show();
        FView->resize(800, 600 + FView->rzStatusRoolbar->sizeHint().height());
        FView->show();
        QApplication::processEvents();
        FView->rzStatusRoolbar->hide();
        SetMessageDlgHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons buttons) {
            Asked << text;
            AskedButtons.push_back(buttons);
            if (!Answers.empty()) {
                const qint32 answer = Answers.front();
                Answers.pop_front();
                return answer;
            }
            return Answer;
        });
        FPage = AddPage(WritePng(QStringLiteral("page.png"), 1000, 800), QStringLiteral("一层"));
        ASSERT_TRUE(Show(FPage));
        FPage->SetHorizontalScale(1);
        FPage->SetVerticalScale(1);
    }
    void TearDown() override
    {
        FWatches.reset();
        SetMessageDlgHook(nullptr);
        TCaImageMediator& m = TCaImageMediator::GetInstance();
        m.SetLastComponentType(tdtNone);
        m.SetLastOpFunc(opNone);
        m.SetLastBaseShape(nullptr);
        m.SetOperationState(opsNone);
        ViewTest::TearDown();
    }

    template <class TDialog>
    void WhenModal(std::function<void(TDialog*)> AAct)
    {
        OnModal<TDialog>(FWatches.get(), std::move(AAct));
    }
    TRecordingImage& View() const { return static_cast<TRecordingImage&>(*FView); }
    static TCaImageMediator& Mediator() { return TCaImageMediator::GetInstance(); }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(FPrj->GetComponentSetList()); }

    // A set of the project with one template of that direction, kind and sub-class.
    TCaComponentSet* AddSet(const QString& AName, TDigitizerType AType, const std::vector<TParamValue>& AParams = {},
                            const QString& ASubClass = QString(), TCaCompDirection ADirect = cdHorizontal)
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(QStringLiteral("电气"));
        set->SetCompSubClass(ASubClass);
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->SetCompDirect(ADirect);
        temp->GetParamList()->AddParam(ParamCodeDigitizerType, ParamCodeDigitizerType,
                                       TCaCompParam::ChsDigitizerTypeList().value(int(AType)), false,
                                       QStringLiteral("属性"), ptText, pitInput, etEditBox);
        temp->SetCompSubClass(ASubClass);
        for (const TParamValue& p : AParams)
            temp->GetParamList()->AddParam(p.Code, p.Code, p.Expr, false, QStringLiteral("属性"), ptNumber, pitInput,
                                           etEditBox);
        temp->Calc();
        set->AddTemplateComponent(std::move(temp));
        TCaComponentSet* raw = set.get();
        set->SetOwner(Sets());
        Sets()->Add(set.release());
        return raw;
    }
    TCaComponent* Place(TCaComponentSet* ASet, TCaCompDirection ADirect = cdHorizontal)
    {
        std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent(ADirect, true);
        auto* comp = dynamic_cast<TCaComponent*>(item.release());
        EXPECT_NE(comp, nullptr);
        comp->SetOwner(FPrj->GetCaComponentList());
        EXPECT_GE(FPrj->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
        comp->Calc();
        return comp;
    }
    // A new section of the component drawn on the page as AClass through the points.
    TCaDigitizerShape* Draw(TCaComponent* AComp, TCaShapeGraphicClass AClass, std::initializer_list<TGPointF> APoints)
    {
        TCaSectionShapeList* sections = AComp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* rawSection = section.get();
        EXPECT_GE(sections->IOwningList::Add(std::move(section)), 0);
        auto* shape = static_cast<TCaDigitizerShape*>(FPage->NewDigitizerShape(AClass));
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        rawSection->SetRelation(shape);
        return shape;
    }
    // The page's shapes as its last redraw saw them: every one.
    void Redraw()
    {
        TBitmap32 buffer(1000, 800);
        FPage->GetDigitizerShapeList()->DrawToBuffer(TRect{0, 0, 1000, 800}, buffer, 0, 0, 0, 0, 1, 1, 1, nullptr,
                                                     false);
    }
    static void SetParam(TCaComponent* AComp, const QString& ACode, const QString& AExpr)
    {
        AComp->GetParamList()->SetParamExpr(ACode, AExpr);
        AComp->Calc();
    }
    int ShapeCount() const { return FPage->GetDigitizerShapeList()->Count(); }

    std::unique_ptr<QObject> FWatches = std::make_unique<QObject>();
    TCaBluePrint* FPage = nullptr;
    QStringList Asked;
    std::vector<TMsgDlgButtons> AskedButtons;
    std::deque<qint32> Answers;
    qint32 Answer = mrYes;
};

} // namespace viewtest
