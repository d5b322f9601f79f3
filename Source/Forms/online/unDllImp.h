#pragma once
// Holders of the libraries the program loads by file name at run time instead of linking
// them. A holder loads its library when made and unloads it when freed; every call goes
// through a guard: a missing library, a missing entry or a failure inside the call gives the
// operation's fixed failure value, and nothing is shown or logged.
#include "BusiModel/foundation/unObject.h"
#include <QLibrary>
#include <QString>
#include <memory>

class TCaBaseDllHolder : public TObject {
public:
    TCaBaseDllHolder(const TCaBaseDllHolder&) = delete;
    TCaBaseDllHolder& operator=(const TCaBaseDllHolder&) = delete;
    ~TCaBaseDllHolder() override;

    // The file name or full path of the library the holder loaded (or tried to).
    virtual QString GetDllPath() const { return FDLLName; }
    virtual bool GetDllIsLoaded() const { return hDllInstance != 0; }
    bool DllIsLoaded() const { return GetDllIsLoaded(); }
    // The entry point of that exact name; nullptr when the library is not loaded or lacks it.
    void* GetProc(const QString& AProcName) const;

    // Native handle of the loaded library (its QLibrary), 0 when it did not load.
    quintptr hDllInstance = 0;

protected:
    // Loads ADllPath at once. A library that does not load leaves the handle at 0; nothing
    // is reported. The concrete holders pass their library's path (a base constructor cannot
    // ask a derived class for it).
    explicit TCaBaseDllHolder(QString ADllPath);

    // Calls the entry AName as a function of type F inside the guard: AFailure when the entry
    // is missing or the call throws.
    template <class F, class R, class... A> R GuardedCall(const char* AName, R AFailure, A&&... AArgs) const
    {
        auto* proc = reinterpret_cast<F*>(GetProc(QString::fromLatin1(AName)));
        if (!proc)
            return AFailure;
        try {
            return proc(std::forward<A>(AArgs)...);
        } catch (...) {
            return AFailure;
        }
    }
    template <class F, class... A> void GuardedCallVoid(const char* AName, A&&... AArgs) const
    {
        auto* proc = reinterpret_cast<F*>(GetProc(QString::fromLatin1(AName)));
        if (!proc)
            return;
        try {
            proc(std::forward<A>(AArgs)...);
        } catch (...) {
        }
    }

    QString FDLLName;

private:
    std::unique_ptr<QLibrary> FLibrary;
};

// The update check: "libbulletin.so" from the program's own folder.
class TCaDllHolder_Bulletin : public TCaBaseDllHolder {
public:
    TCaDllHolder_Bulletin();
    // The library at another path (a test's own library).
    explicit TCaDllHolder_Bulletin(const QString& ADllPath) : TCaBaseDllHolder(ADllPath) {}
    static QString DefaultDllPath();

    void SetConfigPath(const QString& FilePath);
    // 1 or more: the server offers a newer version; 0 when unknown.
    qint32 CompareSvrVersion(const QString& curVer);
    // A copy of the library's text; a null text when it gave none.
    QString GetServerVersion();
    void CallAvsOnlineUpdate();
};

// The message-service control library, "libZelMessageIntf.so" in the common folder "Msg".
class TCaDllHolder_ZelMessage : public TCaBaseDllHolder {
public:
    TCaDllHolder_ZelMessage();
    explicit TCaDllHolder_ZelMessage(const QString& ADllPath) : TCaBaseDllHolder(ADllPath) {}
    static QString DefaultDllPath();

    bool ZelRovoIsRegistered();
    bool ZelRovoStartServices();
    bool ZelRovoStopServices();
};

// The cloud object store, "libZelAliyunOSS.so" in the common folder "AliyunOSS".
class TCaDllHolder_ZelAliyunOSS : public TCaBaseDllHolder {
public:
    TCaDllHolder_ZelAliyunOSS();
    explicit TCaDllHolder_ZelAliyunOSS(const QString& ADllPath) : TCaBaseDllHolder(ADllPath) {}
    static QString DefaultDllPath();

    // 0 on success, else a code GetErrMsgByID explains; -1 without the library.
    qint32 Init(const QString& AHostUrl, qint32 AHomeID, const QString& AToken, const QString& AFolder);
    bool UploadFile(const QString& localfile, const QString& filename);
    bool DownloadFile(const QString& filename, const QString& localfile);
    // A successful listing or search leaves its answer in "JsonResult.txt" of the program's
    // per-user folder.
    bool ListResources(const QString& folderpath);
    bool FindResourcesByName(const QString& folderpath, const QString& filename, const QString& exts);
    bool IsSameNameResourceExist(const QString& filename);
    static QString GetErrMsgByID(qint32 AID);
};

// The common components folder of a product: the common program files folder, "Norvex" and
// the sub-folder, each followed by one "/".
QString GetCommonDllFolder(const QString& aProductName);
// "" when S is empty or blank; S when it ends with a separator; else S followed by "/".
QString WithTrailingBackslash(const QString& S);
