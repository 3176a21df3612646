// One libFuzzer entry point; LECTOREL_FUZZ_TARGET names the property it checks.
#include "fuzzproperties.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

fuzzcheck::Check selectedCheck() {
  for (const fuzzcheck::Target& t : fuzzcheck::targets()) {
    // Names are compared exactly. An unknown one aborts below, so a misspelt target cannot pass as
    // a run without failures.
    if (t.name == LECTOREL_FUZZ_TARGET) return t.check;
  }
  std::fprintf(stderr, "no fuzz target named %s\n", LECTOREL_FUZZ_TARGET);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Being static, the lookup runs once per process, not for every input.
  static const fuzzcheck::Check check = selectedCheck();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const fuzzcheck::Verdict broken = check(bytes)) {
    std::fprintf(stderr, "property broken (%s): %s\n", LECTOREL_FUZZ_TARGET, broken->c_str());
    // Aborting is what makes libFuzzer record the input as a failure.
    std::abort();
  }
  return 0;
}
