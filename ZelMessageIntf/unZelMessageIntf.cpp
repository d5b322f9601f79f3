// The library's exports: four plain functions and the native side of the Java class
// com.norvex.home.QelMessage. Each makes its own object and turns every failure into false.
#include "BusiModel/foundation/unSysUtils.h"
#include "unZelRovoSer.h"
#include <QFile>
#include <jni.h>

#define ZEL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

template <typename F>
unsigned char Guarded(F AOperation)
{
    try {
        TZelRovoSer service = TZelRovoSer::CreateDefault();
        return AOperation(service) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

} // namespace

ZEL_EXPORT unsigned char ZelRovoIsRegistered()
{
    return Guarded([](TZelRovoSer& s) { return s.IsRegistered(); });
}

ZEL_EXPORT unsigned char ZelRovoCreateServices(const char* AExecutablePath)
{
    // GBK from the caller; the registration holds the path as the file system names it.
    return Guarded([AExecutablePath](TZelRovoSer& s) {
        return AExecutablePath &&
               s.CreateService(QFile::encodeName(AnsiToString(QByteArray(AExecutablePath))).toStdString());
    });
}

ZEL_EXPORT unsigned char ZelRovoStopServices()
{
    return Guarded([](TZelRovoSer& s) { return s.StopService(); });
}

ZEL_EXPORT unsigned char ZelRovoStartServices()
{
    return Guarded([](TZelRovoSer& s) { return s.StartService(); });
}

ZEL_EXPORT JNIEXPORT jboolean JNICALL Java_com_norvex_home_QelMessage_haveInstalled(JNIEnv*, jclass)
{
    return ZelRovoIsRegistered() ? JNI_TRUE : JNI_FALSE;
}

ZEL_EXPORT JNIEXPORT jboolean JNICALL Java_com_norvex_home_QelMessage_stop(JNIEnv*, jclass)
{
    return ZelRovoStopServices() ? JNI_TRUE : JNI_FALSE;
}

ZEL_EXPORT JNIEXPORT jboolean JNICALL Java_com_norvex_home_QelMessage_start(JNIEnv*, jclass)
{
    return ZelRovoStartServices() ? JNI_TRUE : JNI_FALSE;
}
