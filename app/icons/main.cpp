// hitchyard_icons OUT_DIR: draws the web page's icons with the game's own art into OUT_DIR.
#include <cstdio>

#include "app/icons/app_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hitchyard_icons OUT_DIR\n");
    return 2;
  }
  const std::string why = app::icons::writePageIcons(argv[1]);
  if (!why.empty()) {
    std::fprintf(stderr, "hitchyard_icons: %s\n", why.c_str());
    return 1;
  }
  for (const app::icons::IconSpec& icon : app::icons::pageIcons())
    std::printf("%s/%s %dx%d\n", argv[1], icon.fileName, icon.size, icon.size);
  return 0;
}
