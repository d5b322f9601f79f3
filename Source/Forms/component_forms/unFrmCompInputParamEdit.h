#pragma once
// The floating editor "构件布置参数" beside the drawing view: the layout parameters of the set
// about to be drawn, and for sets that can get vertical pipes the pipe used for generated
// vertical pipes, the switch for them and, for cables, whether generated vertical cables are
// vertical-channel cables.
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/recognition/unCaCompInputParamIntf.h"
#include <QString>
#include <QWidget>
#include <functional>

class QCheckBox;
class TCaDropDownComboBox;
class QFont;
class QColor;
class QKeyEvent;
class TCaComponentSet;
class TfrmCompInputParam;
class TObject;
class TZephraGrid;

// Fired after any change the user makes in the editor.
using TAfterCompInputParamChangeEvent = std::function<void(TObject* Sender)>;

class TfrmCompInputParamEdit : public QWidget, public ICaAssitantFrm, public ICaCompInputParamPanel {
    Q_OBJECT
public:
    explicit TfrmCompInputParamEdit(QWidget* AParent = nullptr);

    // Binds the window to a set and the object whose parameters are edited (the set's template
    // component); true when the object has layout parameters.
    bool InitData(TCaComponentSet* ACompSet, TObject* AObj, int Index);
    void ShowForm() override;
    void HideForm() override;
    void SetShowFlag(bool bShow) { FShow = bShow; }
    bool GetShowFlag() const { return FShow; }
    bool GetCanShowing() const;
    bool InEditing() const;
    void EndEdit();
    void Clear();
    void InitPipeName();
    void RefreshPipeName() override;
    bool GetAutoCreateVerticalPipe() const override { return FCanCreateVerticalPipe && FAutoVertical; }
    // The set used for generated vertical pipes; none without a project, a current set, a
    // chosen pipe, or while "虚拟管道" is current.
    TCaComponentSet* GetDefaultPipe() const override;
    int GetCurIndex() const { return FCurIndex; }
    int GetProperHeight() const { return FHeight; }
    TObject* GetComponent() const;

    TAfterCompInputParamChangeEvent OnAfterCompInputParamChange;

    TfrmCompInputParam* frmCompInputParam;
    QWidget* pnlPipe;
    QCheckBox* chkAutoVertical;
    TCaDropDownComboBox* cbbPipe;
    QCheckBox* chkIsVertChannels;

    // Handlers, named after the controls they serve.
    void cbbPipeChange();
    void cbbPipeDropDown();
    void chkAutoVerticalClick();
    void chkIsVertChannelsClick();
    void frmCompInputParamzqgParamExprGetCellParams(TZephraGrid* Sender, int ACol, int ARow, const QString& FieldName,
                                                    QFont& AFont, QColor& AFontColor, QColor& Background);

protected:
    void closeEvent(QCloseEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    void FireChange();
    // The names of the project's sets that can serve as the bound set's vertical pipe.
    void FillPipeNames();
    // Sets the client height and places the pipe controls for it.
    void SetClientHeight(int AHeight);

    bool FCanCreateVerticalPipe = false;
    bool FAutoVertical = true;
    bool FShow = false;
    QString FLastPipe;
    TCaComponentSet* FCompSet = nullptr;
    int FCurIndex = 0;
    int FHeight = 0;
};
