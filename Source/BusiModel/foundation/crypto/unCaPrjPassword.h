#pragma once
// The password of a project file: the attribute "PW" on the first child of the first child
// of the main file's root element, holding the MD5 digest of the password's bytes in code
// page 936, in Base64. No attribute, or an empty one, means the project has no password.
#include <QString>

// The stored form of a password: Base64 of the MD5 digest of its code page 936 bytes.
QString ProjectPasswordDigest(const QString& password);
// The "PW" value of the project main file; empty when the file is missing, is not
// well-formed XML or has no such attribute.
QString ReadProjectPasswordDigest(const QString& FileName);
// Asks for the password ("密码输入框") until its digest equals Digest (true) or the user
// cancels (false); each wrong answer shows "密码错误，请重新输入！" first.
bool AskProjectPassword(const QString& Digest);
// True when the file has no password or the user typed the right one. Called before a
// project file is read or merged; reading stops on false.
bool CheckProjectPassword(const QString& FileName);
