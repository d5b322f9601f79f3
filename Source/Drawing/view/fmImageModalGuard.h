#pragma once
// The view's guards around a modal dialog over the drawing: BeforeModalDialog now,
// AfterModalDialog when the scope ends, also by an exception.
#include "Drawing/view/fmImage.h"

class TImageModalGuard {
public:
    explicit TImageModalGuard(TfrmImage& AView) : FView(AView) { FView.BeforeModalDialog(); }
    ~TImageModalGuard() { FView.AfterModalDialog(); }
    TImageModalGuard(const TImageModalGuard&) = delete;
    TImageModalGuard& operator=(const TImageModalGuard&) = delete;

private:
    TfrmImage& FView;
};
