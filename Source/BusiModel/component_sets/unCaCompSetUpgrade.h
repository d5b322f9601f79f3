#pragma once
// The reclassification of component sets of older projects: the category and subclass of a
// set of one of the five specialities, by its name, replaced by today's. The speciality stays;
// a speciality outside the five keeps its texts.
#include <QString>

void UpgradeCompClass3_0_0(const QString& ASpec, const QString& AName, QString& ACategory, QString& ASubClass);
