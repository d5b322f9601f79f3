/*
 * Sets up page commands so that they run against real files while the saves they ask for only
 * raise a counter. The fixture links a drawing view, a minimal main window and a shown panel, and
 * points the global save hooks at its own folder and members. A test makes pages, pipes and valves
 * with the helpers, selects a row, runs a command and then reads Saves, the page names or the undo
 * list. TearDown releases the panel and the hooks before the base fixture takes down the view they
 * rely on. The progress recorder is separate and works for as long as a test keeps one alive.
 */
#pragma once
// The pages panel over a real drawing view and project folder: the saves it asks for counted,
// the progress window recorded, the page rows selected as a user selects them.
#include "ViewDrawingSupport.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include <QDomDocument>
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/view/unCaImageMainFormIntf.h"
#include "Shell/forms/fmAddPage.h"
#include "Shell/pages/fmPages.h"
#include "Shell/pages/unCaBluePrintPageView.h"
#include "Shell/pages/unCaCopyBluePrint.h"
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

namespace pagestest {

using namespace viewtest;

inline QString U(const char* AText) { return QString::fromUtf8(AText); }

// It never reports itself busy and drops the status texts, so a command is not held back by the
// window's state.
class TPagesMainForm : public QObject, public ICaImageMainForm {
public:
    bool GetInDoing() override { return false; }
    void SetInDoing(bool) override { }
    void SetFileNameStatusText(const QString&) override { }
    void SetStatusPanelText(int, const QString&) override { }
    QObject* GetMessageTarget() override { return this; }
};

// The progress window as the texts shown and the steps taken.
class TProgressSteps : public IBusyProgressUi {
public:
    // The object registers itself for its lifetime, and its end leaves no progress window set.
    // Only one should therefore exist at a time.
    TProgressSteps() { SetBusyProgressUi(this); }
    ~TProgressSteps() override { SetBusyProgressUi(nullptr); }
    void ShowMsgWithProgress(const QString& text, int, int) override { Shown << text; }
    void ShowMsgText(const QString& text, int, bool) override { Shown << text; }
    void HideMsgForm(bool) override { }
    void ShowBusyProgress(const QString& text, bool, bool) override { Shown << text; }
    void StepBusyProgress(const QString&, int) override { }
    void SetBusyProgressMax(int AMax) override { Max = AMax; }
    // Counts calls, not amounts: a step by 5 adds 1. StepBusyProgress is not counted.
    void StepBusyProgressBy(int) override { ++Steps; }
    bool IsMsgFormVisible() const override { return false; }
    QStringList Shown;
    int Max = 0;
    int Steps = 0;
};

class PageCommandsTest : public DrawingViewTest {
protected:
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        // Paths are built by plain joining, so the folder must end with a delimiter.
        FFolder = IncludeTrailingPathDelimiter(FDir.path());
        QDir().mkpath(FFolder + CaConsts::BluePrintDir);
        SetDocSavePath(FFolder);
        // SaveCode is read when the save is asked for, so a test can change the answer after
        // SetUp.
        SetDocSaveProject([this] {
            ++Saves;
            return SaveCode;
        });
        FView->SetMainForm(&FMain);
        FPanel = std::make_unique<TfrmPages>();
        FPanel->SetImageForm(FView.get());
        FPanel->SetMainForm(&FMain);
        FPanel->resize(260, 300);
        FPanel->show();
        FPanel->GetDropDownList();
        FPanel->UpdateFrm();
        // Cleared last, so that a test's undo count starts at zero whatever the setup recorded.
        TCaUndoCommandList::GetInstance().Clear();
    }
    void TearDown() override
    {
        // The panel holds pointers to the view and to FMain, so it goes first. The save hook
        // captures this fixture and must be gone before the fixture is.
        FPanel.reset();
        SetDocSaveProject(nullptr);
        SetDocSavePath(QString());
        TCaUndoCommandList::GetInstance().Clear();
        DrawingViewTest::TearDown();
    }
    QStringList PageNames() const
    {
        QStringList names;
        for (int i = 0; i < Pages()->Count(); ++i)
            names << Pages()->GetBluePrint(i)->GetName();
        return names;
    }
    // The row of the page selected in the panel.
    void SelectPageRow(TCaBluePrint* APage)
    {
        FPanel->CreateListItem(true);
        // List rows and view items share one index. Set rows fail the cast and are passed over.
        for (int i = 0; i < FPanel->lbList->count(); ++i)
            if (auto* row = dynamic_cast<TCaBluePrintPageViewItem*>(FPanel->BluePrintView()->GetPageItem(i));
                row && row->BluePrint() == APage) {
                FPanel->lbList->setCurrentRow(i);
                return;
            }
        // This marks the test as failed but lets it run on, with the old row still selected.
        ADD_FAILURE() << "no row for " << qPrintable(APage->GetName());
    }
    // A page in the blueprint folder showing its own copy of a picture.
    TCaBluePrint* FolderPage(const QString& AName, const QString& AFile)
    {
        const QString path = FFolder + CaConsts::BluePrintDir + AFile;
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::white);
        EXPECT_TRUE(img.save(path));
        TCaBluePrint* page = AddPage(path, AName);
        // The page was added with the full path; from here on it carries only the file name,
        // relative to the blueprint folder.
        page->SetBluePrintFileName(AFile);
        return page;
    }

    // A set of the water speciality and the category, drawn as AType.
    TCaComponentSet* WaterSet(const QString& AName, const QString& ACategory, TDigitizerType AType)
    {
        TCaComponentSet* set = AddSet(AName, AType);
        set->SetCompSpec(QStringLiteral("给排水"));
        set->SetCompCategory(ACategory);
        return set;
    }
    TCaDigitizerShape* Pipe(std::initializer_list<TGPointF> APoints)
    {
        return Draw(Place(WaterSet(QStringLiteral("给水管"), QStringLiteral("管道"), tdtLines)), TCaShapeLine::StaticClass(),
                    APoints);
    }
    // A valve that may sit on pipes, without points yet.
    TCaDigitizerShape* Valve()
    {
        TCaComponent* valve = Place(WaterSet(QStringLiteral("闸阀"), QStringLiteral("阀门"), tdtPoint));
        valve->SetIsParasitic(true);
        // The host entry names the speciality and category that Pipe() gives its set, so a pipe
        // can carry this valve.
        valve->ReadHostCategoryList(TCaSAXAttributes{{QStringLiteral("HSC"), QStringLiteral("给排水,管道,1")}});
        return Draw(valve, TCaShapePoint::StaticClass(), {});
    }

    QString FFolder;
    TPagesMainForm FMain;
    std::unique_ptr<TfrmPages> FPanel;
    int Saves = 0;
    int SaveCode = 0;
};

} // namespace pagestest
