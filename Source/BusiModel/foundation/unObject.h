#pragma once
#include <QString>

struct QMetaObject;

// The root object: every class that is handed around as "some object" derives from it,
// so that it can be asked for its class name and for interfaces with dynamic_cast.
class TObject {
public:
    virtual ~TObject() = default;
    // The class name as files and rules store it ("TCaPoint").
    virtual QString ClassName() const;
    bool ClassNameIs(const QString& name) const;
    // The meta-object of the most derived gadget class, for properties by name; nullptr for
    // classes without published properties. TObject must be the first base of every class
    // that answers one, so that the object's address is the gadget's address.
    virtual const QMetaObject* GetMetaObject() const { return nullptr; }
};

// Placed right after Q_GADGET in every class with published properties.
#define CA_GADGET_META                                                                     \
public:                                                                                    \
    const QMetaObject* GetMetaObject() const override { return &staticMetaObject; }        \
    QString ClassName() const override { return QString::fromLatin1(staticMetaObject.className()); }


// Asks an object for an interface (nullptr when it does not implement it).
template <class I, class T> inline I* Supports(T* obj) { return dynamic_cast<I*>(obj); }
