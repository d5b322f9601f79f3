#pragma once
// The tree of one provincial bill file: the single project with its unit projects, each of
// them with its work sections, measure sections and other items. Built for one export and
// freed afterwards; the sections refer to the project's bill items and never own them.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

class QIODevice;
class TCaListing;
struct ICaProject;

// The bill-type rows ("ListType": code -> name) of the current bill library; none when the
// library folder has no "Default.INI" or its database cannot be opened.
std::optional<QHash<QString, QString>> ReadCurListTypes();

// One work section: its bill items, in the order they were added.
class TCaFXGC : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaFXGC, TCaBaseItemList)
public:
    TCaFXGC() : TCaBaseItemList(false) { }
    void AddListing(TCaListing* AListing);
    TCaListing* Listing(int AIndex) const;

    void ExportSZList(QIODevice* Stream);
    void ExportSZList_06(QIODevice* Stream);
    void ExportToValuation(QIODevice* Stream);
};

// The sub-item works: the work sections in order of their first bill item.
class TCaFBFX : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaFBFX, TCaBaseItemList)
public:
    TCaFXGC* CreateNewFXGC(const QString& ACode, const QString& AName);
    // Compared without regard to case; none when absent.
    TCaFXGC* FindItemByFXCode(const QString& ACode) const;
    TCaFXGC* Section(int AIndex) const;

    void ExportSZList(QIODevice* Stream);
    void ExportSZList_06(QIODevice* Stream);
    void ExportToValuation(QIODevice* Stream);
};

// One measure section: its measure bill items. The fee lists stay empty.
class TCaCSFXGC : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaCSFXGC, TCaBaseItemList)
public:
    TCaCSFXGC();
    ~TCaCSFXGC() override;
    TCaBaseItemList* DECS() const { return FDECS.get(); }
    TCaListing* Listing(int AIndex) const;

    void ExportSZList(QIODevice* Stream);
    void ExportSZList_06(QIODevice* Stream);
    void ExportToValuation(QIODevice* Stream);

private:
    std::unique_ptr<TCaBaseItemList> FDECS;
    std::unique_ptr<TCaBaseItemList> FFLCS;
    std::unique_ptr<TCaBaseItemList> FQFTJ;
    std::unique_ptr<TCaBaseItemList> FQFBZ;
};

// The measure items: the measure sections in order of their first bill item.
class TCaCSXM : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaCSXM, TCaBaseItemList)
public:
    TCaCSFXGC* CreateNewCSFXGC(const QString& ACode, const QString& AName);
    TCaCSFXGC* FindItemByFXCode(const QString& ACode) const;
    TCaCSFXGC* Section(int AIndex) const;

    void ExportSZList(QIODevice* Stream);
    void ExportSZList_06(QIODevice* Stream);
    void ExportToValuation(QIODevice* Stream);
};

// The other items: fixed empty templates the pricing program fills in.
class TCaQTXM : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaQTXM, TCaBaseItemList)
public:
    void ExportSZList(QIODevice* Stream);
    void ExportSZList_06(QIODevice* Stream);
};

// A unit project.
class TCaDWGC : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaDWGC, TCaBaseItemList)
public:
    TCaDWGC();
    ~TCaDWGC() override;
    TCaFBFX* FBFX() const { return FFBFX.get(); }
    TCaCSXM* CSXM() const { return FCSXM.get(); }

    // Files the flagged bill items of the project into sections by their bill type.
    void GenSZGCWJProject(ICaProject* AProject, bool AAutoFB, const QString& AName);
    // The same for the items whose floor type is this unit project's name.
    void GenSZGCWJProjectForBudget(ICaProject* AProject, bool AAutoFB, const QString& AName,
                                   const QString& APrjUnitType);

    void ExportSZList(QIODevice* Stream);
    void ExportSZList_06(QIODevice* Stream);
    void ExportSZListForBudget(QIODevice* Stream, const QString& ANo);
    void ExportSZList_06ForBudget(QIODevice* Stream, const QString& ANo);
    void ExportToValuation(QIODevice* Stream);

private:
    void Gen(ICaProject* AProject, bool AAutoFB, const QString& AName, const QString* AFloorType);
    void ExportUnit(QIODevice* Stream, bool A06, const QString& ANo, const QString& AUnitName);

    std::unique_ptr<TCaFBFX> FFBFX;
    std::unique_ptr<TCaCSXM> FCSXM;
    std::unique_ptr<TCaQTXM> FQTXM;
};

// The single project: one unit project for ordinary projects, one per floor type for budget
// ones.
class TCaDXGC : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaDXGC, TCaBaseItemList)
public:
    TCaDXGC();
    ~TCaDXGC() override;
    TCaDWGC* DWGC() const { return FDWGC.get(); }
    TCaBaseItemList* DWGCList() const { return FDWGCList.get(); }
    TCaDWGC* BudgetUnit(int AIndex) const;

    void GenSZGCWJProject(ICaProject* AProject, bool AAutoFB, const QString& AName);
    void GenSZGCWJProjectForBudget(ICaProject* AProject, bool AAutoFB, const QString& AName,
                                   const QString& APrjUnitType);
    // 0, or -1 for no project.
    int SetData(ICaProject* AProject);
    void CreateNewDWGC();

    void ExportSZList(QIODevice* Stream);
    void ExportSZListForBudget(QIODevice* Stream);
    void ExportSZList_06(QIODevice* Stream);
    void ExportSZList_06ForBudget(QIODevice* Stream);
    void ExportToValuation(QIODevice* Stream);
    void ExportToValuationForBudget(QIODevice* Stream);

private:
    void ExportBudget(QIODevice* Stream, bool A06);

    ICaProject* FProject = nullptr;
    std::unique_ptr<TCaDWGC> FDWGC;
    std::unique_ptr<TCaBaseItemList> FDWGCList;
};

// Writes one text of the exchange files in the current XMLWriteMode; a failed write raises
// EWriteError.
void WriteSZText(QIODevice* Stream, QStringView AText);
// The bill item's entry (from "<QDXM" to "</QDXM>", or its valuation "Listing"). The item
// writes into a buffer of its own, so a failed write raises here instead of touching the
// project's save state.
void WriteListingSZ(QIODevice* Stream, TCaListing* AListing, bool A06);
void WriteListingValuation(QIODevice* Stream, TCaListing* AListing);
