#pragma once
// Finding a row in a list: the conditions of a search and the locator that a find dialog drives.
#include <QString>

enum TFindDirection : quint8 { fdDown, fdUp };
enum TFindOrigin : quint8 { foCursor, foWhole };
enum TFindArea : quint8 { faPart, faAll };

struct ICaLocator {
    virtual ~ICaLocator() = default;
    // One search step for Value from where the last one stopped.
    virtual void Locate(const QString& Value) = 0;
    virtual void ReSetCondition(TFindDirection AFindDirection, TFindOrigin AFindOrigin, TFindArea AFindArea) = 0;
};
