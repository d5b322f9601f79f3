#pragma once
// What the drawing view asks of the command that sets or clears the start point of a tray:
// switched to setting (true) or clearing (false) before its one click.
struct ICaStartPointCommand {
    virtual ~ICaStartPointCommand() = default;
    virtual void SetFlag(bool ASetting) = 0;
};
