#include "markupreaders.h"

#include <dlfcn.h>

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

namespace readers {

namespace {

using Entry = const MarkupReaders* (*)();

// Beside the program, then where the install puts it (lib/lectorel/readers beside bin); the build
// tree keeps the same layout, every program one folder below the module's lib/lectorel/readers.
const MarkupReaders* loadMarkupReaders() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return nullptr;
  const std::filesystem::path folder = program.parent_path();
  const std::array<std::filesystem::path, 2> candidates{
      folder / LECTOREL_MARKUP_MODULE,
      folder.parent_path() / "lib" / "lectorel" / "readers" / LECTOREL_MARKUP_MODULE,
  };
  for (const std::filesystem::path& candidate : candidates) {
    // Never unloaded: the readers' code and libxml2 stay for the rest of the run.
    void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) continue;
    if (auto entry = reinterpret_cast<Entry>(dlsym(module, kMarkupReadersEntry))) return entry();
    dlclose(module);
  }
  return nullptr;
}

}  // namespace

const MarkupReaders* markupReaders() {
  static const MarkupReaders* const readers = loadMarkupReaders();
  return readers;
}

}  // namespace readers
