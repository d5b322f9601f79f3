#pragma once
// The component set as the classification trees see it; TCaComponentSet implements it.
#include <QString>

struct ICaComponentSetClass {
    virtual ~ICaComponentSetClass() = default;
    virtual QString GetCompSpec() const = 0;
    virtual QString GetCompCategory() const = 0;
    virtual QString GetCompSubClass() const = 0;
};
