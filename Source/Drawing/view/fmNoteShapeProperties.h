#pragma once
// "便签构件属性": a note component, its text box and its sub-components. The dialog changes the
// model while it is open (parameters, sub-components, component sets); OK completes those
// changes and writes the text box, CancelRollBack undoes them.
#include <QDialog>
#include <QStringList>

class QAction;
class QCheckBox;
class QEvent;
class QVariant;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QSplitter;
class QTableWidget;
class QToolBar;
class QToolButton;
class TCaComponent;
class TCaComponentSet;
class TCaDigitizerShape;
class TCaFontComboBox;
class TCaNoteShapeData;
class TCaProject;
class TfrmCompProperties;
class TObject;
class TRzColorEdit;

class TfrmNoteShapeProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNoteShapeProperties(QWidget* AParent = nullptr);

    // False when either is missing.
    bool InitData(TCaComponent* AComponent, TCaProject* AProject);
    // False without a note text box on the shape.
    bool InitNoteShape(TCaDigitizerShape* AShape);
    // After any result but OK: the model as it was at InitData.
    void CancelRollBack();

    // 0 left, 1 right, 2 centre.
    qint32 GetAlignment() const;
    void SetAlignment(qint32 Value);
    TCaComponent* CaComponent() const;
    // The sub-component rows' items: row 1 the note component, row 2 on its sub-components.
    TCaComponent* RowComponent(int ARow) const;
    void SelectTreeRow(int AViewRow);
    int SelectedRow() const { return FSelectedRow; }
    void SelectRow(int ARow);

    void actAddChildComponentExecute();
    void actDelChildComponentExecute();
    void chkIsSummaryQtyClick();
    void chkIsOverHeightClick();
    void btnOkClick();
    // The read-only text: one quantity line per sub-component.
    void RebuildQuantityLines();
    // A taken name: the note component's exactly, or a sub-component's ignoring case.
    bool IsNameTaken(const QString& AName) const;
    // The frame's speciality box closed: the selected component moves to the set of its name in
    // the new speciality.
    void cbbSpecCloseUp();

    QPlainTextEdit* mmNoteText;
    QPlainTextEdit* mmReadOnlyText;
    QToolButton* btnLeftAlign;
    QToolButton* btnCenterAlign;
    QToolButton* btnRightAlign;
    TCaFontComboBox* cbbFontName;
    QSpinBox* edtFontSize;
    TRzColorEdit* ceFontColor;
    TRzColorEdit* edtBorderColor;
    QSlider* rzTransparency;
    QCheckBox* cbAutoSize;
    QSplitter* spl1;
    QSplitter* spl2;
    QTableWidget* zdgEstimating;
    QToolBar* tlbLeft;
    QAction* actAddChildComponent;
    QAction* actDelChildComponent;
    TfrmCompProperties* frmCompProperties;
    QCheckBox* chkIsSummaryQty;
    QCheckBox* chkIsOverHeight;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    bool event(QEvent* AEvent) override;

private:
    void RefreshTree();
    void BeforeSetParam(TObject* Sender, int ARow, const QString& FieldName, QVariant& Value, int& HRValue);
    void AfterSetParam(TObject* Sender, int ARow, const QString& FieldName, QVariant& Value, int& HRValue);
    void AfterExprEdit(const QString& ACode, const QString& AOldExpr, bool AFromEditButton);
    void PropagateOverHeight();
    void ApplyFontPreview();
    void BindFrame(TCaComponent* AComponent);
    void LoadFloorState();
    void LoadOverHeightState();
    void SetOverHeight(TCaComponent* AComponent, bool AValue);
    TCaComponentSet* FindSet(const QString& AName, const QString& ASpec) const;
    void RemoveEmptyNoteSets();
    QStringList ReadOnlyLines() const;

    int FSelectedRow = 1;
    TCaDigitizerShape* FDigitizerShape = nullptr;
    TCaComponent* FMainComponent = nullptr;
    TCaProject* FCaProject = nullptr;
    QStringList FOpeningSubIDs;
    // The code of the parameter whose value the grid is storing.
    QString FEditCode;
};
