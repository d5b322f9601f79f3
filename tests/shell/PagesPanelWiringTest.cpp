// The pages panel asks the main window for its saves, floor settings and the drawing board:
// without an open project the window's save refuses.
#include "BusiModel/foundation/unMsgDlg.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include "Shell/pages/fmPages.h"
#include "Shell/unCaStartUp.h"
#include "Shell/unMainForm.h"
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

TEST(PagesPanelWiring, ThePanelSavesThroughTheWindow)
{
    QStringList messages;
    SetMessageDlgHook([&messages](const QString& AText, TMsgDlgType, TMsgDlgButtons) {
        messages << AText;
        return static_cast<qint32>(mrOk);
    });
    TCaProgramState state;
    StartProgram(state);
    ASSERT_TRUE(state.MainForm);
    auto* pages = dynamic_cast<TfrmPages*>(state.MainForm->CreatedForm(QStringLiteral("TfrmPages")));
    ASSERT_TRUE(pages);
    EXPECT_TRUE(pages->OnToImageDock);
    EXPECT_TRUE(pages->OnFloorSettings);
    ASSERT_TRUE(pages->OnSaveProject);
    // No document: the window's SaveProject answers "not saved".
    EXPECT_EQ(pages->OnSaveProject(), 1);
    EndProgram(state);
    SetMessageDlgHook(nullptr);
}

TEST(PagesPanelWiring, AChosenSetFillsTheFloatingParameterWindowOnlyWithAProject)
{
    SetMessageDlgHook([](const QString&, TMsgDlgType, TMsgDlgButtons) { return static_cast<qint32>(mrOk); });
    TCaProgramState state;
    StartProgram(state);
    ASSERT_TRUE(state.MainForm);
    ASSERT_TRUE(state.MainForm->OnInitCompParamData);
    auto* setting = dynamic_cast<TfrmCompParamSetting*>(state.MainForm->CreatedForm(QStringLiteral("TfrmCompParamSetting")));
    ASSERT_TRUE(setting);
    state.MainForm->OnInitCompParamData(3);
    EXPECT_EQ(setting->GetListIndex(), 3);
    EXPECT_FALSE(setting->GetInitialized());
    EndProgram(state);
    SetMessageDlgHook(nullptr);
}
