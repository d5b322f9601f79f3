#pragma once
// Choosing a component set for a system number or an identified device, from the project or
// from the component library; a library set passes through the input-parameter dialog.
#include "Forms/component_forms/unFrmCompSetPropEdit.h"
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
