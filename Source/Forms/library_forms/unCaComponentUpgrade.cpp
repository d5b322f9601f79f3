/*
 * Brings a project's components up to date by running text statements from a script database.
 * Upgrade selects the scripts by version and matches each against the component sets;
 * UpgradeTemplate runs a script on a template and, if that succeeds, on the project components
 * made from it. TCaUpgrade splits one statement into fields and hands it to the handler of its
 * kind, which changes one parameter of FComponent. UpgradeAndRecalc wraps the run with the
 * recalculation it calls for.
 */
#include "Forms/library_forms/unCaComponentUpgrade.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaProject.h"
#include <QFileInfo>
#include <QScopeGuard>

namespace {

// As the expression field of an Update statement, this leaves the expression alone, so that the
// units alone can be changed.
const QString KeepExpr = QStringLiteral("不修改");

// The field, or an error when the statement is shorter than its kind reads.
const QString& Field(const QStringList& AFields, qsizetype AIndex)
{
    if (AIndex < 0 || AIndex >= AFields.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(AIndex));
    return AFields.at(AIndex);
}

// Keeps the low eight bits only: 256 would read as 0.
quint8 ByteField(const QStringList& AFields, qsizetype AIndex) { return quint8(StrToInt(Field(AFields, AIndex))); }

// The last direct sub-component whose name contains the text; none when none.
TCaBasePrjComp* SubCompOf(TCaBasePrjComp* AComp, const QString& AName)
{
    // Counts down, so the last match wins; for a null component the index starts at -1 and the
    // loop never runs.
    for (int i = AComp ? AComp->Count() - 1 : -1; i >= 0; --i)
        if (auto* sub = dynamic_cast<TCaBasePrjComp*>(AComp->GetSubComp(i)); sub && sub->GetName().contains(AName))
            return sub;
    return nullptr;
}

TCaBasePrjComp* TargetOf(TCaBasePrjComp* AComp, const QString& ASubCompName)
{
    return ASubCompName.isEmpty() ? AComp : SubCompOf(AComp, ASubCompName);
}

QString Text(const TDBDataSet& ARows, const char* AField) { return ARows.FieldByName(QString::fromLatin1(AField)).toString(); }

} // namespace

// --- One statement ------------------------------------------------------------------------------

QStringList TCaUpgrade::SplitStatement(const QString& AScript)
{
    // Fields are parted by semicolons or blanks; inside double quotes both are plain text and a
    // doubled quote stands for one. So Update;L;"a;b""c" gives the three fields Update, L and
    // a;b"c, and A;;B gives an empty field in the middle.
    QStringList fields;
    const QChar* p = AScript.constData();
    const QChar* const end = p + AScript.size();
    // The text ends at its end or at a NUL, as a C string would.
    const auto at = [&](const QChar* q) { return q < end ? q->unicode() : char16_t(0); };
    const auto blank = [](char16_t c) { return c >= 1 && c <= u' '; };
    while (blank(at(p)))
        ++p;
    while (at(p) != 0) {
        QString field;
        if (at(p) == u'"') {
            ++p;
            while (at(p) != 0) {
                if (at(p) == u'"') {
                    if (at(p + 1) != u'"') {
                        ++p;
                        break;
                    }
                    ++p;
                }
                field += *p;
                ++p;
            }
        } else {
            const QChar* start = p;
            while (at(p) > u' ' && at(p) != u';')
                ++p;
            field = QString(start, p - start);
        }
        fields << field;
        while (blank(at(p)))
            ++p;
        if (at(p) == u';') {
            // A semicolon as the very last character still announces a field: Delete;L; gives
            // Delete, L and an empty one.
            if (at(p + 1) == 0)
                fields << QString();
            do
                ++p;
            while (blank(at(p)));
        }
    }
    return fields;
}

int TCaUpgrade::Execute(TCaBasePrjComp* AComponent, const QString& AScript)
{
    if (!AComponent || AScript.isEmpty())
        return -1;
    const QStringList fields = SplitStatement(AScript);
    // A script of blanks alone passes the test above but has no fields, so this raises EListError
    // instead of returning -1.
    const QString& kind = Field(fields, 0);
    bool (TCaUpgrade::*handler)(const QStringList&) = nullptr;
    // The kind is found by a case-sensitive substring, and the first hit in this order wins.
    if (kind.contains(QStringLiteral("Alter")))
        handler = &TCaUpgrade::DoAlter;
    else if (kind.contains(QStringLiteral("Update")))
        handler = &TCaUpgrade::DoUpdate;
    else if (kind.contains(QStringLiteral("Delete")))
        handler = &TCaUpgrade::DoDelete;
    else if (kind.contains(QStringLiteral("Add")))
        handler = &TCaUpgrade::DoAdd;
    else if (kind.contains(QStringLiteral("Replace")))
        handler = &TCaUpgrade::DoReplace;
    else
        return -1;
    FComponent = AComponent;
    // A handler's false means the statement did not fit this component: nothing is announced or
    // recalculated, and the -1 stops UpgradeTemplate from going on to the project components.
    if (!(this->*handler)(fields))
        return -1;
    FComponent->Notify(FComponent, upMsg);
    (void)FComponent->Calc();
    return 0;
}

bool TCaUpgrade::DoAlter(const QStringList& AFields)
{
    TCaCompParamList* params = FComponent->GetParamList();
    TCaCompParam* param = params->GetItemByCode(Field(AFields, 1));
    if (!param)
        return false;
    const QString& code = Field(AFields, 2);
    if (TCaCompParam* taken = params->GetItemByCode(code)) {
        // A new code that differs from the old one only in case names the same parameter,
        // which must not go.
        if (taken == param)
            return false;
        // Another parameter already bears the new code. Two may not share it, so the old one goes
        // and the existing one stays with its own expression.
        params->Remove(param);
        return true;
    }
    param->SetName(code);
    param->SetCode(code);
    return true;
}

bool TCaUpgrade::DoUpdate(const QStringList& AFields)
{
    TCaCompParam* param = FComponent->GetParamList()->GetItemByCode(Field(AFields, 1));
    if (!param)
        return false;
    if (const QString& expr = Field(AFields, 2); expr != KeepExpr)
        param->SetParamExpr(expr);
    // Units change only in a statement of exactly four fields; with three, or with an empty
    // fourth, the old units remain.
    if (AFields.size() == 4 && !AFields.at(3).isEmpty())
        param->SetUnits(AFields.at(3));
    return true;
}

bool TCaUpgrade::DoDelete(const QStringList& AFields)
{
    TCaCompParamList* params = FComponent->GetParamList();
    TCaCompParam* param = params->GetItemByCode(Field(AFields, 1));
    if (!param)
        return false;
    params->Remove(param);
    return true;
}

bool TCaUpgrade::DoAdd(const QStringList& AFields)
{
    // The last field tells which component direction the parameter is meant for; a component of
    // another direction is passed over. In a full statement of ten fields that is index 9, right
    // after the units at index 8.
    if (FComponent->GetCompDirect() != ByteField(AFields, AFields.size() - 1))
        return false;
    TCaCompParamList* params = FComponent->GetParamList();
    const QString& code = Field(AFields, 1);
    if (params->GetItemByCode(code))
        return false;
    // All fields are read before AddParam, so a statement that is too short raises its error
    // before a parameter exists.
    const QString& expr = Field(AFields, 2);
    const bool flag = StrToBool(Field(AFields, 3));
    const QString& group = Field(AFields, 4);
    const auto type = TCaParamType(ByteField(AFields, 5));
    const auto input = TCaParamInputType(ByteField(AFields, 6));
    const auto edit = TCaParamEditType(ByteField(AFields, 7));
    const QString& units = Field(AFields, 8);
    TCaCompParam* param = params->AddParam(code, code, expr, flag, group, type, input, edit);
    param->SetUnits(units);
    return true;
}

bool TCaUpgrade::DoReplace(const QStringList& AFields)
{
    TCaCompParam* param = FComponent->GetParamList()->GetItemByCode(Field(AFields, 1));
    if (!param)
        return false;
    const QString& oldText = Field(AFields, 2);
    const QString& newText = Field(AFields, 3);
    QString expr = param->GetRealParamExpr();
    if (oldText.isEmpty() || !expr.contains(oldText)) {
        // A template whose own expression lacks the text still hands the statement on to
        // the components made from it, which may have their own expressions.
        auto* root = dynamic_cast<TCaTemplateComponent*>(FComponent->GetRootComp());
        return !oldText.isEmpty() && root && !root->GetPrjCompList().empty();
    }
    // Replaces every occurrence as plain text, not as whole names: W to B turns W+W1 into B+B1.
    // The setter does not notify, because Execute does so once the handler returns true.
    param->SetParamExprWithOutNotify(expr.replace(oldText, newText));
    return true;
}

// --- The upgrade of a project --------------------------------------------------------------------

TCaComponentUpgrade::TCaComponentUpgrade() : FUpgrade(std::make_unique<TCaUpgrade>())
{
    const QString path = SysDataPath() + CaConsts::UpgradeDBFile;
    // A missing file and a failed opening both leave a null database. The object can still be
    // built after the message; Upgrade is what raises the error.
    FSCripDB = QFileInfo::exists(path) ? TUniDACFactory::GetInstance()->OpenDB(path) : nullptr;
    if (!FSCripDB)
        ShowMessageBox(QStringLiteral("打开工程构件升级脚本库出错！"), QString(), mbiInformation);
}

TCaComponentUpgrade::~TCaComponentUpgrade() = default;

bool TCaComponentUpgrade::UpgradeTemplate(TCaBasePrjComp* ATemplate, const QString& AScript, const QString& ASubCompName)
{
    TCaBasePrjComp* target = TargetOf(ATemplate, ASubCompName);
    // The template decides: if the statement fails there, the components made from it are not
    // touched.
    if (!target || FUpgrade->Execute(target, AScript) != 0)
        return false;
    auto* tmpl = dynamic_cast<TCaTemplateComponent*>(ATemplate);
    // A copy: the statement may make the template look its components up again.
    const std::vector<TObject*> comps = tmpl ? tmpl->GetPrjCompList() : std::vector<TObject*>();
    // The sub-component is looked up afresh in each component. Results are ignored, so one
    // component without the parameter does not hold up the others.
    for (TObject* obj : comps)
        if (TCaBasePrjComp* comp = TargetOf(dynamic_cast<TCaBasePrjComp*>(obj), ASubCompName))
            (void)FUpgrade->Execute(comp, AScript);
    return true;
}

int TCaComponentUpgrade::Upgrade(TCaProject* AProject)
{
    if (!AProject)
        return -1;
    const QString listLib = AProject->GetListLib();
    FSelDataSet.reset();
    if (!FSCripDB)
        throw EDatabaseError(QStringLiteral("打开工程构件升级脚本库出错！"));
    // A version set on this object takes precedence over the one in the project file.
    const QString start = FPrjVersion.isEmpty() ? AProject->GetFileVersion() : FPrjVersion;
    // Both version bounds are inclusive. Scripts without a row in Version drop out despite the
    // LEFT JOIN, as a NULL fails the comparison. The order matters, because a later statement may
    // rely on a code that an earlier one renamed or added.
    FSelDataSet = FSCripDB->Query(
        QStringLiteral("SELECT S.*, V.\"PrjVersion\" FROM \"UpgradeScript\" S LEFT JOIN \"Version\" V ON V.\"CompVersion\" = "
                       "S.\"CompVersion\" WHERE V.\"PrjVersion\" >= CAST(? AS VARCHAR(8000)) AND V.\"PrjVersion\" <= CAST(? AS "
                       "VARCHAR(8000)) ORDER BY V.\"PrjVersion\", S.\"CompVersion\", S.\"RecordID\""),
        {start, CurrentCompVersion});
    if (!FSelDataSet)
        throw EDatabaseError(FSCripDB->LastError());
    auto* sets = dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList());
    bool applied = false;
    for (FSelDataSet->First(); !FSelDataSet->Eof(); FSelDataSet->Next()) {
        const QString script = Text(*FSelDataSet, "ScriptText");
        const QString rowListLib = Text(*FSelDataSet, "ListLib");
        const QString spec = Text(*FSelDataSet, "CompSpec");
        const QString category = Text(*FSelDataSet, "CompCategory");
        const QString subClass = Text(*FSelDataSet, "CompSubClass");
        const QString name = Text(*FSelDataSet, "CompName");
        const QString subCompName = Text(*FSelDataSet, "SubCompName");
        // An empty ListLib fits every project; otherwise it need only occur somewhere in the
        // project's own value.
        if (!rowListLib.isEmpty() && !listLib.contains(rowListLib))
            continue;
        for (int i = 0; sets && i < sets->Count(); ++i) {
            TCaComponentSet* set = sets->GetSet(i);
            // The original spec goes first, so a set whose spec was changed afterwards is still
            // recognised by the scripts.
            const QString setSpec = set->GetOriCompSpec().isEmpty() ? set->GetCompSpec() : set->GetOriCompSpec();
            // An empty column places no condition. Spec, category and subclass must be equal,
            // while the name need only be contained in the set's name.
            if ((!spec.isEmpty() && spec != setSpec) || (!category.isEmpty() && category != set->GetCompCategory())
                || (!subClass.isEmpty() && subClass != set->GetCompSubClass())
                || (!name.isEmpty() && !set->GetName().contains(name)))
                continue;
            for (int t = 0; t < set->GetTemplateCount(); ++t)
                if (UpgradeTemplate(set->GetTemplateComponent(t), script, subCompName))
                    applied = true;
        }
    }
    // The version is raised even when no script fitted, so a result of -1 from here does not mean
    // that the project kept its old version.
    AProject->SetPrjVersion(CurrentCompVersion);
    return applied ? 0 : -1;
}

int UpgradeAndRecalc(TCaComponentUpgrade& AUpgrade, TCaProject* AProject, bool ALarge)
{
    if (ALarge) {
        ShowBusyProgress(QStringLiteral("正在升级工程构件，请稍等..."), false, true);
        // Matches the five step() calls below; a stage added or removed there has to change this
        // number too.
        SetBusyProgressMax(5);
    }
    // Runs on each way out, including the early return and an exception from Upgrade, so the
    // progress display does not stay open.
    const auto hide = qScopeGuard([ALarge] {
        if (ALarge)
            HideBusyProgress(true);
    });
    const auto step = [ALarge] {
        if (ALarge)
            StepBusyProgressBy(1);
    };
    const int result = AUpgrade.Upgrade(AProject);
    step();
    // No statement took effect, so the recalculation is skipped.
    if (result < 0)
        return result;
    AProject->Notify(AProject, downMsg);
    step();
    (void)AProject->Calc();
    step();
    AProject->UpdateAllComponentSummary();
    step();
    // Observers come last, so they read the recalculated values and the renewed summaries.
    AProject->NotifyObservers(nullptr);
    step();
    return result;
}
