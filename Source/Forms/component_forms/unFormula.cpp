/*
 * Turns a formula string into an expression by cutting it into tokens at separator characters and
 * putting parameter values in the place of tokens that name them. BuildExpr drives the walk
 * through two virtual methods, NextToken to find a token and GetTokenValue to replace it; the
 * duplicate formula overrides these two, so the same walk also expands its repeated part. The
 * parameters belong to the formula's own vector, which ReadFromDB refills from the database.
 * String positions are 1-based, so an index into a QString takes one off.
 */
#include "Forms/component_forms/unFormula.h"
#include "BusiModel/bills/unCaItemCreator.h"
#include "BusiModel/foundation/db/unDBDataSet.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

QString FieldText(const TDBDataSet& ADS, const char* AName) { return ADS.FieldByName(QString::fromLatin1(AName)).toString(); }

// The rows of one table of the formula's ID, one callback per row, in the order returned.
// An error ends the walk quietly.
template <class F> void ForEachRowOf(const QSqlDatabase& AConn, const QString& ATable, const QVariant& AID, F&& ARow)
{
    // Without a valid connection no callback runs, and the caller cannot tell this from a formula
    // that has no rows.
    if (!AConn.isValid())
        return;
    QSqlQuery query(AConn);
    query.setForwardOnly(true);
    // A table name cannot be bound as a value, so it goes into the SQL text and the callers pass
    // fixed names; the ID is bound.
    if (!query.prepare(QStringLiteral("SELECT * FROM \"%1\" WHERE \"FormulaID\" = ?").arg(ATable)))
        return;
    query.addBindValue(AID);
    if (!query.exec())
        return;
    while (query.next())
        ARow(query);
    query.finish();
}

QString ColumnText(const QSqlQuery& AQuery, const char* AName) { return AQuery.value(QString::fromLatin1(AName)).toString(); }

} // namespace

// --- TFormulaParam ------------------------------------------------------------------------------

void TFormulaParam::Assign(const TObject* Src)
{
    TCaBaseItem::Assign(Src);
    // With a source of another class the cast gives null, and value and default stay as they were.
    if (const auto* src = dynamic_cast<const TFormulaParam*>(Src)) {
        FVal = src->FVal;
        FDefVal = src->FDefVal;
    }
}

// --- TFormula -----------------------------------------------------------------------------------

TFormula::TFormula() = default;
TFormula::~TFormula() = default;

bool TFormula::IsSeparator(QChar C)
{
    switch (C.unicode()) {
    case u'%': case u'(': case u')': case u'*': case u'+': case u',':
    case u'-': case u'/': case u'[': case u']': case u'^':
        return true;
    default:
        return false;
    }
}

QString TFormula::GetTokenValue(const QString& AToken) const
{
    // A parameter with an empty value leaves its code standing in the expression, just as a number
    // that is no parameter's code passes unchanged.
    if (const TFormulaParam* param = GetParaByCode(AToken); param && !param->GetVal().isEmpty())
        return param->GetVal();
    return AToken;
}

TFormulaToken TFormula::NextToken(const QString& AStr, int AStart) const
{
    const int len = int(AStr.size());
    int i = std::max(AStart, 1);
    while (i <= len && IsSeparator(AStr[i - 1]))
        ++i;
    return TokenFrom(AStr, i);
}

// In "AB+C" with AFirst 1 the scan stops at position 3, the "+", and gives Text "AB", First 1,
// Last 2.
TFormulaToken TFormula::TokenFrom(const QString& AStr, int AFirst)
{
    const int len = int(AStr.size());
    // First one past the end makes BuildExpr copy everything that remains, and Last equal to the
    // length then ends its loop.
    if (AFirst > len)
        return {QString(), len + 1, len};
    int i = AFirst;
    while (i <= len && !IsSeparator(AStr[i - 1]))
        ++i;
    return {AStr.mid(AFirst - 1, i - AFirst), AFirst, i - 1};
}

// With "A*(B+2)", A valued 3 and B empty, the result is "3*(B+2)": A is replaced, "*(" is copied,
// B and 2 stand for themselves, and the last, empty token brings over the closing bracket.
QString TFormula::BuildExpr(const QString& AStr) const
{
    QString result;
    const int len = int(AStr.size());
    int pos = 1;
    while (pos <= len) {
        const TFormulaToken token = NextToken(AStr, pos);
        result += AStr.mid(pos - 1, token.First - pos);
        // An empty token only marks the end; no parameter stands for it.
        if (!token.Text.isEmpty())
            result += GetTokenValue(token.Text);
        // The second operand moves the walk on by at least one character, whatever an override of
        // NextToken returns.
        pos = std::max(token.Last + 1, pos + 1);
    }
    return result;
}

int TFormula::Add(TObject* AObj)
{
    auto* param = dynamic_cast<TFormulaParam*>(AObj);
    if (!param)
        return -1;
    // The vector's unique_ptr owns the object from here on, so the caller must not delete it. An
    // object of another class was turned away above with -1 and still belongs to the caller.
    FParams.emplace_back(param);
    param->SetOwner(this);
    return int(FParams.size()) - 1;
}

void TFormula::Insert(int index, TObject* AObj)
{
    auto* param = dynamic_cast<TFormulaParam*>(AObj);
    if (!param || index < 0 || index >= Count())
        return;
    FParams.emplace(FParams.begin() + index, param);
    param->SetOwner(this);
}

void TFormula::Delete(int index)
{
    if (index >= 0 && index < Count())
        FParams.erase(FParams.begin() + index);
}

int TFormula::Remove(TObject* AObj)
{
    // For an object that is not in the list the index is -1, which Delete ignores.
    const int index = IndexOf(AObj);
    Delete(index);
    return index;
}

TObject* TFormula::Extract(TObject* AObj)
{
    const int index = IndexOf(AObj);
    if (index < 0)
        return nullptr;
    // Ownership is released before the erase; otherwise erasing the slot would destroy the object
    // that is handed to the caller.
    TFormulaParam* param = FParams[size_t(index)].release();
    FParams.erase(FParams.begin() + index);
    return param;
}

void TFormula::Move(int CurIndex, int NewIndex)
{
    if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || NewIndex >= Count() || CurIndex == NewIndex)
        return;
    auto param = std::move(FParams[size_t(CurIndex)]);
    FParams.erase(FParams.begin() + CurIndex);
    // NewIndex is the position in the finished list: moving index 0 of A, B, C, D to 2 gives B, C,
    // A, D.
    FParams.insert(FParams.begin() + NewIndex, std::move(param));
}

void TFormula::Clear() { FParams.clear(); }

int TFormula::IndexOf(const TObject* AObj) const
{
    for (size_t i = 0; i < FParams.size(); ++i)
        if (FParams[i].get() == AObj)
            return int(i);
    return -1;
}

TObject* TFormula::GetItem(int index) const
{
    return index >= 0 && index < Count() ? FParams[size_t(index)].get() : nullptr;
}

TFormulaParam* TFormula::GetParaByCode(const QString& aCode) const
{
    for (const auto& param : FParams)
        if (SameText(param->GetCode(), aCode))
            return param.get();
    return nullptr;
}

void TFormula::ReadFromDB(const TDBDataSet& aDS, const QSqlDatabase& AConn)
{
    if (aDS.IsEmpty() || aDS.Eof())
        return;
    SetCode(FieldText(aDS, "Code"));
    SetName(FieldText(aDS, "FormulaName"));
    SetFormulaStr(FieldText(aDS, "FormulaStr"));
    // The old parameters go first, so that reading a second record does not add to those of the
    // first.
    Clear();
    ForEachRowOf(AConn, QStringLiteral("FormulaParam"), aDS.FieldByName(QStringLiteral("FormulaID")), [this](const QSqlQuery& ARow) {
        auto param = std::make_unique<TFormulaParam>();
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
        TFormulaParam* raw = param.get();
        Add(std::move(param));
        raw->SetCode(ColumnText(ARow, "Code"));
        raw->SetName(ColumnText(ARow, "ParamName"));
        raw->SetDefVal(ColumnText(ARow, "DefVal"));
        // Each parameter starts with its default as the value, so GetExpr already has substitutes
        // before the user types anything.
        raw->SetVal(raw->GetDefVal());
    });
}

// --- TDuplicateFormula --------------------------------------------------------------------------

TDuplicateFormula::TDuplicateFormula() : FItemCreator(std::make_unique<TCaItemCreator>())
{
    FItemCreator->SetSimuClass(TFormulaParam::StaticClass());
    FItemCreator->SetOwner(this);
}

// Defined here because the header only declares TCaItemCreator, and the unique_ptr needs the full
// type to destroy it.
TDuplicateFormula::~TDuplicateFormula() = default;

QString TDuplicateFormula::GetTokenValue(const QString& AToken) const
{
    if (!FDupePart.isEmpty() && SameText(AToken, FDupePart))
        return ExpandDupePart();
    return TFormula::GetTokenValue(AToken);
}

TFormulaToken TDuplicateFormula::NextToken(const QString& AStr, int AStart) const
{
    if (FDupePart.isEmpty())
        return TFormula::NextToken(AStr, AStart);
    const int len = int(AStr.size());
    const int dupeLen = int(FDupePart.size());
    int i = std::max(AStart, 1);
    for (; i <= len; ++i) {
        // The part is tried before the separator test, since it may itself begin with a separator
        // such as "(". It is tried at the start and after each skipped separator, but not in the
        // middle of an ordinary token.
        if (i - 1 + dupeLen <= len && QStringView(AStr).mid(i - 1, dupeLen).compare(FDupePart, Qt::CaseInsensitive) == 0)
            return {AStr.mid(i - 1, dupeLen), i, i + dupeLen - 1};
        if (!IsSeparator(AStr[i - 1]))
            break;
    }
    return TokenFrom(AStr, i);
}

void TDuplicateFormula::ReadFromDB(const TDBDataSet& aDS, const QSqlDatabase& AConn)
{
    if (aDS.IsEmpty() || aDS.Eof())
        return;
    TFormula::ReadFromDB(aDS, AConn);
    // The row is held in locals until the count is known, so that with several rows none of them
    // is taken.
    int rows = 0;
    QString dupePart;
    QString link;
    ForEachRowOf(AConn, QStringLiteral("DupeFormula"), aDS.FieldByName(QStringLiteral("FormulaID")), [&](const QSqlQuery& ARow) {
        ++rows;
        dupePart = ColumnText(ARow, "DupePart");
        link = ColumnText(ARow, "LinkOper");
    });
    if (rows == 1) {
        FDupePart = dupePart;
        FLinkOperator = link;
    }
}

// With the part "A*2", the link "+" and two parameters of code A valued 3 and 4, the result is
// "3*2+4*2".
QString TDuplicateFormula::ExpandDupePart() const
{
    if (FDupePart.isEmpty())
        return QString();
    // The first parameter decides whether the part can be repeated: when its code is empty or does
    // not occur in the part, the part comes back once, unchanged.
    if (FParams.empty() || FParams.front()->GetCode().isEmpty()
        || !FDupePart.contains(FParams.front()->GetCode(), Qt::CaseInsensitive))
        return FDupePart;
    QStringList copies;
    for (const auto& param : FParams) {
        if (param->GetVal().isEmpty())
            continue;
        QString copy = FDupePart;
        // An empty code would match between every two characters; it replaces nothing.
        if (!param->GetCode().isEmpty())
            copy.replace(param->GetCode(), param->GetVal(), Qt::CaseInsensitive);
        copies << copy;
    }
    // When no parameter has a value the part itself stays, so the expression does not lose a
    // piece.
    return copies.isEmpty() ? FDupePart : copies.join(FLinkOperator);
}

TObject* TDuplicateFormula::GetCreatorInstance() { return FItemCreator.get(); }

IItemCreator* TDuplicateFormula::GetCreator() { return FItemCreator.get(); }

void TDuplicateFormula::SetCreator(IItemCreator*)
{
    MessageDlg(QStringLiteral("不支持设置Creator"), mtInformation, MsgDlgButtons({mbOK}));
    throw EAbort();
}
