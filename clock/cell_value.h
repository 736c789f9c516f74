#pragma once

#include <QString>
#include <QStringView>

// Reading and writing the numbers of schedule cells at the tick's pace. The tick
// reads some sixty cells a run, nearly all of them a few plain digits or nothing;
// these give exactly what numericValue and plainNumber give, by a quick path for
// those texts and by the general helpers for everything else.
namespace vemra {

// numericValue(text).
double cellValue(QStringView text);

// plainNumber(value).
QString cellNumberText(double value);

}  // namespace vemra
