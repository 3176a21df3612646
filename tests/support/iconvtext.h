#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace lectorel::testing {

/// A UTF-8 text in another encoding, written by the C library's iconv so that the tests of our
/// own decoders do not lean on them; nullopt when iconv lacks the encoding or a character.
inline std::optional<std::string> iconvFromUtf8(const char* encoding, std::string_view utf8) {
  iconv_t cd = iconv_open(encoding, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(utf8.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* dst = out.data();
  std::size_t outLeft = out.size();
  const std::size_t done = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace lectorel::testing
