#include "FirebirdTestDb.h"
#include "BusiModel/foundation/db/unBaseDB.h"

QString CreateFirebirdDatabase(const QString& path) { return CreateEmbeddedDatabase(path); }
