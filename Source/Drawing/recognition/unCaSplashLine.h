#pragma once
// The recognised sprinkler network: straight pipe pieces from upstream to downstream, each with
// the pieces it feeds, and the heads on them.
#include "BusiModel/foundation/unObject.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <vector>

class TCaProject;
class TCaSpecList;

class TSplashHead : public TObject {
    CA_CLASS(TSplashHead, TObject)
public:
    TSplashHead(TsgDXFEntity* AEntity, double X, double Y) : FEntity(AEntity), FX(X), FY(Y) { }
    bool IsRemoved() const { return FIsRemoved; }
    void SetIsRemoved(bool Value) { FIsRemoved = Value; }

    TsgDXFEntity* FEntity;
    double FX;
    double FY;
    bool FIsRemoved = false;
};

class TSplashLine : public TObject {
    CA_CLASS(TSplashLine, TObject)
public:
    // Registers the piece with the helper, which owns it from then on.
    TSplashLine(TCaImageCADOper::TGenLineCompEvent AGenLineCompEvent, TCaImageCADOper* ACaImageCADOper);
    ~TSplashLine() override;
    TSplashLine(const TSplashLine&) = delete;
    TSplashLine& operator=(const TSplashLine&) = delete;

    double StartX() const { return FStartX; }
    double StartY() const { return FStartY; }
    double EndX() const { return FEndX; }
    double EndY() const { return FEndY; }
    TGPointF Start() const { return {FStartX, FStartY}; }
    TGPointF End() const { return {FEndX, FEndY}; }
    TGLineSeg Segment() const { return {Start(), End()}; }
    void SetStart(const TGPointF& P) { FStartX = P.x; FStartY = P.y; }
    void SetEnd(const TGPointF& P) { FEndX = P.x; FEndY = P.y; }
    int Count() const { return FCount; }
    std::vector<TSplashLine*>& LineList() { return FLineList; }
    const std::vector<TSplashLine*>& LineList() const { return FLineList; }
    // Adds the piece to the children unless it is there already.
    void AddChild(TSplashLine* AChild);
    bool IsRemoved() const { return FIsRemoved; }
    // A new value goes to the head and to every piece below.
    void SetIsRemoved(bool Value);
    TSplashHead* DirectRelationSplashHead() const { return FDirectRelationSplashHead; }
    // The piece or a piece below it has a head.
    bool HasSplashHead() const;
    bool IsCanAutoGetDirection() const { return FIsCanAutoGetDirection; }

    // Makes the pipes of the piece and everything below it, the children first; the heads fed
    // (its own and those of the live pieces below), -1 for a removed piece.
    int GenSplashPipe(TCaAddShapeUndoCommand* AUndoCommand, TCaBluePrint* ABluePrint);
    // One pipe of the size for the count, from start to end; nothing for no head.
    void GenPipeComponent(TCaAddShapeUndoCommand* AUndoCommand, TCaBluePrint* ABluePrint);
    // The project's set of the size in "消防", else one made from the library's; none without either.
    static TCaComponentSet* GetPipeCompSet(const QString& ASize, TCaProject* AProject);
    // The first row whose head count reaches ACount, else the last row; empty without rows.
    static QString PipeSizeFor(const TCaSpecList* ASpecs, int ACount);
    // "喷淋管 镀锌钢管 DN100 沟槽式连接" from 100 up, "... 螺纹连接" below.
    static QString PipeCompSetName(const QString& ASize);

    double FStartX = 0;
    double FStartY = 0;
    double FEndX = 0;
    double FEndY = 0;
    std::vector<TSplashLine*> FLineList;
    int FCount = 0;
    TCaImageCADOper::TGenLineCompEvent FGenLineCompEvent;
    TCaImageCADOper* FCaImageCADOper;
    bool FIsRemoved = false;
    TsgDXFEntity* FsgEntity = nullptr;
    TSplashHead* FDirectRelationSplashHead = nullptr;
    bool FIsCanAutoGetDirection = true;
};
