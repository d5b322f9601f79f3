#pragma once
// The contents of a drawing: layers, text styles, blocks, layouts and the entity section of
// model space, each an owned group of entities. New entities get handles after the highest
// handle of the drawing.
#include "BusiModel/foundation/unCaExceptions.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include <QHash>
#include <functional>
#include <map>

// A drawing file that cannot be read; the message names the offset where reading stopped.
class EDXFReadError : public ECaException {
    using ECaException::ECaException;
};

enum TConvSection : quint8 { csLayers, csBlocks, csLayouts, csEntities };

struct TsgDXFStyle {
    QString Name;
    QString PrimaryFont;
    QString BigFont;
    double FixedHeight = 0;
    double WidthFactor = 1;
    double ObliqueAngle = 0;
    qint16 Flags = 0;
    bool operator==(const TsgDXFStyle&) const = default;
};

// A table record the model keeps as read (line types, dimension styles, application names).
struct TsgDXFTableRecord {
    QString Table;   // "LTYPE", "DIMSTYLE", "APPID"
    QString Name;
    TsgDXFGroupRecs Groups;
};

class TsgDXFConverter {
public:
    TsgDXFConverter();
    // Tells the listeners first: the entities go with the converter.
    ~TsgDXFConverter();
    TsgDXFConverter(const TsgDXFConverter&) = delete;
    TsgDXFConverter& operator=(const TsgDXFConverter&) = delete;

    // csEntities: the entities of model space in file order; the others: the table of the kind.
    TsgDXFGroup* GetSection(TConvSection ASection) const;
    int GetCount(TConvSection ASection) const { return GetSection(ASection)->Count(); }
    TsgDXFEntity* GetEntity(TConvSection ASection, int AIndex) const { return GetSection(ASection)->Entities(AIndex); }

    // Appends to the group (model space when none), giving the entity a handle when it has none.
    TsgDXFEntity* AddEntity(std::unique_ptr<TsgDXFEntity> AEntity, TsgDXFGroup* AGroup = nullptr);
    // Takes the entity out of model space or a layout; freed when ADoFree, else handed back.
    // Listeners are told before anything is freed or taken out.
    std::unique_ptr<TsgDXFEntity> RemoveEntity(TsgDXFEntity* AEntity, bool ADoFree);
    // Takes out the entities of the group (model space when none) whose place in ATake is set,
    // in one pass; listeners are told first when any goes. Handed back in order.
    std::vector<std::unique_ptr<TsgDXFEntity>> ExtractEntities(const std::vector<char>& ATake,
                                                               TsgDXFGroup* AGroup = nullptr);
    // Takes a paper layout out of the layout list and frees it (listeners told first); the model
    // layout and layouts of other drawings stay. The image's current layout must not be it.
    bool RemoveLayout(TsgDXFLayout* ALayout);
    // For entities made by the program: gives a handle when there is none, then OnCreate.
    void DoCreate(TsgDXFEntity* AEntity);
    std::function<void(TsgDXFEntity*)> OnCreate;
    // Recomputes what the entity derives from its points.
    void Loads(TsgDXFEntity* AEntity);

    int LayersCount() const { return FLayers->Count(); }
    TsgDXFLayer* Layers(int AIndex) const;
    // The layer of that name (ASCII case ignored, as CAD names are); none when none.
    TsgDXFLayer* FindLayer(const QString& AName) const;
    // As FindLayer, creating a layer of that name (colour 7, on) when there is none.
    TsgDXFLayer* LayerByName(const QString& AName);

    TsgDXFBlock* BlockByName(const QString& AName) const;
    TsgDXFBlock* AddBlock(std::unique_ptr<TsgDXFBlock> ABlock);
    int LayoutsCount() const { return FLayouts->Count(); }
    TsgDXFLayout* Layouts(int AIndex) const;
    // Model space, always there.
    TsgDXFLayout* ModelLayout() const { return FModel; }
    TsgDXFLayout* AddLayout(std::unique_ptr<TsgDXFLayout> ALayout);

    std::vector<TsgDXFStyle> Styles;
    std::vector<TsgDXFTableRecord> TableRecords;
    // Picture definitions of the image entities (Table "IMAGEDEF", Name the picture file).
    std::vector<TsgDXFTableRecord> ImageDefs;
    QString Version = QStringLiteral("AC1015");   // $ACADVER as read
    QString CodePage;                             // $DWGCODEPAGE as read
    double DimLinearFactor = 1;                   // $DIMLFAC

    // The highest handle of the drawing's entities; the next new entity gets one more.
    quint64 MaxHandle() const { return FMaxHandle; }
    void NoteHandle(quint64 AHandle) { FMaxHandle = std::max(FMaxHandle, AHandle); }
    quint64 NewHandle() { return ++FMaxHandle; }

    // Holders of pointers into the entities: each is called once before entities are freed or
    // taken out, and dropped.
    int AddFreeingListener(std::function<void()> AListener);
    void RemoveFreeingListener(int AId);
    void NotifyFreeing();

    // Boxes of blocks are computed once per stamp: a new stamp after changing block contents.
    quint32 BoxStamp() const { return FBoxStamp; }
    void NewBoxStamp() { ++FBoxStamp; }
    // Recomputes every box: blocks first, then the layouts' entities.
    void LoadsAll();
    // How deep block references are followed for boxes.
    static constexpr int MaxInsertDepth = 32;
    int FInsertDepth = 0;

    // --- Entities by handle (unsgDXFHandleIndex.cpp) ------------------------------------
    // The top-level model-space entity whose handle, written in decimal, is exactly the text
    // ("07" finds nothing); none when no entity has it. Answered through an index that follows
    // appends and is dropped whenever entities are freed or taken out.
    TsgDXFEntity* FindEntityByHandleText(const QString& AHandle);

private:
    void UpdateHandleIndex();
    QHash<quint64, TsgDXFEntity*> FHandleIndex;
    int FHandleIndexCount = 0;
    bool FHandleIndexValid = false;
    // --- end of entities by handle -------------------------------------------------------

private:
    std::unique_ptr<TsgDXFGroup> FLayers, FBlocks, FLayouts;
    TsgDXFLayout* FModel = nullptr;
    QHash<QString, TsgDXFBlock*> FBlockIndex;
    quint64 FMaxHandle = 0;
    quint32 FBoxStamp = 1;
    std::map<int, std::function<void()>> FListeners;
};
