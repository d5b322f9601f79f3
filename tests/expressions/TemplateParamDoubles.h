#pragma once
// Template parameter lists of component types for the naming tests.
#include "BusiModel/expressions/unCaTemplateParamIntf.h"
#include "BusiModel/foundation/unObject.h"
#include <memory>
#include <vector>

// Holds one parameter; through the interface its expression can be changed, while code and unit
// can only be read.
class TTestInputParam : public TObject, public ICaCompSysInputParam {
public:
    TTestInputParam(QString code, QString expr, QString units = QString())
        : FCode(std::move(code)), FExpr(std::move(expr)), FUnits(std::move(units)) { }
    TObject* GetObject() override { return this; }
    QString GetParamCode() const override { return FCode; }
    QString GetParamExpr() const override { return FExpr; }
    void SetParamExpr(const QString& Value) override { FExpr = Value; }
    QString GetUnits() const override { return FUnits; }

    QString FCode, FExpr, FUnits;
};

// A node in a tree of component types, with setters that store what they are given and apply no
// naming logic.
class TTestParamList : public TObject, public ICaTemplateParamList {
public:
    TTestParamList(QString spec, QString category, QString subClass)
        : FSpec(std::move(spec)), FCategory(std::move(category)), FSubClass(std::move(subClass)) { }
    // Adds parameters as code, value pairs; a code "code|unit" gives the unit.
    TTestParamList& With(std::initializer_list<std::pair<const char*, const char*>> params)
    {
        for (const auto& [code, value] : params) {
            // "DN|mm" gives the code DN and the unit mm. Without a bar, value(1) returns an empty
            // string, so the unit stays empty.
            const QStringList parts = QString::fromUtf8(code).split(QLatin1Char('|'));
            FParams.push_back(std::make_unique<TTestInputParam>(parts[0], QString::fromUtf8(value), parts.value(1)));
        }
        return *this;
    }
    // Takes over the child and returns it for further setup. The pointer survives later additions,
    // because a growing vector moves the unique_ptr and not the object.
    TTestParamList* AddChild(std::unique_ptr<TTestParamList> child)
    {
        FChildren.push_back(std::move(child));
        return FChildren.back().get();
    }

    TObject* GetObject() override { return this; }
    QString GetCompSpec() const override { return FSpec; }
    QString GetCompCategory() const override { return FCategory; }
    QString GetCompSubClass() const override { return FSubClass; }
    QStringList GetCompGUID() const override { return FCompGUID; }
    QString GetAutoName() const override { return FAutoName; }
    void SetAutoName(const QString& Value) override { FAutoName = Value; }
    QString GetAutoNameBy() const override { return FAutoNameBy; }
    void SetAutoNameBy(const QString& Value) override { FAutoNameBy = Value; }
    bool GetHasRule() const override { return FHasRule; }
    void SetHasRule(bool Value) override { FHasRule = Value; }
    QString GetParamExpr() const override { return FParamExpr; }
    void SetParamExpr(const QString& Value) override
    {
        FParamExpr = Value;
        // Counts writes of an equal text too, so a test can tell a repeated write from none.
        ++FParamExprWrites;
    }
    // Codes are compared exactly. With duplicates the first one added wins, and an unknown code
    // gives null.
    ICaCompSysInputParam* FindParam(const QString& AParamCode) const override
    {
        for (const auto& p : FParams)
            if (p->FCode == AParamCode)
                return p.get();
        return nullptr;
    }
    int ParamCount() const override { return int(FParams.size()); }
    ICaCompSysInputParam* GetParam(int Index) const override { return FParams.at(size_t(Index)).get(); }
    int ChildCount() const override { return int(FChildren.size()); }
    ICaTemplateParamList* GetChild(int Index) const override { return FChildren.at(size_t(Index)).get(); }
    // NewIndex is the position after the removal: moving 0 to 2 in A, B, C leaves B, C and then
    // gives B, C, A. CurIndex must name an existing child, and NewIndex may be at most the count
    // minus one.
    void MoveChild(int CurIndex, int NewIndex) override
    {
        auto item = std::move(FChildren[size_t(CurIndex)]);
        FChildren.erase(FChildren.begin() + CurIndex);
        FChildren.insert(FChildren.begin() + NewIndex, std::move(item));
    }
    // Returns the concrete type, which lets a test reach the fields without a cast; an index out
    // of range throws.
    TTestParamList* Child(int i) const { return FChildren.at(size_t(i)).get(); }
    TTestInputParam* Param(int i) const { return FParams.at(size_t(i)).get(); }

    QString FSpec, FCategory, FSubClass;
    QStringList FCompGUID;
    QString FAutoName, FAutoNameBy, FParamExpr;
    bool FHasRule = false;
    int FParamExprWrites = 0;
    std::vector<std::unique_ptr<TTestInputParam>> FParams;
    std::vector<std::unique_ptr<TTestParamList>> FChildren;
};
