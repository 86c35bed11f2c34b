#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_support {

// A refused command line is one line on standard error, "PROGRAM: what is wrong", with nothing
// after it: no usage text, no hint.
inline testing::AssertionResult IsOneErrorLine(const std::string& err, const std::string& program,
                                               const std::string& fragment) {
  const std::string lead = program + ": ";
  if (err.rfind(lead, 0) != 0 || err.find('\n') != err.size() - 1)
    return testing::AssertionFailure() << "not one line led by '" << lead << "': " << err;
  if (err.find(fragment) == std::string::npos)
    return testing::AssertionFailure() << "no '" << fragment << "' in: " << err;
  return testing::AssertionSuccess();
}

// The help names every option and shows the exit statuses.
inline testing::AssertionResult ListsAll(const std::string& help,
                                         const std::vector<std::string>& entries) {
  for (const std::string& entry : entries)
    if (help.find(entry) == std::string::npos)
      return testing::AssertionFailure() << "no '" << entry << "' in:\n" << help;
  if (help.find("Exit status: 0") == std::string::npos)
    return testing::AssertionFailure() << "no exit statuses in:\n" << help;
  return testing::AssertionSuccess();
}

// Readable test names from a table's name field.
struct ByName {
  template <class Param>
  std::string operator()(const testing::TestParamInfo<Param>& info) const {
    return info.param.name;
  }
};

}  // namespace test_support
