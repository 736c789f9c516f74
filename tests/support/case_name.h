#pragma once

#include <gtest/gtest.h>

#include <string>

namespace vemra::test {

// Names each row of a TEST_P table by its `name` member.
struct CaseName {
  template <typename T>
  std::string operator()(const ::testing::TestParamInfo<T>& row) const {
    return std::string(row.param.name);
  }
};

}  // namespace vemra::test
