/*
 * Holds each cell at its fixed width from construction through every setCell, so records compare
 * equal padding included, and spaces are trimmed only in shownCell.
 */
#include "core/record.h"

#include "core/cell_text.h"

namespace vemra {

// The positions in namespace cell index this list; a name left out still compiles and leaves a
// null pointer at the end.
const std::array<const char16_t*, kCellCount> kCellNames = {
    u"P1",  u"P2",  u"P3",  u"P4",  u"P5",                                           //
    u"L8",  u"L9",  u"L18", u"L19", u"L28", u"L29", u"L38", u"L39", u"L48", u"L49",  // flags
    u"L2",  u"L5",  u"L12", u"L15", u"L22", u"L25", u"L32", u"L35", u"L42", u"L45",  // hours
    u"Fr1", u"Fr2", u"Fr3", u"Fr4", u"Fr5",                                          // names
    u"L3",  u"L6",  u"L13", u"L16", u"L23", u"L26", u"L33", u"L36", u"L43", u"L46",  // minutes
    u"FYY", u"FMM", u"FDD", u"DD2",
};

ScheduleRecord::ScheduleRecord() { cells_.fill(QString(kCellWidth, QLatin1Char(' '))); }

void ScheduleRecord::setCell(int position, QStringView text) {
  cells_.at(static_cast<size_t>(position)) = fixedWidth(text, kCellWidth);
}

QString ScheduleRecord::shownCell(int position) const { return trimSpaces(cell(position)); }

}  // namespace vemra
