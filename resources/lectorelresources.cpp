#include "lectorelresources.h"

#include "closewin.xpm"
#include "main.xpm"
#include "minwin.xpm"
#include "new.xpm"
#include "open.xpm"
#include "redo.xpm"
#include "save.xpm"
#include "top.xpm"
#include "undo.xpm"
#include "website.xpm"

#include <array>
#include <utility>

QImage lectorelPicture(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, const char* const*>, 10> kPictures{{
      {"closewin", closewin_xpm},
      {"main", main_xpm},
      {"minwin", minwin_xpm},
      {"new", new_xpm},
      {"open", open_xpm},
      {"redo", redo_xpm},
      {"save", save_xpm},
      {"top", top_xpm},
      {"undo", undo_xpm},
      {"website", website_xpm},
  }};
  for (const auto& [known, xpm] : kPictures)
    if (known == name) return QImage(xpm);
  return {};
}
