#pragma once
// The component upgrade: statements of the upgrade database "系统数据/UpgradeDB.FDB" brought to
// the component sets of a project made by an older release, first on each template component,
// then on the project components made from it.
#include "BusiModel/foundation/unObject.h"
#include <QString>
#include <QStringList>
#include <memory>

class TBaseDB;
class TCaBasePrjComp;
class TCaProject;
class TDBDataSet;

// The component version this program writes; the upgrade stamps projects with it.
inline const QString CurrentCompVersion = QStringLiteral("1.00.0022");

// Runs one statement on one component.
class TCaUpgrade : public TObject {
public:
    CA_CLASS(TCaUpgrade, TObject)
    TCaUpgrade() = default;

    // 0 when the statement applied, -1 otherwise (no component, an empty statement, no
    // statement keyword, or the handler refused). A field that does not convert, too few
    // fields for the kind and a statement of blanks only raise ECaException.
    int Execute(TCaBasePrjComp* AComponent, const QString& AScript);
    // The fields of a statement: ";" separated, "\"" quoted, blanks ending an unquoted field.
    static QStringList SplitStatement(const QString& AScript);

protected:
    // Each handler acts on FComponent and answers whether it applied.
    virtual bool DoAlter(const QStringList& AFields);
    virtual bool DoUpdate(const QStringList& AFields);
    virtual bool DoDelete(const QStringList& AFields);
    virtual bool DoAdd(const QStringList& AFields);
    virtual bool DoReplace(const QStringList& AFields);

    TCaBasePrjComp* FComponent = nullptr;
};

class TCaComponentUpgrade : public TObject {
public:
    CA_CLASS(TCaComponentUpgrade, TObject)
    // Opens the upgrade database; when it cannot, shows "打开工程构件升级脚本库出错！".
    TCaComponentUpgrade();
    ~TCaComponentUpgrade() override;

    // Runs the statements between the start version and the current one on the project and
    // stamps it with the current version: 0 when a statement applied to a template
    // component, -1 without a project or when nothing applied. Without the database it
    // raises EDatabaseError before any change, and a statement that raises ends the upgrade;
    // in both cases the project is not stamped.
    int Upgrade(TCaProject* AProject);

    // The start version; empty: the project's file version.
    QString FPrjVersion;

private:
    // Runs the statement on the template component (or its sub-component) and, when it
    // applied, on the project components made from it.
    bool UpgradeTemplate(TCaBasePrjComp* ATemplate, const QString& AScript, const QString& ASubCompName);

    TBaseDB* FSCripDB = nullptr; // the factory's
    std::unique_ptr<TDBDataSet> FSelDataSet;
    std::unique_ptr<TCaUpgrade> FUpgrade;
};

// The upgrade of the project and, when it applied, the change notice, the calculation, the
// component summaries and the observers; with ALarge under the progress display "正在升级工程
// 构件，请稍等..." of five steps, closed on every way out. The upgrade's result; its errors pass on.
int UpgradeAndRecalc(TCaComponentUpgrade& AUpgrade, TCaProject* AProject, bool ALarge);
