// A paste worked as a user does it (Ctrl+C, the base point click, "粘贴", the placing clicks):
// the labels of the pasted devices against the label mode, the ghost of the pasted shapes
// that follows the mouse, and the project folder after a paste and a deletion saved, opened
// and saved again.
#include "ViewDrawingSupport.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "TestSupport.h"
#include <QAction>

using namespace viewtest;

namespace {

class PasteUserPathTest : public DrawingViewTest {
protected:
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        TCaUndoCommandList::GetInstance().Clear();
        FLamps = AddSet(QStringLiteral("灯"), tdtPoint);
    }
    void TearDown() override
    {
        TCaUndoCommandList::GetInstance().Clear();
        Mediator().Clear();
        DrawingViewTest::TearDown();
    }
    QAction* Act(const char* AName) const { return FView->Action(QString::fromLatin1(AName)); }
    void LeftClick(QPoint APos)
    {
        QTest::mouseClick(FView->Image, Qt::LeftButton, Qt::NoModifier, APos);
        QApplication::processEvents();
    }
    // A selected device at the view pixel, listed on the shown page.
    TCaDigitizerShape* Device(QPoint APos)
    {
        const TGPointF p = FView->ScreenToDrawing(APos.x(), APos.y());
        TCaComponent* comp = Place(FLamps);
        comp->AddBluePrintIDPath(FPage->GetIDPath());
        TCaDigitizerShape* shape = Draw(comp, TCaShapePoint::StaticClass(), {p});
        shape->SetSelected(true);
        FPage->SetCurBaseShape(nullptr);
        return shape;
    }
    // Ctrl+C and the base point click on the selection.
    void CopyAt(QPoint ABase)
    {
        QTest::keyClick(FView->Image, Qt::Key_C, Qt::ControlModifier);
        ASSERT_EQ(Mediator().GetOpFunc(), opPrePaste);
        LeftClick(ABase);
        ASSERT_GT(FView->CaClipBoard()->CopyItemList().Count(), 0);
    }
    // "粘贴" and the placing click; the new shape.
    TCaDigitizerShape* PasteAt(QPoint AAt)
    {
        const int before = ShapeCount();
        Act("actPaste")->trigger();
        QTest::mouseMove(FView->Image, AAt);
        QApplication::processEvents();
        LeftClick(AAt);
        EXPECT_EQ(ShapeCount(), before + 1);
        return ShapeCount() > before ? Shape(ShapeCount() - 1) : nullptr;
    }
    TCaDigitizerShape* Shape(int I) const
    {
        return dynamic_cast<TCaDigitizerShape*>(FPage->GetDigitizerShapeList()->GetShape(I));
    }
    // Labels are the page's notes of a label class.
    int LabelCount() const
    {
        int n = 0;
        TCaNoteList* notes = FPage->GetNoteList();
        for (int i = 0; i < notes->Count(); ++i)
            n += QString(notes->GetItem(i)->ClassName()) != QLatin1String("TCaNote");
        return n;
    }
    // A mode that shows no point labels takes them off the page.
    static bool ShowsLabel(const TCaDigitizerShape* AShape) { return AShape->GetCaLabel() != nullptr; }

    TCaComponentSet* FLamps = nullptr;
};

TEST_F(PasteUserPathTest, PastedDevicesShowALabelOnlyWhenTheLabelModeShowsPointLabels)
{
    TCaDigitizerShape* source = Device({200, 200});
    FView->N34->trigger(); // point labels
    ASSERT_TRUE(ShowsLabel(source));
    const QString sourceLabel = source->GetLabelIdPath();
    FView->N35->trigger(); // no labels
    ASSERT_EQ(LabelCount(), 0);

    CopyAt({200, 200});
    std::vector<TCaDigitizerShape*> pasted;
    for (const QPoint at : {QPoint{400, 300}, QPoint{600, 150}}) {
        pasted.push_back(PasteAt(at));
        ASSERT_NE(pasted.back(), nullptr);
    }
    for (TCaDigitizerShape* shape : pasted) {
        EXPECT_TRUE(shape->GetLabelIdPath().isEmpty());
        EXPECT_FALSE(ShowsLabel(shape));
    }
    EXPECT_EQ(LabelCount(), 0) << "no label while the mode shows none";

    // The mode shows them: each pasted device gets a label of its own.
    FView->N34->trigger();
    EXPECT_EQ(LabelCount(), 3);
    ASSERT_TRUE(ShowsLabel(pasted[0]) && ShowsLabel(pasted[1]));
    EXPECT_NE(pasted[0]->GetLabelIdPath(), pasted[1]->GetLabelIdPath());
    EXPECT_NE(pasted[0]->GetLabelIdPath(), source->GetLabelIdPath());

    // Pasting under each mode: a label at once under the modes that show point labels only.
    const struct {
        QAction* Item;
        bool Shows;
    } modes[] = {{FView->N33, false}, {FView->N32, true}, {FView->N34, true}, {FView->N35, false}};
    int x = 150;
    for (const auto& c : modes) {
        c.Item->trigger();
        SCOPED_TRACE(c.Item->text().toStdString());
        TCaDigitizerShape* shape = PasteAt({x += 60, 450});
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(ShowsLabel(shape), c.Shows);
        if (c.Shows) {
            EXPECT_NE(shape->GetLabelIdPath(), source->GetLabelIdPath()) << "a copy never shares its source's label";
            EXPECT_NE(shape->GetLabelIdPath(), sourceLabel);
        }
        EXPECT_EQ(LabelCount(), c.Shows ? ShapeCount() : 0);
    }
}

TEST_F(PasteUserPathTest, APastedPipeShowsItsLineHintUnderTheModesThatShowLineLabels)
{
    TCaComponent* pipe = Place(AddSet(QStringLiteral("配管"), tdtLines));
    pipe->AddBluePrintIDPath(FPage->GetIDPath());
    Draw(pipe, TCaShapeLine::StaticClass(), {FView->ScreenToDrawing(200, 200), FView->ScreenToDrawing(400, 200)})
        ->SetSelected(true);
    CopyAt({200, 200});
    const struct {
        QAction* Item;
        bool Hint;
    } modes[] = {{FView->N33, true}, {FView->N34, false}, {FView->N32, true}, {FView->N35, false}};
    int y = 250;
    for (const auto& c : modes) {
        c.Item->trigger();
        SCOPED_TRACE(c.Item->text().toStdString());
        // Whatever the copy took from its source, the mode in force when pasting decides.
        TCaDigitizerShape* shape = PasteAt({200, y += 50});
        ASSERT_NE(shape, nullptr);
        auto* comp = dynamic_cast<TCaComponent*>(shape->GetOwnerComponent());
        ASSERT_NE(comp, nullptr);
        EXPECT_NE(comp, pipe);
        EXPECT_EQ(comp->GetShowLineHint(), c.Hint);
    }
}

TEST_F(PasteUserPathTest, ThePastedShapesFollowTheMouseAsAGhostBeforeTheyArePlaced)
{
    // A device and a sloping pipe from it: the pipe's ghost leaves the cursor's box, cross
    // lines and hint.
    Device({200, 200});
    TCaComponent* pipe = Place(AddSet(QStringLiteral("配管"), tdtLines));
    pipe->AddBluePrintIDPath(FPage->GetIDPath());
    Draw(pipe, TCaShapeLine::StaticClass(), {FView->ScreenToDrawing(200, 200), FView->ScreenToDrawing(400, 260)})
        ->SetSelected(true);
    CopyAt({200, 200});
    ASSERT_EQ(FView->CaClipBoard()->CopyItemList().Count(), 2);
    Act("actPaste")->trigger();
    ASSERT_EQ(Mediator().GetOpFunc(), opCopy);
    const QPoint far{700, 550}, at{250, 400};
    QTest::mouseMove(FView->Image, far);
    QApplication::processEvents();
    const QImage without = FView->Image->grab().toImage();
    QTest::mouseMove(FView->Image, at);
    QApplication::processEvents();
    const QImage with = FView->Image->grab().toImage();
    testsupport::SaveWidgetScreenshot(*FView->Image, QStringLiteral("paste_preview.png"));

    const auto changed = [&](QRect ABox) {
        int n = 0;
        for (int y = ABox.top(); y <= ABox.bottom(); ++y)
            for (int x = ABox.left(); x <= ABox.right(); ++x)
                n += with.pixel(x, y) != without.pixel(x, y);
        return n;
    };
    // The pipe's ghost runs from the cursor to (450, 460).
    for (const int x : {390, 410, 430})
        EXPECT_GT(changed(QRect(x - 3, at.y() + (x - at.x()) * 3 / 10 - 4, 7, 9)), 3) << "ghost of the pipe at x = " << x;
    EXPECT_EQ(changed(QRect(400, 470, 40, 40)), 0) << "nothing drawn beside the ghost";
    EXPECT_EQ(changed(QRect(300, 200, 60, 20)), 0) << "the copied pipe itself stays as it was";
    EXPECT_EQ(ShapeCount(), 2) << "a ghost is no shape";
    EXPECT_EQ(FPrj->GetCaComponentList()->Count(), 2);

    // The placing click puts the copies where the ghost was.
    LeftClick(at);
    ASSERT_EQ(ShapeCount(), 4);
    const TCaPoint* end = Shape(3)->GetPointList()->GetPoint(1);
    const TGPointF want = FView->ScreenToDrawing(450, 460);
    EXPECT_NEAR(end->GetX(), want.x, 2.0);
    EXPECT_NEAR(end->GetY(), want.y, 2.0);
}

// The view works on the project of an open document, so that it saves through its folder.
class PasteSaveTest : public PasteUserPathTest {
protected:
    void SetUp() override
    {
        PasteUserPathTest::SetUp();
        FDoc = std::make_unique<TCaDocument>();
        FFolder = FDir.filePath(QStringLiteral("粘贴工程"));
        FDoc->SetSavePath(FFolder);
        // The fixture's own project stays aside; the document owns the one worked on.
        FPlain = std::move(FPrj);
        FPrj.reset(FDoc->GetDataObj());
        FPage = AddPage(WritePng(QStringLiteral("doc_page.png"), 1000, 800), QStringLiteral("一层"));
        ASSERT_TRUE(Show(FPage));
        FPage->SetHorizontalScale(1);
        FPage->SetVerticalScale(1);
        FLamps = AddSet(QStringLiteral("灯"), tdtPoint);
    }
    void TearDown() override
    {
        FView.reset();
        Mediator().Clear();
        (void)FPrj.release();
        FPrj = std::move(FPlain);
        SetDocProject(FPrj.get());
        PasteUserPathTest::TearDown();
        if (FDoc)
            FDoc->GetDataObjFileLocker()->UnLockFile();
        FDoc.reset();
    }
    std::unique_ptr<TCaDocument> FDoc;
    std::unique_ptr<TCaProject> FPlain;
    QString FFolder;
};

TEST_F(PasteSaveTest, AfterAPasteAndADeletionSavingOpeningAndSavingAgainGivesTheSameFiles)
{
    TCaDigitizerShape* source = Device({200, 200});
    CopyAt({200, 200});
    PasteAt({400, 300});
    PasteAt({600, 150});
    ASSERT_EQ(ShapeCount(), 3);
    Act("actStopPaste")->trigger();

    // The first paste goes again, with the Delete key and the question answered Yes.
    FPage->ClearSelectState();
    Shape(1)->SetSelected(true);
    Asked.clear();
    Answer = mrYes;
    QTest::keyClick(FView->Image, Qt::Key_Delete);
    QApplication::processEvents();
    ASSERT_EQ(Asked, QStringList({QStringLiteral("是否删除选中的构件？")}));
    ASSERT_EQ(ShapeCount(), 2);
    ASSERT_EQ(FPrj->GetCaComponentList()->Count(), 2);
    EXPECT_EQ(Shape(0), source);

    int code = -1;
    FDoc->Save(code);
    ASSERT_EQ(code, 0);
    const QMap<QString, QByteArray> saved = testsupport::SavedProjectFiles(FFolder);
    ASSERT_GT(saved.size(), 1);
    // The folder is let go as closing the project does.
    FDoc->GetDataObjFileLocker()->UnLockFile();
    FDoc->UnlockMarkFile();

    TCaDocument other;
    QString message;
    ASSERT_EQ(OpenProjectDocument(other, FFolder + QStringLiteral("/") + TCaDocument::MainFileName, QString(), nullptr,
                                  message),
              orOpened)
        << message.toStdString();
    EXPECT_EQ(other.GetDataObj()->GetCaComponentList()->Count(), 2);
    other.GetDataObj()->SetDirty(true);
    code = -1;
    other.Save(code);
    ASSERT_EQ(code, 0);
    const QMap<QString, QByteArray> again = testsupport::SavedProjectFiles(FFolder);
    const QString ids = QStringLiteral("TmpData/GeneratorIDSet.bs");
    for (auto entry = saved.keyValueBegin(); entry != saved.keyValueEnd(); ++entry) {
        const QString& name = entry->first;
        const QByteArray& bytes = entry->second;
        ASSERT_TRUE(again.contains(name)) << name.toStdString();
        if (name != ids) {
            EXPECT_EQ(again.value(name), bytes) << name.toStdString();
            continue;
        }
        // The set of used IDs may grow by what the opening handed out; it never loses one.
        const QByteArray later = again.value(name);
        ASSERT_EQ(later.size(), bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i)
            EXPECT_EQ(bytes[i] & ~later[i], 0) << "byte " << i;
    }
    other.GetDataObjFileLocker()->UnLockFile();
    // The view's project is the document's again for the tear-down.
    SetDocProject(FPrj.get());
}

} // namespace
