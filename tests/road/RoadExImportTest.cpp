// Component classes carried between projects through "工程构件导入导出", and an old project
// brought up to date by the shipped upgrade scripts, as a user meets them from the main window.
#include "RoadSupport.h"
#include "TestSupport.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Forms/library_forms/unFrmExImport.h"
#include "Forms/library_forms/unFrmNewSysCompSetTemplate.h"
#include "Forms/library_forms/unFrmTemplateDialogs.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

namespace road {
namespace {

// Failures print the texts, not their UTF-16 units.
std::string Text(const QStringList& AList) { return AList.join(u'\n').toStdString(); }

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

void CopyTree(const QString& AFrom, const QString& ATo)
{
    QDir().mkpath(ATo);
    for (const QFileInfo& info : QDir(AFrom).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (info.isDir())
            CopyTree(info.filePath(), ATo + QLatin1Char('/') + info.fileName());
        else
            ASSERT_TRUE(QFile::copy(info.filePath(), ATo + QLatin1Char('/') + info.fileName())) << info.filePath().toStdString();
    }
}

// A radio button takes a click on its mark or its text only, not anywhere in its width.
void ClickRadio(QRadioButton* AButton)
{
    QTest::mouseClick(AButton, Qt::LeftButton, {}, QPoint(8, AButton->height() / 2));
    EXPECT_TRUE(AButton->isChecked()) << AButton->text().toStdString();
}

QString SampleFolder() { return AppPath() + U("示例工程/示例工程/"); }

TCaComponentSetList* SetsOf(TCaProject* AProject)
{
    return AProject ? dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList()) : nullptr;
}

// What a class carries between projects: its classification, templates and their parameters.
QStringList ClassFacts(TCaProject* AProject)
{
    QStringList facts;
    TCaComponentSetList* sets = SetsOf(AProject);
    for (int i = 0; sets && i < sets->Count(); ++i) {
        TCaComponentSet* set = sets->GetSet(i);
        QString fact = set->GetCompSpec() + u'/' + set->GetCompCategory() + u'/' + set->GetCompSubClass() + u'/' + set->GetName()
                       + u'/' + QString::number(set->GetCompColor()) + u'/' + set->GetDefaultPictureFileName();
        for (int t = 0; t < set->GetTemplateCount(); ++t) {
            TCaCompParamList* params = set->GetTemplateComponent(t)->GetParamList();
            for (int p = 0; p < params->Count(); ++p)
                fact += u'|' + params->GetParam(p)->GetCode() + u'=' + params->GetParam(p)->GetRealParamExpr() + u' '
                        + params->GetParam(p)->GetUnits();
        }
        facts << fact;
    }
    facts.sort();
    return facts;
}

QString QtyUnits(TCaProject* AProject, const QString& ASet)
{
    TCaComponentSet* set = SetsOf(AProject) ? SetsOf(AProject)->FindItemByNameAndSpec(ASet, U("电气")) : nullptr;
    TCaCompParam* qty = set && set->GetTemplateCount() > 0 ? set->GetTemplateComponent(0)->GetParamList()->GetItemByCode(U("工程量")) : nullptr;
    return qty ? qty->GetUnits() : U("<none>");
}

// The pictures of the classes saved under the folder.
QList<QImage> Pictures(const QString& AFolder)
{
    QList<QImage> pictures;
    for (const auto& [path, bytes] : testsupport::TreeOf(AFolder).asKeyValueRange())
        if (path.contains(U("图片/")) && !path.endsWith(u'/') && !path.endsWith(U(".bak")))
            pictures << QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32);
    return pictures;
}

QStringList Captions(QListWidget* AList)
{
    QStringList captions;
    for (int i = 0; i < AList->count(); ++i)
        captions << AList->item(i)->text();
    return captions;
}

QStringList TreeTexts(QTreeWidget* ATree)
{
    QStringList texts;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* AItem, int ALevel) {
        texts << QString(ALevel, u' ') + AItem->text(0);
        for (int i = 0; i < AItem->childCount(); ++i)
            walk(AItem->child(i), ALevel + 1);
    };
    for (int i = 0; i < ATree->topLevelItemCount(); ++i)
        walk(ATree->topLevelItem(i), 0);
    return texts;
}

class RoadExImportTest : public TRoad {
protected:
    // The window opened from the ribbon; AWalk runs while it is up, then it is left by "退出".
    void WithWindow(const std::function<void(TFrmExImport&)>& AWalk)
    {
        bool walked = false;
        Answers.Then([&](QWidget* AWindow) {
            auto* form = qobject_cast<TFrmExImport*>(AWindow);
            // A walk that stops at a failed assertion still closes the window.
            const auto done = qScopeGuard([&] {
                walked = true;
                if (AWindow->isVisible())
                    AWindow->close();
            });
            ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
            EXPECT_EQ(form->windowTitle(), U("工程构件导入导出"));
            AWalk(*form);
            Click(*form, form->actExit);
            EXPECT_FALSE(form->isVisible()) << "退出 closes the window";
        });
        ASSERT_TRUE(ClickRibbon("actExImportCompSet"));
        ASSERT_TRUE(WaitUntil([&] { return walked; }));
        QTest::qWait(30);
        EXPECT_EQ(Answers.Pending(), 0) << Answers.Seen.join(U("|")).toStdString();
        EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(U("|")).toStdString();
        // A step that went wrong must not leave its answers to the windows of the next ones.
        Answers.Clear();
        Answers.Unexpected.clear();
    }
    static void Click(QWidget& AForm, QAction* AAction)
    {
        for (QToolButton* button : AForm.findChildren<QToolButton*>())
            if (button->defaultAction() == AAction) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button for " << AAction->text().toStdString();
    }
    static void ClickItem(QListWidget* AList, const QString& ACaption, bool ADouble = false)
    {
        const auto found = AList->findItems(ACaption, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << ACaption.toStdString() << " in " << Captions(AList).join(U(",")).toStdString();
        const QPoint at = AList->visualItemRect(found.first()).center();
        // A double click begins as a click.
        QTest::mouseClick(AList->viewport(), Qt::LeftButton, {}, at, QApplication::doubleClickInterval() + 50);
        if (ADouble)
            QTest::mouseDClick(AList->viewport(), Qt::LeftButton, {}, at);
    }
    // The root chosen with the folder button and its directory dialog.
    void ChooseRoot(TFrmExImport& AForm, const QString& ARoot)
    {
        Answers.Then([ARoot](QWidget* AWindow) {
            auto* dialog = qobject_cast<QFileDialog*>(AWindow);
            ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
            EXPECT_EQ(dialog->windowTitle(), U("请选择目录"));
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(ARoot);
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
        });
        Click(AForm, AForm.actOpenDialog);
        EXPECT_EQ(TFrmExImport::Root(), ARoot + u'/');
    }
    // Export of the checked classes as the export dialog is answered: a new template of the
    // name, or the existing one; a package or a folder.
    void Export(const QString& AName, bool ANew, bool APack, const QString& AShot = QString())
    {
        Answers.Then([=, this](QWidget* AWindow) {
            auto* dialog = qobject_cast<TfrmNewSysCompSetTemplate*>(AWindow);
            ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
            EXPECT_EQ(dialog->cbbBrowseFolder->currentText(), TFrmExImport::Root());
            if (ANew) {
                ClickRadio(dialog->rbNewTemplate);
                dialog->edtFileName->setText(AName);
            } else {
                ClickRadio(dialog->rbOldTemplate);
                dialog->cbbTemplateName->setCurrentIndex(dialog->cbbTemplateName->findText(AName));
            }
            ClickRadio(APack ? dialog->rbPackage : dialog->rbFolder);
            if (!AShot.isEmpty())
                Shot(AShot, dialog);
            QTest::mouseClick(FindButton(dialog, U("确定")), Qt::LeftButton);
        });
    }
    void Told(const char* AText)
    {
        Answers.Then([AText](QWidget* AWindow) {
            EXPECT_TRUE(WindowText(AWindow).contains(U(AText))) << WindowText(AWindow).toStdString();
            QAbstractButton* ok = FindButton(AWindow, U("确定"));
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
    }
    void Asked(const char* AText, const char* AAnswer)
    {
        Answers.Then([AText, AAnswer](QWidget* AWindow) {
            EXPECT_TRUE(WindowText(AWindow).contains(U(AText))) << WindowText(AWindow).toStdString();
            QAbstractButton* button = FindButton(AWindow, U(AAnswer));
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
        });
    }
    // The same-name dialog answered with its choice ("覆盖" or "重命名") and "确定".
    void SameName(const char* AChoice)
    {
        Answers.Then([AChoice](QWidget* AWindow) {
            auto* dialog = qobject_cast<TfrmSameNameProcess*>(AWindow);
            ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
            ClickRadio(U(AChoice) == U("覆盖") ? dialog->rbOverwrite : dialog->rbRename);
            QTest::mouseClick(FindButton(dialog, U("确定")), Qt::LeftButton);
        });
    }
    // A project of the 2013 bill library without classes, written by the program's own save.
    static void WriteEmptyProject(const QString& AFolder)
    {
        TCaDocument doc;
        doc.GetDataObj()->SetListLib(U("2013版建设工程工程量清单"));
        doc.SetSavePath(AFolder);
        int code = -1;
        doc.Save(code);
        ASSERT_EQ(code, 0);
    }
    void Open(const QString& AFolder, const QString& AName)
    {
        // The panels told of the import may have touched the project since it was saved.
        if (Main()->GetCurProject() && Main()->GetCurProject()->GetDirty())
            Answers.ThenClick(U("否"));
        Main()->OpenProjectFolder(AFolder, AName, false);
        ASSERT_NE(Main()->GetCurProject(), nullptr);
        QTest::qWait(30);
    }
};

TEST_F(RoadExImportTest, AnOldProjectAnsweredYesRunsTheShippedUpgradeAndIsStamped)
{
    ASSERT_NE(Main()->GetCurProject(), nullptr);
    const QString before = QtyUnits(Main()->GetCurProject(), U("单管荧光灯"));
    ASSERT_NE(before, U("套"));
    QTemporaryDir dir;
    const QString folder = dir.path() + U("/旧工程/");
    CopyTree(SampleFolder(), folder);
    const QString main = folder + TCaDocument::MainFileName;
    QByteArray bytes = ReadFileBytes(main);
    ASSERT_TRUE(bytes.contains("FILEVER=\"1.00.0022\""));
    bytes.replace("FILEVER=\"1.00.0022\"", "FILEVER=\"1.00.0020\"");
    WriteFileBytes(main, bytes);

    Answers.Then([this](QWidget* AWindow) {
        EXPECT_TRUE(WindowText(AWindow).contains(U("是否升级？"))) << WindowText(AWindow).toStdString();
        Shot(U("1-upgrade-question"), AWindow);
        QTest::mouseClick(FindButton(AWindow, U("升级")), Qt::LeftButton);
    });
    Told("工程构件升级完毕，请视需要更换工程定额规则！");
    Main()->OpenProjectFolder(folder, U("旧工程"), false);
    ASSERT_TRUE(WaitUntil([this] { return Answers.Pending() == 0; }));
    TCaProject* project = Main()->GetCurProject();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->GetFileVersion(), U("1.00.0022"));
    EXPECT_EQ(QtyUnits(project, U("单管荧光灯")), U("套"));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(U("|")).toStdString();
    Shot(U("2-upgraded"));
}

TEST_F(RoadExImportTest, ClassTemplatesAreExportedAsFoldersAndPackagesAndUnpackedBesideThem)
{
    QTemporaryDir dir;
    const QString root = dir.path() + U("/模板");
    ASSERT_TRUE(QDir().mkpath(root));
    // A folder of the user's own, without a list file, that a package export takes the name of.
    WriteFileBytes(root + U("/P2/mine.txt"), "mine");
    const QStringList sampleClasses = ClassFacts(Main()->GetCurProject());
    ASSERT_FALSE(sampleClasses.isEmpty());

    WithWindow([&](TFrmExImport& form) {
        EXPECT_EQ(form.ctPrjCompSet->headerItem()->text(0), U("本工程构件"));
        EXPECT_FALSE(TreeTexts(form.ctPrjCompSet).isEmpty());
        ChooseRoot(form, root);
        EXPECT_TRUE(Captions(form.lv1).isEmpty()) << "a folder without a list file is no template";
        Shot(U("1-window"), &form);

        Export(U("T1"), true, false, U("2-export-dialog"));
        Told("导出完成！");
        Click(form, form.actExport);
        EXPECT_TRUE(QFileInfo::exists(root + U("/T1/T1.xml")));
        EXPECT_EQ(form.lv1->currentItem() ? form.lv1->currentItem()->text() : QString(), U("T1"));
        EXPECT_EQ(Text(TreeTexts(form.ctSysTemplate)), Text(TreeTexts(form.ctPrjCompSet)));

        // A new package leaves only its file; the user's own folder of that name stays.
        Export(U("P1"), true, true);
        Told("导出完成！");
        Click(form, form.actExport);
        EXPECT_TRUE(QFileInfo::exists(root + U("/P1.VRQCSP")));
        EXPECT_FALSE(QFileInfo::exists(root + U("/P1")));
        Export(U("P2"), true, true);
        Told("导出完成！");
        Click(form, form.actExport);
        EXPECT_TRUE(QFileInfo::exists(root + U("/P2.VRQCSP")));
        ASSERT_TRUE(QFileInfo::exists(root + U("/P2/mine.txt"))) << "the user's folder is kept";
        EXPECT_EQ(ReadFileBytes(root + U("/P2/mine.txt")), "mine");
        EXPECT_TRUE(QFileInfo::exists(root + U("/P2/P2.xml")));

        // Into the existing folder template as a package: the same names are overwritten and the
        // folder is kept.
        Export(U("T1"), false, true);
        SameName("覆盖");
        Told("导出完成！");
        Click(form, form.actExport);
        EXPECT_TRUE(QFileInfo::exists(root + U("/T1.VRQCSP")));
        EXPECT_TRUE(QFileInfo::exists(root + U("/T1/T1.xml")));

        // A click on a package shows nothing, and import refuses it.
        ClickItem(form.lv1, U("P1.VRQCSP"));
        EXPECT_TRUE(TreeTexts(form.ctSysTemplate).isEmpty());
        EXPECT_FALSE(form.actChangeName->isEnabled()) << "a package is not renamed";
        Told("请先双击解压，再导入！");
        Click(form, form.actImport);

        // A double click unpacks it beside itself and selects the new folder template.
        ClickItem(form.lv1, U("P1.VRQCSP"), true);
        EXPECT_TRUE(QFileInfo::exists(root + U("/P1/P1.xml")));
        ASSERT_NE(form.lv1->currentItem(), nullptr);
        EXPECT_EQ(form.lv1->currentItem()->text(), U("P1"));
        EXPECT_EQ(Text(TreeTexts(form.ctSysTemplate)), Text(TreeTexts(form.ctPrjCompSet)));
        Shot(U("3-unpacked"), &form);
        // Unpacking again asks first; "否" loads nothing.
        Asked("模板“P1”已存在，是否解压？", "否");
        ClickItem(form.lv1, U("P1.VRQCSP"), true);
    });

    // A renamed package, and one whose entry would leave its folder.
    ASSERT_TRUE(QFile::copy(root + U("/P1.VRQCSP"), root + U("/改名.VRQCSP")));
    const QString work = dir.path() + U("/work/E1");
    WriteFileBytes(work + U("/E1.xml"), ReadFileBytes(root + U("/P1/P1.xml")));
    WriteFileBytes(dir.path() + U("/work/escaped.txt"), "evil");
    QProcess bsdtar;
    bsdtar.setWorkingDirectory(work);
    bsdtar.start(U("bsdtar"), {U("-P"), U("--format"), U("zip"), U("-cf"), root + U("/E1.VRQCSP"), U("E1.xml"), U("../escaped.txt")});
    ASSERT_TRUE(bsdtar.waitForFinished());
    ASSERT_EQ(bsdtar.exitCode(), 0);
    WithWindow([&](TFrmExImport& form) {
        EXPECT_EQ(TFrmExImport::Root(), root + u'/') << "the root is the first of the folder history";
        Told("压缩包名称被修改过，无法加载模板！");
        ClickItem(form.lv1, U("改名.VRQCSP"), true);
        Answers.Then([](QWidget* AWindow) { QTest::mouseClick(FindButton(AWindow, U("确定")), Qt::LeftButton); });
        ClickItem(form.lv1, U("E1.VRQCSP"), true);
        EXPECT_FALSE(QFileInfo::exists(root + U("/E1"))) << "nothing of the package is written";
        EXPECT_FALSE(QFileInfo::exists(root + U("/escaped.txt")));
        EXPECT_EQ(form.lv1->findItems(U("E1"), Qt::MatchExactly).size(), 0);
    });
    EXPECT_EQ(Text(ClassFacts(Main()->GetCurProject())), Text(sampleClasses)) << "exports leave the project as it was";
}

TEST_F(RoadExImportTest, ImportedClassesEqualTheExportedOnesAndOverwritingRemovesTheirComponents)
{
    QTemporaryDir dir;
    const QString root = dir.path() + U("/模板");
    ASSERT_TRUE(QDir().mkpath(root));
    TCaProject* sample = Main()->GetCurProject();
    ASSERT_NE(sample, nullptr);
    // One class with a picture of its own.
    QImage picture(24, 16, QImage::Format_ARGB32);
    picture.fill(QColor(200, 40, 10));
    picture.setPixelColor(3, 5, Qt::blue);
    const QString png = dir.path() + U("/灯.png");
    ASSERT_TRUE(picture.save(png));
    TCaComponentSet* lamp = SetsOf(sample)->FindItemByNameAndSpec(U("单管荧光灯"), U("电气"));
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(lamp->GetComponentImage()->LoadPictureFile(png), nullptr);
    const QStringList sampleClasses = ClassFacts(sample);
    WithWindow([&](TFrmExImport& form) {
        ChooseRoot(form, root);
        Export(U("T1"), true, false);
        Told("导出完成！");
        Click(form, form.actExport);
    });
    ASSERT_TRUE(QFileInfo::exists(root + U("/T1/T1.xml")));

    // An 08 template and a template without version, made from the one exported.
    const QByteArray list = ReadFileBytes(root + U("/T1/T1.xml"));
    ASSERT_TRUE(list.contains("ListLib=\"13\"")) << list.left(300).toStdString();
    ASSERT_TRUE(list.contains("PrjVersion=\"1.00.0022\""));
    CopyTree(root + U("/T1"), root + U("/T08"));
    QFile::remove(root + U("/T08/T1.xml"));
    WriteFileBytes(root + U("/T08/T08.xml"), QByteArray(list).replace("ListLib=\"13\"", "ListLib=\"08\""));
    CopyTree(root + U("/T1"), root + U("/TV"));
    QFile::remove(root + U("/TV/T1.xml"));
    WriteFileBytes(root + U("/TV/TV.xml"), QByteArray(list).replace("PrjVersion=\"1.00.0022\"", "PrjVersion=\"\""));

    // Overwriting the sample's own classes: "否" imports nothing and still saves.
    const QString sampleMain = SampleFolder() + TCaDocument::MainFileName;
    const QDateTime savedBefore = QFileInfo(sampleMain).lastModified();
    const int componentsBefore = sample->GetCaComponentList()->Count();
    ASSERT_GT(componentsBefore, 0);
    QTest::qWait(1100);
    WithWindow([&](TFrmExImport& form) {
        // An 08 template in a 2013 project is refused and the template tree keeps what it showed.
        ClickItem(form.lv1, U("T1"));
        const QStringList shown = TreeTexts(form.ctSysTemplate);
        ASSERT_FALSE(shown.isEmpty());
        Told("不是13清单对应的工程构件类！");
        ClickItem(form.lv1, U("T08"));
        EXPECT_EQ(Text(TreeTexts(form.ctSysTemplate)), Text(shown));

        ClickItem(form.lv1, U("T1"));
        SameName("覆盖");
        Asked("被覆盖的工程构件类对应的构件图形全被删除,且会自动保存工程文件; 是否覆盖?", "否");
        Click(form, form.actImport);
    });
    EXPECT_GT(QFileInfo(sampleMain).lastModified(), savedBefore) << "the project is saved all the same";
    EXPECT_EQ(sample->GetCaComponentList()->Count(), componentsBefore);
    EXPECT_EQ(Text(ClassFacts(sample)), Text(sampleClasses));

    // "是": the classes are replaced, their drawn components go, and no undo step is left that
    // could bring one back.
    class TEditStep : public TCaBaseUndoCommand {
        bool CanUndo() const override { return true; }
    };
    ASSERT_GE(TCaUndoCommandList::GetInstance().AddCommand(std::make_unique<TEditStep>()), 0);
    WithWindow([&](TFrmExImport& form) {
        ClickItem(form.lv1, U("T1"));
        SameName("覆盖");
        Asked("被覆盖的工程构件类对应的构件图形全被删除,且会自动保存工程文件; 是否覆盖?", "是");
        Click(form, form.actImport);
        EXPECT_EQ(Text(TreeTexts(form.ctPrjCompSet)), Text(TreeTexts(form.ctSysTemplate)));
    });
    EXPECT_EQ(sample->GetCaComponentList()->Count(), 0);
    EXPECT_EQ(Text(ClassFacts(sample)), Text(sampleClasses));
    EXPECT_EQ(TCaUndoCommandList::GetInstance().Count(), 0);
    // The window sets its actions' states once the event loop is idle.
    EXPECT_TRUE(WaitUntil([this] { return !Action("actUndo")->isEnabled(); }));

    // Into a fresh project: the classes of the template, equal to the exported ones; a template
    // without version is upgraded from the first version.
    const QString fresh = dir.path() + U("/新工程/");
    WriteEmptyProject(fresh);
    Open(fresh, U("新工程"));
    WithWindow([&](TFrmExImport& form) {
        EXPECT_TRUE(TreeTexts(form.ctPrjCompSet).isEmpty());
        ClickItem(form.lv1, U("T1"));
        Click(form, form.actImport);
        Shot(U("1-imported"), &form);
    });
    TCaProject* project = Main()->GetCurProject();
    EXPECT_EQ(Text(ClassFacts(project)), Text(sampleClasses));
    EXPECT_EQ(Pictures(fresh), QList<QImage>{picture.convertToFormat(QImage::Format_ARGB32)}) << "the class's picture came along";
    EXPECT_NE(QtyUnits(project, U("单管荧光灯")), U("套")) << "a template of the current version is not upgraded";
    WithWindow([&](TFrmExImport& form) {
        ClickItem(form.lv1, U("TV"));
        SameName("重命名");
        Click(form, form.actImport);
    });
    EXPECT_EQ(SetsOf(project)->Count(), 2 * sampleClasses.size());
    EXPECT_EQ(QtyUnits(project, U("单管荧光灯")), U("套")) << "the shipped statements ran on the project's classes";
    EXPECT_EQ(project->GetFileVersion(), U("1.00.0022"));
}

TEST_F(RoadExImportTest, TemplatesAreRenamedAndDeletedAndLoseTheClassesDeletedFromThem)
{
    QTemporaryDir dir;
    const QString root = dir.path() + U("/模板");
    ASSERT_TRUE(QDir().mkpath(root));
    WithWindow([&](TFrmExImport& form) {
        ChooseRoot(form, root);
        Export(U("T1"), true, false);
        Told("导出完成！");
        Click(form, form.actExport);
        Export(U("P1"), true, true);
        Told("导出完成！");
        Click(form, form.actExport);
        ASSERT_EQ(Captions(form.lv1), QStringList({U("T1"), U("P1.VRQCSP")}));

        // Renaming: the folder and its list file take the new name.
        ClickItem(form.lv1, U("T1"));
        Answers.Then([](QWidget* AWindow) {
            auto* dialog = qobject_cast<TfrmRenameTemp*>(AWindow);
            ASSERT_NE(dialog, nullptr) << WindowText(AWindow).toStdString();
            EXPECT_EQ(dialog->edtPageName->text(), U("T1"));
            dialog->edtPageName->setText(U("灯具模板"));
            QTest::mouseClick(FindButton(dialog, U("确定")), Qt::LeftButton);
        });
        Click(form, form.actChangeName);
        EXPECT_EQ(Captions(form.lv1), QStringList({U("灯具模板"), U("P1.VRQCSP")}));
        EXPECT_TRUE(QFileInfo::exists(root + U("/灯具模板/灯具模板.xml")));
        EXPECT_FALSE(QFileInfo::exists(root + U("/T1")));
        EXPECT_TRUE(form.DirList.contains(U("灯具模板")));

        // Deleting the checked classes of the template: only the lamp class stays checked.
        ClickItem(form.lv1, U("灯具模板"));
        const int classes = form.GetSysComponentSetList()->Count();
        std::function<void(QTreeWidgetItem*)> uncheck = [&](QTreeWidgetItem* AItem) {
            if (AItem->childCount() == 0 && AItem->text(0) != U("单管荧光灯"))
                AItem->setCheckState(0, Qt::Unchecked);
            for (int i = 0; i < AItem->childCount(); ++i)
                uncheck(AItem->child(i));
        };
        for (int i = 0; i < form.ctSysTemplate->topLevelItemCount(); ++i)
            uncheck(form.ctSysTemplate->topLevelItem(i));
        ASSERT_NE(form.GetSysComponentSetList()->FindItemByNameAndSpec(U("单管荧光灯"), U("电气")), nullptr);
        Asked("确定删除当前选中的构件类?", "是");
        Told("已删除选中的构件类！");
        Click(form, form.actDel);
        EXPECT_EQ(form.GetSysComponentSetList()->Count(), classes - 1);
        EXPECT_FALSE(TreeTexts(form.ctSysTemplate).join(u'|').contains(U("单管荧光灯")));
        // The template written back no longer holds it.
        ClickItem(form.lv1, U("灯具模板"));
        EXPECT_EQ(form.GetSysComponentSetList()->FindItemByNameAndSpec(U("单管荧光灯"), U("电气")), nullptr);
        EXPECT_EQ(form.GetSysComponentSetList()->Count(), classes - 1);

        // Deleting templates: a folder goes with its files, a package with its file.
        for (const char* name : {"灯具模板", "P1.VRQCSP"}) {
            ClickItem(form.lv1, U(name));
            Asked("确定删除模板", "是");
            Click(form, form.actDelTemplate);
        }
        EXPECT_TRUE(Captions(form.lv1).isEmpty());
        EXPECT_TRUE(TreeTexts(form.ctSysTemplate).isEmpty());
        EXPECT_TRUE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    });
}

} // namespace
} // namespace road
