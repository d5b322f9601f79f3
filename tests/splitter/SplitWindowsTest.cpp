// The splitter's windows driven as a user works them: the piece-name dialog, the preview of a
// single piece and the batch save, on a drawing the test writes.
#include "SplitterTestSupport.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/kit/unsgSnapSelect.h"
#include "Drawing/cad/unCaSplitSaveDirs.h"
#include "Drawing/splitter/fmBatchSave.h"
#include "Drawing/splitter/fmSplitPieceName.h"
#include "Drawing/splitter/fmSplitPreview.h"
#include "Drawing/splitter/unCaSplitSaveDirBox.h"
#include "Drawing/recognition/forms/unsgDrawingNavigator.h"
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace splittest;

namespace {

// Loads the file into a new image, so the result shows what was really written to disk. The
// handles tell which entities of the plan survived the cut, in the order the entity section holds
// them.
QList<quint64> HandlesOf(const QString& AFile)
{
    TsgCADdxfImage image;
    image.LoadFromFile(AFile);
    QList<quint64> handles;
    for (int i = 0; i < image.Converter()->GetCount(csEntities); ++i)
        handles << image.Converter()->GetEntity(csEntities, i)->Handle();
    return handles;
}

// Appends a page and returns a plain pointer to it. The list owns the page, so the pointer holds
// no longer than the page stays in the list.
TCaBluePrint* AddPage(TCaBluePrintList& AList, const QString& AName, const QString& AFile)
{
    auto page = std::make_unique<TCaBluePrint>();
    page->SetName(AName);
    page->SetBluePrintFileName(AFile);
    page->SetOwner(&AList);
    // Taken before the move, which leaves the unique pointer empty.
    TCaBluePrint* raw = page.get();
    (void)AList.Add(std::move(page));
    return raw;
}

QStringList PageNames(const TCaBluePrintList& AList)
{
    QStringList names;
    for (int i = 0; i < AList.Count(); ++i)
        names << AList.GetBluePrint(i)->GetName();
    return names;
}

// The splitter as the name dialog sees it.
struct TOwner : ICaSplitPieceNameOwner {
    const QStringList& SplitPieceNames() const override { return Names; }
    bool IsCurrentImage() const override { return Current; }
    TCaBluePrintList* BluePrintList() const override { return Pages; }
    // Accepted names go into the same list that SplitPieceNames returns, so a name accepted once
    // counts as taken the next time.
    void SetSplitPieceName(const QString& AName) override { Names << AName; }
    void CancelSetName() override { ++Cancelled; }
    void SetSplitState(TSplitState AState) override { State = AState; }
    QStringList Names;
    bool Current = false;
    // Null by default, which together with Current being false stands for splitting outside a
    // project.
    TCaBluePrintList* Pages = nullptr;
    int Cancelled = 0;
    // Starts at a value that neither OK, Pick nor Cancel leaves behind, so a test can see that the
    // dialog changed it.
    TSplitState State = ssShowForm;
};

class SplitWindowsTest : public ::testing::Test, public TSplitFixture {
protected:
    // Creates the folder with any missing parents; one that already exists is fine. The result
    // ends in a slash because callers append file names to it directly.
    QString Folder(const QString& AName)
    {
        QDir(Dir.path()).mkpath(AName);
        return QDir(Dir.path()).filePath(AName) + QLatin1Char('/');
    }
};

TEST_F(SplitWindowsTest, PieceNamesAreCheckedInTheirOrder)
{
    // The two pages provoke different refusals. The first clashes through its name, "二层" plus
    // "_模型", and the second through its file, "三层.dxf", as its name "其他" matches no case.
    TCaBluePrintList pages;
    AddPage(pages, QStringLiteral("二层_模型"), QStringLiteral("x.dxf"));
    AddPage(pages, QStringLiteral("其他"), QStringLiteral("三层.dxf"));
    const QStringList given{QStringLiteral("Floor1")};
    struct TCase {
        QString Name;
        bool Current;
        // Empty when the name is accepted.
        QString Refusal;
    };
    const QString empty = QStringLiteral("图纸名为空，请重新输入！");
    const QString illegal = QStringLiteral("图纸名中包含非法字符，请重新输入！");
    const QString same = QStringLiteral("已存在相同的图纸名称，请重新输入！");
    const QString file = QStringLiteral("指定的文件与现有文件重名，请重新命名！");
    // Blanks alone count as empty, yet a leading blank before real text passes. "FLOOR1" clashes
    // with the given "Floor1", so case is ignored among piece names. "二层" is refused with Current
    // set and accepted without it, because the project's pages matter only in the first case. "三层"
    // clashes once ".dxf" is added to it.
    for (const TCase& c : {TCase{QStringLiteral("   "), false, empty}, TCase{QStringLiteral(" 一层"), false, QString()},
                           TCase{QStringLiteral(".."), false, illegal}, TCase{QStringLiteral("a/b"), false, illegal},
                           TCase{QStringLiteral("FLOOR1"), false, same}, TCase{QStringLiteral("二层"), true, same},
                           TCase{QStringLiteral("二层"), false, QString()}, TCase{QStringLiteral("三层"), true, file},
                           TCase{QStringLiteral("三层.DXF"), true, QString()}})
        EXPECT_EQ(TfrmSplitPieceName::CheckName(c.Name, given, c.Current, &pages), c.Refusal) << c.Name.toStdString();
}

TEST_F(SplitWindowsTest, TheNameDialogKeepsARefusedNameAndHandsAnAcceptedOneAsTyped)
{
    TMessages messages;
    TOwner owner;
    owner.Names << QStringLiteral("一层");
    TfrmSplitPieceName dialog(&owner);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    dialog.show();
    // This name is already in the owner's list. The refusal must leave the dialog open, the text
    // in place and the owner's state untouched.
    dialog.edName->setText(QStringLiteral("一层"));
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    EXPECT_EQ(messages.Shown, QStringList{QStringLiteral("已存在相同的图纸名称，请重新输入！")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.edName->text(), QStringLiteral("一层"));
    EXPECT_EQ(owner.State, ssShowForm);
    testsupport::SaveWidgetScreenshot(dialog, QStringLiteral("split_piece_name.png"));

    // Picking hides the dialog and reports ssPickName without handing over a name. Here the test
    // shows the dialog again itself.
    QTest::mouseClick(dialog.btnPick, Qt::LeftButton);
    EXPECT_EQ(owner.State, ssPickName);
    EXPECT_FALSE(dialog.isVisible());
    dialog.show();
    dialog.edName->setText(QStringLiteral(" 二层"));
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    // The leading blank is still there: the name is handed over as typed, not trimmed.
    EXPECT_EQ(owner.Names.last(), QStringLiteral(" 二层"));
    EXPECT_EQ(owner.State, ssNone);
    EXPECT_FALSE(dialog.isVisible());

    // The OK above left ssNone, so the state is set back first. Otherwise the check after Cancel
    // would pass without Cancel doing anything.
    owner.State = ssShowForm;
    dialog.show();
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    EXPECT_EQ(owner.Cancelled, 1);
    EXPECT_EQ(owner.State, ssNone);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SplitWindowsTest, APreviewOfAMissingFileSaysSoAndIsNotReady)
{
    TMessages messages;
    TfrmSplitPreview preview;
    auto piece = RectPiece(Splitter, 0, 100, 200, 0);
    const QString missing = Dir.filePath(QStringLiteral("无.dxf"));
    // InitData reports the missing file in a message and returns false, so a caller has to test
    // the result before showing the preview.
    EXPECT_FALSE(preview.InitData(piece.get(), missing, 0, &Splitter, false));
    EXPECT_EQ(messages.Shown, QStringList{QStringLiteral("请确定文件[") + missing + QStringLiteral("]存在!")});
}

TEST_F(SplitWindowsTest, ThePreviewShowsThePieceOnlyPicksANameAndSavesAMarkedFile)
{
    TMessages messages;
    TProgress progress;
    const QString target = Folder(QStringLiteral("拆分"));
    // The history file is written before the preview exists, because the preview fills its folder
    // box from it. The folder listed there comes up as the current text.
    testsupport::WriteFileBytes(History, "<History><SplitSaveDir><ITEM>" + target.toUtf8() + "</ITEM></SplitSaveDir></History>");
    TfrmSplitPreview preview;
    // This field works both ways: set before InitData it fills the name box, and after a
    // successful save it holds the name that was saved.
    preview.FCutPictureName = QStringLiteral("上次");
    // The rectangle takes in the entities 0x20 and 0x40 of the plan and leaves out 0x30, as the
    // handles of the saved file show at the end.
    auto piece = RectPiece(Splitter, 15, 40, 170, 5);
    ASSERT_TRUE(preview.InitData(piece.get(), Plan, 0, &Splitter, false));
    EXPECT_EQ(preview.edtFileName->text(), QStringLiteral("上次"));
    EXPECT_EQ(preview.cbbSavePath->currentText(), target);
    TsgCADImage* copy = preview.Navigator()->Picture();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Converter()->GetCount(csEntities), 2) << "the wall and the text";
    EXPECT_EQ(copy->BackgroundColor, 0xFF000000u);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    testsupport::SaveWidgetScreenshot(preview, QStringLiteral("split_preview.png"));

    // A click on the text takes its text; a click beside it empties the box.
    TsgDrawingNavigator* nav = preview.Navigator();
    (void)preview.EntityAt(QPoint(0, 0));   // renders, filling the selection matrix
    // The matrix tells which entity was drawn at a pixel, so it is of use only after the rendering
    // that EntityAt causes.
    TsgSelectionMatrix* matrix = copy->SelectionMatrix();
    ASSERT_NE(matrix, nullptr);
    std::optional<QPoint> onText;
    // Searches for the first pixel covered by the text, so the test does not depend on the font or
    // the scale. Both loops test onText, which ends the outer one as soon as the inner one has
    // found a pixel.
    for (int y = 0; y < nav->height() && !onText; ++y)
        for (int x = 0; x < nav->width() && !onText; ++x)
            if (dynamic_cast<TsgDXFText*>(matrix->Element(x, y)))
                onText = QPoint(x, y);
    ASSERT_TRUE(onText.has_value());
    QTest::mouseClick(nav, Qt::LeftButton, {}, *onText);
    EXPECT_EQ(preview.edtFileName->text(), QStringLiteral("一层平面图"));
    // The corner has no entity under it. Such a click clears the box and does not keep the text
    // picked before.
    QTest::mouseClick(nav, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(preview.edtFileName->text(), QString());

    struct TRefusal {
        QString Name;
        QString Message;
    };
    for (const TRefusal& r : {TRefusal{QStringLiteral("  "), QStringLiteral("文件名为空，请重新输入!")},
                              TRefusal{QStringLiteral("a|b"), QStringLiteral("文件名中包含非法字符,请重新输入!")}}) {
        messages.Shown.clear();
        preview.edtFileName->setText(r.Name);
        QTest::mouseClick(preview.btnSave, Qt::LeftButton);
        EXPECT_EQ(messages.Shown, QStringList{r.Message});
        // A QDialog's result is 0 until it is accepted, so this shows that the refused save did
        // not finish the dialog.
        EXPECT_EQ(preview.result(), 0);
    }
    // The file on disk has the extension while the typed name does not, so the clash is found only
    // if ".dxf" is added before looking.
    testsupport::WriteFileBytes(target + QStringLiteral("有.dxf"), "x");
    messages.Shown.clear();
    preview.edtFileName->setText(QStringLiteral("有"));
    QTest::mouseClick(preview.btnSave, Qt::LeftButton);
    EXPECT_EQ(messages.Shown, QStringList{QStringLiteral("指定的文件与现有文件重名，请重新命名！")});

    messages.Shown.clear();
    // This time the extension is typed. It must not be added twice, which the check for a
    // ".dxf.dxf" file confirms below.
    preview.edtFileName->setText(QStringLiteral("一层.dxf"));
    QTest::mouseClick(preview.btnSave, Qt::LeftButton);
    EXPECT_TRUE(messages.Shown.isEmpty()) << messages.Shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(preview.result(), QDialog::Accepted);
    EXPECT_EQ(preview.FCutPictureName, QStringLiteral("一层.dxf"));
    // value(0) gives an empty string when no progress text was recorded, so the test fails here
    // without reading past the end.
    EXPECT_EQ(progress.Texts.value(0), QStringLiteral("正在保存图纸，请稍候...."));
    EXPECT_EQ(progress.Maximum, 5);
    const QString saved = target + QStringLiteral("一层.dxf");
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_FALSE(QFile::exists(saved + QStringLiteral(".dxf")));
    // The mark sits in the six bytes from offset 16. The file must still load with it, which the
    // next line shows by reading the entities back.
    EXPECT_EQ(testsupport::ReadFileBytes(saved).mid(16, 6), QByteArray("klcf_M"));
    EXPECT_EQ(HandlesOf(saved), (QList<quint64>{0x20, 0x40}));
}

TEST_F(SplitWindowsTest, ThePreviewRefusesAFolderThatIsNotThereAndInTheProjectModeAddsTheBluePrint)
{
    TMessages messages;
    TfrmSplitPreview preview;
    auto piece = RectPiece(Splitter, 15, 40, 70, 5);
    ASSERT_TRUE(preview.InitData(piece.get(), Plan, 0, &Splitter, false));
    // The name is valid, so the refusal can only come from the folder box, which is still empty.
    preview.edtFileName->setText(QStringLiteral("一层"));
    QTest::mouseClick(preview.btnSave, Qt::LeftButton);
    EXPECT_EQ(messages.Shown, QStringList{QStringLiteral("路径为空。\n请输入正确的保存路径。")});
    // A folder that does not exist is refused with its path in the message; saving does not create
    // it.
    preview.cbbSavePath->SetDirs({Dir.filePath(QStringLiteral("没有/"))});
    messages.Shown.clear();
    QTest::mouseClick(preview.btnSave, Qt::LeftButton);
    EXPECT_EQ(messages.Shown, QStringList{QStringLiteral("路径\"") + Dir.filePath(QStringLiteral("没有/")) +
                                          QStringLiteral("\"不存在。\n请输入正确的保存路径。")});

    // The project's blueprint folder.
    const QString project = Folder(QStringLiteral("工程"));
    // The blueprint folder is made beforehand, as the project save writes into it.
    Folder(QStringLiteral("工程/图纸"));
    SetDocSavePath(project);
    int saves = 0;
    // The hook counts its calls and returns 0: the comma operator evaluates the increment and then
    // yields the second value.
    SetDocSaveProject([&] { return ++saves, 0; });
    TCaBluePrintList pages;
    AddPage(pages, QStringLiteral("二层_模型"), QStringLiteral("二层.dxf"));
    // From here on the target folder comes from the project. The folder box, which still holds the
    // missing folder, is hidden and no longer matters.
    preview.SetIsCurrentImage(true);
    preview.SetBluePrintList(&pages);
    EXPECT_TRUE(preview.cbbSavePath->isHidden());
    // No file "二层.dxf" lies in the blueprint folder, so the refusal comes from the page "二层_模型"
    // alone.
    preview.edtFileName->setText(QStringLiteral("二层"));
    messages.Shown.clear();
    QTest::mouseClick(preview.btnSave, Qt::LeftButton);
    EXPECT_EQ(messages.Shown, QStringList{QStringLiteral("已存在相同的图纸名称，请重新输入！")});
    preview.edtFileName->setText(QStringLiteral("一层"));
    QTest::mouseClick(preview.btnSave, Qt::LeftButton);
    EXPECT_EQ(preview.result(), QDialog::Accepted);
    EXPECT_EQ(saves, 1);
    ASSERT_EQ(pages.Count(), 2);
    // The new page is appended after the existing one. The typed "一层" becomes the file "一层.dxf",
    // the layout "模型" and the page name "一层_模型". The page keeps the bare file name, and
    // GetImageFile gives the full path.
    const TCaBluePrint* page = pages.GetBluePrint(1);
    EXPECT_EQ(page->GetName(), QStringLiteral("一层_模型"));
    EXPECT_EQ(page->GetLayout(), QStringLiteral("模型"));
    EXPECT_EQ(page->GetBluePrintFileName(), QStringLiteral("一层.dxf"));
    EXPECT_EQ(page->GetImageFile(), project + QStringLiteral("图纸/一层.dxf"));
    EXPECT_TRUE(QFile::exists(project + QStringLiteral("图纸/一层.dxf")));
    // The hook and the path are set outside the fixture and would outlast the test. The hook also
    // refers to the local counter, so it must be gone before the function returns.
    SetDocSaveProject({});
    SetDocSavePath(QString());
}

class BatchSaveTest : public SplitWindowsTest {
protected:
    void SetUp() override
    {
        FTarget = Folder(QStringLiteral("批量"));
        // The Lib element has nothing to do with the splitter. It is there so that a test can
        // check that writing the folders back keeps it.
        testsupport::WriteFileBytes(History, "<History><SplitSaveDir><ITEM>" + FTarget.toUtf8() +
                                                 "</ITEM></SplitSaveDir><Lib/></History>");
        // Each rectangle holds exactly one entity of the plan: 0x20, 0x30 and 0x40 in this order.
        // A wrong cut therefore shows in the handles of the saved file.
        FPieces.push_back(RectPiece(Splitter, 15, 40, 70, 5, QStringLiteral("一层")));
        FPieces.push_back(RectPiece(Splitter, 140, 80, 160, 60, QStringLiteral("二层")));
        FPieces.push_back(RectPiece(Splitter, 90, 40, 180, 15, QStringLiteral("三层")));
    }
    // Sorted by character code, not by number: 一 is 4E00, 三 is 4E09 and 二 is 4E8C. The third piece
    // is therefore listed before the second.
    QStringList Files() { return QDir(FTarget).entryList(QDir::Files, QDir::Name); }
    QString FTarget;
    // The dialogs get a pointer to this list, so a rename made while saving shows up in FName
    // here.
    TCaSplitPieceList FPieces;
};

TEST_F(BatchSaveTest, EveryPieceIsSavedFromAFreshCopyWithProgressOutOfPiecesPlusOne)
{
    TMessages messages;
    TProgress progress;
    TfrmBatchSave batch;
    batch.InitData(&FPieces, Plan, 0, &Splitter, false);
    ASSERT_EQ(batch.lstPageNameList->count(), 3);
    EXPECT_EQ(batch.lstPageNameList->item(2)->text(), QStringLiteral("三层"));
    testsupport::SaveWidgetScreenshot(batch, QStringLiteral("split_batch_save.png"));
    QTest::mouseClick(batch.btnSave, Qt::LeftButton);
    EXPECT_TRUE(messages.Shown.isEmpty()) << messages.Shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(batch.result(), QDialog::Accepted);
    // Three pieces plus one make 4.
    EXPECT_EQ(progress.Maximum, 4);
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("一层.dxf"), QStringLiteral("三层.dxf"), QStringLiteral("二层.dxf")}));
    EXPECT_EQ(HandlesOf(FTarget + QStringLiteral("一层.dxf")), QList<quint64>{0x20});
    // Cutting the first piece drops 0x30 from its copy. The second file can hold 0x30 only if its
    // cut started again from the whole drawing.
    EXPECT_EQ(HandlesOf(FTarget + QStringLiteral("二层.dxf")), QList<quint64>{0x30});
    EXPECT_EQ(HandlesOf(FTarget + QStringLiteral("三层.dxf")), QList<quint64>{0x40});
}

TEST_F(BatchSaveTest, AnExistingFirstNameAsksAtOnceAndCancelWritesAndDeletesNothing)
{
    TMessages messages;
    // Queued before the click, since the question comes up while the click is being handled.
    messages.Answers = {mrCancel};
    testsupport::WriteFileBytes(FTarget + QStringLiteral("一层.dxf"), "old");
    TfrmBatchSave batch;
    batch.InitData(&FPieces, Plan, 0, &Splitter, false);
    QTest::mouseClick(batch.btnSave, Qt::LeftButton);
    EXPECT_EQ(messages.Shown, QStringList{QStringLiteral("一层与现有文件重名，请重新命名！")});
    EXPECT_EQ(Files(), QStringList{QStringLiteral("一层.dxf")});
    // The contents are checked as well as the name, because a file that was overwritten would
    // still be listed.
    EXPECT_EQ(testsupport::ReadFileBytes(FTarget + QStringLiteral("一层.dxf")), QByteArray("old"));
    EXPECT_EQ(batch.result(), 0);
}

TEST_F(BatchSaveTest, GivingUpAtTheThirdPieceDeletesTheFirstTwoFilesAndTheirBluePrints)
{
    const QString project = Folder(QStringLiteral("工程"));
    // Files() lists FTarget, so it is pointed at the project's blueprint folder, where this save
    // writes.
    FTarget = Folder(QStringLiteral("工程/图纸"));
    SetDocSavePath(project);
    int saves = 0;
    SetDocSaveProject([&] { return ++saves, 0; });
    TCaBluePrintList pages;
    AddPage(pages, QStringLiteral("原图"), QStringLiteral("原图.dxf"));
    // The second and third names are taken in advance while the first is free, so files have
    // already been written when the save is given up.
    testsupport::WriteFileBytes(FTarget + QStringLiteral("三层.dxf"), "old");
    testsupport::WriteFileBytes(FTarget + QStringLiteral("二层.dxf"), "old");

    TMessages messages;
    // The answers are used up in order. "一层" is saved without a question, "二层" clashes and is
    // saved as "二层b", then "三层" clashes and is cancelled. The files "一层.dxf" and "二层b.dxf" have to
    // go again.
    messages.Answers = {mrOk, mrCancel};   // rename the second piece, give up at the third
    TInputAnswers inputs({QStringLiteral("二层b")});
    TfrmBatchSave batch;
    batch.SetIsCurrentImage(true);
    batch.SetBluePrintList(&pages);
    batch.InitData(&FPieces, Plan, 0, &Splitter, false);
    QTest::mouseClick(batch.btnSave, Qt::LeftButton);
    EXPECT_EQ(messages.Shown, (QStringList{QStringLiteral("二层与现有文件重名，请重新命名！"),
                                           QStringLiteral("三层与现有文件重名，请重新命名！")}));
    EXPECT_EQ(inputs.Prompts.value(0), QStringLiteral("请输入保存的图纸名称："));
    // What remains are the two files that were there before the save; the clean-up removes only
    // what this run wrote.
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("三层.dxf"), QStringLiteral("二层.dxf")}));
    EXPECT_EQ(PageNames(pages), QStringList{QStringLiteral("原图")});
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(batch.result(), 0);
    ASSERT_EQ(batch.lstPageNameList->count(), 3);
    // The rename survives giving up, so the next go starts from "二层b" and does not clash with
    // "二层.dxf" again.
    EXPECT_EQ(batch.lstPageNameList->item(1)->text(), QStringLiteral("二层b"));
    EXPECT_EQ(FPieces[2]->FName, QStringLiteral("三层"));

    // Another go with the third file gone saves all and adds their blueprints once saved.
    QFile::remove(FTarget + QStringLiteral("三层.dxf"));
    messages.Shown.clear();
    QTest::mouseClick(batch.btnSave, Qt::LeftButton);
    EXPECT_TRUE(messages.Shown.isEmpty()) << messages.Shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(batch.result(), QDialog::Accepted);
    // The pages follow the original in the order of the pieces, and the second carries its new
    // name.
    EXPECT_EQ(PageNames(pages), (QStringList{QStringLiteral("原图"), QStringLiteral("一层_模型"),
                                             QStringLiteral("二层b_模型"), QStringLiteral("三层_模型")}));
    // The project is saved once for the whole batch, not once for each page.
    EXPECT_EQ(saves, 1);
    SetDocSaveProject({});
    SetDocSavePath(QString());
}

TEST_F(BatchSaveTest, ARenameThatClashesAgainAsksAgainAndBadNamesAreRefused)
{
    testsupport::WriteFileBytes(FTarget + QStringLiteral("一层.dxf"), "old");
    testsupport::WriteFileBytes(FTarget + QStringLiteral("旧.dxf"), "old");
    TMessages messages;
    // The answers run through every refusal in turn. "一层" clashes, "旧" clashes as well, the blank
    // counts as empty, "a*b" has an illegal character, and "新" is accepted.
    TInputAnswers inputs({QStringLiteral("旧"), QStringLiteral(" "), QStringLiteral("a*b"), QStringLiteral("新")});
    TfrmBatchSave batch;
    batch.InitData(&FPieces, Plan, 0, &Splitter, false);
    QTest::mouseClick(batch.btnSave, Qt::LeftButton);
    // The texts are compared exactly. The one about illegal characters has a half-width comma
    // here, while the piece-name dialog uses a full-width one.
    EXPECT_EQ(messages.Shown, (QStringList{QStringLiteral("一层与现有文件重名，请重新命名！"),
                                           QStringLiteral("旧与现有文件重名，请重新命名！"),
                                           QStringLiteral("图纸名为空，请重新输入！"),
                                           QStringLiteral("图纸名中包含非法字符,请重新输入！")}));
    EXPECT_EQ(batch.result(), QDialog::Accepted);
    EXPECT_EQ(FPieces[0]->FName, QStringLiteral("新"));
    // The piece's FName holds the new name, but the row does not follow after a finished save.
    // After giving up, as in the test before, the row does show the new name.
    EXPECT_EQ(batch.lstPageNameList->item(0)->text(), QStringLiteral("一层")) << "the list keeps the old name";
    EXPECT_EQ(testsupport::ReadFileBytes(FTarget + QStringLiteral("一层.dxf")), QByteArray("old"));
    EXPECT_EQ(HandlesOf(FTarget + QStringLiteral("新.dxf")), QList<quint64>{0x20});
}

TEST_F(BatchSaveTest, SevenFoldersWriteBackFiveKeepingTheFilesOtherElements)
{
    QStringList seven;
    for (int i = 1; i <= 7; ++i)
        seven << Folder(QStringLiteral("f%1").arg(i));
    {
        TfrmBatchSave batch;
        batch.InitData(&FPieces, Plan, 0, &Splitter, false);
        batch.cbbSavePath->SetDirs(seven);
        batch.cbbSavePath->setCurrentIndex(3);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user, so the signal is sent by hand.
        emit batch.cbbSavePath->activated(3);
        EXPECT_EQ(batch.cbbSavePath->itemText(0), seven[3]);
        EXPECT_EQ(batch.cbbSavePath->toolTip(), seven[3]);
    }
    QStringList dirs;
    ASSERT_TRUE(ReadSplitSaveDirs(History, dirs));
    // The chosen f4 moves to the front and the others keep their order: f4, f1, f2, f3, f5. With
    // five kept, f6 and f7 drop out.
    EXPECT_EQ(dirs, (QStringList{seven[3], seven[0], seven[1], seven[2], seven[4]}));
    EXPECT_TRUE(testsupport::ReadFileBytes(History).contains("<Lib/>"));
}

TEST_F(BatchSaveTest, BrowsingPutsTheChosenFolderFirstWithASeparator)
{
    TfrmBatchSave batch;
    batch.InitData(&FPieces, Plan, 0, &Splitter, false);
    const QString chosen = Folder(QStringLiteral("选"));
    // The folder dialog holds up the click on the browse button, so its driver is queued first.
    // The timer is a child of the batch window and is freed with it, so stopping it is enough.
    QTimer::singleShot(0, [&] {
        QTimer* poll = new QTimer(&batch);
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            // The dialog pointer may still be null, or the dialog not yet on screen, when the
            // timer fires. The handler then does nothing and tries again 10 ms later.
            if (QFileDialog* d = batch.cbbSavePath->BrowseDialog(); d && d->isVisible()) {
                EXPECT_EQ(d->windowTitle(), QStringLiteral("请选择目录"));
                d->setDirectory(chosen);
                // accept is protected in QFileDialog, so it is called by name through the
                // meta-object. The queued call runs after this handler has returned and the timer
                // has stopped.
                QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
                poll->stop();
            }
        });
        poll->start(10);
    });
    QTest::mouseClick(batch.btnBrowse, Qt::LeftButton);
    // The chosen folder goes in front of the one from the history file, which is kept. Both end in
    // a slash, so file names can be appended to them directly.
    EXPECT_EQ(batch.cbbSavePath->Dirs(), (QStringList{chosen, FTarget}));
    EXPECT_EQ(batch.cbbSavePath->currentText(), chosen);
}

} // namespace
