#include <cstdio>

int main() {
  // The windows are not built yet: the player reports that and exits.
  std::fputs("lumelo: built; the player windows are not available in this version yet\n", stderr);
  return 0;
}
