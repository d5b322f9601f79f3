// Binding the CAD edit commands of an opened project to the view, controller side and proxy.
#include "ImageFormStub.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "Drawing/cad/edit/unCaCADEditBinding.h"
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include "Drawing/cad/unCaCADEntityEditOper.h"
#include <gtest/gtest.h>

namespace {

// Makes the view pointer that the base class keeps in FIFrmImage readable, so the test can check
// what the binding put there. Nothing else is overridden, so Execute runs the inherited behaviour.
class TBoundCommand : public TCaCADEditBaseCommand {
    CA_CLASS(TBoundCommand, TCaCADEditBaseCommand)
public:
    IImageForm* View() const { return FIFrmImage; }
};

// Builds two pages and binds them with a single call. Page 0 takes one command and page 1 takes
// two, so the three checked commands also cover a page with more than one.
TEST(CADEditBinding, EveryCommandOfEveryPageGetsTheViewTheProxyAndTheHandlers)
{
    RegisterProjectClasses();
    TCaProject project;
    auto* pages = dynamic_cast<TCaBluePrintList*>(project.GetBluePrintList());
    ASSERT_NE(pages, nullptr);
    std::vector<TBoundCommand*> commands;
    for (int p = 0; p < 2; ++p) {
        auto page = std::make_unique<TCaBluePrint>();
        page->SetOwner(pages);
        for (int k = 0; k <= p; ++k) {
            auto command = std::make_unique<TBoundCommand>();
            // The raw pointer is taken before the move, because the list owns the command
            // afterwards and the local unique_ptr is empty.
            commands.push_back(command.get());
            page->GetBackupCADCommandList()->Add(std::move(command));
        }
        ASSERT_GE(pages->Add(std::move(page)), 0);
    }
    ASSERT_EQ(commands.size(), 3u);

    testsupport::TImageFormStub view;
    TCaImageProxy proxy;
    TCaImageCADOper cadOper(&proxy, nullptr);
    int updates = 0;
    cadOper.OnUpdateRelativeFormEvent = [&] { ++updates; };
    BindCADEditCommands(&project, &view, nullptr, &proxy, &cadOper);
    for (TBoundCommand* c : commands) {
        EXPECT_EQ(c->View(), &view);
        EXPECT_EQ(c->ImageProxy(), &proxy);
        EXPECT_EQ(c->CADEditOper()->ImageProxy(), &proxy);
        EXPECT_TRUE(c->CADEditOper()->OnGetProxyCadImage);
        EXPECT_EQ(c->CADEditOper()->GetDrawImage(), nullptr) << "the proxy holds no CAD image";
        // With no CAD image in the proxy there is nothing to convert by, and x comes back as 0.
        EXPECT_EQ(c->CADToCanvasPoint(1, 2).x, 0);
        c->Execute();
    }
    EXPECT_EQ(updates, 3) << "the recognition object's handler after each execution";

    // Without a proxy the operator keeps to the image it is bound to.
    BindCADEditCommands(&project, &view, nullptr, nullptr, nullptr);
    // Binding again replaces the earlier binding: the image handler set by the first call has to
    // be gone.
    EXPECT_FALSE(commands[0]->CADEditOper()->OnGetProxyCadImage);
    // A null project has to be tolerated. Nothing is asserted afterwards; returning normally is
    // the check.
    BindCADEditCommands(nullptr, &view, nullptr, nullptr, nullptr);
}

} // namespace
