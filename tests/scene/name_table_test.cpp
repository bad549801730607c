#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/name_table.h"

using okn::FirstByName;

// The table grows far past its reservation; every name keeps the first entry
// it was added with, and names only alike (a prefix, an empty name) are told
// apart.
TEST(FirstByName, KeepsTheFirstEntryOfEveryNameAcrossGrowth) {
  std::vector<std::string> names;
  for (int i = 0; i < 5000; ++i) names.push_back("Obj" + std::to_string(i));
  names.push_back("");
  FirstByName table;
  table.reserve(4);
  for (int i = 0; i < static_cast<int>(names.size()); ++i) table.add(names[i], i);
  for (int i = 0; i < static_cast<int>(names.size()); ++i) table.add(names[i], -7);  // later entries of a name
  for (int i = 0; i < static_cast<int>(names.size()); ++i) EXPECT_EQ(table.find(names[i]), i) << names[i];
  EXPECT_EQ(table.find("Obj"), std::nullopt);
  EXPECT_EQ(table.find("Obj50000"), std::nullopt);
  EXPECT_EQ(FirstByName().find("Obj1"), std::nullopt);
}
