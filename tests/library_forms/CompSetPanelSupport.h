#pragma once
// The component-set panel beside a real drawing view on a scaled raster page of a project of
// speciality "电气" with a current system number; the main window's messages recorded.
#include "../view/ViewLoopedSupport.h"
#include "BusiModel/foundation/unCaPanelProgress.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "Drawing/view/unCaImageMainFormIntf.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace compsettest {

struct TMessage {
    int Type;
    int WParam;
    int LParam;
    bool operator==(const TMessage&) const = default;
};

inline void PrintTo(const TMessage& m, std::ostream* os) { *os << '{' << m.Type << ',' << m.WParam << ',' << m.LParam << '}'; }

// The main window as the view and the panel see it: it records the panel's messages.
class TMainRecorder : public QObject, public ICaImageMainForm {
public:
    bool GetInDoing() override { return false; }
    void SetInDoing(bool) override { }
    void SetFileNameStatusText(const QString&) override { }
    void SetStatusPanelText(int, const QString&) override { }
    QObject* GetMessageTarget() override { return this; }
    bool event(QEvent* AEvent) override
    {
        const int type = int(AEvent->type());
        if (type == 1125 || type == 1128 || type == 1130) {
            auto* m = dynamic_cast<TCaPanelProgressEvent*>(AEvent);
            Messages.push_back({type, m ? m->WParam : 0, m ? m->LParam : 0});
            return true;
        }
        return QObject::event(AEvent);
    }
    std::vector<TMessage> Messages;
    int Count(int AType) const
    {
        return int(std::count_if(Messages.begin(), Messages.end(), [AType](const TMessage& m) { return m.Type == AType; }));
    }
};

class CompSetPanelTest : public viewtest::LoopedDrawingTest {
protected:
    void SetUp() override
    {
        viewtest::LoopedDrawingTest::SetUp();
        View().SetMainForm(&Main);
        FPanel = std::make_unique<TfrmComponentSet>();
        FPanel->SetImageForm(FView.get());
        FPanel->OnEditCompSetProperty = [this](TCaComponentSet* ASet) { Edited.push_back(ASet); };
        FPanel->resize(260, 420);
    }
    void TearDown() override
    {
        FPanel.reset();
        if (FView)
            View().SetMainForm(nullptr);
        viewtest::LoopedDrawingTest::TearDown();
    }

    TfrmComponentSet& Panel() const { return *FPanel; }
    // A set of category "照明", the subclass given.
    TCaComponentSet* AddClassSet(const QString& AName, TDigitizerType AType, const QString& ASubClass = QStringLiteral("灯具"),
                                 const QString& ACategory = QStringLiteral("照明"))
    {
        TCaComponentSet* set = AddSet(AName, AType, {}, ASubClass);
        set->SetCompCategory(ACategory);
        return set;
    }
    // A line set with a horizontal and a vertical template, so that it can switch direction.
    TCaComponentSet* AddSwitchableSet(const QString& AName, const QString& ASubClass = QStringLiteral("导线"))
    {
        TCaComponentSet* set = AddClassSet(AName, tdtLines, ASubClass);
        auto vertical = std::make_unique<TCaTemplateComponent>();
        vertical->Assign(set->GetTemplateComponent(0));
        vertical->SetCompDirect(cdVertical);
        set->AddTemplateComponent(std::move(vertical));
        TCaComponentSet copy;
        copy.Assign(set);
        set->Assign(&copy);
        EXPECT_TRUE(set->CanSwitchDirect());
        return set;
    }
    // Binds the panel, shows it and lets both lists paint.
    void Open()
    {
        ASSERT_TRUE(Panel().InitData(FPrj.get()));
        Panel().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Panel()));
        Paint();
    }
    void Paint() const
    {
        QApplication::processEvents();
        Panel().lbCompSet->viewport()->repaint();
        Panel().lbSearch->viewport()->repaint();
    }
    // The list-page row whose data object is AObj (or whose name is AName); -1 when none.
    int RowOf(const TObject* AObj) const
    {
        for (int i = 0; i < Panel().lbCompSet->count(); ++i)
            if (Panel().ListRow(i)->GetDataObj() == AObj)
                return i;
        return -1;
    }
    int RowNamed(const QString& AName, int ALevel) const
    {
        for (int i = 0; i < Panel().lbCompSet->count(); ++i)
            if (Panel().ListRow(i)->GetName() == AName && Panel().ListRow(i)->GetLevel() == ALevel)
                return i;
        return -1;
    }
    QPoint RowPoint(QListWidget* AList, int ARow, int X) const
    {
        return {X, AList->visualItemRect(AList->item(ARow)).center().y()};
    }
    void Press(int ARow, int X, Qt::MouseButton AButton = Qt::LeftButton)
    {
        // Later than a double click's interval, so that two presses stay two.
        QTest::mouseClick(Panel().lbCompSet->viewport(), AButton, {}, RowPoint(Panel().lbCompSet, ARow, X),
                          QApplication::doubleClickInterval() + 50);
        Paint();
    }
    // A mouse move over the list page, as the window system sends it.
    void MoveTo(const QPoint& APos)
    {
        QWidget* viewport = Panel().lbCompSet->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(APos), QPointF(viewport->mapToGlobal(APos)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    // Far from every mark.
    static constexpr int TextX = 60;
    QStringList SearchTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Panel().lbSearch->count(); ++i)
            texts << Panel().lbSearch->item(i)->text();
        return texts;
    }
    QStringList ListTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Panel().lbCompSet->count(); ++i)
            texts << Panel().lbCompSet->item(i)->text();
        return texts;
    }
    // Sends the text key by key as typing does.
    void Type(QWidget* AWidget, const QString& AText)
    {
        for (QChar c : AText)
            QTest::sendKeyEvent(QTest::KeyAction::Click, AWidget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    TMainRecorder Main;
    std::unique_ptr<TfrmComponentSet> FPanel;
    std::vector<TCaComponentSet*> Edited;
};

} // namespace compsettest
