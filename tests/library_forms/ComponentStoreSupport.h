#pragma once
// The component library window over the shipped system library and a custom library, with the
// message boxes recorded and answered Yes.
#include "../component_forms/SetPickerSupport.h"
#include "../view/ViewDrawingSupport.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "CommForm/compviews/unCaPartsTreeView.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmComponentPicture.h"
#include "Forms/component_forms/unFrmSysCompProperties.h"
#include "Forms/component_forms/unFrmSysCompSetPicture.h"
#include "Forms/library_forms/unFrmLibraryPanels.h"
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace componentstoretest {

using namespace setpickers;

class ComponentStoreWindowTest : public SetPickerTest {
protected:
    void SetUp() override
    {
        SetPickerTest::SetUp();
        SetMessageDlgHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons AButtons) {
            Asked << AText;
            return Answer ? Answer(AText, AButtons) : qint32(mrYes);
        });
    }
    void TearDown() override
    {
        FForm.reset();
        FWatches.reset();
        SetMessageDlgHook(nullptr);
        SetPickerTest::TearDown();
    }
    TfrmComponentStore& Open(TCompSetSoure ASource)
    {
        FForm = std::make_unique<TfrmComponentStore>();
        FForm->ChangeAble(ASource);
        FForm->InitShowParts();
        FForm->resize(700, 900);
        FForm->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
        return *FForm;
    }
    int RowOf(const QString& AName) const
    {
        TZephraGrid* grid = FForm->zqgComponentStore;
        for (int r = 1; r < grid->RowCount(); ++r)
            if (FForm->ComponentOfRow(r) && grid->GetCellText(0, r) == AName)
                return r;
        return -1;
    }
    // The first row of that name whose node has that code ("构件分类" a set, "构件" a component,
    // another code a classification row).
    int RowOfNode(const QString& AName, const QString& ACode) const
    {
        TZephraGrid* grid = FForm->zqgComponentStore;
        for (int r = 1; r < grid->RowCount(); ++r)
            if (TCaPartsBaseViewItem* node = FForm->NodeOfRow(r); node && node->GetCode() == ACode && grid->GetCellText(0, r) == AName)
                return r;
        return -1;
    }
    void ClickAt(int ARow, Qt::KeyboardModifiers AKeys = {})
    {
        TZephraGrid* grid = FForm->zqgComponentStore;
        ASSERT_GT(ARow, 0);
        if (!AKeys)
            grid->MoveColRow(0, ARow, true, true);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, AKeys, grid->CellRect(1, ARow).center());
        QApplication::processEvents();
    }
    void ClickRow(const QString& AName)
    {
        TZephraGrid* grid = FForm->zqgComponentStore;
        const int row = RowOf(AName);
        ASSERT_GT(row, 0) << AName.toStdString();
        grid->MoveColRow(0, row, true, true);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, row).center());
        QApplication::processEvents();
    }
    template <class TDialog>
    void WhenModal(std::function<void(TDialog*)> AAct)
    {
        viewtest::OnModal<TDialog>(FWatches.get(), std::move(AAct));
    }
    TCaSysComponentSet* CustomPipe(const char* AName)
    {
        TCaSysComponentSet* from = LibrarySet("JDG20");
        auto set = std::make_unique<TCaSysComponentSet>();
        set->SetOwner(Custom());
        set->SetName(U(AName));
        set->SetCompSpec(from->GetCompSpec());
        set->SetCompCategory(from->GetCompCategory());
        set->SetCompSubClass(from->GetCompSubClass());
        set->SetCompSetSoure(ctCustomStore);
        TCaSysComponentSet* raw = set.get();
        EXPECT_GE(Custom()->Add(std::move(set)), 0);
        auto comp = std::make_unique<TCaSysComponent>();
        comp->SetOwner(raw);
        comp->Assign(from->GetSysComp(0));
        comp->SetFName(U(AName));
        comp->GetParamList()->SetParamExpr(ParamCodeCompName, U(AName));
        EXPECT_GE(raw->IOwningList::Add(std::move(comp)), 0);
        return raw;
    }
    QString CustomFile() const { return StorageFilePath(Custom()->GetLoadSavePath(), Custom()->GetStorageFileName()); }

    QStringList Asked;
    std::function<qint32(const QString& AText, TMsgDlgButtons AButtons)> Answer;
    std::unique_ptr<QObject> FWatches = std::make_unique<QObject>();
    std::unique_ptr<TfrmComponentStore> FForm;
};


} // namespace componentstoretest
