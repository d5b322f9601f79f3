#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaParamTypes.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

TEST(ParamVocabulary, DisplayListsGiveTheTextOfEachOrdinal)
{
    EXPECT_EQ(TCaCompParam::ChsParamTypeList(), QStringList({"无", "数字", "文本", "解释型文本"}));
    EXPECT_EQ(TCaCompParam::ChsParamTypeList()[ptScriptText], "解释型文本");
    EXPECT_EQ(TCaCompParam::ChsParamEditTypeList(), QStringList({"编辑框", "可编辑选项", "只读选项", "弹出窗体型"}));
    EXPECT_EQ(TCaCompParam::ChsParamEditTypeList()[etPopuWindow], "弹出窗体型");
    EXPECT_EQ(TCaCompParam::ChsParamGroupList(), QStringList({"描述", "计算结果", "计算参数", "图形信息", "其它"}));
    EXPECT_EQ(TCaCompParam::ChsParamInputTypeList(), QStringList({"一般参数", "构件输入参数", "构件布置参数"}));
    EXPECT_EQ(TCaCompParam::ChsParamInputTypeList()[pitDispose], "构件布置参数");
    EXPECT_EQ(TCaCompParam::ChsDigitizerTypeList(), QStringList({"无", "点", "线", "线段", "面", "便签"}));
    // The lists are shared.
    EXPECT_EQ(&TCaCompParam::ChsParamTypeList(), &TCaCompParam::ChsParamTypeList());
}

namespace {

// Answers the laying-method question with a fixed button and counts the questions.
class LayCodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageDlgHook([this](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
            ++Asked;
            EXPECT_EQ(text, "敷设方式与安装高度不匹配，是否保留您所做的修改？");
            EXPECT_EQ(type, mtConfirmation);
            EXPECT_EQ(buttons, MsgDlgButtons({mbYes, mbNo}));
            return Answer;
        });
        SetMessageDlgOwnedHook([this](const QString&, TMsgDlgType, TMsgDlgButtons, QObject* owner) {
            ++AskedOwned;
            OwnerSeen = owner;
            return Answer;
        });
    }
    void TearDown() override
    {
        SetMessageDlgHook({});
        SetMessageDlgOwnedHook({});
    }
    qint32 Answer = mrYes;
    int Asked = 0;
    int AskedOwned = 0;
    QObject* OwnerSeen = nullptr;
};

} // namespace

TEST_F(LayCodeTest, DefaultHeightsAndMatchesFollowTheCode)
{
    struct Case {
        const char* Code;
        double Height;
        double FloorHeight;
        double Default;          // no-ceiling flag clear
        double DefaultNoCeiling; // no-ceiling flag set
        qint32 Match;            // without asking
    };
    const Case cases[] = {
        {"FC", 0, 3000, -50, -50, 0},
        {"FC", 0.1, 3000, -50, -50, 1},
        {"FE", 0, 3000, 0, 0, 0},
        {"FE", 100, 3000, 0, 0, 1},
        {"ACC", 1500, 3000, 2800, 0, 0},   // exactly half the floor height
        {"ACC", 1499, 3000, 2800, 0, 1},
        {"ACE", 0, 3000, 2800, 0, 1},
        {"CC", 2800, 3000, 2800, 0, 0},
        {"CE", 100, 3000, 2800, 0, 1},
        {"BE", 100, 3000, 2800, 0, 1},
        {"SCE", 100, 3000, 2800, 0, 1},
        {"C", 100, 3000, 2800, 0, 1},      // one letter of the ceiling text
        {"", 100, 3000, 0, 0, 0},          // no code: never a ceiling code
        {"WC", -100, 3000, 0, 0, 0},
        {"fc", 100, 3000, 0, 0, 0},        // codes are compared exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Code);
        const QString code = QString::fromUtf8(c.Code);
        EXPECT_EQ(GetLayTypeDefaultInstallHeight(code, false), c.Default);
        EXPECT_EQ(GetLayTypeDefaultInstallHeight(code, true), c.DefaultNoCeiling);
        EXPECT_EQ(CheckLayTypeMatchInstallHeight(code, c.Height, c.FloorHeight, false, nullptr), c.Match);
    }
    EXPECT_EQ(Asked, 0);
}

TEST_F(LayCodeTest, AMismatchAsksAndTheAnswerDecides)
{
    Answer = mrYes;
    EXPECT_EQ(CheckLayTypeMatchInstallHeight("FC", 0.1, 3000, true, nullptr), -1);
    Answer = mrNo;
    EXPECT_EQ(CheckLayTypeMatchInstallHeight("FC", 0.1, 3000, true, nullptr), -2);
    Answer = mrNone; // no dialog answered
    EXPECT_EQ(CheckLayTypeMatchInstallHeight("CC", 0, 3000, true, nullptr), -2);
    EXPECT_EQ(Asked, 3);
    // A match asks nothing.
    EXPECT_EQ(CheckLayTypeMatchInstallHeight("FC", 0, 3000, true, nullptr), 0);
    EXPECT_EQ(Asked, 3);
    // An owner gets the dialog owned by it.
    QObject owner;
    Answer = mrYes;
    EXPECT_EQ(CheckLayTypeMatchInstallHeight("FE", 5, 3000, true, &owner), -1);
    EXPECT_EQ(AskedOwned, 1);
    EXPECT_EQ(OwnerSeen, &owner);
}

TEST(ParamVocabulary, LoopCodesAreTheTwoSystemNumberCodes)
{
    EXPECT_TRUE(IsLoopParamCode("系统编号"));
    EXPECT_TRUE(IsLoopParamCode("回路"));
    EXPECT_FALSE(IsLoopParamCode("系统编号 "));
    EXPECT_FALSE(IsLoopParamCode(""));
}
