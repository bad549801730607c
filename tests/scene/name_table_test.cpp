#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/entry_table.h"
#include "scene/name_table.h"

using okn::EntryTable;
using okn::FirstByName;

// The table grows far past its reservation; every name keeps the first entry
// it was added with, and names only alike (a prefix, an empty name) are told
// apart.
TEST(FirstByName, KeepsTheFirstEntryOfEveryNameAcrossGrowth) {
  std::vector<std::string> names;
  for (int i = 0; i < 5000; ++i) names.push_back("Obj" + std::to_string(i));
  names.push_back("");
  const int count = static_cast<int>(names.size());
  EntryTable entries;
  FirstByName table(entries);
  table.reserve(4);
  for (int pass = 0; pass < 2; ++pass)  // the second pass: later entries of the same names
    for (int i = 0; i < count; ++i) {
      entries.add(names[i]);
      table.add(names[i], pass * count + i);
    }
  for (int i = 0; i < count; ++i) EXPECT_EQ(table.find(names[i]), i) << names[i];
  EXPECT_EQ(table.find("Obj"), std::nullopt);
  EXPECT_EQ(table.find("Obj50000"), std::nullopt);
  EXPECT_EQ(FirstByName(entries).find("Obj1"), std::nullopt);
}
