// The page commands of the pages panel over a real drawing view and project folder: adding
// pages through the wizard, copying a page with and without its shapes, deleting a page,
// replacing its file, and the page copy's scaling and host checks.
#include "PagesPanelFixture.h"

using namespace pagestest;

namespace {


// The handler is called directly instead of through trigger(), because a disabled QAction ignores
// trigger() and the message would then never be reached. The project is put back before the check.
TEST_F(PageCommandsTest, AddingWithoutProjectSaysSo)
{
    SetDocProject(nullptr);
    FPanel->actPageAddExecute();
    SetDocProject(FPrj.get());
    EXPECT_EQ(Asked, QStringList({U("不能添加图纸，请新建工程或打开已存在的工程！")}));
}

TEST_F(PageCommandsTest, AddedBlankPageIsCurrentSavedAndUndoIsEmpty)
{
    // Something that could be undone before the addition.
    FPage->SetHorizontalScale(1);
    // Counts the wizard runs and numbers the page names, so the three additions below ask for
    // blank1, blank2 and blank3 and never clash with each other.
    int shown = 0;
    // Takes the place of the modal loop: the clicks run synchronously inside the hook, and its
    // return value is what the command sees as the dialog's result.
    FPanel->OnShowModal = [&](QDialog& ADialog) {
        auto* wizard = dynamic_cast<TfrmAddPages*>(&ADialog);
        EXPECT_NE(wizard, nullptr);
        if (!wizard)
            return int(mrCancel);
        ++shown;
        EXPECT_EQ(wizard->floorStr(), FPanel->GetFloor());
        // QWizard starts its first page when it becomes visible, so the clicks on its buttons need
        // show() to come first.
        wizard->show();
        // A radio button reacts only on its indicator and text. The click goes 6 pixels from the
        // left edge at half height, since the middle of a wide button can lie beyond the text.
        QTest::mouseClick(wizard->rbBlankPage, Qt::LeftButton, Qt::NoModifier, QPoint(6, wizard->rbBlankPage->height() / 2));
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        wizard->edtName->setText(QStringLiteral("blank%1").arg(shown));
        QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
        return wizard->result();
    };
    FPanel->actPageAdd->trigger();
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(PageNames(), QStringList({U("一层"), QStringLiteral("blank1")}));
    EXPECT_EQ(Pages()->GetCurrent(), Pages()->GetBluePrint(1));
    EXPECT_TRUE(Pages()->GetBluePrint(1)->GetSelected());
    EXPECT_EQ(Saves, 1);
    // The scale change made at the start could have been undone. An addition empties the undo
    // list, so no older step can be undone across it.
    EXPECT_FALSE(TCaUndoCommandList::GetInstance().CanUndo());
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(FFolder + CaConsts::BluePrintDir + QStringLiteral("blank1.jpg")));
    testsupport::SaveWidgetScreenshot(*FPanel, QStringLiteral("pages-after-add.png"));

    // A failed save is said.
    SaveCode = 1;
    FPanel->actPageAdd->trigger();
    // Nothing had been asked up to here, so the list holds just this one message, from the second
    // addition.
    EXPECT_EQ(Asked, QStringList({U("保存出错！")}));
    // The main window's save takes the place of the document's when it is given.
    int mainSaves = 0;
    // The comma expression counts the call and then returns 0, the code for a successful save.
    FPanel->OnSaveProject = [&mainSaves] { return ++mainSaves, 0; };
    FPanel->actPageAdd->trigger();
    EXPECT_EQ(mainSaves, 1);
    // Still 2, from the first addition and the failed second one. The third went to OnSaveProject
    // alone, although SaveCode is still 1.
    EXPECT_EQ(Saves, 2);
}

TEST_F(PageCommandsTest, ADrawingWithTwoLayoutsAndAPictureFromAFolderBecomeFourPages)
{
    // The source folder lies outside the project's page folder, so the files have to be copied in
    // before the pages can point to them there.
    const QString source = IncludeTrailingPathDelimiter(FDir.path() + QStringLiteral("/source"));
    QDir().mkpath(source);
    testsupport::WriteFileBytes(source + QStringLiteral("plan.dxf"),
                                testsupport::ReadFileBytes(testsupport::FixtureDir() + QStringLiteral("/cad/entities-2d.dxf")));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(source + QStringLiteral("a.png")));
    FPanel->OnShowModal = [&](QDialog& ADialog) {
        auto* wizard = dynamic_cast<TfrmAddPages*>(&ADialog);
        if (!wizard)
            return int(mrCancel);
        // Answers in place of the folder dialog that the browse button would open.
        wizard->OnSelectDirectory = [&](const QString&, const QString&) { return source; };
        wizard->show();
        // The blank page choice is not touched here, so the wizard's preset choice leads to the
        // page with the browse button.
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QTest::mouseClick(wizard->btnBrowse, Qt::LeftButton);
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
        return wizard->result();
    };
    FPanel->actPageAdd->trigger();
    // The picture gives one page under its bare file name. The drawing gives one page for each
    // layout, named file, underscore, layout: 1 + 3 = 4 new pages after the existing one.
    ASSERT_EQ(PageNames(), QStringList({U("一层"), QStringLiteral("a"), U("plan_模型"), QStringLiteral("plan_Layout1"),
                                        QStringLiteral("plan_Layout2")}));
    TCaBluePrint* first = Pages()->GetBluePrint(1);
    EXPECT_EQ(Pages()->GetCurrent(), first);
    EXPECT_EQ(Saves, 1);
    EXPECT_FALSE(TCaUndoCommandList::GetInstance().CanUndo());
    // The three layout pages share a single copied file. Whoever deletes or replaces one of them
    // must therefore check that no other page still uses the file.
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(Pages()->GetBluePrint(i)->GetImageFile(), FFolder + CaConsts::BluePrintDir + QStringLiteral("plan.dxf"));

    // A device drawn on the new page lists its set under the page.
    first->SetHorizontalScale(1);
    first->SetVerticalScale(1);
    FPage = first;
    TCaComponent* comp = Place(AddSet(U("插座"), tdtPoint));
    Draw(comp, TCaShapePoint::StaticClass(), {{10, 10}});
    comp->AddBluePrintIDPath(first->GetIDPath());
    first->Expand(false);
    FPanel->CreateListItem(true);
    QStringList rows;
    for (int i = 0; i < FPanel->lbList->count(); ++i) {
        // A row is either a page or a component set. The set names get two leading blanks, so the
        // flat list of strings also shows which page a set stands under.
        TCaPageViewItem* item = FPanel->BluePrintView()->GetPageItem(i);
        if (auto* page = dynamic_cast<TCaBluePrintPageViewItem*>(item))
            rows << page->GetBluePrintName();
        else if (auto* set = dynamic_cast<TCaComponentSetPageViewItem*>(item))
            rows << QStringLiteral("  ") + set->GetDigitizerName();
    }
    // Compares the first three rows only; the rows of the plan pages after them are left out of
    // the check.
    EXPECT_EQ(rows.mid(0, 3), QStringList({U("一层"), QStringLiteral("a"), U("  插座")}));
    testsupport::SaveWidgetScreenshot(*FPanel, QStringLiteral("pages-after-adding-drawings.png"));
}

TEST_F(PageCommandsTest, ACancelledWizardAddsAndSavesNothing)
{
    // Returns the cancel code without showing the wizard, so neither a page nor a save may follow.
    // The one page counted below is the one that was there before.
    FPanel->OnShowModal = [](QDialog&) { return int(mrCancel); };
    FPanel->actPageAddExecute();
    EXPECT_EQ(Pages()->Count(), 1);
    EXPECT_EQ(Saves, 0);
}

TEST_F(PageCommandsTest, CopyWithoutComponentsTakesAFreeNameTheFileAndTheFloor)
{
    // This page carries no components, so the copy goes through without any question. The second
    // page occupies A[1], the first name the copy would take.
    TCaBluePrint* a = FolderPage(QStringLiteral("A"), QStringLiteral("A.png"));
    FolderPage(QStringLiteral("A[1]"), QStringLiteral("A[1].png"));
    auto* floors = FPrj->GetCompBusiType()->GetFloorList();
    auto floor = std::make_unique<TCaFloor>();
    floor->SetFloor(QStringLiteral("2"));
    floor->SetFloorName(U("二层"));
    // The floor knows its list before it is added, and release() hands the object over to the
    // list. The raw pointer f2 is kept only to look at the floor after the copy.
    floor->SetOwner(floors);
    TCaFloor* f2 = floor.get();
    floors->Add(floor.release());
    a->AddFloor(QStringLiteral("2"));
    SelectPageRow(a);
    FPanel->actCopyPasteExecute();
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(Pages()->Count(), 4);
    TCaBluePrint* copy = Pages()->GetBluePrint(3);
    // The suffix is appended to the name just tried and not counted up: A gives A[1], which is
    // taken, so the next try is A[1][1]. The image file follows the page name.
    EXPECT_EQ(copy->GetName(), QStringLiteral("A[1][1]"));
    EXPECT_EQ(copy->GetBluePrintFileName(), QStringLiteral("A[1][1].png"));
    EXPECT_EQ(copy->GetImageFile(), FFolder + CaConsts::BluePrintDir + QStringLiteral("A[1][1].png"));
    // The copy has an image file of its own with the same bytes, so deleting or replacing one
    // page's file leaves the other's intact.
    EXPECT_EQ(testsupport::ReadFileBytes(copy->GetImageFile()), testsupport::ReadFileBytes(a->GetImageFile()));
    EXPECT_EQ(copy->GetFloorList(), QStringList({QStringLiteral("2")}));
    // The link between page and floor is kept on both sides: the page lists the floor's code, and
    // the floor lists the page's ID path. A copy has to update both.
    EXPECT_TRUE(f2->GetBluePrintIDpathList().contains(copy->GetIDPath()));
    EXPECT_EQ(Pages()->GetCurrent(), copy);
    EXPECT_TRUE(FPanel->actCopyPaste->isEnabled());
    EXPECT_TRUE(FPrj->GetDirty());
}

TEST_F(PageCommandsTest, ACopyWhoseFileCannotBeCopiedSaysSoAndKeepsThePage)
{
    TCaBluePrint* a = FolderPage(QStringLiteral("A"), QStringLiteral("A.png"));
    // With the source file gone, copying the file must fail, while the page itself can still be
    // duplicated.
    ASSERT_TRUE(QFile::remove(a->GetImageFile()));
    SelectPageRow(a);
    FPanel->actCopyPasteExecute();
    EXPECT_EQ(Asked, QStringList({U("图纸源文件复制失败！")}));
    EXPECT_EQ(PageNames(), QStringList({U("一层"), QStringLiteral("A"), QStringLiteral("A[1]")}));
    // The action has to be usable again after a failure as well, not just after a finished copy.
    EXPECT_TRUE(FPanel->actCopyPaste->isEnabled());
}

TEST_F(PageCommandsTest, CopyWithoutARowOrProjectSaysSo)
{
    // Row -1 clears the selection while a project is open. The second call has a row but no
    // project, so each refusal is reached by itself.
    FPanel->lbList->setCurrentRow(-1);
    FPanel->actCopyPasteExecute();
    SelectPageRow(FPage);
    SetDocProject(nullptr);
    FPanel->actCopyPasteExecute();
    SetDocProject(FPrj.get());
    EXPECT_EQ(Asked, QStringList({U("请先选择要复制的图纸！"), U("不能复制图纸，请新建工程或打开已存在的工程！")}));
    EXPECT_TRUE(FPanel->actCopyPaste->isEnabled());
}

TEST_F(PageCommandsTest, CopyWithComponentsShowsProgressOnlyAbove150Shapes)
{
    TCaComponentSet* set = AddSet(U("插座"), tdtPoint);
    for (const int shapes : {150, 151}) {
        SCOPED_TRACE(shapes);
        // The second round starts with the 150 shapes of the first and adds a single one, so the
        // two rounds lie directly on either side of the limit.
        while (ShapeCount() < shapes) {
            TCaComponent* comp = Place(set);
            Draw(comp, TCaShapePoint::StaticClass(), {{float(10 + ShapeCount()), 20}});
            comp->AddBluePrintIDPath(FPage->GetIDPath());
        }
        TProgressSteps progress;
        Asked.clear();
        // The answers are used in the order of the questions: yes to taking the components along,
        // no to setting floors. That is why the copy's floor list is empty at the end.
        Answers = {mrYes, mrNo};
        // The first round leaves its copy as the current page, so the source page is shown again
        // before its row is selected.
        Show(FPage);
        SelectPageRow(FPage);
        FPanel->actCopyPasteExecute();
        EXPECT_EQ(Asked.value(0), U("是否连同图纸上构件一起复制？"));
        EXPECT_EQ(Asked.last(), U("是否进行楼层设置？"));
        EXPECT_EQ(progress.Shown.contains(U("正在复制构件，请稍候....")), shapes > 150);
        if (shapes > 150) {
            // The progress counts stages of the work, not shapes: its maximum is 3 even with 151
            // shapes.
            EXPECT_EQ(progress.Max, 3);
            EXPECT_GE(progress.Steps, 3) << "after showing, the copy and the paste";
        }
        TCaBluePrint* copy = Pages()->GetCurrent();
        ASSERT_NE(copy, FPage);
        EXPECT_EQ(copy->GetDigitizerShapeList()->Count(), shapes);
        EXPECT_TRUE(copy->GetFloorList().isEmpty());
    }
}

TEST_F(PageCommandsTest, CancelOnTheComponentQuestionCopiesNothing)
{
    TCaComponent* comp = Place(AddSet(U("插座"), tdtPoint));
    // The question comes up only for a page with components, so one is drawn before the copy is
    // started.
    Draw(comp, TCaShapePoint::StaticClass(), {{10, 20}});
    comp->AddBluePrintIDPath(FPage->GetIDPath());
    Answers = {mrCancel};
    SelectPageRow(FPage);
    FPanel->actCopyPasteExecute();
    // Cancel ends the whole command; not even a page without shapes is added.
    EXPECT_EQ(Pages()->Count(), 1);
}

TEST_F(PageCommandsTest, PastedShapesTakeTheScaleOfTheirNewPageAboutTheCentreAndTheNewPageOnly)
{
    FPage->SetHorizontalScale(2);
    FPage->SetVerticalScale(2);
    TCaComponentSet* set = AddSet(U("电线"), tdtLines);
    TCaComponent* comp = Place(set);
    TCaDigitizerShape* line = Draw(comp, TCaShapeLine::StaticClass(), {{100, 50}, {200, 50}});
    comp->AddBluePrintIDPath(FPage->GetIDPath());
    TCaBluePrint* target = AddPage(WritePng(QStringLiteral("t.png"), 1000, 800), QStringLiteral("t"));
    target->SetHorizontalScale(1);
    target->SetVerticalScale(1);
    ASSERT_TRUE(Show(target));
    // Sets another specialty than the one the wire belongs to, so the last check of this test can
    // show that pasting switches it.
    FPrj->SetCurPrjSepc(QStringLiteral("给排水"));

    TCaCopyBluePrint copier(&Mediator());
    // The list is created as non-owning, so the line stays on its page when the list goes out of
    // scope.
    TObjectList items(false);
    items.Add(line);
    ASSERT_EQ(copier.ClipBoard()->CopyItems(&items), 0);
    copier.ClipBoard()->PasteItems(FPrj.get(), target);
    ASSERT_EQ(target->GetDigitizerShapeList()->Count(), 1);
    auto* pasted = dynamic_cast<TCaDigitizerShape*>(target->GetDigitizerShapeList()->GetItem(0));
    ASSERT_NE(pasted, nullptr);
    TCaPointList* points = pasted->GetPointList();
    ASSERT_EQ(points->Count(), 2);
    // The scale factor is the source's over the target's, 2 / 1 = 2. The line runs from 100 to 200
    // with its centre at 150, so each half of 50 becomes 100 and the ends land on 50 and 250. Both
    // y values equal the centre's 50 and do not move.
    EXPECT_FLOAT_EQ(points->GetPoint(0)->GetX(), 50);
    EXPECT_FLOAT_EQ(points->GetPoint(1)->GetX(), 250);
    EXPECT_FLOAT_EQ(points->GetPoint(0)->GetY(), 50);
    auto* owner = dynamic_cast<TCaComponent*>(pasted->GetOwnerComponent());
    ASSERT_NE(owner, nullptr);
    // The source component lists FPage. The pasted one must list the target only, or it would
    // count as present on a page where it has no shape.
    EXPECT_EQ(owner->GetBluePrintIDPathList(), QStringList({target->GetIDPath()}));
    EXPECT_EQ(FPrj->GetCurPrjSpec(), U("电气"));
}

TEST_F(PageCommandsTest, APastedValveSitsOnThePastedPipeAndOneWithoutPipeIsRemovedAndReported)
{
    TCaDigitizerShape* pipe = Pipe({{0, 0}, {100, 0}});
    TCaDigitizerShape* valve = Valve();
    // Seats the valve on the pipe at x = 30, between the ends 0 and 100. A valve's point depends
    // on a host shape, and that is what the two pastes below put to the test.
    ASSERT_EQ(Mediator().AddParasiticPoint(valve, 30, 0, TCaParasiticPoint::StaticClass(), 1), 1);
    TCaBluePrint* target = AddPage(WritePng(QStringLiteral("t.png"), 1000, 800), QStringLiteral("t"));
    target->SetHorizontalScale(1);
    target->SetVerticalScale(1);
    ASSERT_TRUE(Show(target));
    TCaCopyBluePrint copier(&Mediator());
    TCaClipBoard* clip = copier.ClipBoard();

    TObjectList alone(false);
    alone.Add(valve);
    ASSERT_EQ(clip->CopyItems(&alone), 0);
    clip->PasteItems(FPrj.get(), target);
    EXPECT_EQ(target->GetDigitizerShapeList()->Count(), 0);
    // The removed valve is named in the clipboard's message, so the user learns which component
    // did not make it.
    EXPECT_TRUE(clip->GetClipBoardMsg().contains(QStringLiteral("闸阀"))) << clip->GetClipBoardMsg().toStdString();
    EXPECT_EQ(clip->LastPastedObjList().Count(), 0) << "the removed shape is no pasted item";
    EXPECT_EQ(FPrj->Exists(clip->CopyItemList().Items(0)), nullptr) << "nor a copy the next items can find";

    // As the pages panel does after each paste.
    FPrj->ClearMark();
    clip->ClearInfo();
    TObjectList both(false);
    // The pipe goes in before the valve, and the pasted shapes are read back below in that order,
    // as items 0 and 1.
    both.Add(pipe);
    both.Add(valve);
    ASSERT_EQ(clip->CopyItems(&both), 0);
    clip->PasteItems(FPrj.get(), target);
    ASSERT_EQ(target->GetDigitizerShapeList()->Count(), 2);
    auto* pastedPipe = dynamic_cast<TCaDigitizerShape*>(target->GetDigitizerShapeList()->GetItem(0));
    auto* pastedValve = dynamic_cast<TCaDigitizerShape*>(target->GetDigitizerShapeList()->GetItem(1));
    ASSERT_TRUE(pastedPipe && pastedValve);
    auto* point = dynamic_cast<TCaParasiticPoint*>(pastedValve->GetPointList()->GetPoint(0));
    ASSERT_NE(point, nullptr);
    // The host has to be the pasted pipe. A point still tied to the original would make the valve
    // depend on a shape of another page.
    EXPECT_EQ(point->GetHostShape(), pastedPipe);
    EXPECT_TRUE(clip->GetClipBoardMsg().trimmed().isEmpty()) << clip->GetClipBoardMsg().toStdString();
}

TEST_F(PageCommandsTest, DeletingAPageKeepsAnImageAnotherPageShares)
{
    TCaBluePrint* a = FolderPage(QStringLiteral("a"), QStringLiteral("shared.png"));
    TCaBluePrint* b = AddPage(a->GetImageFile(), QStringLiteral("b"));
    // A page's own XML file is named after its GUID, so it belongs to that page alone and goes
    // with it, unlike the image, which pages can share.
    const QString sub = FFolder + CaConsts::BluePrintDir + a->GetGUID() + QStringLiteral(".xml");
    testsupport::WriteFileBytes(sub, "<BluePrint/>");
    int toDock = 0;
    FPanel->OnToImageDock = [&toDock] { ++toDock; };
    SelectPageRow(a);
    Answer = mrYes;
    FPanel->actPageDeleteExecute();
    EXPECT_EQ(Asked.value(0), U("是否确定删除当前图纸？\r\na\r\n所有该图纸下面的图形元件都将一起被删除且不可恢复！"));
    EXPECT_EQ(toDock, 1);
    EXPECT_EQ(PageNames(), QStringList({U("一层"), QStringLiteral("b")}));
    EXPECT_FALSE(QFileInfo::exists(sub));
    EXPECT_TRUE(QFileInfo::exists(b->GetImageFile()));
    EXPECT_EQ(Saves, 1);
    EXPECT_FALSE(TCaUndoCommandList::GetInstance().CanUndo());
    // The last page on the file takes it along.
    const QString image = b->GetImageFile();
    SelectPageRow(b);
    FPanel->actPageDeleteExecute();
    // The path was read before the deletion, since b is no longer one of the pages afterwards.
    EXPECT_FALSE(QFileInfo::exists(image));
    // A failed save after a deletion is said.
    TCaBluePrint* c = FolderPage(QStringLiteral("c"), QStringLiteral("c.png"));
    SaveCode = 1;
    Asked.clear();
    SelectPageRow(c);
    FPanel->actPageDeleteExecute();
    // Entry 0 is the confirmation question, so the save error follows as entry 1.
    EXPECT_EQ(Asked.value(1), U("保存出错！"));
    SaveCode = 0;
    // No deletes nothing.
    Answer = mrNo;
    SelectPageRow(FPage);
    FPanel->actPageDeleteExecute();
    // Pages a, b and c are gone and only the first page is left. So c was removed although its
    // save failed, and the answer no kept FPage.
    EXPECT_EQ(Pages()->Count(), 1);
}

TEST_F(PageCommandsTest, ReplacingTakesOnlyAFileOfTheSameKind)
{
    // There are two kinds, drawings (dxf, dwg) and pictures (jpg, bmp, png). The first two rows
    // cross them in both directions. The third keeps the kind but names a file that does not
    // exist, which has a message of its own.
    const struct {
        const char* Page;
        const char* Chosen;
        const char* Message;
    } cases[] = {
        {"p.dwg", "new.png", "您选择替换的图纸格式与当前图纸格式不可相互替换,请选择格式为*.dxf;*.dwg的图纸！"},
        {"p.jpg", "new.dxf", "您选择替换的图纸格式与当前图纸格式不可相互替换,请选择格式为*.jpg;*.bmp;*.png的图纸！"},
        {"p.jpg", "missing.bmp", "您指定替换的图纸不存在,请重新选择！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Chosen);
        const QString page = FFolder + CaConsts::BluePrintDir + QString::fromLatin1(c.Page);
        // One byte is enough, because the kind is judged by the file extension and these files are
        // never loaded as images.
        testsupport::WriteFileBytes(page, "x");
        FPage->SetImageFile(page);
        const QString chosen = FFolder + QString::fromLatin1(c.Chosen);
        if (!QString::fromLatin1(c.Chosen).startsWith(QStringLiteral("missing")))
            testsupport::WriteFileBytes(chosen, "y");
        QString filter;
        FPanel->OnSelectReplaceFile = [&](const QString& AFilter) {
            filter = AFilter;
            return chosen;
        };
        Asked.clear();
        FPanel->actPageReplaceExecute();
        EXPECT_EQ(Asked, QStringList({U("更换图纸可能导致已绘制的构件位置发生偏移，确定继续？"), U(c.Message)}));
        // The filter follows the page's present file, so the file dialog already offers the
        // matching kind only. The check after the choice is still needed, as the hook shows by
        // returning any path.
        EXPECT_EQ(filter, QString::fromLatin1(c.Page).endsWith(QStringLiteral("dwg"))
                              ? QStringLiteral("CAD files (*.dxf;*.dwg;)|*.dxf;*.dwg")
                              : U("非CAD files (*.jpg;*.bmp;*.png;)|*.jpg;*.bmp;*.png"));
        // A refused replacement leaves the page on its old file.
        EXPECT_EQ(FPage->GetImageFile(), page);
    }
}

TEST_F(PageCommandsTest, AJpgPageTakesABmpAndTheProjectIsModified)
{
    const QString dir = FFolder + CaConsts::BluePrintDir;
    // Real images are needed here, unlike in the refusals above, because the page is shown and the
    // new file is taken over.
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    ASSERT_TRUE(img.save(dir + QStringLiteral("p.jpg")));
    ASSERT_TRUE(img.save(FFolder + QStringLiteral("n.bmp")));
    FPage->SetImageFile(dir + QStringLiteral("p.jpg"));
    FPage->SetBluePrintFileName(QStringLiteral("p.jpg"));
    ASSERT_TRUE(Show(FPage));
    const QString sub = dir + FPage->GetGUID() + QStringLiteral(".xml");
    testsupport::WriteFileBytes(sub, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BluePrint BPFileName=\"p.jpg\"/>\n");
    FPanel->OnSelectReplaceFile = [this](const QString&) { return FFolder + QStringLiteral("n.bmp"); };
    // Cleared first, so that the flag found set at the end can only come from the replacement.
    FPrj->SetDirty(false);
    FPanel->actPageReplaceExecute();
    EXPECT_EQ(Asked, QStringList({U("更换图纸可能导致已绘制的构件位置发生偏移，确定继续？")}));
    EXPECT_EQ(FPage->GetImageFile(), dir + QStringLiteral("n.bmp"));
    EXPECT_EQ(FPage->GetBluePrintFileName(), QStringLiteral("n.bmp"));
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("n.bmp")));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("p.jpg"))) << "no page uses the old file any more";
    // The file name is also stored in the page's own XML file. Left at p.jpg, it would name a file
    // that has just been removed.
    EXPECT_TRUE(testsupport::ReadFileBytes(sub).contains("BPFileName=\"n.bmp\""));
    EXPECT_TRUE(FPrj->GetDirty());
    // Replacing only marks the project as modified; unlike adding or deleting a page, it does not
    // save.
    EXPECT_EQ(Saves, 0);
}

TEST_F(PageCommandsTest, ADrawingWithLayoutsTakesANewNameWhenItsFileIsThereAlready)
{
    const QString dir = FFolder + CaConsts::BluePrintDir;
    const QByteArray layouts = testsupport::ReadFileBytes(testsupport::FixtureDir() + QStringLiteral("/cad/entities-2d.dxf"));
    testsupport::WriteFileBytes(dir + QStringLiteral("plan.dxf"), layouts);
    // Occupies the name that the chosen file would get in the page folder. The different content
    // shows later whether it was overwritten.
    testsupport::WriteFileBytes(dir + QStringLiteral("x.dxf"), "used by another page");
    QDir().mkpath(FFolder + QStringLiteral("new"));
    testsupport::WriteFileBytes(FFolder + QStringLiteral("new/x.dxf"), layouts);
    FPage->SetImageFile(dir + QStringLiteral("plan.dxf"));
    FPage->SetBluePrintFileName(QStringLiteral("plan.dxf"));
    FPage->SetLayout(U("模型"));
    FPage->SetHorizontalScale(4);
    TCaComponent* comp = Place(AddSet(U("电线"), tdtLines));
    TCaDigitizerShape* line = Draw(comp, TCaShapeLine::StaticClass(), {{10, 10}, {30, 10}});
    FPanel->OnSelectReplaceFile = [this](const QString&) { return FFolder + QStringLiteral("new/x.dxf"); };
    FPanel->actPageReplaceExecute();
    EXPECT_EQ(Asked, QStringList({U("更换图纸可能导致已绘制的构件位置发生偏移，确定继续？")}));
    // x.dxf is taken, so the copy gets the number (1) before its extension, and both the page's
    // file name and its path follow.
    EXPECT_EQ(FPage->GetBluePrintFileName(), QStringLiteral("x(1).dxf"));
    EXPECT_EQ(FPage->GetImageFile(), dir + QStringLiteral("x(1).dxf"));
    EXPECT_EQ(testsupport::ReadFileBytes(dir + QStringLiteral("x.dxf")), QByteArray("used by another page"));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("plan.dxf")));
    // The scales were reset: the drawn points are scaled by the old scale over the new one.
    EXPECT_DOUBLE_EQ(FPage->GetHorizontalScale(), 1);
    EXPECT_FLOAT_EQ(line->GetPointList()->GetPoint(0)->GetX(), 10) << "about the first point";
    // The old scale 4 over the new scale 1 gives the factor 4. The first point stays at 10 and the
    // second moves to 10 + (30 - 10) * 4 = 90, so the line keeps its real length.
    EXPECT_FLOAT_EQ(line->GetPointList()->GetPoint(1)->GetX(), 90);
}

TEST_F(PageCommandsTest, DeletingASetsShapesLeavesTheOtherSetsAndPages)
{
    TCaComponentSet* sockets = AddSet(U("插座"), tdtPoint);
    TCaComponentSet* lamps = AddSet(U("灯"), tdtPoint);
    // Two sockets and one lamp make three shapes, so exactly one must be left once the sockets are
    // deleted.
    for (TCaComponentSet* set : {sockets, sockets, lamps}) {
        TCaComponent* comp = Place(set);
        Draw(comp, TCaShapePoint::StaticClass(), {{float(10 + ShapeCount() * 20), 10}});
        comp->AddBluePrintIDPath(FPage->GetIDPath());
    }
    FPage->Expand(false);
    FPanel->CreateListItem(true);
    int setRow = -1;
    // The row is searched by its set, since pages and the lamps have rows too. Without a match
    // setRow stays -1 and the assertion stops the test.
    for (int i = 0; i < FPanel->lbList->count(); ++i)
        if (auto* row = dynamic_cast<TCaComponentSetPageViewItem*>(FPanel->BluePrintView()->GetPageItem(i));
            row && row->GetComponentSet() == sockets)
            setRow = i;
    ASSERT_GE(setRow, 0);
    FPanel->lbList->setCurrentRow(setRow);
    Answer = mrNo;
    FPanel->actDeleteSectionExecute();
    EXPECT_EQ(ShapeCount(), 3);
    Answer = mrYes;
    FPrj->SetDirty(false);
    FPanel->lbList->setCurrentRow(setRow);
    FPanel->actDeleteSectionExecute();
    // Asked is not cleared between the runs, so the question stands there twice, once for no and
    // once for yes.
    EXPECT_EQ(Asked, QStringList({U("是否确定删除当前图纸上该构件类别的所有图形？"), U("是否确定删除当前图纸上该构件类别的所有图形？")}));
    EXPECT_EQ(ShapeCount(), 1);
    EXPECT_TRUE(FPrj->GetDirty());
}

TEST_F(PageCommandsTest, WriteBPFileNameOnlyWhereTheAttributeIs)
{
    const QString with = FFolder + QStringLiteral("with.xml");
    const QString without = FFolder + QStringLiteral("without.xml");
    testsupport::WriteFileBytes(with, "<BluePrint BPFileName=\"a.png\" ID=\"7\"/>");
    testsupport::WriteFileBytes(without, "<BluePrint ID=\"7\"/>");
    EXPECT_TRUE(TfrmPages::WriteBPFileName(with, U("新.png")));
    EXPECT_TRUE(QString::fromUtf8(testsupport::ReadFileBytes(with)).contains(U("BPFileName=\"新.png\"")));
    EXPECT_FALSE(TfrmPages::WriteBPFileName(without, QStringLiteral("b.png")));
    // A refusal must leave the file byte for byte as it was, not merely without the attribute.
    EXPECT_EQ(testsupport::ReadFileBytes(without), QByteArray("<BluePrint ID=\"7\"/>"));
    EXPECT_FALSE(TfrmPages::WriteBPFileName(FFolder + QStringLiteral("none.xml"), QStringLiteral("b.png")));
    // Written twice, the same bytes; a file in code page 936 stays in it.
    const QString gb = FFolder + QStringLiteral("gb.xml");
    testsupport::WriteFileBytes(gb, "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<BluePrint BPFileName=\"a.png\"/>\n");
    ASSERT_TRUE(TfrmPages::WriteBPFileName(gb, U("新.png")));
    const QByteArray once = testsupport::ReadFileBytes(gb);
    // In this code page the character is the two bytes D0 C2. They are written as escapes so that
    // the check does not depend on the encoding of the source.
    EXPECT_TRUE(once.contains("BPFileName=\"\xd0\xc2.png\"")) << once.toStdString();
    ASSERT_TRUE(TfrmPages::WriteBPFileName(gb, U("新.png")));
    // Writing the same name again must change nothing, neither the line breaks nor the
    // declaration.
    EXPECT_EQ(testsupport::ReadFileBytes(gb), once);
    // Any other declared encoding is kept too: a name it cannot hold goes in as references.
    const QString latin = FFolder + QStringLiteral("latin.xml");
    testsupport::WriteFileBytes(latin, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<BluePrint BPFileName=\"a.png\"/>\n");
    ASSERT_TRUE(TfrmPages::WriteBPFileName(latin, U("新é.png")));
    const QByteArray latinOnce = testsupport::ReadFileBytes(latin);
    // ISO-8859-1 holds é as the single byte E9 but has no place for 新, which becomes the character
    // reference of U+65B0.
    EXPECT_TRUE(latinOnce.contains("BPFileName=\"&#x65B0;\xe9.png\"")) << latinOnce.toStdString();
    QDomDocument latinDoc;
    ASSERT_TRUE(LoadXMLDocument(latin, latinDoc));
    // An XML reader resolves the reference, so the name comes back whole in spite of the narrow
    // encoding.
    EXPECT_EQ(latinDoc.documentElement().attribute(QStringLiteral("BPFileName")), U("新é.png"));
    ASSERT_TRUE(TfrmPages::WriteBPFileName(latin, U("新é.png")));
    EXPECT_EQ(testsupport::ReadFileBytes(latin), latinOnce);
    // Damaged or too deeply nested files are left alone.
    const QString damaged = FFolder + QStringLiteral("damaged.xml");
    testsupport::WriteFileBytes(damaged, "<BluePrint BPFileName=\"a.png\"");
    EXPECT_FALSE(TfrmPages::WriteBPFileName(damaged, QStringLiteral("b.png")));
    // This text is well formed, with 2000 elements opened and closed again, so it can be refused
    // only for its depth.
    QByteArray deep = "<BluePrint BPFileName=\"a.png\">";
    for (int i = 0; i < 2000; ++i)
        deep += "<a>";
    for (int i = 0; i < 2000; ++i)
        deep += "</a>";
    deep += "</BluePrint>";
    testsupport::WriteFileBytes(damaged, deep);
    EXPECT_FALSE(TfrmPages::WriteBPFileName(damaged, QStringLiteral("b.png")));
    EXPECT_EQ(testsupport::ReadFileBytes(damaged), deep);
}

} // namespace
