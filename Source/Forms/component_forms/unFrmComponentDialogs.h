#pragma once
// The component editing windows other windows call, in their least form: a component's
// layout parameters, its properties, and the expression editor.
#include "Forms/component_forms/unFrmCompInputParam.h"
#include "Forms/component_forms/unFrmModiExpr.h"
#include <QDialog>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QTreeWidget;

// "构件属性": a component's name and parameters, with its sub-components as a tree when it has any.
class TfrmZudProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZudProperties(QWidget* AParent = nullptr);
    // False for anything but a component; 900 wide with the tree for a component with
    // sub-components, else 700 wide without it.
    bool InitData(TObject* AComponent);
    QTreeWidget* QuantityTree() const { return FTree; }
    TfrmCompInputParam* Params() const { return FParams; }
    // The user changed something in the window.
    bool FHasModified = false;

private:
    QLabel* FName;
    QTreeWidget* FTree;
    TfrmCompInputParam* FParams;
};
