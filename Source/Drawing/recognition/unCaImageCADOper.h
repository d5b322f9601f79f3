#pragma once
// The drawing view's CAD recognition object: it keeps the entities picked on the shown CAD
// page, the layers and entities hidden last and the area and search lists the view hands it.
// The recognition operations themselves build on this.
#include "BusiModel/foundation/unObject.h"
#include <QPointF>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TCaBaseCommand;
class TCaLayersItemList;
class TsgDXFConverter;
class TsgDXFEntity;
struct IImageForm;

// --- Starting the CAD edit commands --------------------------------------------------------
// What starting a CAD edit command needs of the view, the controller, the proxy and the page;
// the controller's side gives it (the recognition target links neither).
struct ICaCADEditHost {
    virtual ~ICaCADEditHost() = default;
    virtual bool IsProxyLoaded() = 0;
    virtual IImageForm* ImageForm() = 0;
    // Resets the controller's CAD pick mode and hands the command the controller and the proxy.
    virtual void PrepareCommand(TCaBaseCommand* ACommand) = 0;
    // The current page's CAD command list takes the command; none when no page is current.
    virtual TCaBaseCommand* AddToCurrentBluePrint(std::unique_ptr<TCaBaseCommand> ACommand) = 0;
    // Makes the command current and starts it through the controller.
    virtual void SetCommand(TCaBaseCommand* ACommand) = 0;
    virtual bool StartCommand() = 0;
    virtual void SetCADSnapOperationNone() = 0;
};
// --- end of starting the CAD edit commands -------------------------------------------------

class TCaImageCADOper : public TObject {
    CA_CLASS(TCaImageCADOper, TObject)
public:
    // The view's image proxy and the controller; neither is owned.
    TCaImageCADOper(TObject* AImageProxy, TObject* AMediator) : FImageProxy(AImageProxy), FMediator(AMediator) { }

    // Ends an area pick or an entity pick that is running: the picked entities are dropped.
    void StopPicking();
    // Frees every block of the list and empties it.
    template <typename T>
    static void ClearList(std::vector<std::unique_ptr<T>>& AList)
    {
        AList.clear();
    }

    TObject* ImageProxy() const { return FImageProxy; }
    TObject* Mediator() const { return FMediator; }
    std::vector<TObject*>& SelectedEntities() { return FSelectedEntities; }
    std::vector<std::vector<TsgDXFEntity*>>& PerdueLayerList() { return FPerdueLayerList; }
    std::vector<std::vector<TsgDXFEntity*>>& PerdueEntityList() { return FPerdueEntityList; }
    bool IsPicking() const { return FPicking; }
    void SetPicking(bool Value) { FPicking = Value; }

    std::function<void()> RepaintImageEvent;
    std::function<void()> OnUpdateRelativeFormEvent;

    // --- Starting the CAD edit commands (unCaImageCADOperEdit.cpp) ---------------------------
    // Each creates the named edit command and starts it on the current page; false when the
    // proxy has nothing loaded, no host is set or the class is not registered.
    void SetCADEditHost(ICaCADEditHost* AHost) { FCADEditHost = AHost; }
    bool DeleteCADEntity();
    bool MoveCADEntity();
    bool CopyCADEntity();
    bool AddCADLine();
    bool ExtendCADLine();
    bool PruneCADLine();
    bool ModifyCADEntityLayer();
    void OnBeforeBaseCommandStart(TObject* Sender);
    void OnAfterBaseCommandStart(TObject* Sender);
    void OnAfterBaseCommandExecute(TObject* Sender);
    // Hands a command (also one read from a file) the handlers above.
    void HookCommand(TCaBaseCommand* ACommand);

private:
    bool StartCADEditCommand(const QString& AClassName);
    ICaCADEditHost* FCADEditHost = nullptr;
    // --- end of starting the CAD edit commands ---------------------------------------------

    // --- Picking a CAD text (unCaImageCADOperPickWord.cpp) -----------------------------------
public:
    // Stand-ins until the text pick command is built: no page can pick, and a start only
    // records that it was asked for and whether from the keyboard.
    bool CanPickCadWord() const;
    bool SetPickCADWordCommand(bool FromShortCut);
    int PickCADWordRequests() const { return FPickCADWordRequests; }
    bool LastPickCADWordFromShortCut() const { return FPickCADWordFromShortCut; }

private:
    int FPickCADWordRequests = 0;
    bool FPickCADWordFromShortCut = false;
    // --- end of picking a CAD text -----------------------------------------------------------

private:
    TObject* FImageProxy;
    TObject* FMediator;
    std::vector<TObject*> FSelectedEntities;
    // The groups hidden, the last one the most recent; the entities are the drawing's.
    std::vector<std::vector<TsgDXFEntity*>> FPerdueLayerList;
    std::vector<std::vector<TsgDXFEntity*>> FPerdueEntityList;
    bool FPicking = false;
    // --- Layers and entities of the CAD page (unCaImageCADOperLayers.cpp) ----------------------
public:
    // What the layer picks change: the shown CAD drawing and the current page's layer items and
    // hidden entity handles; none of the three without a current CAD page.
    struct TCADLayerTarget {
        TsgDXFConverter* Drawing = nullptr;
        TCaLayersItemList* LayerItems = nullptr;
        QStringList* HiddenHandles = nullptr;
    };
    enum TLayerDoing : quint8 { ldOnlyShowLayer, ldHideLayer, ldHideEntity };
    std::function<TCADLayerTarget()> GetCADLayerTarget;
    // The page's drawing changed its layers or entities and is to be drawn anew.
    std::function<void()> AfterCADLayEvent;
    std::vector<TsgDXFEntity*>& LayerEntityList() { return FLayerEntityList; }
    // Toggles the entity in the layer-pick list; none is ignored.
    void UpdateLayerSelEntities(TsgDXFEntity* AEntity);
    // Applies the pick; false (and a message) when nothing is picked, false without a target.
    bool StartLayerDoing(TLayerDoing ADoing);
    bool RestorePerdueLayerList();
    bool RestorePerdueEntityList();

private:
    std::vector<TsgDXFEntity*> FLayerEntityList;
    // --- end of layers and entities --------------------------------------------------------------
};
