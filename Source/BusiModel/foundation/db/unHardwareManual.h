#pragma once
// The hardware handbook database ("五金手册.FDB"): a project's own copy in its folder under
// "五金手册/" wins over the one in the program's system data.
#include <QString>

// The handbook file for a project folder ("" for none): the project's copy when it exists,
// else the system data's (which may not exist either).
QString HardwareManualFileName(const QString& AProjectFolder);

// The conduit diameter for ALeadAmount wires of type ALeadType and section ALeadSpec in a
// conduit of APipeMaterial, from table "TEquPipeFromLead": the first matching row's
// "Diameter". Empty when the file is missing or cannot be opened, the count is no number or
// no row matches. The values are bound to the query, never spliced into it.
QString ReadPipeSpecFromHardwareManual(const QString& AProjectFolder, const QString& ALeadType,
                                       const QString& ALeadSpec, const QString& ALeadAmount,
                                       const QString& APipeMaterial);
