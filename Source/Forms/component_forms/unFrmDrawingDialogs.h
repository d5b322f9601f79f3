#pragma once
// The component windows the drawing view opens while components are drawn and edited, in
// their least form: the new-digitizer wizard, the edit of several components' properties,
// the choice of components to select, the choice of the pipe a merge keeps, and the
// properties frame of one component.
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"
#include "Forms/component_forms/unFrmCompProperties.h"
#include <QDialog>
#include <QWizard>
#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class QWidget;
class TCaBluePrint;
class TCaComponent;
class TCaComponentSet;
class TCaCompParam;
class TCaProject;
class TObject;
class TZephraGrid;
class TZephraDataProvider;
class TPlainDataView;

// A new component set of one digitizer type, named by the user.
class TfrmNewDigitizerWizard : public QWizard {
    Q_OBJECT
public:
    explicit TfrmNewDigitizerWizard(QWidget* AParent = nullptr);
    ~TfrmNewDigitizerWizard() override;
    void InitData(TDigitizerType AType);
    // The set made on finishing; none before, or when no name was given. The wizard keeps it.
    TCaComponentSet* GetComponentSet() const { return FComponentSet.get(); }
    void accept() override;
    QLineEdit* edtName;

private:
    TDigitizerType FType = tdtNone;
    std::unique_ptr<TCaComponentSet> FComponentSet;
};

// "编辑属性": a name and a system number given to the components of the shapes at once.
class TfrmEditeComps : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEditeComps(QWidget* AParent = nullptr);
    // False without a project or shapes.
    bool InitData(TCaProject* AProject, const TCaShapeRefList& AShapes);
    // The ID path of the chosen system number; "" for none.
    QString GetCompLoopIDPath() const;
    bool FIsNameChange = false;
    bool FIsLoopChange = false;
    QString FCompName;
    QLineEdit* edtName;
    QComboBox* cbbLoop;

private:
    TCaProject* FProject = nullptr;
    QStringList FLoopIDPaths;
};

// The component kinds of a page's shapes as a tree of speciality, category and name, from
// which the kinds to select are checked.
class TfrmSelComponents : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelComponents(QWidget* AParent = nullptr);
    // ALastSelection: names checked last time.
    bool InitData(TCaBluePrint* APage, const QStringList& ALastSelection);
    QStringList GetSelection() const;
    QTreeWidget* CtBusiType;
};

// Which of two merged pipes keeps its data.
class TfrmMergePipe : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMergePipe(QWidget* AParent = nullptr);
    bool InitData(const TCaShapeRefList& AFirstList, const TCaShapeRefList& ALastList);
    // The shape whose component is kept; the first one unless the second row is chosen.
    TCaBaseShape* GetReserveShape() const;
    QListWidget* lstPipes;

private:
    TCaShapeRefList FShapes;
};
