#pragma once
// The saved state of the image proxy for one CAD page (view scale and offsets, the CAD
// image's snapshot, the render caches). The image proxy fills it and restores from it; a CAD
// buffer owns one from its creation on.
#include "BusiModel/foundation/unCaMemento.h"

class TCaImageProxyMemenTo : public TCaMemenTo {
    CA_CLASS(TCaImageProxyMemenTo, TCaMemenTo)
public:
    // Until the proxy takes and writes back its state, a snapshot holds only its name.
    void MemenTo(TObject*) override { }
    void RestoreTo(TObject*) override { }
    bool EqualsDataItem(TObject*) override { return false; }

    // The page name, which names the snapshot's cache files.
    QString GetName() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }

private:
    QString FName;
};
