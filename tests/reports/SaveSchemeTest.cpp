// Saving the print list as a print scheme as the user works it: the dialog typed into and
// clicked, the questions answered by the test, the scheme file and the project's default
// scheme checked after each step.
#include "../commform/CommFormTestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Forms/reports/unFrmSaveScheme.h"
#include "ReportFolderTestSupport.h"
#include "ReportTestSupport.h"
#include "TestSupport.h"
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace reporttest;
using summarytreetest::U;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

class SaveSchemeTest : public ReportProjectTest {
protected:
    void SetUp() override
    {
        ReportProjectTest::SetUp();
        FFolder = std::make_unique<TReportFolder>();
        ASSERT_TRUE(FFolder->IsValid());
        FPrevBox = SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { Shown << text; });
        SetMessageDlgHook([this](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
            Asked << text;
            Types << type;
            Buttons << buttons;
            return Answers.isEmpty() ? qint32(mrNo) : Answers.takeFirst();
        });
    }
    void TearDown() override
    {
        SetMessageDlgHook(nullptr);
        SetMessageBoxProc(FPrevBox);
        FFolder.reset();
        ReportProjectTest::TearDown();
    }
    QString Library() const { return ReportPath() + U("打印方案库/"); }

    // Saves the entries with the dialog answered: the locations it offers recorded, the texts
    // typed (CJK text inserted, as an input method would), then OK clicked.
    bool Save(const QStringList& AEntries, const QString& ADir, const QString& AName)
    {
        TModalAnswer answer([&](QWidget* AModal) {
            auto* form = qobject_cast<TfrmSaveScheme*>(AModal);
            ASSERT_NE(form, nullptr);
            Offered.clear();
            for (int i = 0; i < form->cbbDirName->count(); ++i)
                Offered << form->cbbDirName->itemText(i);
            form->cbbDirName->lineEdit()->insert(ADir);
            form->edtFileName->insert(AName);
            QTest::mouseClick(form->btnOk, Qt::LeftButton);
            if (form->isVisible())
                QTest::mouseClick(form->btnCancel, Qt::LeftButton);
        });
        const bool saved = SavePrintListAsScheme(nullptr, AEntries, FPrj.get());
        EXPECT_EQ(answer.Count, AEntries.isEmpty() ? 0 : 1);
        return saved;
    }
    QByteArray ProjectElement()
    {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        EXPECT_EQ(SaveToXMLStream(FPrj.get(), &buf), 0);
        return buf.data();
    }

    std::unique_ptr<TReportFolder> FFolder;
    TMessageBoxProc FPrevBox;
    QStringList Shown;
    QStringList Asked;
    QList<TMsgDlgType> Types;
    QList<TMsgDlgButtons> Buttons;
    QList<qint32> Answers;
    QStringList Offered;
};

} // namespace

TEST_F(SaveSchemeTest, EmptyFieldsAreNamedInOneErrorBox)
{
    struct Case {
        const char* dir;
        const char* name;
        const char* message; // none: the dialog closes with mrYes
    };
    const Case cases[] = {
        {"", "", "存放位置和方案名：不能为空"},
        {"  ", " ", "存放位置和方案名：不能为空"},
        {"A", "", "方案名：不能为空"},
        {"", "x", "存放位置：不能为空"},
        {" A ", " x", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.dir) + "|" + k.name);
        TfrmSaveScheme form;
        form.show();
        QTest::keyClicks(form.cbbDirName, U(k.dir));
        QTest::keyClicks(form.edtFileName, U(k.name));
        Asked.clear();
        Types.clear();
        Buttons.clear();
        QTest::mouseClick(form.btnOk, Qt::LeftButton);
        if (k.message) {
            EXPECT_EQ(Asked, QStringList{U(k.message)});
            EXPECT_EQ(Types, QList<TMsgDlgType>{mtError});
            EXPECT_EQ(Buttons, QList<TMsgDlgButtons>{MsgDlgButtons({mbYes})});
            EXPECT_TRUE(form.isVisible());
        } else {
            EXPECT_TRUE(Asked.isEmpty());
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(form.result(), mrYes);
        }
    }
    TfrmSaveScheme form;
    EXPECT_EQ(form.windowTitle(), U("保存打印方案"));
    EXPECT_EQ(form.size(), QSize(267, 152));
    form.cbbDirName->addItems({U("电气"), U("给排水")});
    form.edtFileName->insert(U("方案 一"));
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(form, U("save_scheme.png")).isEmpty());
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
    EXPECT_EQ(form.result(), mrCancel);
}

TEST_F(SaveSchemeTest, RefusedCharactersAreDroppedTypedOrPasted)
{
    TfrmSaveScheme form;
    form.show();
    for (QLineEdit* edit : {form.cbbDirName->lineEdit(), form.edtFileName}) {
        SCOPED_TRACE(edit->parent()->objectName().toStdString() + edit->objectName().toStdString());
        QTest::keyClicks(edit, U("a?b[c d"));
        EXPECT_EQ(edit->text(), U("abc d"));
        QGuiApplication::clipboard()->setText(U("\"*/:<>x?[\\]|"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), U("abc dx"));
    }
    // Enter in the combo box closes nothing; in the name it runs OK.
    QTest::keyClick(form.cbbDirName->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(form.edtFileName, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), mrYes);
}

TEST_F(SaveSchemeTest, SchemeIsWrittenAndBecomesTheDefaultTheProjectSaves)
{
    ASSERT_TRUE(QDir().mkpath(Library() + U("乙")));
    ASSERT_TRUE(QDir().mkpath(Library() + U("甲")));
    ASSERT_TRUE(QDir().mkpath(Library() + U(".hidden")));
    WriteFileBytes(Library() + U("loose.sch"), "x");

    Answers << mrYes;
    ASSERT_TRUE(Save({U("A"), U("B"), U("C")}, U("甲"), U("方案1")));
    EXPECT_EQ(Offered, (QStringList{U("乙"), U("甲")}));
    EXPECT_EQ(ReadFileBytes(Library() + U("甲/方案1.sch")), QByteArray("A\r\nB\r\nC\r\n"));
    EXPECT_EQ(Asked, QStringList{U("是否将这个打印方案设置为默认打印方案？")});
    EXPECT_EQ(FPrj->PrintScheme, U("甲\\方案1.sch"));
    EXPECT_EQ(Shown, QStringList{U("已保存默认打印方案！")});
    EXPECT_TRUE(ProjectElement().contains(U(" PS=\"甲\\方案1.sch\"").toUtf8()));

    // Chinese names in code page 936; a new location is made; No keeps the default.
    Asked.clear();
    Shown.clear();
    ASSERT_TRUE(Save({U("楼层汇总表"), U("汇总表")}, U("新建"), U("方案2")));
    EXPECT_EQ(ReadFileBytes(Library() + U("新建/方案2.sch")), QByteArray("\xc2\xa5\xb2\xe3\xbb\xe3\xd7\xdc\xb1\xed\r\n"
                                                                             "\xbb\xe3\xd7\xdc\xb1\xed\r\n"));
    EXPECT_EQ(PrintSchemeNames(ReadFileBytes(Library() + U("新建/方案2.sch"))), (QStringList{U("楼层汇总表"), U("汇总表")}));
    EXPECT_EQ(FPrj->PrintScheme, U("甲\\方案1.sch"));
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(SaveSchemeTest, SavingOverASchemeAsksFirst)
{
    ASSERT_TRUE(QDir().mkpath(Library() + U("甲")));
    const QString file = Library() + U("甲/方案.sch");
    WriteFileBytes(file, "old\r\n");
    const QString question = U("打印方案库: 文件夹甲中已包含一个名为\"方案\"的方案，是否覆盖?");

    Answers << mrNo;
    EXPECT_FALSE(Save({U("A")}, U("甲"), U("方案")));
    EXPECT_EQ(Asked, QStringList{question});
    EXPECT_EQ(ReadFileBytes(file), QByteArray("old\r\n"));

    Asked.clear();
    Answers << mrYes << mrNo;
    EXPECT_TRUE(Save({U("A")}, U("甲"), U("方案")));
    EXPECT_EQ(Asked, (QStringList{question, U("是否将这个打印方案设置为默认打印方案？")}));
    EXPECT_EQ(ReadFileBytes(file), QByteArray("A\r\n"));
    EXPECT_TRUE(FPrj->PrintScheme.isEmpty());
}

TEST_F(SaveSchemeTest, NothingIsAskedWithoutEntriesOrAfterCancel)
{
    EXPECT_FALSE(Save({}, U("甲"), U("方案")));
    TModalAnswer answer([](QWidget* AModal) {
        auto* form = qobject_cast<TfrmSaveScheme*>(AModal);
        ASSERT_NE(form, nullptr);
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(SavePrintListAsScheme(nullptr, {U("A")}, FPrj.get()));
    EXPECT_EQ(answer.Count, 1);
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Library()));
}

TEST(PrintSchemeFile, BytesReadBackAndWriteTheSameBytes)
{
    const QList<QByteArray> inputs{"", "A\r\nB\r\nC\r\n", "A\r\nB", "\r\n\r\n", "\xc2\xa5\xb2\xe3\r\n", "a\nb\r\n"};
    for (const QByteArray& in : inputs) {
        const QByteArray first = PrintSchemeBytes(PrintSchemeNames(in));
        EXPECT_EQ(PrintSchemeBytes(PrintSchemeNames(first)), first) << in.toStdString();
    }
    EXPECT_EQ(PrintSchemeBytes({U("A"), U("B"), U("C")}), QByteArray("A\r\nB\r\nC\r\n"));
    EXPECT_EQ(PrintSchemeNames("A\r\nB"), (QStringList{U("A"), U("B")}));
}
