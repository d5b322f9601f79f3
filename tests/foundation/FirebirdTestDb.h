#pragma once
#include <QString>

// Creates an empty Firebird database file (UTF8 text) through the embedded engine. The SQL
// driver cannot create databases, so this goes through the client library directly.
// Answers an empty text on success, otherwise the engine's message.
QString CreateFirebirdDatabase(const QString& path);
