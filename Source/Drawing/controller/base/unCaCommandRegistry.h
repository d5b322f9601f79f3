#pragma once
// The operations by which the interactive commands and the undo commands name their
// registries: each is the one class registry over its command base.
#include "BusiModel/foundation/unClassRegistry.h"

template <class TBase> class TCaCommandRegistry : public TClassRegistry<TBase> {
public:
    using TCommandClass = const TClassRef*;
    // The sorted position; -1 when a class of that name in any letter case is registered.
    int RegisterCommand(TCommandClass ACommandClass) { return this->RegisterClass(ACommandClass); }
    template <class T> int RegisterCommand() { return this->template RegisterClass<T>(); }
    void UnregisterCommand(TCommandClass ACommandClass) { this->UnregisterClass(ACommandClass); }
    template <class T> void UnregisterCommand() { this->template UnregisterClass<T>(); }
    // None outside the list.
    TCommandClass GetClassByIndex(int AIndex) const { return this->GetClass(AIndex); }
    // None for a name that is not registered.
    TCommandClass GetCommandClassByName(const QString& ACommandName) const { return this->GetClassByName(ACommandName); }
    // A new command the caller owns; none for a name that is not registered.
    std::unique_ptr<TBase> CreateCommandByName(const QString& ACommandName) const
    {
        return this->CreateByName(ACommandName);
    }
};
