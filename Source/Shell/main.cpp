/*
 * Runs the program from preparation to clean-up: PrepareProgram comes before the application
 * object exists, the program state lives only in the inner block, and the report classes and
 * message form go after that state is gone.
 */
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "Forms/reports/unFrmLocateCompSummary.h"
#include "Shell/unCaApplication.h"
#include "Shell/unCaProgramMain.h"
#include "Shell/unCaStartUp.h"
#include <QTimer>

int main(int argc, char** argv)
{
    PrepareProgram();
    TCaApplication app(argc, argv);
    InitProgram(app);

    int result = 0;
    {
        TCaProgramState state;
        StartProgram(state);
        // Start-up measurements and tests end the program once its window is up.
        if (qEnvironmentVariableIsSet("QRTE_QUIT_AFTER_SHOW"))
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        result = app.exec();
        EndProgram(state);
    }
    UnregisterReportsClasses();
    FreeMsgForm();
    return result;
}
