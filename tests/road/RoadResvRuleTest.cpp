// Reserved lengths as a user reaches them: "系统定额规则" and "定额规则" from the ribbon over the
// shipped rule files and the sample project, saved and opened again; the reserved-length
// settings over runs selected on the sample's page, opened as the drawing view opens them.
#include "RoadSupport.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/unImgView32.h"
#include "Shell/forms/fmPrjComputeRule.h"
#include "Shell/forms/fmResvLenSet.h"
#include "Shell/forms/fmSysComputeRule.h"
#include "Shell/forms/fmSysComputeRuleList.h"
#include "Shell/forms/fmUnZipJob.h"
#include "Shell/forms/unCaResvDispRule.h"
#include "Shell/forms/unCaResvLenSetView.h"
#include "Shell/pages/fmPages.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace road {
namespace {

// A file that cannot be opened gives the same empty array as an empty file. A comparison of two
// results therefore means something only if one of them is known to have content.
QByteArray Bytes(const QString& AFile)
{
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The tests write real files, and FSavedFiles undoes that: KeepProjectFiles fills it with path and
// content, and TearDown writes the content back. A test that saves the project must call
// KeepProjectFiles first; with an empty map TearDown restores nothing.
class RoadResvRuleTest : public TRoad {
protected:
    // The sample project's files as they were are put back after the test: a later test must
    // find the rules it was made with.
    void TearDown() override
    {
        // The folder is asked for while the base fixture is still up, and the files are put back
        // after the base has finished, so nothing it does at its end can write over the restored
        // content.
        const QString rules = ResvRuleFolder();
        TRoad::TearDown();
        // The two rule files the tests create. remove() merely returns false for a file that is
        // not there, so this runs after each test, whether it made them or not.
        for (const char* made : {"路试规则.rul", "甲方规则.rul"})
            QFile::remove(rules + U(made));
        for (auto it = FSavedFiles.cbegin(); it != FSavedFiles.cend(); ++it) {
            QFile f(it.key());
            // Truncating matters when the file has grown: otherwise the tail of the longer version
            // would stay behind the restored bytes.
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(it.value());
        }
    }
    // Holds the whole project folder in memory, subfolders included. It returns void because
    // ASSERT macros need that, and a failure leaves only this method, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void KeepProjectFiles()
    {
        const QString folder = Project()->GetLoadSavePath();
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            FSavedFiles.insert(file, Bytes(file));
        }
        // An empty map would point to a wrong folder, and TearDown would then silently put nothing
        // back, so it counts as a failure here.
        ASSERT_FALSE(FSavedFiles.isEmpty()) << folder.toStdString();
    }
    QMap<QString, QByteArray> FSavedFiles;

    TCaImageMediator& Mediator() const { return TCaImageMediator::GetInstance(); }
    TCaProject* Project() const { return Main()->GetCurProject(); }
    void WaitForSamplePage()
    {
        // A current page is not enough: its image must be open and the drawing form must have
        // finished loading before a test acts on it.
        ASSERT_TRUE(WaitUntil([this] {
            TCaBluePrint* page = Project() ? Mediator().GetCurBluePrint() : nullptr;
            return page && page->GetImageOpen() && !Main()->FImageForm->IsLoad();
        })) << "the sample project's first page never showed";
        QTest::qWait(100);
    }
    // The message box of the text is answered with its button.
    void ThenBox(const QString& AText, const char* AButton)
    {
        // The lambda runs long after this method has returned, so the text is captured as a copy.
        // The button name is captured as a bare pointer, which is why callers pass string
        // literals.
        Answers.Then([AText, AButton](QWidget* AWindow) {
            // A wrong text is reported with EXPECT, not ASSERT, so the box is still answered and
            // does not stay open in the way of the test.
            EXPECT_EQ(WindowText(AWindow), AText);
            // The box's buttons carry the program's texts or the plain ones.
            const QString plain = U(AButton);
            // "OK" becomes "确定", "Yes" becomes "是", and any other name becomes "否". The program's
            // own text is looked for first and the plain name second.
            const QString own = plain == QLatin1String("OK") ? U("确定") : plain == QLatin1String("Yes") ? U("是") : U("否");
            QAbstractButton* button = FindButton(AWindow, own) ? FindButton(AWindow, own) : FindButton(AWindow, plain);
            EXPECT_NE(button, nullptr) << AButton << " in " << WindowText(AWindow).toStdString();
            if (button)
                QTest::mouseClick(button, Qt::LeftButton);
            else if (auto* dialog = qobject_cast<QDialog*>(AWindow))
                dialog->reject();
        });
    }
    // The name is given without an extension: "路试规则" ends up as the file 路试规则.rul. It must be
    // queued before the click that asks for it, and before the answer to any box that follows.
    void ThenName(const QString& AName)
    {
        Answers.Then([AName](QWidget* AWindow) {
            auto* input = qobject_cast<TfrmUnZipJob*>(AWindow);
            ASSERT_NE(input, nullptr) << WindowText(AWindow).toStdString();
            input->JobNameEdt->setText(AName);
            QTest::mouseClick(input->btn1, Qt::LeftButton);
        });
    }
    // The tab is found by its caption. If no tab carries it, nothing is clicked and nothing is
    // reported, so a misspelt caption shows only in the checks that follow.
    static void ClickTab(TfrmResvRuleBase* AForm, const char* ASpec)
    {
        QTabBar* tabs = AForm->SpecTabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == U(ASpec))
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        QApplication::processEvents();
    }
    // The sample's first floor plan opened by a double click in the pages list, whichever page
    // an earlier test left open.
    void OpenFirstPlan()
    {
        // There may be no current page yet, so it is tested before its name is read.
        if (Mediator().GetCurBluePrint() && Mediator().GetCurBluePrint()->GetName() == U("一层平面图"))
            return;
        QListWidget* list = Main()->FPagesFormObj->lbList;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text() != U("一层平面图"))
                continue;
            // The rectangle is taken after scrolling, because scrolling moves the item within the
            // viewport.
            list->scrollToItem(list->item(i));
            const QRect rect = list->visualItemRect(list->item(i));
            const QPoint at(rect.left() + 60, rect.center().y());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        }
        // The name is part of the condition because the page shown before may well be open and
        // loaded too; without it the wait could end before the switch.
        ASSERT_TRUE(WaitUntil([this] {
            TCaBluePrint* page = Mediator().GetCurBluePrint();
            return page && page->GetName() == U("一层平面图") && page->GetImageOpen() && !Main()->FImageForm->IsLoad();
        })) << "the first floor plan did not open";
    }
    // Finds the plan by name in the project's page list, whichever page is shown. If the list has
    // no such page, the current page is returned instead, and that may be null.
    TCaBluePrint* FirstPlan() const
    {
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project()->GetBluePrintList());
        for (int i = 0; pages && i < pages->Count(); ++i)
            if (pages->GetBluePrint(i)->GetName() == U("一层平面图"))
                return pages->GetBluePrint(i);
        return Mediator().GetCurBluePrint();
    }
    // The component drawn by the page's first shape of that name.
    TCaComponent* CompNamed(const char* AName, TCaDigitizerShape** AShape = nullptr) const
    {
        TCaDigitizerShapeList* shapes = FirstPlan()->GetDigitizerShapeList();
        for (int i = 0; i < shapes->Count(); ++i) {
            auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
            auto* comp = shape ? dynamic_cast<TCaComponent*>(shape->GetOwnerComponent()) : nullptr;
            if (comp && comp->GetName() == U(AName)) {
                if (AShape)
                    *AShape = shape;
                return comp;
            }
        }
        return nullptr;
    }
    // The code serves as the parameter's name as well. Expression and unit are set before Calc,
    // which works out the result from them.
    static void AddParam(TCaComponent* AComp, const char* ACode, const char* AExpr, const char* AUnits = "m")
    {
        TCaCompParam* param = AComp->GetParamList()->AddParam(U(ACode), U(ACode), U(AExpr), false, U("属性"), ptNumber,
                                                              pitDispose, etEditBox);
        ASSERT_NE(param, nullptr) << ACode;
        param->SetParamExpr(U(AExpr));
        param->SetUnits(U(AUnits));
        param->Calc();
    }
    static QString Expr(TCaComponent* AComp, const char* ACode)
    {
        TCaCompParam* param = AComp->GetParamList()->GetItemByCode(U(ACode));
        return param ? param->GetParamExpr() : QStringLiteral("<none>");
    }
    // Row 0 is the heading, so the search starts at 1. The answer is -1 if no row belongs to the
    // component; rows without an item are skipped.
    static int RowOf(TfrmResvLenSet& ADialog, TCaComponent* AComp)
    {
        for (int row = 1; row < ADialog.zqgResvLen->RowCount(); ++row)
            if (TResvLenItem* item = ADialog.RowItem(row); item && item->RelateComp() == AComp)
                return row;
        return -1;
    }
};

} // namespace

TEST_F(RoadResvRuleTest, TheSystemRuleEditorFromTheRibbonProtectsTheDefaultAndSavesAsANewRule)
{
    WaitForSamplePage();
    const QString folder = ResvRuleFolder();
    // Read before the editor opens and compared at the end, to prove that the refused save left
    // the file byte for byte as it was. The check for content keeps two failed reads from passing
    // as equal.
    const QByteArray shipped = Bytes(folder + CaConsts::DefaultResvLenRuleFile);
    ASSERT_FALSE(shipped.isEmpty());
    // The whole session in the editor runs inside this answer, which is queued before the ribbon
    // click. The windows the editor raises in turn are answered by entries queued in here, just
    // before the click that brings each of them up.
    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmSysComputeRule*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        EXPECT_EQ(form->windowTitle(), U("定额规则"));
        EXPECT_EQ(form->lstRuleFileList->item(0)->text(), U("默认计算规则"));
        Shot(QStringLiteral("1-editor"), form);
        // An edit of the default file: saving is refused, the file stays as shipped.
        form->RuleGrid()->SetEditText(1, form->GridRowOf(U("配电箱")), U("9"));
        ThenBox(U("系统默认规则不允许保存！"), "OK");
        QTest::mouseClick(form->btnSave, Qt::LeftButton);
        // "另存为" writes every speciality into a new file, selected at once.
        ThenName(U("路试规则"));
        // "另存为" brings two windows, the name input and then this message, so the two answers are
        // queued in that order before the click.
        ThenBox(U("规则【默认计算规则】已另存为新规则【路试规则】！"), "OK");
        QTest::mouseClick(form->btnSaveAs, Qt::LeftButton);
        // There is no wait after the click: both windows must be done with and the new entry
        // current by the time the click returns.
        EXPECT_EQ(form->lstRuleFileList->currentItem()->text(), U("路试规则"));
        ClickTab(form, "通风空调");
        EXPECT_TRUE(form->AllSubtractBox()->isVisible());
        Shot(QStringLiteral("2-editor-air"), form);
        // Edited and then a tab change: no question on leaving.
        form->RuleGrid()->SetEditText(1, form->GridRowOf(U("蝶阀")), U("0.2"));
        ClickTab(form, "电气");
        QTest::mouseClick(form->btnExit, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actSetComputeRule"));
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Bytes(folder + CaConsts::DefaultResvLenRuleFile), shipped);
    // A list of its own reads the file from disk, so the check does not rely on what the editor
    // holds in memory. LoadFromFile returns 0 on success.
    TCaSpecResvLenRuleList saved;
    ASSERT_EQ(saved.LoadFromFile(folder + U("路试规则.rul")), 0);
    for (const QString& code : TCaSpecResvLenRuleList::SpecCodes())
        EXPECT_GT(saved.GetResvRuleListByCode(code)->Count(), 1) << code.toStdString();
    // The 9 was typed while the default rule was open and its save was refused. Finding it here
    // shows that "另存为" takes the grid's unsaved edits along into the new file.
    EXPECT_EQ(saved.GetResvRuleListByCode(U("电气"))->GetResvlenRuleHashTableStr(U("电气配线"), U("控制设备及低压电器"), U("配电箱")),
              U("9"));
}

TEST_F(RoadResvRuleTest, TheProjectsRulesCancelledChosenSavedAndOpenedAgain)
{
    WaitForSamplePage();
    const QString folder = ResvRuleFolder();
    // A second system rule file to choose, with another length at boxes.
    {
        // The second rule file is the default one with a single value changed. The lookup hands
        // out the rule held by spec itself, so SetValue changes what SaveToFile writes.
        TCaSpecResvLenRuleList spec;
        ASSERT_EQ(spec.LoadFromFile(folder + CaConsts::DefaultResvLenRuleFile), 0);
        auto* box = dynamic_cast<TRuleBranch*>(
            spec.GetResvRuleListByCode(U("电气"))->GetResvRuleFromHashTable(U("电气配线"), U("控制设备及低压电器"), U("配电箱")));
        ASSERT_NE(box, nullptr);
        box->SetValue(U("1.8"));
        ASSERT_EQ(spec.SaveToFile(folder + U("甲方规则.rul")), 0);
    }
    ASSERT_NO_FATAL_FAILURE(KeepProjectFiles());
    TCaSpecResvLenRuleList* rules = Project()->GetSpecResvLenRuleList();
    const QString prjFile = rules->GetCurrentFile();
    // This is the project's own rule file. Choosing a system rule later must change the project's
    // rules but not this path, or the project's save would land in the shared file.
    ASSERT_TRUE(prjFile.endsWith(U("工程预留长度规则.rul"))) << prjFile.toStdString();
    // The content of the chosen system file, used later as the expected content of two files: the
    // project's, which must become equal to it, and the system's, which must not change.
    const QByteArray systemChosen = Bytes(folder + U("甲方规则.rul"));

    // Edits on two tabs, then "取消": the project's rules are as before.
    const QString before = rules->GetResvRuleListByCode(U("电气"))->GetResvlenRuleHashTableStr(U("电气配线"), U("控制设备及低压电器"), U("配电箱"));
    // The change of tab between the two edits is deliberate: the first edit has left the screen
    // when "取消" is pressed, and it must be dropped all the same.
    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmPrjComputeRule*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        form->RuleGrid()->SetEditText(1, form->GridRowOf(U("配电箱")), U("7"));
        ClickTab(form, "弱电");
        form->RuleGrid()->SetEditText(1, form->GridRowOf(U("机柜")), U("6"));
        Shot(QStringLiteral("1-project-rules"), form);
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actPrjComputeRule"));
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    rules->ClearResvlenRuleHashTableStr();
    EXPECT_EQ(rules->GetResvRuleListByCode(U("电气"))->GetResvlenRuleHashTableStr(U("电气配线"), U("控制设备及低压电器"), U("配电箱")), before);

    // "选择" the other file, then "确定": the rules are applied and the project recalculated.
    Answers.Then([&](QWidget* AWindow) {
        auto* form = qobject_cast<TfrmPrjComputeRule*>(AWindow);
        ASSERT_NE(form, nullptr) << WindowText(AWindow).toStdString();
        // The chooser opens on top of the rules form, so its answer is queued from inside the
        // form's answer, right before the click on "选择". The rule is picked by its name without
        // the extension.
        Answers.Then([](QWidget* AChooser) {
            auto* chooser = qobject_cast<TfrmSysComputeRuleList*>(AChooser);
            ASSERT_NE(chooser, nullptr) << WindowText(AChooser).toStdString();
            chooser->InitRuleIndex(U("甲方规则"));
            QTest::mouseClick(chooser->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(form->btnSelect, Qt::LeftButton);
        EXPECT_EQ(form->windowTitle(), U("定额规则 (甲方规则)"));
        ClickTab(form, "通风空调");
        Shot(QStringLiteral("2-project-rules-air"), form);
        // The notice appears in the course of the click on "确定", so its answer has to be queued
        // first.
        ThenBox(U("目前更改工程定额规则，对已经绘制的构件不起作用。(圆形风管、矩形风管、计算规则除外)"), "OK");
        QTest::mouseClick(form->btnOk, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actPrjComputeRule"));
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Project()->GetResvLenRuleName(), U("甲方规则"));
    // The project now carries the chosen rule's name, yet its rules still belong to its own file.
    EXPECT_EQ(rules->GetCurrentFile(), prjFile);
    // Focus must be back on the drawing once the form has closed. The cast gives both sides of the
    // comparison the same pointer type.
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(Main()->FImageForm->Image));

    // The project's save writes them into its own file; the system file is unchanged.
    Answers.Then([](QWidget* AWindow) {
        QAbstractButton* ok = FindButton(AWindow, U("确定")) ? FindButton(AWindow, U("确定")) : FindButton(AWindow, U("OK"));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return Answers.Pending() == 0 && !QApplication::activeModalWidget(); }));
    // Equality to the byte means the project's save wrote exactly the chosen rules; the next check
    // shows that it did not touch the system file.
    EXPECT_EQ(Bytes(prjFile), systemChosen);
    EXPECT_EQ(Bytes(folder + U("甲方规则.rul")), systemChosen);
    Restart();
    ASSERT_TRUE(Project());
    EXPECT_EQ(Project()->GetResvLenRuleName(), U("甲方规则"));
    // The rules are fetched from the project again, since the earlier pointer belongs to the run
    // before the restart. The 1.8 can only come from the changed file, now read back from the
    // project's copy.
    EXPECT_EQ(Project()->GetSpecResvLenRuleList()->GetResvRuleListByCode(U("电气"))->GetResvlenRuleHashTableStr(
                  U("电气配线"), U("控制设备及低压电器"), U("配电箱")),
              U("1.8"));
}

TEST_F(RoadResvRuleTest, TheReservedLengthsOfSelectedRunsAreAppendedOrCoveredAndWrittenOnOk)
{
    WaitForSamplePage();
    ASSERT_NO_FATAL_FAILURE(OpenFirstPlan());
    // Two runs and two devices of the page, whatever earlier work renamed them.
    std::vector<std::pair<TCaComponent*, TCaDigitizerShape*>> runs, devices;
    TCaDigitizerShapeList* shapes = FirstPlan()->GetDigitizerShapeList();
    for (int i = 0; i < shapes->Count(); ++i) {
        auto* shape = dynamic_cast<TCaDigitizerShape*>(shapes->GetShape(i));
        auto* comp = shape ? dynamic_cast<TCaComponent*>(shape->GetOwnerComponent()) : nullptr;
        // A component can own several shapes, so it is taken only at its first one: shapes of A, A
        // and B give two entries. Line components go to runs, all others to devices.
        if (!comp || std::any_of(runs.begin(), runs.end(), [comp](auto& p) { return p.first == comp; }) ||
            std::any_of(devices.begin(), devices.end(), [comp](auto& p) { return p.first == comp; }))
            continue;
        (comp->GetDigitizerType() == tdtLines ? runs : devices).push_back({comp, shape});
    }
    // These two checks make the indexes 0 and 1 below valid.
    ASSERT_GE(runs.size(), 2u);
    ASSERT_GE(devices.size(), 2u);
    TCaComponent* wireA = runs[0].first;
    TCaComponent* wireB = runs[1].first;
    TCaComponent* lamp = devices[0].first;
    // Roles are given by position, not by what the page calls the components. This one is not a
    // line component at all; the parameters added below are what make it count as a wire.
    TCaComponent* wireMm = devices[1].first;
    TCaDigitizerShape* pipeShape = runs[0].second;
    TCaDigitizerShape* waterShape = runs[1].second;
    TCaDigitizerShape* lampShape = devices[0].second;
    TCaDigitizerShape* switchShape = devices[1].second;
    // Old parameters with these codes are removed first, so what the dialog lists depends only on
    // those added below and not on the sample's own data.
    for (TCaComponent* comp : {wireA, wireB, lamp, wireMm})
        for (const char* code : {"预留长度", "附加长度", "导线型号", "配管材质", "电缆型号"})
            if (TCaCompParam* old = comp->GetParamList()->GetItemByCode(U(code)))
                comp->GetParamList()->Remove(old);
    // The runs carry the parameters of wires (and the conduit the material of a conduit).
    AddParam(wireA, "预留长度", "0.5{分支接头}");
    AddParam(wireA, "导线型号", "BV");
    // Only wireA gets a conduit material. That makes it editable in the conduit dialog at the end,
    // where wireB is not.
    AddParam(wireA, "配管材质", "JDG");
    AddParam(wireB, "预留长度", "0.5");
    AddParam(wireB, "导线型号", "BV");
    AddParam(lamp, "附加长度", "0.3");
    // The one parameter in millimetres: a length that the dialog shows as 0.2 must arrive here as
    // 200.
    AddParam(wireMm, "预留长度", "1", "mm");
    AddParam(wireMm, "电缆型号", "YJV");
    for (TCaDigitizerShape* shape : {pipeShape, waterShape, lampShape, switchShape})
        shape->SetSelected(true);
    TCaBluePrint* page = FirstPlan();

    {
        // The dialog is shown without a modal loop, so the test drives it directly and needs no
        // queued answers. It goes out of scope before the components are checked for what was
        // written.
        TfrmResvLenSet dialog;
        dialog.InitData(Main()->FImageForm, U("leadwire/CableProtectionPipe"), Project()->GetResvLenRuleName(), page);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.WirePipeType(), U("导线"));
        // The index must be above 0: -1 would mean that the item is missing, and 0 is the first
        // entry, which could be current already.
        ASSERT_GT(dialog.cmbItems->findText(U("分支接头")), 0);
        dialog.cmbItems->setCurrentIndex(dialog.cmbItems->findText(U("分支接头")));
        // Setting the index in code does not make QComboBox send activated, which is reserved for
        // a user's choice. It is emitted by hand so that the value box takes over the length of
        // the item.
        emit dialog.cmbItems->activated(dialog.cmbItems->currentIndex());
        EXPECT_EQ(dialog.edtValue->text(), U("0.2"));
        EXPECT_TRUE(dialog.rbAppend->isChecked());
        TZephraGrid* grid = dialog.zqgResvLen;
        // The lamp with only "附加长度" is listed, read-only and without a box.
        const int lampRow = RowOf(dialog, lamp);
        ASSERT_GT(lampRow, 0);
        // In this grid column 3 holds the expression, column 2 its result and column 5 the choice
        // whether "应用" reaches the row.
        EXPECT_EQ(grid->GetCellText(3, lampRow), U("0.3"));
        EXPECT_FALSE(grid->GetCellCanEdit(3, lampRow));
        EXPECT_EQ(grid->GetCellButtonStyle(5, lampRow), tgbsNone);
        // Only A and B this time.
        grid->SetEditText(5, RowOf(dialog, wireMm), U("否"));
        QTest::mouseClick(dialog.btnApply, Qt::LeftButton);
        // Where the expression already ends in the item's label, the new length goes in front and
        // the label stays single. An unlabelled expression gets length and label at its end. The
        // label does not count in the result: 0.5+0.2 gives 0.7.
        EXPECT_EQ(grid->GetCellText(3, RowOf(dialog, wireA)), U("0.2+0.5{分支接头}"));
        EXPECT_EQ(grid->GetCellText(3, RowOf(dialog, wireB)), U("0.5+0.2{分支接头}"));
        EXPECT_EQ(grid->GetCellText(2, RowOf(dialog, wireB)), U("0.7"));
        grid->SetEditText(5, RowOf(dialog, wireB), U("否"));
        // "应用" is off after each use until the user picks the way again.
        EXPECT_FALSE(dialog.btnApply->isEnabled());
        QTest::mouseClick(dialog.rbAppend, Qt::LeftButton);
        QTest::mouseClick(dialog.btnApply, Qt::LeftButton);
        // A second use adds to the first instead of replacing it, so wireA now has 0.2+0.2+0.5.
        // wireB was set to "否" and keeps its text.
        EXPECT_EQ(grid->GetCellText(3, RowOf(dialog, wireA)), U("0.2+0.2+0.5{分支接头}"));
        EXPECT_EQ(grid->GetCellText(3, RowOf(dialog, wireB)), U("0.5+0.2{分支接头}"));
        // "覆盖" on the millimetre parameter stores millimetres.
        grid->SetEditText(5, RowOf(dialog, wireA), U("否"));
        grid->SetEditText(5, RowOf(dialog, wireMm), U("是"));
        QTest::mouseClick(dialog.rbCover, Qt::LeftButton);
        QTest::mouseClick(dialog.btnApply, Qt::LeftButton);
        // Covering drops the old expression, here 1, and converts the length to the parameter's
        // unit: 0.2 m becomes 200 mm.
        EXPECT_EQ(grid->GetCellText(3, RowOf(dialog, wireMm)), U("200{分支接头}"));
        // A letter typed into the value box does nothing.
        dialog.edtValue->setFocus();
        // The cursor goes to the end with nothing selected, so an accepted letter would show up as
        // an addition to 0.2.
        dialog.edtValue->end(false);
        QTest::keyClick(dialog.edtValue, Qt::Key_A);
        EXPECT_EQ(dialog.edtValue->text(), U("0.2"));
        Shot(QStringLiteral("1-resv-len-wires"), &dialog);
        // The components keep their expressions until OK.
        EXPECT_EQ(Expr(wireA, "预留长度"), U("0.5{分支接头}"));
        QTest::mouseClick(dialog.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), mrOk);
        // The new expressions are calculated through the whole project before a result is read
        // below.
        Mediator().CalcProject();
    }
    EXPECT_EQ(Expr(wireA, "预留长度"), U("0.2+0.2+0.5{分支接头}"));
    EXPECT_EQ(Expr(wireB, "预留长度"), U("0.5+0.2{分支接头}"));
    EXPECT_EQ(Expr(wireMm, "预留长度"), U("200{分支接头}"));
    EXPECT_EQ(Expr(lamp, "附加长度"), U("0.3"));
    double value = 0;
    ASSERT_TRUE(wireA->GetParamList()->GetItemByCode(U("预留长度"))->GetParamResultValue(value));
    // 0.2+0.2+0.5 makes 0.9. These fractions have no exact binary form, so the comparison allows
    // for the last few bits.
    EXPECT_DOUBLE_EQ(value, 0.9);

    // Conduits only: the wire tab is hidden and the dialog opens on "导管".
    TfrmResvLenSet pipes;
    // The part before the slash, "leadwire" in the first dialog, is empty here, which leaves the
    // conduits alone. The selection, the rule and the page are the same.
    pipes.InitData(Main()->FImageForm, U("/CableProtectionPipe"), Project()->GetResvLenRuleName(), page);
    pipes.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pipes));
    EXPECT_FALSE(pipes.Tabs()->isTabVisible(0));
    EXPECT_EQ(pipes.WirePipeType(), U("导管"));
    EXPECT_EQ(pipes.cmbItems->itemText(0), U("进出配电箱"));
    // wireA has a conduit material and can be chosen here, although it was treated as a wire
    // before. wireB has none, so its expression cannot be edited.
    const int pipeRow = RowOf(pipes, wireA);
    EXPECT_EQ(pipes.zqgResvLen->GetCellButtonStyle(5, pipeRow), tgbsCheckBox);
    EXPECT_FALSE(pipes.zqgResvLen->GetCellCanEdit(3, RowOf(pipes, wireB)));
    Shot(QStringLiteral("2-resv-len-conduits"), &pipes);
    QTest::mouseClick(pipes.Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    // The expression is still the one written by the first dialog, so cancelling changed nothing.
    EXPECT_EQ(Expr(wireA, "预留长度"), U("0.2+0.2+0.5{分支接头}"));
}

} // namespace road
