// A new project started from the user's own templates: "新建", the wizard's page
// "导入系统编号和工程构件" listing the system-number and component-class templates of the two
// default folders, the speciality filter followed by both forms, a class package unpacked on
// first use, and "完成" creating a project that holds the chosen system numbers and classes.
#include "RoadSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/zip/unZipper.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Forms/library_forms/unFrmImportModel.h"
#include "Shell/forms/fmNewProject.h"
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWizard>

using namespace road;

namespace {

// Prepares template files on disk, walks the new-project wizard with mouse and keyboard, and
// checks the project that comes out. The helpers write the templates with the program's own list
// classes and then patch the saved text into the form the wizard reads. All work inside the wizard
// happens in one queued handler, which has to be in place before the ribbon is clicked. Choosing
// "弱电" there decides which templates remain on offer, and the checks at the end expect the
// contents of just those.
class RoadNewProjectTemplates : public TRoad {
protected:
    // Both folders lie under the program's own folder and not in a temporary one, so the test
    // empties them before and after its run.
    static QString LoopFolder() { return AppPath() + U("系统编号模板/"); }
    static QString ClassFolder() { return AppPath() + U("工程构件模板/"); }
    static void Rewrite(const QString& AFile, const QString& AFrom, const QString& ATo)
    {
        QFile f(AFile);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(f.readAll());
        f.close();
        // Replaces each occurrence, and leaves the text as it was when AFrom is missing. The whole
        // text is in memory and the file closed before it is opened again, since that second
        // opening truncates it.
        text.replace(AFrom, ATo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    // A loop list saved by the program, under the template root "LOOPLIST".
    static void WriteLoops(const QString& AName, const QString& ASpec, const QStringList& ACodes)
    {
        TCaLoopList loops;
        loops.SetLoopSpecCode(ASpec);
        for (const QString& code : ACodes)
            loops.AddLoop(code);
        QDir().mkpath(LoopFolder());
        const QString file = LoopFolder() + AName + QStringLiteral(".xml");
        ASSERT_EQ(loops.SaveToFile(file), 0);
        // The space after the name confines the match to an opening tag with attributes; the
        // closing tag is changed separately so that the two still pair up.
        Rewrite(file, QStringLiteral("<LoopList "), QStringLiteral("<LOOPLIST "));
        Rewrite(file, QStringLiteral("</LoopList>"), QStringLiteral("</LOOPLIST>"));
    }
    // Classes of one speciality saved as AFolder/AName.xml for the 2013 bill list.
    static void WriteClasses(const QString& AFolder, const QString& AName, const QString& ASpec, const QStringList& ANames)
    {
        TCaComponentSetList list;
        for (const QString& name : ANames) {
            auto set = std::make_unique<TCaComponentSet>();
            set->SetName(name);
            set->SetCompSpec(ASpec);
            set->SetCompCategory(U("综合布线"));
            set->SetCompSubClass(U("插座"));
            set->SetOwner(&list);
            // Up to here the unique_ptr would delete the class; release() gives the pointer to the
            // list, and this method no longer deletes it.
            list.Add(set.release());
        }
        // AFolder must end in a slash. The name "照明类" gives 照明类/照明类.xml, a folder and a file of
        // the same name.
        const QString file = AFolder + AName + QLatin1Char('/') + AName + QStringLiteral(".xml");
        QDir().mkpath(QFileInfo(file).path());
        ASSERT_EQ(list.SaveToFile(file), 0);
        // The list is saved with ListLib="08"; the patch makes it "13".
        Rewrite(file, QStringLiteral("ListLib=\"08\""), QStringLiteral("ListLib=\"13\""));
    }
    static QStringList Items(QComboBox* ABox)
    {
        QStringList items;
        for (int i = 0; i < ABox->count(); ++i)
            items << ABox->itemText(i);
        return items;
    }
    // The entry chosen from the keyboard, as a user steps through a closed drop-down list.
    static void KeyTo(QComboBox* ABox, const QString& AText)
    {
        const int target = ABox->findText(AText);
        // A text that is not in the list gives -1, which the loop below could never reach, so the
        // helper stops here.
        ASSERT_GE(target, 0) << AText.toStdString();
        ABox->setFocus();
        // One key press per entry: from index 0 to index 2 takes two presses of Down. The index is
        // read again after each press, and the box reports every step as it does for a user.
        while (ABox->currentIndex() != target)
            QTest::keyClick(ABox, ABox->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }
};

} // namespace

TEST_F(RoadNewProjectTemplates, TheChosenTemplatesMakeTheNewProjectsSystemNumbersAndClasses)
{
    const auto clear = [] {
        (void)DeleteFolderSilent(LoopFolder());
        (void)DeleteFolderSilent(ClassFolder());
    };
    // Set up before anything is written, so the folders are emptied on each way out of the test, a
    // failed ASSERT included.
    const auto cleanUp = qScopeGuard(clear);
    clear();
    // A fatal failure inside a helper ends just that helper; the wrapper makes it end the test
    // too.
    ASSERT_NO_FATAL_FAILURE(WriteLoops(U("电气编号"), U("电气"), {"WL1"}));
    ASSERT_NO_FATAL_FAILURE(WriteLoops(U("弱电编号"), U("弱电"), {"TV1", "TV2"}));
    ASSERT_NO_FATAL_FAILURE(WriteClasses(ClassFolder(), U("照明类"), U("电气"), {U("吸顶灯")}));
    {
        QTemporaryDir staging;
        ASSERT_NO_FATAL_FAILURE(WriteClasses(staging.path() + QLatin1Char('/'), U("B"), U("弱电"), {U("电视插座"), U("网络插座")}));
        ASSERT_EQ(Zipper().ZipDir(ClassFolder() + U("B.VRQCSP"), staging.path() + U("/B")), 1);
    }

    QTemporaryDir folder;
    const QString name = QStringLiteral("RoadTemplates");
    Answers.Then([&](QWidget* AWindow) {
        auto* wizard = qobject_cast<TfrmNewProject*>(AWindow);
        ASSERT_TRUE(wizard) << WindowText(AWindow).toStdString();
        QTest::mouseClick(wizard->rbCustomPath, Qt::LeftButton);
        wizard->cbWorkDirList->lineEdit()->selectAll();
        QTest::keyClicks(wizard->cbWorkDirList->lineEdit(), folder.path());
        wizard->JobName->setFocus();
        QTest::keyClicks(wizard->JobName, name);
        // Next is clicked until the wanted page is up, four times at most, so a page that refuses
        // to be left cannot hold the test for ever.
        for (int page = 0; page < 4 && wizard->currentPage()->title() != U("导入系统编号和工程构件"); ++page)
            QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
        ASSERT_EQ(wizard->currentPage()->title(), U("导入系统编号和工程构件"));
        auto* loops = wizard->findChild<TFrmImportLoopModel*>();
        auto* classes = wizard->findChild<TFrmImportCompSetModel*>();
        ASSERT_TRUE(loops && classes);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(loops));
        TFrmImportModelframe* lf = loops->FrmImportModelframe1;
        TFrmImportModelframe* cf = classes->FrmImportModelframe1;
        // The first entry is the prompt. No speciality is chosen yet, so templates of both are on
        // offer.
        EXPECT_EQ(Items(lf->cbbModel), (QStringList{U("---请选择系统编号模板---"), U("弱电编号"), U("电气编号")}));
        // A template lying there as a folder shows by its plain name, a packed one with its
        // extension.
        EXPECT_EQ(Items(cf->cbbModel), (QStringList{U("---请选择工程构件模板---"), U("照明类"), U("B.VRQCSP")}));

        // "弱电" in the system-number form refilters the class form too.
        ASSERT_NO_FATAL_FAILURE(KeyTo(lf->cbbSpec, U("弱电")));
        // The class form's own filter box was not touched; it follows the other form.
        EXPECT_EQ(cf->cbbSpec->currentText(), U("弱电"));
        EXPECT_EQ(Items(lf->cbbModel), (QStringList{U("---请选择系统编号模板---"), U("弱电编号")}));
        EXPECT_EQ(Items(cf->cbbModel), (QStringList{U("---请选择工程构件模板---"), U("B.VRQCSP")}));

        ASSERT_NO_FATAL_FAILURE(KeyTo(lf->cbbModel, U("弱电编号")));
        EXPECT_EQ(lf->ctSysTemplate->topLevelItemCount(), 2);
        // Choosing the package is what unpacks it; the entry then turns from "B.VRQCSP" into "B"
        // and stays selected.
        ASSERT_NO_FATAL_FAILURE(KeyTo(cf->cbbModel, U("B.VRQCSP")));
        EXPECT_TRUE(QFileInfo::exists(ClassFolder() + U("B/B.xml"))) << "unpacked beside the package";
        EXPECT_EQ(Items(cf->cbbModel), (QStringList{U("---请选择工程构件模板---"), U("B")}));
        EXPECT_EQ(cf->cbbModel->currentText(), U("B"));
        EXPECT_EQ(classes->GetComponentSetList()->Count(), 2);
        EXPECT_EQ(cf->ctSysTemplate->topLevelItem(0)->text(0), U("弱电"));
        Shot(QStringLiteral("templates-page"), wizard);
        Shot(QStringLiteral("templates-loops"), loops);
        Shot(QStringLiteral("templates-classes"), classes);

        for (int page = 0; page < 6 && wizard->isVisible(); ++page) {
            QAbstractButton* finish = wizard->button(QWizard::FinishButton);
            // Chosen anew on each pass: Finish as soon as it is shown and enabled, Next until
            // then. The loop ends when the wizard closes, or after six clicks.
            QAbstractButton* button =
                finish && finish->isVisible() && finish->isEnabled() ? finish : wizard->button(QWizard::NextButton);
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::qWait(50);
        }
    });
    // If the ribbon button cannot be clicked, the action is triggered directly; the comma makes
    // that branch true.
    ASSERT_TRUE(ClickRibbon("actProjectNew") || (Action("actProjectNew")->trigger(), true));
    // Up to a minute is allowed, as the project is created in this time. An empty queue is not
    // enough: the wizard must also have left the screen.
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }, 60000));
    ASSERT_TRUE(QFileInfo(QDir(folder.path()).filePath(name + QLatin1Char('/') + TCaDocument::MainFileName)).isFile())
        << Answers.Seen.join(QLatin1Char('|')).toStdString();
    TCaProject* project = Main()->GetCurProject();
    ASSERT_TRUE(project);
    EXPECT_EQ(project->GetName(), name);
    EXPECT_EQ(project->GetCurPrjSpec(), U("弱电"));
    auto* loops = dynamic_cast<TCaLoopList*>(project->CurLoopList());
    ASSERT_TRUE(loops);
    QStringList codes;
    for (int i = 0; i < loops->Count(); ++i)
        codes << loops->GetLoop(i)->GetCode();
    // Exactly the two codes of the chosen template, in its order; "WL1" of the other one must not
    // come along.
    EXPECT_EQ(codes, (QStringList{"TV1", "TV2"}));
    auto* sets = dynamic_cast<TCaComponentSetList*>(project->GetComponentSetList());
    ASSERT_TRUE(sets);
    QStringList names;
    for (int i = 0; i < sets->Count(); ++i)
        names << sets->GetSet(i)->GetName();
    EXPECT_EQ(names, (QStringList{U("电视插座"), U("网络插座")}));
    EXPECT_TRUE(project->Switches.HasImportCompSet);
}
