// The library component dialog "构件属性" as a user reaches it: "系统构件库" and "自定义构件库" from
// the ribbon, a component row of the library, "属性"; read-only for the system library, and an
// accepted edit of a custom component saved into the custom library's file.
#include "RoadSupport.h"
#include "../view/GridTypingSupport.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmSysCompProperties.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include <QComboBox>
#include <QDirIterator>
#include <QPushButton>
#include <QToolButton>

namespace road {
namespace {

// Files are put back just for a test that calls KeepFolder; otherwise both fields stay empty and
// TearDown ends once the program is closed.
class RoadSysCompPropsTest : public TRoad {
protected:
    // The custom library's folder as it was is put back: later tests find the shipped one.
    void TearDown() override
    {
        // The program is closed first, so anything it writes to the library on its way out is
        // undone by the steps below.
        TRoad::TearDown();
        // With no snapshot taken FSaved is empty too, and the loop below removes whatever file is
        // missing from it.
        if (FFolder.isEmpty())
            return;
        QDirIterator it(FFolder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (!FSaved.contains(file))
                QFile::remove(file);
        }
        // The loop above removed the files the test added; this one rewrites each kept file,
        // changed or not. WriteOnly creates one that is gone, and Truncate cuts the tail of one
        // that grew.
        for (auto it2 = FSaved.cbegin(); it2 != FSaved.cend(); ++it2) {
            QFile f(it2.key());
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(it2.value());
        }
    }
    // Must run before the test changes the library, since what it reads is what TearDown restores.
    // The contents are held in memory under the paths the iterator gives; TearDown walks the same
    // folder string, so its paths match these keys.
    void KeepFolder(const QString& AFolder)
    {
        FFolder = AFolder;
        QDirIterator it(AFolder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile f(file);
            if (f.open(QIODevice::ReadOnly))
                FSaved.insert(file, f.readAll());
        }
    }
    // The first grid row whose name is AName and that stands for a component.
    static int RowOf(TfrmComponentStore* AForm, const QString& AName)
    {
        TZephraGrid* grid = AForm->zqgComponentStore;
        // Row 0 is skipped, and a row that stands for no component is passed over even when its
        // text matches.
        for (int r = 1; r < grid->RowCount(); ++r)
            if (AForm->ComponentOfRow(r) && grid->GetCellText(0, r) == AName)
                return r;
        return -1;
    }
    static void ClickRow(TfrmComponentStore* AForm, int ARow)
    {
        TZephraGrid* grid = AForm->zqgComponentStore;
        // Stops on the -1 RowOf gives for a missing name. The assertion leaves this function
        // alone; the answer that called it runs on.
        ASSERT_GT(ARow, 0);
        grid->MoveColRow(0, ARow, true, true);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, ARow).center());
        // The button is clicked right after this returns, so the action must be enabled by then;
        // its state follows the selection once the event loop has run.
        ASSERT_TRUE(WaitUntil([AForm] { return AForm->AcProperties->isEnabled(); }));
    }

    QString FFolder;
    QMap<QString, QByteArray> FSaved;
};

} // namespace

TEST_F(RoadSysCompPropsTest, TheSystemLibrarysComponentOpensReadOnly)
{
    // Each flag proves that its window came: with none opened, "no modal window" would hold at
    // once and the final wait would pass for nothing.
    bool library = false;
    bool properties = false;
    Answers.Then([&](QWidget* AWindow) {
        library = true;
        auto* form = AWindow->findChild<TfrmComponentStore*>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(AWindow->windowTitle(), U("系统构件库"));
        EXPECT_TRUE(form->getIsReadOnly());
        const int row = RowOf(form, U("JDG20"));
        ClickRow(form, row);
        Shot(U("1-system-library"), AWindow);
        TCaSysComponent* comp = form->SelectedComponent();
        ASSERT_NE(comp, nullptr);
        const QString before = comp->GetParamList()->GetParamExprByCode(ParamCodeNominalDia);
        // Queued while the library's own answer is still running; the nested timer in Poll hands
        // it to the properties dialog that opens over the library.
        Answers.Then([&](QWidget* ADialog) {
            properties = true;
            auto* dialog = qobject_cast<TfrmSysCompProperties*>(ADialog);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), U("构件属性"));
            EXPECT_TRUE(dialog->GetIsReadOnly());
            EXPECT_FALSE(dialog->btnAddProperties->isEnabled());
            EXPECT_FALSE(dialog->cbbSpec->isEnabled());
            Shot(U("2-read-only-properties"), ADialog);
            QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
        });
        // The click returns after the dialog has been answered and closed, which is why the flag
        // and the unchanged diameter can be checked on the next lines.
        QTest::mouseClick(form->btnProperties, Qt::LeftButton);
        EXPECT_TRUE(properties);
        EXPECT_EQ(comp->GetParamList()->GetParamExprByCode(ParamCodeNominalDia), before);
        QTest::mouseClick(form->btnExit, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actPartsLibrary"));
    ASSERT_TRUE(WaitUntil([&] { return library && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(U("|")).toStdString();
}

TEST_F(RoadSysCompPropsTest, ACustomComponentsEditIsSavedIntoTheCustomLibrary)
{
    TCaComponentStore* custom = CurUserCompStore();
    TCaComponentStore* sys = CurSysCompStore();
    ASSERT_NE(custom, nullptr);
    ASSERT_NE(sys, nullptr);
    // Taken before the new set joins the store, so the files kept are those without it.
    KeepFolder(custom->GetLoadSavePath());
    // A set of the user's own, as "添加到自定义构件库" makes one.
    TCaSysComponentSet* from = sys->GetSet(sys->IndexOfName(U("JDG20")));
    auto set = std::make_unique<TCaSysComponentSet>();
    set->SetOwner(custom);
    set->SetName(U("路试配管"));
    set->SetCompSpec(from->GetCompSpec());
    set->SetCompCategory(from->GetCompCategory());
    set->SetCompSubClass(from->GetCompSubClass());
    set->SetCompSetSoure(ctCustomStore);
    // The store owns the set after the move; this pointer serves as the component's owner and, at
    // the end, to read the edited value back.
    TCaSysComponentSet* raw = set.get();
    ASSERT_GE(custom->Add(std::move(set)), 0);
    auto comp = std::make_unique<TCaSysComponent>();
    comp->SetOwner(raw);
    // Assign comes before the name and the lock are set, so what it copies from the JDG20
    // component cannot replace them.
    comp->Assign(from->GetSysComp(0));
    comp->SetFName(U("路试配管"));
    comp->GetParamList()->SetParamExpr(ParamCodeCompName, U("路试配管"));
    // Unlocked so that the diameter can be typed over in the dialog.
    comp->GetParamList()->GetItemByCode(ParamCodeNominalDia)->SetISLock(false);
    ASSERT_GE(raw->IOwningList::Add(std::move(comp)), 0);

    bool library = false;
    Answers.Then([&](QWidget* AWindow) {
        library = true;
        auto* form = AWindow->findChild<TfrmComponentStore*>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(AWindow->windowTitle(), U("自定义构件库"));
        EXPECT_FALSE(form->getIsReadOnly());
        ClickRow(form, RowOf(form, U("路试配管")));
        Answers.Then([&](QWidget* ADialog) {
            auto* dialog = qobject_cast<TfrmSysCompProperties*>(ADialog);
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(dialog->GetIsReadOnly());
            TZephraGrid* grid = dialog->zqgProperties;
            int row = -1;
            // The row is found by the parameter's code, not by a fixed position, and the search
            // stops at the first match.
            for (int r = 1; r < grid->RowCount() && row < 0; ++r)
                if (TCaCompParam* p = dialog->ParamOfRow(r); p && p->GetCode() == ParamCodeNominalDia)
                    row = r;
            viewtest::TypeAndEnter(grid, 1, row, U("25"));
            Shot(U("3-custom-properties"), ADialog);
            QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(form->btnProperties, Qt::LeftButton);
        QTest::mouseClick(form->btnExit, Qt::LeftButton);
    });
    ASSERT_TRUE(ClickRibbon("actUserPartsLibrary"));
    ASSERT_TRUE(WaitUntil([&] { return library && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(U("|")).toStdString();
    // Read from the object made above, so the accepted edit has reached the store's own component
    // and not just a copy held by the dialog.
    EXPECT_EQ(raw->GetSysComp(0)->GetParamList()->GetParamExprByCode(ParamCodeNominalDia), U("25"));

    // The library's file holds the edit.
    QFile file(StorageFilePath(custom->GetLoadSavePath(), custom->GetStorageFileName()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(U("路试配管")));
    // The search for the diameter starts at the set's name, so the same parameter of components
    // written earlier in the file is not taken for this one.
    const qsizetype at = text.indexOf(U("CD=\"公称管径D_0\""), text.indexOf(U("路试配管")));
    ASSERT_GE(at, 0);
    // The expression is looked for in the 400 characters from the code on, which keeps a "25" much
    // further down the file from passing the test.
    EXPECT_TRUE(text.mid(at, 400).contains(U("EX=\"25\""))) << text.mid(at, 400).toStdString();
}

} // namespace road
