#pragma once
// What the batch vertical-pipe windows ask of the drawing window beyond IImageForm: its
// single-device vertical-pipe dialog. The drawing window implements it; found with dynamic_cast.
class TCaBaseShape;

struct ICaVerticalPipeImageForm {
    virtual ~ICaVerticalPipeImageForm() = default;
    virtual void ShowVerticalPipe(TCaBaseShape* ABaseShape) = 0;
};
