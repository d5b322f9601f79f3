// Starting the CAD edit commands from the recognition object: the command is made by name,
// wired to the view, hooked, handed to the current page and started; nothing without a load.
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <gtest/gtest.h>

namespace {

// Stands in for the move command of the CAD edit target.
class TCaMoveCADEntityCommand : public TCaBaseCommand {
    CA_CLASS(TCaMoveCADEntityCommand, TCaBaseCommand)
public:
    bool DoStart() override
    {
        SetCommandState(cmsPrepare);
        return true;
    }
};

struct TFakeHost : ICaCADEditHost {
    bool Loaded = true;
    bool HasPage = true;
    std::vector<std::unique_ptr<TCaBaseCommand>> Page;
    TCaBaseCommand* Current = nullptr;
    QStringList Log;

    bool IsProxyLoaded() override { return Loaded; }
    IImageForm* ImageForm() override { return nullptr; }
    void PrepareCommand(TCaBaseCommand* ACommand) override { Log << QStringLiteral("prepare ") + ACommand->ClassName(); }
    TCaBaseCommand* AddToCurrentBluePrint(std::unique_ptr<TCaBaseCommand> ACommand) override
    {
        if (!HasPage)
            return nullptr;
        Log << QStringLiteral("page");
        Page.push_back(std::move(ACommand));
        return Page.back().get();
    }
    void SetCommand(TCaBaseCommand* ACommand) override { Current = ACommand; }
    bool StartCommand() override
    {
        Log << QStringLiteral("start");
        return Current && Current->Start();
    }
    void SetCADSnapOperationNone() override { Log << QStringLiteral("snap none"); }
};

TEST(CADEditStart, TheNamedCommandIsMadeHandedToThePageAndStarted)
{
    TCaCommandFactory::GetInstance().RegisterOwnClasses<TCaMoveCADEntityCommand>();
    TCaImageCADOper oper(nullptr, nullptr);
    int updates = 0;
    oper.OnUpdateRelativeFormEvent = [&] { ++updates; };
    EXPECT_FALSE(oper.MoveCADEntity()) << "no host";

    TFakeHost host;
    oper.SetCADEditHost(&host);
    ASSERT_TRUE(oper.MoveCADEntity());
    ASSERT_EQ(host.Page.size(), 1u);
    EXPECT_EQ(host.Current, host.Page.front().get());
    EXPECT_EQ(host.Current->GetCommandState(), cmsPrepare);
    EXPECT_EQ(host.Log, (QStringList{"prepare TCaMoveCADEntityCommand", "page", "start", "snap none"}));
    host.Current->Execute();
    EXPECT_EQ(updates, 1) << "after each execution";

    // Not registered, nothing loaded, no page: nothing starts.
    EXPECT_FALSE(oper.DeleteCADEntity());
    host.Loaded = false;
    EXPECT_FALSE(oper.MoveCADEntity());
    host.Loaded = true;
    host.HasPage = false;
    EXPECT_FALSE(oper.MoveCADEntity());
    EXPECT_EQ(host.Page.size(), 1u);
}

} // namespace
