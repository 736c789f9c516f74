#include "core/controls.h"

#include <gtest/gtest.h>

#include <vector>

namespace vemra {
namespace {

TEST(TextBox, RaisesItsResponseOnlyOnARealChange) {
  TextBox box(QStringLiteral("T2"), {});
  int changes = 0;
  box.onChange([&] { ++changes; });
  box.setText(QStringLiteral("9"));
  box.setText(QStringLiteral("9"));
  EXPECT_EQ(changes, 1);
  box.setText(QString());
  EXPECT_EQ(changes, 2);
}

// The inner setText runs the whole response before the outer one goes on. The order is "25", then
// " " and "end  " from the nested run, then "end  " from the outer run, which reads the box again
// and finds the new text. The test for "25" is what ends the recursion.
TEST(TextBox, AResponseThatRewritesItsBoxRunsAgainNested) {
  TextBox box(QStringLiteral("T2"), {});
  std::vector<QString> seen;
  box.onChange([&] {
    seen.push_back(box.text());
    if (box.text() == "25") box.setText(QStringLiteral(" "));
    seen.push_back(QStringLiteral("end ") + box.text());
  });
  box.setText(QStringLiteral("25"));
  EXPECT_EQ(seen, (std::vector<QString>{"25", " ", "end  ", "end  "}));
}

// The response follows the number, not the on state: going from 2 to 0 raises it although the box
// is off both times.
TEST(CheckBox, CountsOnlyOneAsOn) {
  CheckBox box(QStringLiteral("CH1(0)"), {1, false});
  int changes = 0;
  box.onChange([&] { ++changes; });
  box.setValue(1);
  EXPECT_EQ(changes, 0);
  box.setValue(2);
  EXPECT_FALSE(box.isOn());
  box.setValue(0);
  EXPECT_EQ(changes, 2);
}

TEST(OptionGroup, RaisesOnlyWhenAnOptionBecomesSelected) {
  OptionGroup group(QStringLiteral("Op1"), 5);
  EXPECT_EQ(group.at(3).name(), "Op1(3)");
  std::vector<int> raised;
  group.onSelect([&](int i) { raised.push_back(i); });
  group.select(2);
  group.select(2);
  EXPECT_EQ(group.selected(), 2);
  group.select(4);
  EXPECT_FALSE(group.isSelected(2));
  // Clearing the selected option leaves the group with none, shown as -1, and raises nothing,
  // hence only 2 and 4 in the list.
  group.clear(4);
  EXPECT_EQ(group.selected(), -1);
  EXPECT_EQ(raised, (std::vector<int>{2, 4}));
}

TEST(Control, PendingTellsWhatDiffersFromTheLastPush) {
  Label label(QStringLiteral("La11"), LabelState{QStringLiteral("0:00:01"), true, {}, {}, {}});
  EXPECT_EQ(label.pending(), 0u);
  label.setCaption(QStringLiteral("0:00:00"));
  label.setVisible(false);
  EXPECT_EQ(label.pending(), unsigned{kCaption | kVisible});
  label.markPushed();
  EXPECT_EQ(label.pending(), 0u);
  // Changed and changed back before the next push: nothing to draw.
  label.setForeground(rgb(0xFF0800));
  label.setForeground(rgb(0x000000));
  EXPECT_EQ(label.pending(), 0u);
  label.setTop(360);
  EXPECT_EQ(label.pending(), unsigned{kGeometry});
  label.setToolTip(QStringLiteral("朝会\n9:00〜9:30"));
  EXPECT_EQ(label.pending(), unsigned{kGeometry | kToolTip});

  MenuItem item(QStringLiteral("MNUKJ"), MenuItemState{true, false, QStringLiteral("参加")});
  item.setEnabled(false);
  EXPECT_EQ(item.pending(), unsigned{kEnabled});
  item.markPushed();
  item.setEnabled(false);
  EXPECT_EQ(item.pending(), 0u);
}

TEST(Control, AnOptionSelectedAgainAfterAnotherIsNoChange) {
  OptionGroup group(QStringLiteral("Op1"), 5);
  group.select(1);
  // Each option keeps its own pushed state, so all five are marked one by one.
  for (int i = 0; i < 5; ++i) group.at(i).markPushed();
  group.select(0);
  group.select(1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(group.at(i).pending(), 0u) << i;
}

}  // namespace
}  // namespace vemra
