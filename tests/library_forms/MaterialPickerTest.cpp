// The duct and pipe material pickers on a real hardware handbook database made by the test.
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Forms/component_forms/unFrmSelDuctMaterial.h"
#include "Forms/component_forms/unFrmSelPipeMaterial.h"
#include "HardwareDb.h"
#include "TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class MaterialPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FApp.isValid());
        FOldAppPath = AppPath();
        SetAppPath(FApp.path());
        ASSERT_TRUE(QDir().mkpath(SysDataPath()));
        SetMessageDlgOwnedHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons, QObject*) {
            Messages.append(AText);
            return qint32(mrOk);
        });
    }
    void TearDown() override
    {
        SetMessageDlgOwnedHook({});
        SetAppPath(FOldAppPath);
    }
    void MakeDatabase()
    {
        ASSERT_EQ(CreateHardwareDatabase(SysDataPath() + U("五金手册.FDB"), {},
                                         {{U("镀锌钢板"), 1.0}, {U("镀锌钢板"), 0.75}, {U("镀锌钢板"), 0.75},
                                          {U("镀锌钢板"), 0.5}, {U("O'Neil板"), 2.0}, {U("O'Neil板"), 1.25}},
                                         {{U("钢管"), 20, 26.8, 2.75, 21.3}, {U("钢管"), 25.002, 33.5, 3.25, 27.0},
                                          {U("钢管"), 25.0004, 33.4996, 3.2504, 26.99949}, {U("钢管"), 15, 21.3, 2.75, 15.8},
                                          {U("A'管"), 10, 14, 2, 10}}),
                  QString());
    }
    static void ClickOk(QDialog& ADialog)
    {
        QTest::mouseClick(ADialog.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    }
    static QStringList Column(QTableWidget* AGrid, int ACol)
    {
        QStringList out;
        for (int r = 0; r < AGrid->rowCount(); ++r)
            out.append(AGrid->item(r, ACol)->text());
        return out;
    }

    QTemporaryDir FApp;
    QString FOldAppPath;
    QStringList Messages;
};

TEST_F(MaterialPickerTest, DuctPickerListsDistinctThicknessesAndReturnsThePickAndTheChoices)
{
    MakeDatabase();
    TfrmSelDuctMaterial dlg;
    EXPECT_EQ(dlg.windowTitle(), U("选择风管材质和壁厚"));
    EXPECT_EQ(dlg.NormLst(), (QStringList{U("O'Neil板"), U("镀锌钢板")})) << "distinct and ordered";
    ASSERT_EQ(dlg.LstMaterial->currentRow(), 0);
    EXPECT_EQ(Column(dlg.grdNorm, 0), (QStringList{U("1.25"), U("2.00")})) << "a quote in the material is only a value";
    EXPECT_EQ(dlg.grdNorm->horizontalHeaderItem(0)->text(), U("壁厚(mm)"));
    EXPECT_EQ(dlg.grdNorm->columnWidth(0), 160);

    QTest::mouseClick(dlg.LstMaterial->viewport(), Qt::LeftButton, {},
                      dlg.LstMaterial->visualItemRect(dlg.LstMaterial->item(1)).center());
    EXPECT_EQ(dlg.SelDuctMaterial(), U("镀锌钢板"));
    EXPECT_EQ(Column(dlg.grdNorm, 0), (QStringList{U("0.50"), U("0.75"), U("1.00")}));
    dlg.grdNorm->setCurrentCell(1, 0);
    ClickOk(dlg);
    EXPECT_EQ(dlg.result(), int(mrOk));
    EXPECT_EQ(dlg.SelDuctBH(), U("0.75"));
    EXPECT_EQ(dlg.DuctBHLst(), (QStringList{U("0.5"), U("0.75"), U("1")}));

    dlg.grdNorm->setCurrentCell(2, 0);
    ClickOk(dlg);
    EXPECT_EQ(dlg.SelDuctBH(), U("1")) << "1.0 is returned as \"1\"";
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(MaterialPickerTest, PipePickerInitPosAndPickFillsAllFourNumbers)
{
    MakeDatabase();
    TfrmSelPipeMaterial dlg;
    EXPECT_EQ(dlg.windowTitle(), U("选择管道材质"));
    ASSERT_EQ(dlg.grdNorm->columnCount(), 4);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(dlg.grdNorm->columnWidth(c), 80);
    EXPECT_EQ(dlg.grdNorm->horizontalHeaderItem(0)->text(), U("公称管径"));

    dlg.InitPos(U(" 钢管 "), 25);
    EXPECT_EQ(dlg.SelPipeMaterial(), U("钢管"));
    EXPECT_EQ(Column(dlg.grdNorm, 0), (QStringList{U("15.00"), U("20.00"), U("25.00"), U("25.00")}));
    EXPECT_EQ(dlg.CurrentNormRow(), 2) << "25.0004 is within 0.001, 25.002 is not";
    ClickOk(dlg);
    EXPECT_EQ(dlg.result(), int(mrOk));
    EXPECT_EQ(dlg.SelPipeDiameter(), U("25"));
    EXPECT_EQ(dlg.SelPipeWJ(), U("33.5"));
    EXPECT_EQ(dlg.SelPipeBH(), U("3.25"));
    EXPECT_EQ(dlg.SelPipeNJ(), U("26.999"));

    dlg.InitPos(U("钢管"), 77);
    EXPECT_EQ(dlg.CurrentNormRow(), 0) << "an unknown diameter makes the first row current";
    dlg.InitPos(U("A'管"), 10);
    EXPECT_EQ(dlg.SelPipeMaterial(), U("A'管"));
    ASSERT_EQ(dlg.grdNorm->rowCount(), 1);
    dlg.InitPos(U("没有的材质"), 20);
    EXPECT_EQ(dlg.SelPipeMaterial(), U("A'管")) << "a material not listed changes nothing";

    // A double click on a size picks it as OK does.
    dlg.InitPos(U("钢管"), 20);
    dlg.show();
    QApplication::processEvents();
    const QRect cell = dlg.grdNorm->visualItemRect(dlg.grdNorm->item(1, 0));
    QTest::mouseClick(dlg.grdNorm->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(dlg.grdNorm->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(dlg.SelPipeDiameter(), U("20"));
    EXPECT_EQ(dlg.SelPipeNJ(), U("21.3"));
}

TEST_F(MaterialPickerTest, CancelEndsWithCancelAndTheSplitterKeepsBothPanes)
{
    MakeDatabase();
    TfrmSelDuctMaterial dlg;
    dlg.show();
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), int(mrCancel));
    EXPECT_TRUE(dlg.SelDuctBH().isEmpty());
    dlg.show();
    dlg.spl1->setSizes({5, 400});
    EXPECT_GT(dlg.spl1->sizes().at(0), 10);
    dlg.spl1->setSizes({400, 3});
    EXPECT_GT(dlg.spl1->sizes().at(1), 10);
}

TEST_F(MaterialPickerTest, EmptyTablesAndAMissingDatabase)
{
    ASSERT_EQ(CreateHardwareDatabase(SysDataPath() + U("五金手册.FDB"), {}), QString());
    {
        TfrmSelPipeMaterial dlg;
        EXPECT_EQ(dlg.LstMaterial->count(), 0);
        ClickOk(dlg);
        EXPECT_EQ(dlg.result(), int(mrOk));
        EXPECT_EQ(dlg.SelPipeMaterial(), QString());
        EXPECT_EQ(dlg.SelPipeDiameter(), U("0"));
        EXPECT_EQ(dlg.SelPipeBH(), U("0"));
        EXPECT_EQ(dlg.SelPipeWJ(), U("0"));
        EXPECT_EQ(dlg.SelPipeNJ(), U("0"));
    }
    EXPECT_TRUE(Messages.isEmpty());
    ASSERT_TRUE(QFile::remove(SysDataPath() + U("五金手册.FDB")) || true);
    SetAppPath(FApp.path() + U("/elsewhere"));
    TfrmSelDuctMaterial dlg;
    EXPECT_EQ(Messages, QStringList{U("打开五金手册出错")});
    ClickOk(dlg);
    EXPECT_EQ(dlg.SelDuctBH(), U("0"));
    EXPECT_TRUE(dlg.DuctBHLst().isEmpty());
}

TEST_F(MaterialPickerTest, TheShippedDatabaseHoldsTheSampleSizes)
{
    const QString shipped = testsupport::DataDir() + U("/系统数据/五金手册.FDB");
    ASSERT_TRUE(QFile::copy(shipped, SysDataPath() + U("五金手册.FDB"))) << "run mkhardwaredb data/系统数据";
    QFile::setPermissions(SysDataPath() + U("五金手册.FDB"), QFile::ReadOwner | QFile::WriteOwner);
    TfrmSelPipeMaterial pipes;
    QStringList materials;
    for (const THardwarePipeSizeRow& row : HardwarePipeSizeRows())
        if (!materials.contains(row.MaterCode))
            materials.append(row.MaterCode);
    EXPECT_EQ(QSet<QString>(pipes.NormLst().begin(), pipes.NormLst().end()), QSet<QString>(materials.begin(), materials.end()));
    TfrmSelDuctMaterial ducts;
    EXPECT_FALSE(ducts.NormLst().isEmpty());
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(MaterialPickerTest, Screenshots)
{
    MakeDatabase();
    TfrmSelDuctMaterial duct;
    duct.LstMaterial->setCurrentRow(1);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(duct, QStringLiteral("material_picker_duct.png")).isEmpty());
    TfrmSelPipeMaterial pipe;
    pipe.InitPos(U("钢管"), 25);
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(pipe, QStringLiteral("material_picker_pipe.png")).isEmpty());
}

} // namespace
