#pragma once
// Class references: a value that stands for a class, as registries and tables keep them.
// It names the class, knows its parent class and makes new instances through the class's
// own constructor, so that a class chosen at run time can be created without knowing it.
#include "BusiModel/foundation/unObject.h"
#include <QString>
#include <memory>

class TClassRef {
public:
    // Makes a new instance of the class; receives the class reference it was called for.
    using TConstructor = std::unique_ptr<TObject> (*)(const TClassRef* AClass);

    // ACreate nullptr: an abstract class, which makes no instances.
    TClassRef(QString AClassName, const TClassRef* AParent, TConstructor ACreate);
    TClassRef(const TClassRef&) = delete;
    TClassRef& operator=(const TClassRef&) = delete;

    const QString& ClassName() const { return FClassName; }
    const TClassRef* ClassParent() const { return FParent; }
    // True for the class itself and for every class derived from AClass.
    bool InheritsFrom(const TClassRef* AClass) const;
    bool IsAbstract() const { return FCreate == nullptr; }
    // A new instance; nullptr for an abstract class.
    std::unique_ptr<TObject> NewInstance() const;

private:
    QString FClassName;
    const TClassRef* FParent;
    TConstructor FCreate;
};

// The constructor of a class reference for a class with a default constructor.
template <class T> std::unique_ptr<TObject> ConstructInstance(const TClassRef*) { return std::make_unique<T>(); }

// A new instance of AClass as the base the caller works with; nullptr when AClass is none,
// abstract, or makes objects of another kind.
template <class T> std::unique_ptr<T> NewInstanceAs(const TClassRef* AClass)
{
    if (!AClass)
        return nullptr;
    std::unique_ptr<TObject> obj = AClass->NewInstance();
    auto* typed = dynamic_cast<T*>(obj.get());
    if (!typed)
        return nullptr;
    obj.release();
    return std::unique_ptr<T>(typed);
}

// Inside the class body. The root class of a family handled by class reference declares
// ClassType virtually; each derived class overrides it. StaticClass is defined in the .cpp.
#define CA_CLASS_REF_ROOT                                                                  \
public:                                                                                    \
    static const TClassRef* StaticClass();                                                 \
    virtual const TClassRef* ClassType() const { return StaticClass(); }

#define CA_CLASS_REF                                                                       \
public:                                                                                    \
    static const TClassRef* StaticClass();                                                 \
    const TClassRef* ClassType() const override { return StaticClass(); }
