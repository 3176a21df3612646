#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace lectorel::testing {

/// The whole of a file, byte for byte; empty when it cannot be read.
inline std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Where a file of the suites' own data lies (`relative` as in "convert/example.htm").
inline std::filesystem::path testDataPath(const std::string& relative) {
  return std::filesystem::path(LECTOREL_TEST_DATA) / relative;
}

/// The bytes of a file of the suites' own data; a missing file fails the test.
inline std::string testData(const std::string& relative) {
  const std::filesystem::path file = testDataPath(relative);
  if (!std::filesystem::is_regular_file(file)) ADD_FAILURE() << "no test data " << file;
  return readBytes(file);
}

/// Compares bytes against a golden file of the test data. On a mismatch the bytes are
/// left beside the golden as NAME.actual, for a diff; with LECTOREL_UPDATE_GOLDEN=1
/// they become the new golden instead.
inline ::testing::AssertionResult matchesGolden(std::string_view actual, const std::string& relative) {
  const std::filesystem::path golden = testDataPath(relative);
  std::filesystem::path leftover = golden;
  leftover += ".actual";
  const char* update = std::getenv("LECTOREL_UPDATE_GOLDEN");
  if (update != nullptr && std::string_view(update) == "1") {
    std::ofstream(golden, std::ios::binary | std::ios::trunc)
        .write(actual.data(), static_cast<std::streamsize>(actual.size()));
    std::filesystem::remove(leftover);
    return ::testing::AssertionSuccess();
  }
  const std::string expected = readBytes(golden);
  if (std::filesystem::is_regular_file(golden) && expected == actual) {
    std::filesystem::remove(leftover);
    return ::testing::AssertionSuccess();
  }
  std::ofstream(leftover, std::ios::binary | std::ios::trunc)
      .write(actual.data(), static_cast<std::streamsize>(actual.size()));
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  return ::testing::AssertionFailure()
         << "differs from " << golden << " at byte " << at << " (" << actual.size() << " bytes against "
         << expected.size() << "); written to " << leftover;
}

}  // namespace lectorel::testing
