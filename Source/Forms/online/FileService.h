#pragma once
// The messages and the interface of the cloud file store's file service: projects a user
// owns or that others shared with the user, their share history, sharing and deleting.
#include "Forms/online/unRemotable.h"

#define FS_AUTHENTOKEN(X) X(rmText, name_, void) X(rmText, password, void)
class authenToken : public TRemotable {
    CA_CLASS(authenToken, TRemotable)
public:
    CA_RM_DECLARE(authenToken, FS_AUTHENTOKEN)
};

#define FS_QUERYINFO(X)                                                                            \
    X(rmText, castType, void) X(rmText, leftBracket, void) X(rmText, logicOperation, void)         \
    X(rmText, operation, void) X(rmText, propertyName, void) X(rmText, propertyValue, void)        \
    X(rmText, rightBracket, void)
class queryInfo : public TRemotable {
    CA_CLASS(queryInfo, TRemotable)
public:
    CA_RM_DECLARE(queryInfo, FS_QUERYINFO)
};

#define FS_REQUESTPAGE(X) X(rmInteger, currentPage, void) X(rmInteger, pageSize, void)
class requestPage : public TRemotable {
    CA_CLASS(requestPage, TRemotable)
public:
    CA_RM_DECLARE(requestPage, FS_REQUESTPAGE)
};

#define FS_USERDATAMODEL(X)                                                                        \
    X(rmText, department, void) X(rmInt64, id, void) X(rmText, job, void) X(rmText, name_, void)   \
    X(rmText, password, void) X(rmText, realName, void) X(rmTextArray, roles, void)
class userDataModel : public TRemotable {
    CA_CLASS(userDataModel, TRemotable)
public:
    CA_RM_DECLARE(userDataModel, FS_USERDATAMODEL)
};

#define FS_PROJECTDATAMODEL(X)                                                                     \
    X(rmText, appType, void) X(rmText, calcType, void) X(rmText, city, void) X(rmText, code, void) \
    X(rmBytes, content, void) X(rmText, county, void) X(rmDate, createDate, void)                  \
    X(rmText, ext, void) X(rmInt64, id, void) X(rmText, jxtb, void) X(rmDate, modifyDate, void)    \
    X(rmText, monFileName, void) X(rmText, name_, void) X(rmText, passWord, void)                  \
    X(rmText, qylb, void) X(rmText, ruleFileName, void) X(rmText, screeType, void)                 \
    X(rmText, tax, void) X(rmDouble, totalPrice, void) X(rmText, type_, void)                      \
    X(rmText, unitPrjList, void) X(rmInteger, version, void)
class projectDataModel : public TRemotable {
    CA_CLASS(projectDataModel, TRemotable)
public:
    CA_RM_DECLARE(projectDataModel, FS_PROJECTDATAMODEL)
};

#define FS_PROJECTDATAMODELLAN(X)                                                                  \
    X(rmObject, auditor, userDataModel) X(rmObject, checker, userDataModel)                        \
    X(rmObject, creator, userDataModel) X(rmInteger, operateTag, void)                             \
    X(rmText, recentFileNameList, void) X(rmText, recentJxtbList, void)                            \
    X(rmText, recentMonthFileList, void) X(rmText, status, void)
class projectDataModelLan : public projectDataModel {
    CA_CLASS(projectDataModelLan, projectDataModel)
public:
    CA_RM_DECLARE(projectDataModelLan, FS_PROJECTDATAMODELLAN)
};

// The items of a file page.
class projects2 : public projectDataModelLan {
    CA_CLASS(projects2, projectDataModelLan)
};

#define FS_FILEPAGE(X)                                                                             \
    X(rmArray, projects, projects2) X(rmInteger, currentPage, void) X(rmInteger, pageSize, void)   \
    X(rmInteger, totalCount, void) X(rmInteger, totalPage, void)
class filePage : public TRemotable {
    CA_CLASS(filePage, TRemotable)
public:
    CA_RM_DECLARE(filePage, FS_FILEPAGE)
};

#define FS_SHAREHISTORYDATA(X)                                                                     \
    X(rmDate, expiredDate, void) X(rmText, fileName, void) X(rmText, opertaion, void)              \
    X(rmDate, shareDate, void) X(rmText, toUserName, void)
class shareHistoryData : public TRemotable {
    CA_CLASS(shareHistoryData, TRemotable)
public:
    CA_RM_DECLARE(shareHistoryData, FS_SHAREHISTORYDATA)
};

// The items of a share-history page.
class shareHistorys2 : public shareHistoryData {
    CA_CLASS(shareHistorys2, shareHistoryData)
};

#define FS_SHAREHISTORYPAGE(X)                                                                     \
    X(rmArray, shareHistorys, shareHistorys2) X(rmInteger, currentPage, void)                      \
    X(rmInteger, pageSize, void) X(rmInteger, totalCount, void) X(rmInteger, totalPage, void)
class shareHistoryPage : public TRemotable {
    CA_CLASS(shareHistoryPage, TRemotable)
public:
    CA_RM_DECLARE(shareHistoryPage, FS_SHAREHISTORYPAGE)
};

// --- Requests and responses; the operations take and give their "2" classes ----------------

#define FS_FILELISTREQUEST(X)                                                                      \
    X(rmObject, token, authenToken) X(rmText, type_, void) X(rmArray, infos, queryInfo)            \
    X(rmObject, page, requestPage)
#define FS_FILELISTRESPONSE(X) X(rmObject, return_, filePage)

class getOwnFileList : public TRemotable {
    CA_CLASS(getOwnFileList, TRemotable)
public:
    CA_RM_DECLARE(getOwnFileList, FS_FILELISTREQUEST)
};
class getOwnFileListResponse : public TRemotable {
    CA_CLASS(getOwnFileListResponse, TRemotable)
public:
    CA_RM_DECLARE(getOwnFileListResponse, FS_FILELISTRESPONSE)
};
class getSharedFileList : public TRemotable {
    CA_CLASS(getSharedFileList, TRemotable)
public:
    CA_RM_DECLARE(getSharedFileList, FS_FILELISTREQUEST)
};
class getSharedFileListResponse : public TRemotable {
    CA_CLASS(getSharedFileListResponse, TRemotable)
public:
    CA_RM_DECLARE(getSharedFileListResponse, FS_FILELISTRESPONSE)
};

#define FS_GETSHAREHISTORYS(X) X(rmObject, token, authenToken) X(rmArray, infos, queryInfo) X(rmObject, page, requestPage)
class getShareHistorys : public TRemotable {
    CA_CLASS(getShareHistorys, TRemotable)
public:
    CA_RM_DECLARE(getShareHistorys, FS_GETSHAREHISTORYS)
};
#define FS_GETSHAREHISTORYSRESPONSE(X) X(rmObject, return_, shareHistoryPage)
class getShareHistorysResponse : public TRemotable {
    CA_CLASS(getShareHistorysResponse, TRemotable)
public:
    CA_RM_DECLARE(getShareHistorysResponse, FS_GETSHAREHISTORYSRESPONSE)
};

#define FS_SHAREFILES(X) X(rmObject, token, authenToken) X(rmText, briefIds, void) X(rmText, userName, void) X(rmInteger, period, void)
class shareFiles : public TRemotable {
    CA_CLASS(shareFiles, TRemotable)
public:
    CA_RM_DECLARE(shareFiles, FS_SHAREFILES)
};
class shareFilesResponse : public TRemotable {
    CA_CLASS(shareFilesResponse, TRemotable)
};

#define FS_DELETEFILES(X) X(rmObject, arg0, authenToken) X(rmText, arg1, void)
class deleteFiles : public TRemotable {
    CA_CLASS(deleteFiles, TRemotable)
public:
    CA_RM_DECLARE(deleteFiles, FS_DELETEFILES)
};
// The answer of deleteFiles: a simple array type, not a class.
using deleteFilesResponse = std::vector<qint64>;

#define CA_RM_SECOND_CLASS(T)                                                                      \
    class T##2 : public T {                                                                        \
        CA_CLASS(T##2, T)                                                                          \
    };
CA_RM_SECOND_CLASS(getOwnFileList)
CA_RM_SECOND_CLASS(getOwnFileListResponse)
CA_RM_SECOND_CLASS(getSharedFileList)
CA_RM_SECOND_CLASS(getSharedFileListResponse)
CA_RM_SECOND_CLASS(getShareHistorys)
CA_RM_SECOND_CLASS(getShareHistorysResponse)
CA_RM_SECOND_CLASS(shareFiles)
CA_RM_SECOND_CLASS(shareFilesResponse)
CA_RM_SECOND_CLASS(deleteFiles)

// {ED6A54DB-735E-232D-07F5-EE67BEF2FB11}
inline const QUuid IID_IFileService = QUuid(0xED6A54DB, 0x735E, 0x232D, 0x07, 0xF5, 0xEE, 0x67, 0xBE, 0xF2, 0xFB, 0x11);

// The file service a client would call; no implementation exists here.
struct IFileService {
    virtual ~IFileService() = default;
    virtual std::unique_ptr<getOwnFileListResponse2> getOwnFileList(const getOwnFileList2& parameters) = 0;
    virtual std::unique_ptr<getShareHistorysResponse2> getShareHistorys(const getShareHistorys2& parameters) = 0;
    virtual std::unique_ptr<shareFilesResponse2> shareFiles(const shareFiles2& parameters) = 0;
    virtual deleteFilesResponse deleteFiles(const deleteFiles2& parameters) = 0;
    virtual std::unique_ptr<getSharedFileListResponse2> getSharedFileList(const getSharedFileList2& parameters) = 0;
};

// Registers the file service, its operations and its types (once; again changes nothing).
void RegisterFileService(TRemotableRegistry& ARegistry);
