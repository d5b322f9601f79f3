#pragma once
// Choosing a component set for a system number or an identified device, from the project or
// from the component library; and the input-parameter dialog a library set passes through.
#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TCaBaseItem;
class TCaComponentSet;
class TCaProject;
class TfrmCompSetProperties;
class TfrmPrjSelCompSetFrame;
class TfrmSelCompSetView;
class TObject;

// The input parameters of a component set in the parameter frame, with automatic naming and
// the name checks of OK. Embedded in another window (not a window of its own) it tells its
// parent of a generated name with the event CompSetNameChangedEvent.
class TfrmCompSetPropEdit : public QDialog {
    Q_OBJECT
public:
    static constexpr int CompSetNameChangedEvent = 1138;

    explicit TfrmCompSetPropEdit(QWidget* AParent = nullptr);
    ~TfrmCompSetPropEdit() override;

    // False for none; may be called again to switch sets.
    bool InitData(TCaComponentSet* AComponentSet, bool ANeedCheck);
    int GetEditMode() const { return FEditMode; }
    // 1 turns automatic naming on when a rule applies and the names are still the generated ones.
    void SetEditMode(int Value);
    // Runs the automatic naming as a click on chkAutoName does.
    void AutoNameClicked();
    // Checks the names and applies the parameters to the set: OK, or a message and the dialog
    // stays open.
    void CheckAndAccept();
    TCaComponentSet* GetSrcComponentSet() const { return FSrcComponentSet; }
    bool HasRenameRule() const { return FHasRenameRule; }

    TfrmCompSetProperties* frmCompSetProperties;
    QCheckBox* chkAutoName;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void Warn(const QString& AText);
    void ReleaseHook();
    // A name row while automatic naming is on (grid row).
    bool IsLockedNameRow(int ARow) const;

    TCaComponentSet* FSrcComponentSet = nullptr;
    int FEditMode = 2;
    bool FHasRenameRule = false;
    bool FNeedCheck = false;
    bool FOwnsHook = false;
};

class TfrmLoopEditorFrame : public QWidget {
    Q_OBJECT
public:
    explicit TfrmLoopEditorFrame(QWidget* AParent = nullptr);

    // The library frame keeps the sets of ASpec ("全部专业" for all) of the kind of the flag.
    void SetFilter(bool IsDtLines, const QString& Spec);
    // The project frame, then the library frame on the current libraries (the user library
    // too with AShowCustom).
    void InitData(TCaProject* AProject, const QString& ASpec, const QString& ACategory, const QString& ASubClass,
                  bool AShowCustom);

    QTabWidget* pgcSel;
    TfrmPrjSelCompSetFrame* frmPrjSelCompSetFrame;
    TfrmSelCompSetView* frmSelCompSetView;

private:
    QString FFilterSpec = QStringLiteral("全部专业");
    bool FHasFilter = false;
};

class TfrmLoopEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLoopEditor(QWidget* AParent = nullptr);
    ~TfrmLoopEditor() override;

    // False when AProject is not a project. Line mode lists sets with lines of the current
    // speciality; device mode ("选择设备") point sets of all specialities.
    bool InitData(TObject* AProject, const QString& ASpec, const QString& ACategory, const QString& ASubClass,
                  bool AIsLine);
    // The chosen set after OK; in device mode a set made from the library is not in the
    // project (the caller takes it over with TakeCompSet).
    TCaBaseItem* CompSet() const { return FCompSet; }
    std::unique_ptr<TCaComponentSet> TakeCompSet();
    // OK: takes the selection of the active page; closes with OK when a set was chosen.
    void ChooseSet();

    TfrmLoopEditorFrame* frmLoopEditorFrame;
    // Shows the parameter dialog modally; tests answer in its place.
    std::function<int(QDialog& ADialog)> OnShowModal;

private:
    TCaProject* FDataObj = nullptr;
    TCaBaseItem* FCompSet = nullptr;
    std::unique_ptr<TCaComponentSet> FNewCompSet;
    bool FIsOnlyLine = false;
};

// Lets the panel "构件输入参数" (a library below this one) edit its set in this dialog.
void InstallCompSetPropEditDialog();
