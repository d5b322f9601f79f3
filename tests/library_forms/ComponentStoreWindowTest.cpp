// The component library window over the shipped system library and a custom library: its grid,
// the read-only system store, "属性" with the snapshot given back on Cancel, the store saved
// after OK, and a store that cannot be written told with its file's name.
#include "ComponentStoreSupport.h"

using namespace componentstoretest;

TEST_F(ComponentStoreWindowTest, TheSystemStoreShowsItsTreeAndOpensItsComponentsReadOnly)
{
    TfrmComponentStore& form = Open(ctSysStore);
    EXPECT_EQ(form.windowTitle(), U("系统构件库"));
    EXPECT_TRUE(form.getIsReadOnly());
    TZephraGrid* grid = form.zqgComponentStore;
    const QStringList titles = U({"名称", "构件走向", "数字化类型"});
    const int widths[] = {460, 100, 98};
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(grid->GetTitleText(col, 0), titles[col]);
        EXPECT_EQ(grid->ColWidths(col), widths[col]);
    }
    // Cells are addressed by column first and row second, with the titles in row 0, so the tree's
    // first entry is read at row 1.
    EXPECT_EQ(grid->GetCellText(0, 1), U("电气"));
    EXPECT_EQ(form.lblNotice->text(), U("本界面所有操作都会自动保存，不可撤消。"));
    EXPECT_FALSE(form.AcProperties->isEnabled()) << "a speciality row";
    ClickRow(U("JDG20"));
    ASSERT_TRUE(form.AcProperties->isEnabled());
    // RowOf finds the first component row of JDG20, and its set row lies directly above it. So set
    // is that set row, set + 1 its horizontal component and set + 2 its vertical one, as the
    // checks below confirm.
    const int set = RowOf(U("JDG20")) - 1;
    ASSERT_EQ(form.SetOfRow(set), LibrarySet("JDG20"));
    EXPECT_EQ(grid->GetCellText(1, set), QString()) << "a set row has no direction";
    EXPECT_EQ(grid->GetCellText(1, set + 1), U("水平"));
    EXPECT_EQ(grid->GetCellText(1, set + 2), U("垂直"));
    EXPECT_EQ(grid->GetCellText(2, set + 1), U("线"));
    testsupport::SaveWidgetScreenshot(form, U("component-store-system.png"));

    bool shown = false;
    // The handler is handed over before the click, and the flag is read right after it. Without
    // the flag, expectations inside a handler that never ran would pass unnoticed.
    WhenModal<TfrmSysCompProperties>([&shown](TfrmSysCompProperties* ADialog) {
        shown = true;
        EXPECT_TRUE(ADialog->GetIsReadOnly());
        EXPECT_FALSE(ADialog->btnAddProperties->isEnabled());
        QTest::mouseClick(ADialog->btnOk, Qt::LeftButton);
    });
    // The bytes are taken before the dialog is accepted. OK is the way that saves an edit in the
    // custom store, so equal bytes afterwards show that the read-only state held even on that way.
    const QByteArray before = testsupport::ReadFileBytes(StorageFilePath(Sys()->GetLoadSavePath(), Sys()->GetStorageFileName()));
    QTest::mouseClick(form.btnProperties, Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Sys()->GetIsReadOnly());
    EXPECT_EQ(testsupport::ReadFileBytes(StorageFilePath(Sys()->GetLoadSavePath(), Sys()->GetStorageFileName())), before)
        << "a read-only store is not written";

    // On a set row "属性" shows the set's pictures, their buttons off.
    grid->MoveColRow(0, set, true, true);
    // Pending events run first, so the action's state is read after the cursor's move to the set
    // row has been handled.
    QApplication::processEvents();
    ASSERT_TRUE(form.AcProperties->isEnabled());
    bool pictures = false;
    // The same action opens another dialog here: a component row led to the properties, a set row
    // leads to the pictures.
    WhenModal<TfrmSysCompSetPicture>([&pictures](TfrmSysCompSetPicture* ADialog) {
        pictures = true;
        EXPECT_FALSE(ADialog->frmComponentPicture->btnPicAdd->isEnabled());
        QTest::mouseClick(ADialog->btnCancel, Qt::LeftButton);
    });
    form.AcProperties->trigger();
    EXPECT_TRUE(pictures);
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("|")).toStdString();
}

TEST_F(ComponentStoreWindowTest, CancelGivesTheComponentBackAndOkSavesTheCustomStore)
{
    TCaSysComponentSet* set = CustomPipe("我的配管");
    // This pointer is kept for the whole test. The window must work on this very object, which the
    // SelectedComponent check makes sure of before anything is edited.
    TCaSysComponent* comp = set->GetSysComp(0);
    TfrmComponentStore& form = Open(ctCustomStore);
    EXPECT_EQ(form.windowTitle(), U("自定义构件库"));
    EXPECT_FALSE(form.getIsReadOnly());
    ClickRow(U("我的配管"));
    ASSERT_EQ(form.SelectedComponent(), comp);

    // Two kinds of edit are made before Cancel: the direction through its combo box, and the
    // diameter from 20 to 32 directly on the dialog's component. Closing without reading the
    // widgets would not undo the second, so the 20 found later proves a real restore.
    WhenModal<TfrmSysCompProperties>([](TfrmSysCompProperties* ADialog) {
        ADialog->cbbCompDir->setCurrentIndex(ADialog->cbbCompDir->findText(U("垂直")));
        ADialog->GetCaComponent()->GetParamList()->SetParamExpr(ParamCodeNominalDia, U("32"));
        QTest::mouseClick(ADialog->btnCancel, Qt::LeftButton);
    });
    const QByteArray before = testsupport::ReadFileBytes(CustomFile());
    form.AcProperties->trigger();
    EXPECT_EQ(comp->GetParamList()->GetParamExprByCode(ParamCodeNominalDia), U("20")) << "the snapshot back";
    EXPECT_EQ(comp->GetCompDirect(), cdHorizontal);
    EXPECT_EQ(testsupport::ReadFileBytes(CustomFile()), before) << "nothing saved";

    // The same change of direction again, this time accepted, so the two runs differ in the button
    // that closes the dialog.
    WhenModal<TfrmSysCompProperties>([](TfrmSysCompProperties* ADialog) {
        ADialog->cbbCompDir->setCurrentIndex(ADialog->cbbCompDir->findText(U("垂直")));
        QTest::mouseClick(ADialog->btnOk, Qt::LeftButton);
    });
    // The store's folder has to exist before the accepted edit is written into it; mkpath also
    // succeeds when it is already there.
    QDir().mkpath(Custom()->GetLoadSavePath());
    form.AcProperties->trigger();
    EXPECT_EQ(comp->GetCompDirect(), cdVertical);
    const QString text = QString::fromUtf8(testsupport::ReadFileBytes(CustomFile()));
    EXPECT_TRUE(text.contains(U("我的配管"))) << "saved after the accepted edit";
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(U("|")).toStdString();
}

TEST_F(ComponentStoreWindowTest, AStoreThatCannotBeWrittenIsToldWithItsFile)
{
    CustomPipe("写不进");
    // The library's folder is a file: nothing can be written below it.
    const QString blocked = FDir.path() + U("/blocked/");
    // A plain file takes the name the folder would need. Creating a folder of that name then fails
    // whatever rights the user running the test has, which permission bits would not ensure.
    testsupport::WriteFileBytes(FDir.path() + U("/blocked"), QByteArray("x"));
    Custom()->SetRootPath(blocked);
    TfrmComponentStore& form = Open(ctCustomStore);
    ClickRow(U("写不进"));
    WhenModal<TfrmSysCompProperties>([](TfrmSysCompProperties* ADialog) { QTest::mouseClick(ADialog->btnOk, Qt::LeftButton); });
    form.AcProperties->trigger();
    // Exactly one message is wanted. The assertion also ends the test on an empty list, on which
    // first() must not be called.
    ASSERT_EQ(Asked.size(), 1) << Asked.join(U("|")).toStdString();
    // The fixed beginning and the file's name are checked, while the rest of the text is left
    // open.
    EXPECT_TRUE(Asked.first().startsWith(U("保存构件库出错："))) << Asked.first().toStdString();
    EXPECT_TRUE(Asked.first().contains(CustomFile())) << Asked.first().toStdString();
    EXPECT_TRUE(form.AcProperties->isEnabled()) << "the window stays usable";
}
