#include "Forms/online/FileService.h"
#include "Forms/online/unOnlineRegistry.h"

void RegisterFileService(TRemotableRegistry& ARegistry)
{
    RegisterDocumentInterface(ARegistry, QStringLiteral("IFileService"), IID_IFileService,
                                    {DocumentOperation("getOwnFileList", "getOwnFileList2", "getOwnFileListResponse2"),
                                     DocumentOperation("getShareHistorys", "getShareHistorys2", "getShareHistorysResponse2"),
                                     DocumentOperation("shareFiles", "shareFiles2", "shareFilesResponse2"),
                                     DocumentOperation("deleteFiles", "deleteFiles2", "deleteFilesResponse"),
                                     DocumentOperation("getSharedFileList", "getSharedFileList2", "getSharedFileListResponse2")});

    RegisterOnlineTypes<authenToken, queryInfo, requestPage, userDataModel, projectDataModel, projectDataModelLan, projects2,
                        filePage, shareHistoryData, shareHistorys2, shareHistoryPage, getOwnFileList, getOwnFileListResponse,
                        getSharedFileList, getSharedFileListResponse, getShareHistorys, getShareHistorysResponse, shareFiles,
                        shareFilesResponse, deleteFiles, getOwnFileList2, getOwnFileListResponse2, getSharedFileList2,
                        getSharedFileListResponse2, getShareHistorys2, getShareHistorysResponse2, shareFiles2,
                        shareFilesResponse2, deleteFiles2>(ARegistry);
    ARegistry.RegisterXSInfo(QStringLiteral("projects"), FileStoreNamespace, QStringLiteral("projects"), QStringLiteral("projects2"));
    ARegistry.RegisterXSInfo(QStringLiteral("shareHistorys"), FileStoreNamespace, QStringLiteral("shareHistorys"), QStringLiteral("shareHistorys2"));
    ARegistry.RegisterXSInfo(QStringLiteral("Array_Of_queryInfo"), FileStoreNamespace, QStringLiteral("Array_Of_queryInfo"), QStringLiteral("queryInfo"));
    ARegistry.RegisterXSInfo(QStringLiteral("Array_Of_string"), XMLSchemaNamespace, QStringLiteral("Array_Of_string"), QStringLiteral("string"));
    ARegistry.RegisterXSInfo(QStringLiteral("deleteFilesResponse"), FileStoreNamespace, QStringLiteral("deleteFilesResponse"), QStringLiteral("Int64"));
    ARegistry.RegisterXSInfo(QStringLiteral("Int64"), FileStoreNamespace, QStringLiteral("return"));
}
