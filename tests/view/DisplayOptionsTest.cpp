// The view's display options worked as a user works them: the label menu, the grid precision
// box with its custom dialog over a real system data file, the option boxes, the component
// information hint.
#include "ViewDrawingSupport.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "Drawing/view/fmSetGridLength.h"
#include "Drawing/view/unCaHint.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

using namespace viewtest;

namespace {

class DisplayOptionsTest : public DrawingViewTest {
protected:
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        FOldAppPath = AppPath();
        SetAppPath(FData.path());
        QDir().mkpath(SysDataPath());
        FOldOptions = std::move(SysOptionList);
        SysOptionList = std::make_unique<TOptionList>();
        TCaDrawSetting& s = TCaDrawSetting::GetInstance();
        FOldGrid = s.GetGridLineLength();
        FOldShowRemark = s.GetShowRemark();
        FOldZoom = s.GetZoom();
    }
    void TearDown() override
    {
        HideMyHint();
        TCaDrawSetting& s = TCaDrawSetting::GetInstance();
        s.SetGridLineLength(FOldGrid);
        s.SetShowRemark(FOldShowRemark);
        s.SetZoom(FOldZoom);
        DrawingViewTest::TearDown();
        SysOptionList = std::move(FOldOptions);
        SetAppPath(FOldAppPath);
    }
    QString StbPath() const { return SysDataPath() + QStringLiteral("SysData.stb"); }
    // "SysData.stb" with the grid precisions of the rows (scale, precision).
    void WriteSysData(const std::vector<std::pair<const char*, const char*>>& ARows)
    {
        TCaStbFile file;
        file.SetCaption(QStringLiteral("系统数据"));
        auto table = std::make_unique<TCaStbRecordSet>();
        table->SetName(QStringLiteral("GRIDLINEPRECLIST"));
        table->SetCaption(QStringLiteral("网格线精度列表"));
        table->AddField(QStringLiteral("图纸比例尺"), false, false);
        table->AddField(QStringLiteral("网格精度"), false, false);
        for (const auto& [code, name] : ARows) {
            TCaStbRecord* rec = table->Append();
            rec->SetValue(0, QString::fromUtf8(code));
            rec->SetValue(1, QString::fromUtf8(name));
        }
        file.Append(std::move(table));
        ASSERT_EQ(file.SaveToXMLFile(StbPath()), 0);
        FView->FillGridLineLengthList();
    }
    // The table's rows as "scale=precision", read back from the file.
    QStringList StoredRows() const
    {
        TCaStbFile file;
        EXPECT_EQ(file.ReadFromXMLFile(StbPath()), 0);
        QStringList rows;
        if (TCaStbRecordSet* t = file.TableByName(QStringLiteral("GRIDLINEPRECLIST")))
            for (int i = 0; i < t->RecCount(); ++i)
                rows << t->GetRec(i)->GetValue(0) + QLatin1Char('=') + t->GetRec(i)->GetValue(1);
        return rows;
    }
    QStringList ComboItems() const
    {
        QStringList items;
        for (int i = 0; i < FView->cbbGridLineLength->count(); ++i)
            items << FView->cbbGridLineLength->itemText(i);
        return items;
    }
    void Choose(const QString& AItem)
    {
        const int index = FView->cbbGridLineLength->findText(AItem);
        ASSERT_GE(index, 0) << AItem.toStdString();
        FView->cbbGridLineLength->setCurrentIndex(index);
        emit FView->cbbGridLineLength->activated(index);
        QApplication::processEvents();
    }
    static void Leave(QWidget* AEdit)
    {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(AEdit, &out);
    }
    static double Grid() { return TCaDrawSetting::GetInstance().GetGridLineLength(); }
    // Labels (items that are not plain notes) on the page.
    static int LabelCount(TCaBluePrint* APage)
    {
        int n = 0;
        TCaNoteList* notes = APage->GetNoteList();
        for (int i = 0; i < notes->Count(); ++i)
            n += QString(notes->GetItem(i)->ClassName()) != QLatin1String("TCaNote");
        return n;
    }

    QTemporaryDir FData;
    QString FOldAppPath;
    std::unique_ptr<TOptionList> FOldOptions;
    double FOldGrid = 10;
    bool FOldShowRemark = false;
    bool FOldZoom = false;
};

TEST_F(DisplayOptionsTest, EachLabelModeShowsItsLabelsAndHintsOnEveryPageAndSizesItsButton)
{
    TCaComponent* lamp = Place(AddSet(QStringLiteral("灯"), tdtPoint));
    lamp->AddBluePrintIDPath(FPage->GetIDPath());
    Draw(lamp, TCaShapePoint::StaticClass(), {{100, 100}});
    TCaComponent* pipe = Place(AddSet(QStringLiteral("管"), tdtLines));
    pipe->AddBluePrintIDPath(FPage->GetIDPath());
    Draw(pipe, TCaShapeLine::StaticClass(), {{10, 10}, {300, 10}});
    // Another page holds a label of its own and a plain note.
    TCaBluePrint* other = AddPage(WritePng(QStringLiteral("p2.png"), 100, 100), QStringLiteral("二层"));
    std::unique_ptr<TCaNote> notes[] = {std::make_unique<TCaLabel>(), std::make_unique<TCaNote>()};
    for (std::unique_ptr<TCaNote>& note : notes) {
        note->SetOwner(other->GetNoteList());
        ASSERT_GE(other->GetNoteList()->IOwningList::Add(std::move(note)), 0);
    }
    EXPECT_EQ(FView->RemarkShowStatus(), rstNone);
    EXPECT_EQ(FView->btnShowRemark->text(), QStringLiteral("不显示标注"));

    const struct {
        QAction* Item;
        TCaRemarkShowType Mode;
        const char* Caption;
        int Button, Panel;
        bool Labels, LineHint, PointHint;
    } cases[] = {
        {FView->N32, rstAll, "显示所有构件标注", 115, 120, true, true, true},
        {FView->N33, rstLine, "显示线构件标注", 105, 110, false, true, false},
        {FView->N34, rstPoint, "显示点(面)构件标注", 130, 132, true, false, true},
        {FView->N35, rstNone, "不显示标注", 80, 85, false, false, false},
    };
    for (const auto& c : cases) {
        const int tools = FView->pnlFTools->minimumWidth();
        const int panel = FView->pnlRemark->minimumWidth();
        ASSERT_NE(c.Item, nullptr);
        ASSERT_TRUE(FView->pmRemark->actions().contains(c.Item));
        c.Item->trigger();
        SCOPED_TRACE(c.Caption);
        EXPECT_EQ(FView->RemarkShowStatus(), c.Mode);
        EXPECT_EQ(FView->GetRemarkShowStatus(), c.Mode) << "what the controller reads";
        EXPECT_EQ(FView->btnShowRemark->text(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(FView->btnShowRemark->width(), c.Button);
        EXPECT_EQ(FView->pnlRemark->width(), c.Panel);
        EXPECT_EQ(FView->pnlFTools->minimumWidth(), std::max(0, tools + c.Panel - panel));
        EXPECT_EQ(TCaDrawSetting::GetInstance().GetShowRemark(), c.Mode != rstNone);
        EXPECT_EQ(LabelCount(FPage), c.Labels ? 1 : 0);
        EXPECT_EQ(pipe->GetShowLineHint(), c.LineHint);
        EXPECT_EQ(lamp->GetShowPointHint(), c.PointHint);
        if (!c.Labels) {
            EXPECT_EQ(LabelCount(other), 0) << "labels go from every page";
        }
        EXPECT_EQ(other->GetNoteList()->Count() - LabelCount(other), 1) << "the plain note stays";
    }
    // Another sender, or an item of no mode, changes nothing.
    FView->N32Click(FView->btnShowRemark);
    EXPECT_EQ(FView->RemarkShowStatus(), rstNone);
}

TEST_F(DisplayOptionsTest, ANewViewStartsWithoutLabelsWhateverTheLastRunChose)
{
    FView->N32->trigger();
    ASSERT_EQ(FView->RemarkShowStatus(), rstAll);
    FView.reset();
    FView = std::make_unique<TfrmImage>();
    EXPECT_EQ(FView->RemarkShowStatus(), rstNone);
    EXPECT_EQ(FView->btnShowRemark->text(), QStringLiteral("不显示标注"));
    EXPECT_TRUE(FView->chkShowHint->isChecked());
    EXPECT_TRUE(FView->chkShowWiringSituation->isChecked());
    EXPECT_TRUE(FView->BlackOrWhite->isChecked());
    EXPECT_FALSE(TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetBlackWhiteMode());
}

TEST_F(DisplayOptionsTest, TheGridBoxListsThePrecisionsOfTheSystemDataAndCustomLast)
{
    TCaDrawSetting::GetInstance().SetGridLineLength(10);
    WriteSysData({{"1:50", "5"}, {"1:100", "10"}, {"1:500", "50"}, {"1:7", "abc"}, {"1:9", " "}});
    EXPECT_EQ(ComboItems(), (QStringList{"5", "10", "50", "abc", "自定义"})) << "a blank precision is skipped";
    EXPECT_EQ(FView->cbbGridLineLength->currentText(), QStringLiteral("10"));
    Choose(QStringLiteral("50"));
    EXPECT_EQ(Grid(), 50);
    Choose(QStringLiteral("abc"));
    EXPECT_EQ(Grid(), 10) << "a precision that is no number reads as 10";
    // Without the system data file only the custom item is left.
    QFile::remove(StbPath());
    FView->FillGridLineLengthList();
    EXPECT_EQ(ComboItems(), QStringList{QStringLiteral("自定义")});
}

TEST_F(DisplayOptionsTest, ACustomScaleAddsItsPrecisionInItsSortedPlaceAndSelectsIt)
{
    WriteSysData({{"1:100", "10"}, {"1:500", "50"}});
    const QByteArray before = testsupport::ReadFileBytes(StbPath());
    WhenModal<TfrmSetGridLength>([](TfrmSetGridLength* d) {
        EXPECT_TRUE(d->rb1->isChecked());
        EXPECT_TRUE(d->edt1->isEnabled());
        EXPECT_FALSE(d->edt2->isEnabled());
        QTest::keyClicks(d->edt1, QStringLiteral("250"));
        EXPECT_EQ(d->lblPreX->text(), QStringLiteral("25"));
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    Choose(QStringLiteral("自定义"));
    EXPECT_EQ(StoredRows(), (QStringList{"1:100=10", "1:250=25", "1:500=50"}));
    EXPECT_EQ(ComboItems(), (QStringList{"10", "25", "50", "自定义"}));
    EXPECT_EQ(FView->cbbGridLineLength->currentText(), QStringLiteral("25"));
    EXPECT_EQ(Grid(), 25);
    // Written as GB2312 XML, as the file was.
    const QByteArray after = testsupport::ReadFileBytes(StbPath());
    EXPECT_TRUE(after.startsWith(before.left(before.indexOf("?>"))));
    EXPECT_NE(after.indexOf(QByteArray("1:250")), -1);

    // A precision that is listed adds nothing.
    WhenModal<TfrmSetGridLength>([](TfrmSetGridLength* d) {
        d->rb2->click();
        QTest::keyClicks(d->edt2, QStringLiteral("50"));
        Leave(d->edt2);
        EXPECT_EQ(d->CodeVal, QStringLiteral("1:500"));
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    Choose(QStringLiteral("自定义"));
    EXPECT_EQ(StoredRows().size(), 3);
    EXPECT_EQ(Grid(), 50);
    EXPECT_EQ(FView->cbbGridLineLength->currentText(), QStringLiteral("50"));

    // Cancel leaves the precision and the list.
    WhenModal<TfrmSetGridLength>([](TfrmSetGridLength* d) { QTest::mouseClick(d->btnCancel, Qt::LeftButton); });
    Choose(QStringLiteral("自定义"));
    EXPECT_EQ(Grid(), 50);
    EXPECT_EQ(ComboItems(), (QStringList{"10", "25", "50", "自定义"}));
}

TEST_F(DisplayOptionsTest, ZeroIsRefusedOnLeavingTheEditAndOkWithNothingPendingSetsTen)
{
    WriteSysData({{"1:100", "10"}, {"1:500", "50"}});
    TCaDrawSetting::GetInstance().SetGridLineLength(50);
    WhenModal<TfrmSetGridLength>([this](TfrmSetGridLength* d) {
        QTest::keyClicks(d->edt1, QStringLiteral("0"));
        Leave(d->edt1);
        EXPECT_EQ(Asked, QStringList{QStringLiteral("精度不能为0！")});
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    Choose(QStringLiteral("自定义"));
    EXPECT_EQ(Grid(), 10);
    EXPECT_EQ(StoredRows().size(), 2) << "an empty row is not kept";
}

TEST_F(DisplayOptionsTest, TheCustomDialogChecksWhatIsTypedAndKeepsTheDialogOnlyForNoNumbers)
{
    const struct {
        bool Scale;
        const char* Text;
        bool Leave;
        const char* Message;
        bool Closes;
        const char* Code;
        const char* Name;
    } cases[] = {
        {true, "-3", false, "请输入正数！", true, "", ""},
        {true, "abc", false, "请输入整数！", false, "", ""},
        {true, "2.5", false, "请输入整数！", false, "", ""},
        {true, "80", true, nullptr, true, "1:80", "8"},
        {false, "x", false, "请输入数字！", false, "", ""},
        {false, "-1", false, "请输入正数！", true, "", ""},
        {false, "0", true, "精度不能为0！", true, "", ""},
        {false, "2.5", true, nullptr, true, "1:25", "2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TfrmSetGridLength d(FView.get());
        d.InitData(QStringLiteral("米"));
        EXPECT_EQ(d.lblUnits->text(), QStringLiteral("米"));
        if (!c.Scale) {
            d.rb2->click();
            EXPECT_FALSE(d.edt1->isEnabled());
        }
        Asked.clear();
        QLineEdit* edit = c.Scale ? d.edt1 : d.edt2;
        edit->setText(QString::fromUtf8(c.Text));
        if (c.Leave)
            Leave(edit);
        d.setResult(-1);
        d.actOKExecute();
        EXPECT_EQ(Asked, c.Message ? QStringList{QString::fromUtf8(c.Message)} : QStringList());
        EXPECT_EQ(d.result(), c.Closes ? int(QDialog::Accepted) : -1);
        EXPECT_EQ(d.CodeVal, QString::fromUtf8(c.Code));
        EXPECT_EQ(d.NameVal, QString::fromUtf8(c.Name));
    }
}

TEST_F(DisplayOptionsTest, AGridLengthSetElsewhereIsAddedToTheListAndSelected)
{
    WriteSysData({{"1:100", "10"}, {"1:500", "50"}});
    TCaDrawSetting::GetInstance().SetGridLineLength(20);
    EXPECT_EQ(StoredRows(), (QStringList{"1:100=10", "1:200=20", "1:500=50"}));
    EXPECT_EQ(FView->cbbGridLineLength->currentText(), QStringLiteral("20"));
    TCaDrawSetting::GetInstance().SetGridLineLength(50);
    EXPECT_EQ(StoredRows().size(), 3);
    EXPECT_EQ(FView->cbbGridLineLength->currentText(), QStringLiteral("50"));
    // A view that is gone no longer answers.
    FView.reset();
    TCaDrawSetting::GetInstance().SetGridLineLength(30);
    EXPECT_EQ(StoredRows().size(), 3);
}

TEST_F(DisplayOptionsTest, TheInformationHintNamesTheComponentAndASecondReplacesTheFirst)
{
    TCaComponent* lamp = Place(AddSet(QStringLiteral("灯"), tdtPoint));
    TCaDigitizerShape* a = Draw(lamp, TCaShapePoint::StaticClass(), {{100, 100}});
    TCaComponent* fan = Place(AddSet(QStringLiteral("风机"), tdtPoint));
    TCaDigitizerShape* b = Draw(fan, TCaShapePoint::StaticClass(), {{200, 100}});
    FView->ShowCompInfoHint(a);
    ASSERT_NE(CurrentMyHint(), nullptr);
    EXPECT_EQ(CurrentMyHint()->text(), QStringLiteral("名称:灯\n规格:") + lamp->GetCompModel());
    EXPECT_EQ(CurrentMyHint()->parentWidget(), FView->Image);
    FView->ShowCompInfoHint(b);
    EXPECT_EQ(FView->Image->findChildren<TMyHint*>().size(), 1);
    EXPECT_TRUE(CurrentMyHint()->text().startsWith(QStringLiteral("名称:风机")));
    FView->HideCompHint();
    EXPECT_EQ(CurrentMyHint(), nullptr);
    TCaNote note;
    FView->ShowCompInfoHint(&note);
    FView->ShowCompInfoHint(nullptr);
    EXPECT_EQ(CurrentMyHint(), nullptr) << "a plain note has no component";
}

TEST_F(DisplayOptionsTest, TheOptionBoxesSetTheSettingsAndTheController)
{
    TCaComponent* lamp = Place(AddSet(QStringLiteral("灯"), tdtPoint));
    QCheckBox* zoom = FView->cbxIconZoom;
    ASSERT_NE(zoom, nullptr);
    const bool zoomWas = zoom->isChecked();
    zoom->click();
    EXPECT_EQ(TCaDrawSetting::GetInstance().GetZoom(), !zoomWas);
    FView->chkShowLXRemark->click();
    EXPECT_TRUE(Mediator().GetShowLingXRemark());
    EXPECT_TRUE(lamp->GetShowLingXingRemark());
    EXPECT_TRUE(FView->GetCanShowSpreadComp());
    FView->chkShowLXRemark->click();
    EXPECT_FALSE(lamp->GetShowLingXingRemark());
    ASSERT_TRUE(FView->chkShowWiringSituation->isChecked());
    FView->chkShowWiringSituation->click();
    EXPECT_FALSE(Mediator().GetShowWiringSituation());
    EXPECT_FALSE(FView->GetCanShowWiringSituation());
    // A right press on an option remembers its panel; outside the tool area no menu shows.
    QTest::mousePress(FView->chkShowHint, Qt::RightButton);
    EXPECT_EQ(FView->ToolObjToBeRemoved, FView->chkShowHint->parentWidget());
    QTest::mouseRelease(FView->chkShowHint, Qt::RightButton);
}

} // namespace
