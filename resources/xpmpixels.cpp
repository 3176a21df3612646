// Build-time tool: turns the XPM pictures into 32-bit pixel arrays for lectorelresources.cpp, so
// that the program reads no XPM at start. Usage: xpmpixels OUT.inc PICTURE.xpm...
// Only what the drawing scripts write is read: "#RRGGBB" and "None" colours of the "c" key.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One picture's pixels, row by row from the top, each 0xAARRGGBB. `masked` is set once the colour
// table lists "None", even if no pixel uses it.
struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
  bool masked = false;
  std::vector<std::uint32_t> pixels;
};

// The quoted strings of the XPM's C array, in order.
std::vector<std::string> quotedStrings(const std::string& text) {
  std::vector<std::string> strings;
  // Moving `open` to the closing quote makes the next search start behind it, so that quote is not
  // taken for an opening one.
  for (std::size_t open = text.find('"'); open != std::string::npos; open = text.find('"', open + 1)) {
    const std::size_t close = text.find('"', open + 1);
    if (close == std::string::npos) break;
    strings.push_back(text.substr(open + 1, close - open - 1));
    open = close;
  }
  return strings;
}

// Fills `picture` and returns true, or sets `error` and returns false with `picture` perhaps half
// filled. A file that cannot be opened yields no strings and fails the header check.
bool readPicture(const std::string& path, Picture& picture, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const std::vector<std::string> lines = quotedStrings(text.str());
  int colours = 0;
  int perPixel = 0;
  // The exact string count keeps the indexing below in range: a header "2 3 4 1" needs 1 + 4 + 3 =
  // 8 strings.
  if (lines.empty() || std::sscanf(lines[0].c_str(), "%d %d %d %d", &picture.width, &picture.height,
                                   &colours, &perPixel) != 4 ||
      picture.width <= 0 || picture.height <= 0 || colours <= 0 || perPixel <= 0 ||
      lines.size() != 1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(picture.height)) {
    error = "not an XPM picture";
    return false;
  }
  const auto keyLength = static_cast<std::size_t>(perPixel);
  std::map<std::string, std::uint32_t> table;
  for (int i = 1; i <= colours; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    // A line no longer than its key gives an empty colour, which ends in the error branch; substr
    // would throw for a line shorter than the key.
    const std::string colour = line.size() > keyLength ? line.substr(keyLength) : std::string();
    unsigned rgb = 0;
    if (colour == " c None") {
      table[line.substr(0, keyLength)] = 0;
      picture.masked = true;
    } else if (colour.size() == 10 && std::sscanf(colour.c_str(), " c #%6x", &rgb) == 1) {
      // The colour is made opaque: "#102030" is stored as 0xFF102030, while "None" is stored as 0,
      // fully clear.
      table[line.substr(0, keyLength)] = 0xFF000000u | rgb;
    } else {
      error = "colour not understood: " + line;
      return false;
    }
  }
  for (int y = 0; y < picture.height; ++y) {
    const std::string& row = lines[static_cast<std::size_t>(1 + colours + y)];
    // With the exact length, each step below cuts a whole key and the row yields `width` pixels.
    if (row.size() != keyLength * static_cast<std::size_t>(picture.width)) {
      error = "row of the wrong length: " + row;
      return false;
    }
    for (std::size_t x = 0; x < row.size(); x += keyLength) {
      const auto found = table.find(row.substr(x, keyLength));
      if (found == table.end()) {
        error = "pixel of no colour in row " + std::to_string(y);
        return false;
      }
      picture.pixels.push_back(found->second);
    }
  }
  return true;
}

// Cuts at the first dot after the last slash, so "a/b.c.xpm" gives "b". The result becomes part of
// a C++ identifier in the output.
std::string stemOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.substr(0, name.find('.'));
}

// The arrays are written before kPictures because its entries point to them. The including file
// must already have declared PixelPicture and included <array>.
void writeArrays(std::ostream& out, const std::vector<Picture>& pictures) {
  out << "// Generated from the XPM pictures by xpmpixels; edit the pictures, not this.\n";
  for (const Picture& p : pictures) {
    out << "alignas(4) constexpr std::uint32_t k_" << p.name << "[] = {";
    char hex[16];
    for (std::size_t i = 0; i < p.pixels.size(); ++i) {
      std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(p.pixels[i]));
      out << (i % 8 == 0 ? "\n    " : " ") << hex << ',';
    }
    out << "\n};\n";
  }
  out << "constexpr std::array<PixelPicture, " << pictures.size() << "> kPictures{{\n";
  for (const Picture& p : pictures)
    out << "    {\"" << p.name << "\", " << p.width << ", " << p.height << ", "
        << (p.masked ? "true" : "false") << ", k_" << p.name << "},\n";
  out << "}};\n";
}

}  // namespace

// Every picture is read before the output is opened, so a bad one leaves an existing output file
// untouched.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: xpmpixels OUT.inc PICTURE.xpm...\n");
    return 2;
  }
  std::vector<Picture> pictures;
  for (int i = 2; i < argc; ++i) {
    Picture picture;
    picture.name = stemOf(argv[i]);
    std::string error;
    if (!readPicture(argv[i], picture, error)) {
      std::fprintf(stderr, "xpmpixels: %s: %s\n", argv[i], error.c_str());
      return 1;
    }
    pictures.push_back(std::move(picture));
  }
  std::ofstream out(argv[1], std::ios::binary);
  writeArrays(out, pictures);
  return out.good() ? 0 : 1;
}
