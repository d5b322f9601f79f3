#pragma once
// The main-equipment table "主要设备选用表": the project's component sets flagged as main
// equipment, in list order, with their icon, name, model, height, position and notes, and the
// input parameters of the selected one below. A tool window owned by the main window.
#include "BusiModel/foundation/unBaseDataView.h"
#include <QString>
#include <QWidget>
#include <memory>

class QAction;
class QFileDialog;
class QMenu;
class QPushButton;
class QToolBar;
class TCaComponentSet;
class TCaComponentSetList;
class TCaProject;
class TfrmCompSetProperties;
class TObject;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;
struct IImageForm;
struct ICaCompSetImageForm;

class TfrmMainEquipment : public QWidget, public ICaFrmObserver {
    Q_OBJECT
public:
    explicit TfrmMainEquipment(QWidget* AParent = nullptr);
    ~TfrmMainEquipment() override;

    // Binds the project's sets (none keeps the previous binding) and selects the first row.
    void InitData(TObject* ADataObj);
    // Stores the drawing view; the name reads as a getter, it sets.
    void GetImageForm(IImageForm* AForm);
    IImageForm* ImageForm() const { return FImageForm; }
    void Clear();
    void UpdateFrm() override;
    bool NeedRefresh() override { return FNeedRefresh; }

    TCaComponentSet* SelectedSet() const { return FSelectedSet; }
    TCaComponentSetList* ComponentSetList() const { return FComponentSetList; }
    // The set of a grid row; none outside the rows.
    TCaComponentSet* SetOfRow(int ARow) const;
    // The icon the table shows for a set: its current template's, else its own.
    static const class TBitmap32* IconOf(TCaComponentSet* ASet);
    // The action states as the window's update would set them.
    void UpdateActions();
    // Selects a grid cell as a click does.
    void SelectRow(int ARow, int ACol = 1);

    // A copy of the picked library class as main equipment: flagged, a random colour, and its
    // model taken from "规格型号" or "构件规格" of each template, else a new "规格型号" given.
    static std::unique_ptr<TCaComponentSet> NewMainEquipment(const TCaComponentSet* APicked, TCaComponentSetList* AOwner);
    void AcAddMainEquipExecute();
    void actDeleteExecute();
    void actMoveUpExecute() { MoveSelected(true); }
    void actMoveDownExecute() { MoveSelected(false); }
    void actCopyCompSetExecute();
    void actPortExecute();
    void actGetPictureExecute();
    void CropIconFinished(const QString& AIconFile);
    void actOpenFolderExecute();
    // Loads the chosen file as the selected set's icon, saved in the project's set folder.
    void SetIconFromFile(const QString& AFileName);
    void actDelPictureExecute();
    void actCADIdentifyExecute();
    void actExitExecute();

    // The checks before a table edit is stored (AResult -1 refuses) and the work after it.
    void BeforeSetText(int AProviderRow, const QString& AField, const QVariant& AValue, int& AResult);
    void AfterSetText(const QString& AField, const QVariant& AValue);
    // The same for the parameter frame's value column.
    void AfterSetParamText(int AProviderRow, const QVariant& AValue, int& AResult);

    TZephraGrid* zqgMainEquip;
    std::unique_ptr<TZephraDataProvider> zdpMainEquip;
    TfrmCompSetProperties* frmCompSetProperties;
    QToolBar* tbTools;
    QMenu* DeletePopMenu;
    QAction* AcAddMainEquip;
    QAction* AcModifyMainEquip;
    QAction* actDelete;
    QAction* actMoveUp;
    QAction* actMoveDown;
    QAction* actCopyCompSet;
    QAction* actPort;
    QAction* actGetPicture;
    QAction* actOpenFolder;
    QAction* actDelPicture;
    QAction* actCADIdentify;
    QAction* actExit;
    QPushButton* btnExit;

protected:
    bool event(QEvent* AEvent) override;

private:
    void SelectCell(int ACol, int ARow);
    void UpdateMoveButtons(int ARow);
    void MoveSelected(bool AUp);
    void Refresh();
    void Notify();
    void BindFrame();
    void TakeCurrentRowSet();
    void Rebind();
    bool CadModel() const;
    void DrawIconCell(int ACol, int ARow, const QRect& ARect);
    void Tell(const QString& AText, int AType);
    bool Ask(const QString& AText);

    TCaProject* FDataObj = nullptr;
    TCaComponentSetList* FComponentSetList = nullptr;
    std::unique_ptr<TPlainDataView> FMainEquipDataView;
    TCaComponentSet* FSelectedSet = nullptr;
    int FSelectedRow = -1;
    int FSelectedCol = 1;
    IImageForm* FImageForm = nullptr;
    bool FNeedRefresh = false;
    bool FAlreadyActive = false;
};
