#pragma once
#include <QString>

// The root object: every class that is handed around as "some object" derives from it,
// so that it can be asked for its class name and for interfaces with dynamic_cast.
class TObject {
public:
    virtual ~TObject() = default;
    // The class name as files and rules store it ("TCaPoint").
    virtual QString ClassName() const;
    bool ClassNameIs(const QString& name) const;
};

// Asks an object for an interface (nullptr when it does not implement it).
template <class I, class T> inline I* Supports(T* obj) { return dynamic_cast<I*>(obj); }
