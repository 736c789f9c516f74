#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The schedule of one day: 44 short texts in one fixed order, the unit of the
// schedule file.
namespace vemra {

inline constexpr int kCellCount = 44;
inline constexpr int kCellWidth = 15;                         // characters in memory, bytes on disk
inline constexpr int kRecordBytes = kCellCount * kCellWidth;  // 660

// The controls of the main window that hold the cells, in record order: this is
// the only order in which a record is ever built, shown, written or read.
// Counted from 1 as the record's cells are, the 26th to 30th are the captions of
// the slot frames (the slot names): positions 25 to 29 counted from 0, as code
// counts them (cell::kNamesFirst).
extern const std::array<const char16_t*, kCellCount> kCellNames;

// Record positions (0-based) of the cells that other parts name.
namespace cell {
inline constexpr int kSlotCountFirst = 0;  // P1..P5
inline constexpr int kFlagsFirst = 5;      // L8, L9, L18, ... L49: start, end per slot
inline constexpr int kHoursFirst = 15;     // L2, L5, L12, ... L45
inline constexpr int kNamesFirst = 25;     // Fr1..Fr5
inline constexpr int kMinutesFirst = 30;   // L3, L6, L13, ... L46
inline constexpr int kYear = 40;           // FYY
inline constexpr int kMonth = 41;          // FMM
inline constexpr int kDay = 42;            // FDD
inline constexpr int kDateKey = 43;        // DD2
}  // namespace cell

// One record as it travels between the window and the file: each cell held as
// exactly 15 characters (code points), left-aligned, padded with spaces, cut after
// the 15th.
class ScheduleRecord {
 public:
  ScheduleRecord();

  const QString& cell(int position) const { return cells_.at(static_cast<size_t>(position)); }
  void setCell(int position, QStringView text);

  // The cell with the padding spaces (and any other spaces at its ends) removed:
  // the text a control shows.
  QString shownCell(int position) const;

  friend bool operator==(const ScheduleRecord&, const ScheduleRecord&) = default;

 private:
  std::array<QString, kCellCount> cells_;
};

}  // namespace vemra
